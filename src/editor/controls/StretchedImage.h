#pragma once

#include <juce_graphics/juce_graphics.h>

namespace Quorvik9R
{

/** Draws the whole of an image into (0, 0, width, height), not keeping its aspect ratio. Layered
    controls rely on this: every layer is stretched over the same bounds, so the layers line up
    whatever shape the control is given. An invalid image draws nothing. */
inline void drawStretched (juce::Graphics& g, const juce::Image& image, int width, int height)
{
    if (image.isValid())
        g.drawImage (image, 0, 0, width, height, 0, 0, image.getWidth(), image.getHeight());
}

} // namespace Quorvik9R
