// A picture that does not decode leaves its layer blank: the control paints nothing for it,
// does not crash, and keeps its value, toggle state and behaviour.

#include "editor/controls/QuorvikImageButton.h"
#include "editor/controls/QuorvikKnob.h"
#include "editor/controls/QuorvikSwitch.h"
#include "unit/editor/controls/ControlRendering.h"

#include <gtest/gtest.h>

using namespace Quorvik9R;
using namespace Quorvik9R::Testing;

namespace
{

// An embedded image made from the notAnImage bytes of the rendering helpers, which the image
// decoder cannot read. Every layer of every control below uses it.
const EmbeddedImage broken { notAnImage, (int) sizeof (notAnImage) };

// The subclasses reach the constructors that take image layers: three layers for the knob, four
// for the switch and two for the button.
struct BrokenKnob : QuorvikKnob
{
    BrokenKnob() : QuorvikKnob (Layers { broken, broken, broken }) {}
};

struct BrokenSwitch : QuorvikSwitch
{
    BrokenSwitch() : QuorvikSwitch (Layers { broken, broken, broken, broken }) {}
};

struct BrokenButton : QuorvikImageButton
{
    BrokenButton() : QuorvikImageButton ({ broken, broken }) {}
    // Calls Button's internalClickCallback, the path a mouse click takes, so onClick runs without
    // a real mouse event.
    void clickAsByMouse() { internalClickCallback (juce::ModifierKeys()); }
};

} // namespace

TEST (UndecodableImages, slidersPaintNothingAtEveryValueAndKeepTheirValue)
{
    BrokenKnob knob;
    BrokenSwitch toggle;

    // One loop checks both sliders through their common juce::Slider base.
    for (juce::Slider* control : { static_cast<juce::Slider*> (&knob), static_cast<juce::Slider*> (&toggle) })
    {
        control->setBounds (0, 0, 84, 84);

        for (const double value : { 0.0, 0.5, 1.0 })
        {
            control->setValue (value, juce::dontSendNotification);
            EXPECT_TRUE (isBlank (renderControl (*control)));
            EXPECT_EQ (value, control->getValue());
        }
    }
}

TEST (UndecodableImages, buttonPaintsNothingInEitherStateAndStillClicks)
{
    BrokenButton button;
    button.setBounds (0, 0, 60, 60);
    int clicks = 0;
    // The click count shows that the button still behaves normally when its pictures are blank.
    button.onClick = [&] { ++clicks; };

    for (const bool toggled : { false, true })
    {
        button.setToggleState (toggled, juce::dontSendNotification);
        EXPECT_TRUE (isBlank (renderControl (button)));
        EXPECT_EQ (toggled, button.getToggleState());
    }

    button.clickAsByMouse();
    EXPECT_EQ (1, clicks);
}
