#pragma once

#include "ArtworkFonts.h"

#include <juce_graphics/juce_graphics.h>

#include <vector>

namespace Quorvik9R::Artwork
{

struct NamedImage
{
    juce::String name; // file name without ".png", as the product embeds it
    juce::Image image;
};

/** All twenty pictures of the editor, in the order of the product's image table. */
std::vector<NamedImage> drawArtworkSet (const ArtworkFonts&);

/** Looks a picture up by name; an invalid image if there is none. */
juce::Image findImage (const std::vector<NamedImage>&, const juce::String& name);

/** Every picture at window size (1x) and at its own size (2x) on a checkerboard, with names. */
juce::Image drawContactSheet (const std::vector<NamedImage>&, const juce::Font& captionFont);

/** The whole window at the given scale (1 = window pixels) with every control placed at its
    bounds in a sample state, to check that the printing and the controls line up. */
juce::Image drawPanelPreview (const std::vector<NamedImage>&, float scale);

} // namespace Quorvik9R::Artwork
