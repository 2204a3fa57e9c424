#pragma once

#include <juce_graphics/juce_graphics.h>

namespace Quorvik9R
{

/** The bytes of one embedded PNG, as juce_add_binary_data lays them out.

    Controls keep these rather than decoded images in their tables so that a test can hand a
    control bytes that do not decode and check that it still paints and works.
*/
struct EmbeddedImage
{
    const void* data = nullptr;
    int size = 0;

    /** Decodes through the shared image cache: every user of the same bytes gets the same
        decoded image, and bytes that do not decode give an invalid (null) image. */
    juce::Image load() const { return juce::ImageCache::getFromMemory (data, size); }
};

} // namespace Quorvik9R
