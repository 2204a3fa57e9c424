#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace Quorvik9R::Testing
{

/** What a control paints, rendered off screen (no display needed). */
inline juce::Image renderControl (juce::Component& control)
{
    return control.createComponentSnapshot (control.getLocalBounds(), true, 1.0f);
}

/** An image of the given size painted by a drawing function, for comparison. */
inline juce::Image renderExpected (int width, int height, const std::function<void (juce::Graphics&)>& draw)
{
    juce::Image image (juce::Image::ARGB, width, height, true);
    juce::Graphics g (image);
    g.setColour (juce::Colours::black);
    draw (g);
    return image;
}

inline bool samePixels (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return false;

    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;

    return true;
}

inline bool isBlank (const juce::Image& image)
{
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() != 0)
                return false;

    return true;
}

/** Bytes that are not an image: a control built from them gets invalid images. */
inline const char notAnImage[] = "this is not a PNG";

} // namespace Quorvik9R::Testing
