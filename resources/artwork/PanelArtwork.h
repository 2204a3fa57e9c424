#pragma once

#include "ArtworkFonts.h"

#include <juce_graphics/juce_graphics.h>

namespace Quorvik9R::Artwork
{

/** The whole front panel at 2x (600 x 1050), drawn in one piece so that the brushing and the
    printing run on across the seam; the two background images are its halves. */
juce::Image drawFrontPanel (const ArtworkFonts&);

/** The left (input, output, boost EQ) or right (filters) 300 x 1050 half, opaque RGB. */
juce::Image panelHalf (const juce::Image& frontPanel, bool rightHalf);

/** The maker's two marks, drawn into a box (window pixels). */
void drawMakerRoundel (juce::Graphics&, const ArtworkFonts&, juce::Rectangle<float>);
void drawSeriesBadge (juce::Graphics&, const ArtworkFonts&, juce::Rectangle<float>);

} // namespace Quorvik9R::Artwork
