/*
 * Checks the three-position switch control: how a value picks the lever, what it paints and how it
 * is set up as a slider. Values are set without notification. The control is rendered with the
 * shared test helpers and compared pixel for pixel with a picture drawn straight from the embedded
 * images.
 */
#include "editor/controls/QuorvikSwitch.h"
#include "unit/editor/controls/ControlRendering.h"

#include <Q9RImages.h>
#include <gtest/gtest.h>

using namespace Quorvik9R;
using namespace Quorvik9R::Testing;

namespace
{

// Decodes an embedded picture through JUCE's image cache, so the expected drawing uses the same
// cached pixels that a control holding that picture would use.
juce::Image embedded (const char* data, int size)
{
    return juce::ImageCache::getFromMemory (data, size);
}

} // namespace

TEST (QuorvikSwitch, choosesTheLeverWithStrictThresholdsAtOneThirdAndTwoThirds)
{
    using Lever = QuorvikSwitch::Lever;

    // The pairs pin each boundary. 0.3333333333333333, the double nearest one third, already gives
    // centre, while the next smaller double still gives down. 0.6666666666666666 is still centre
    // and the next larger double is up.
    for (const auto& [value, lever] : { std::pair { 0.0, Lever::down }, std::pair { 0.3333333333333333, Lever::centre },
                                        std::pair { 0.33333333333333326, Lever::down }, std::pair { 0.5, Lever::centre },
                                        std::pair { 0.6666666666666666, Lever::centre },
                                        std::pair { 0.6666666666666667, Lever::up }, std::pair { 1.0, Lever::up } })
        EXPECT_EQ (lever, QuorvikSwitch::leverFor (value)) << "value " << value;
}

TEST (QuorvikSwitch, drawsTheBaseAndTheLeverOfItsPositionStretchedOverItsBounds)
{
    const auto base = embedded (Q9RImages::switchBaseImage_png, Q9RImages::switchBaseImage_pngSize);

    for (const auto& [value, lever] : { std::pair { 0.0, embedded (Q9RImages::switchDownImage_png, Q9RImages::switchDownImage_pngSize) },
                                        std::pair { 0.5, embedded (Q9RImages::switchCentreImage_png, Q9RImages::switchCentreImage_pngSize) },
                                        std::pair { 1.0, embedded (Q9RImages::switchUpImage_png, Q9RImages::switchUpImage_pngSize) } })
    {
        SCOPED_TRACE (testing::Message() << "value " << value);
        QuorvikSwitch lever3;
        lever3.setValue (value, juce::dontSendNotification);
        lever3.setBounds (0, 0, 40, 60); // not the pictures' shape: stretched, not fitted

        // The expected picture draws the base and then the lever over it, each stretched from its
        // full source size onto the 40 by 60 area.
        const auto expected = renderExpected (40, 60, [&] (juce::Graphics& g)
        {
            g.drawImage (base, 0, 0, 40, 60, 0, 0, base.getWidth(), base.getHeight());
            g.drawImage (lever, 0, 0, 40, 60, 0, 0, lever.getWidth(), lever.getHeight());
        });

        EXPECT_TRUE (samePixels (expected, renderControl (lever3)));
    }
}

TEST (QuorvikSwitch, hasThreePositionsOnAVerticalTrack)
{
    QuorvikSwitch toggle;
    EXPECT_EQ (juce::Slider::LinearVertical, toggle.getSliderStyle());
    EXPECT_EQ (juce::Slider::NoTextBox, toggle.getTextBoxPosition());

    // The value snaps to the nearest of the three positions. 0.3 is nearer 0.5 than 0.0, so it
    // becomes 0.5, and 0.2 becomes 0.0.
    toggle.setValue (0.3, juce::dontSendNotification);
    EXPECT_EQ (0.5, toggle.getValue());
    toggle.setValue (0.2, juce::dontSendNotification);
    EXPECT_EQ (0.0, toggle.getValue());
}
