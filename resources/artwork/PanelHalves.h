#pragma once

#include "ArtworkFonts.h"

#include <juce_graphics/juce_graphics.h>

namespace Quorvik9R::Artwork
{

// The printing and machining of each half of the front panel, in window pixels.

/** Name plate, gain and output, boost EQ, meter, pilot lamp, link and the three push buttons. */
void drawInputAndBoostHalf (juce::Graphics&, const ArtworkFonts&);

/** The low-pass and high-pass sections. */
void drawFilterHalf (juce::Graphics&, const ArtworkFonts&);

} // namespace Quorvik9R::Artwork
