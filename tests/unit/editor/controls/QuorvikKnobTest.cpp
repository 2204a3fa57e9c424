/*
 * Tests QuorvikKnob. pointerAngle maps a 0..1 proportion to a rotation in radians. Rendering draws
 * the face, pointer and cap layers stretched over the bounds, with the pointer turned to the
 * value's place in its range. Rendered knobs are sampled on a circle round the centre to find the
 * bright pointer, and are also compared pixel by pixel with the layers drawn directly.
 */
#include "editor/controls/QuorvikKnob.h"
#include "unit/editor/controls/ControlRendering.h"

#include <Q9RImages.h>
#include <gtest/gtest.h>

#include <cmath>

using namespace Quorvik9R;
using namespace Quorvik9R::Testing;

namespace
{

// Multiplying by this turns degrees into radians.
constexpr double degrees = 3.141592653589793 / 180.0;

/** Brightness of the rendered knob at a point on a circle round its centre, angle clockwise
    from straight up. */
float brightnessAt (const juce::Image& image, double angle, float radius)
{
    // Half the width is used for both centre coordinates, so the image is taken to be square.
    // Angle 0 points up, and y subtracts the cosine because image rows grow downward; for example,
    // angle 0 at radius 62 on a 166 px image samples (83, 21).
    const float c = 0.5f * (float) image.getWidth();
    const int x = (int) std::floor (c + radius * (float) std::sin (angle));
    const int y = (int) std::floor (c - radius * (float) std::cos (angle));
    return image.getPixelAt (x, y).getPerceivedBrightness();
}

} // namespace

TEST (QuorvikKnob, sweepsTwoHundredNinetySevenDegreesCentredOnStraightUp)
{
    EXPECT_NEAR (-148.5 * degrees, QuorvikKnob::pointerAngle (0.0), 1e-6);
    // Half the range points straight up, exactly zero rather than just close to it.
    EXPECT_EQ (0.0f, QuorvikKnob::pointerAngle (0.5));
    // 297 degrees in all, 148.5 either side: 6.6 × 0.25 × 0.5 = 0.825, and 0.825π is 148.5°.
    EXPECT_NEAR (148.5 * degrees, QuorvikKnob::pointerAngle (1.0), 1e-6);
    // The sweep factor is the single-precision 6.6, widened.
    EXPECT_EQ ((float) (0.5 * 6.599999904632568 * 3.141592653589793 * 0.25), QuorvikKnob::pointerAngle (1.0));
}

TEST (QuorvikKnob, drawsItsPointerAtTheAngleOfItsValueWithinItsRange)
{
    struct Case
    {
        double minimum, maximum, value, expectedDegrees;
    };

    // The 2..4 range checks that the value is turned into a proportion first: 3 is halfway and
    // points up, while 4 is the end of the sweep.
    for (const auto& c : { Case { 0, 1, 0.0, -148.5 }, Case { 0, 1, 0.5, 0.0 }, Case { 0, 1, 1.0, 148.5 },
                           Case { 2, 4, 3.0, 0.0 }, Case { 2, 4, 4.0, 148.5 } })
    {
        SCOPED_TRACE (testing::Message() << "value " << c.value << " in " << c.minimum << ".." << c.maximum);
        QuorvikKnob knob;
        knob.setRange (c.minimum, c.maximum, 0.0);
        knob.setValue (c.value, juce::dontSendNotification);
        knob.setBounds (0, 0, 166, 166);
        const auto image = renderControl (knob);

        // The white pointer shows beyond the cap, towards the rim; elsewhere the skirt is dark.
        EXPECT_GT (brightnessAt (image, c.expectedDegrees * degrees, 62.0f), 0.75f);
        // Samples 25° either side of the pointer must be dark, so the bright sample is the pointer
        // itself and not a lit face.
        EXPECT_LT (brightnessAt (image, (c.expectedDegrees + 25.0) * degrees, 62.0f), 0.4f);
        EXPECT_LT (brightnessAt (image, (c.expectedDegrees - 25.0) * degrees, 62.0f), 0.4f);
    }
}

TEST (QuorvikKnob, stretchesItsUnrotatedLayersOverBoundsOfAnyShape)
{
    QuorvikKnob knob;
    knob.setValue (0.5, juce::dontSendNotification);
    // 84 × 60 is not square, so the layers stretch unevenly. At value 0.5 the pointer angle is
    // zero, so the pointer layer is drawn unrotated as well.
    knob.setBounds (0, 0, 84, 60);

    const auto face = juce::ImageCache::getFromMemory (Q9RImages::knobFaceImage_png, Q9RImages::knobFaceImage_pngSize);
    const auto pointer = juce::ImageCache::getFromMemory (Q9RImages::knobPointerImage_png, Q9RImages::knobPointerImage_pngSize);
    const auto cap = juce::ImageCache::getFromMemory (Q9RImages::knobCapImage_png, Q9RImages::knobCapImage_pngSize);
    const auto expected = renderExpected (84, 60, [&] (juce::Graphics& g)
    {
        for (const auto* layer : { &face, &pointer, &cap })
            g.drawImage (*layer, 0, 0, 84, 60, 0, 0, layer->getWidth(), layer->getHeight());
    });

    EXPECT_TRUE (samePixels (expected, renderControl (knob)));
}

TEST (QuorvikKnob, startsAsAContinuousZeroToOneRotaryWithoutTextBox)
{
    QuorvikKnob knob;
    EXPECT_EQ (juce::Slider::RotaryVerticalDrag, knob.getSliderStyle());
    EXPECT_EQ (juce::Slider::NoTextBox, knob.getTextBoxPosition());
    EXPECT_EQ (0.0, knob.getMinimum());
    EXPECT_EQ (1.0, knob.getMaximum());
    // Interval 0 means values are continuous, with no snapping to steps.
    EXPECT_EQ (0.0, knob.getInterval());
}
