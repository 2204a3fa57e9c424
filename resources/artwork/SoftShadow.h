#pragma once

#include <juce_graphics/juce_graphics.h>

namespace Quorvik9R::Artwork
{

/** Draws a blurred shadow of a path. The path is in the context's user coordinates, which the
    context maps to device pixels with a uniform scale (1 for control images, 2 for the panel);
    offset and blur are in device pixels, so shadows look alike at every scale. */
void drawSoftShadow (juce::Graphics& g, const juce::Path& path, float userToDeviceScale,
                     juce::Point<float> offset, int blurRadius, juce::Colour colour);

} // namespace Quorvik9R::Artwork
