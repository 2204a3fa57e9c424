/*
 * Checks how the panel is built: each child's class and bounds in creation order, the settings of
 * the labels, knobs and switches, the hidden update notice, which timers run while hidden and
 * while shown, and that the artwork covers the panel. Rows from expectedChildren are matched to
 * children by their PanelChild index, and kindOf names each child's kind.
 */
#include "unit/editor/PanelFixture.h"

using namespace Quorvik9R;
using namespace Quorvik9R::Testing;

namespace
{
struct ChildSpec
{
    int index;
    const char* kind;
    juce::Rectangle<int> bounds;
};

// True when c is of Type or of a class derived from it.
template <typename Type>
bool is (juce::Component& c)
{
    return dynamic_cast<Type*> (&c) != nullptr;
}

const char* kindOf (juce::Component& c)
{
    // Most specific first: the product's buttons are buttons too, the lamps plain image buttons.
    const std::pair<const char*, bool> kinds[] = {
        {"knob", is<QuorvikKnob> (c)},
        {"switch", is<QuorvikSwitch> (c)},
        {"green", is<QuorvikGreenButton> (c)},
        {"yellow", is<QuorvikYellowButton> (c)},
        {"red", is<QuorvikRedButton> (c)},
        {"link", is<LinkButton> (c)},
        {"hyperlink", is<juce::HyperlinkButton> (c)},
        {"led", is<juce::ImageButton> (c)},
        {"label", is<juce::Label> (c)},
    };

    // The first matching entry names the kind, so a child that matches several entries gets the
    // earliest one.
    for (const auto& [name, matches] : kinds)
        if (matches)
            return name;

    return "other";
}

std::vector<ChildSpec> expectedChildren()
{
    std::vector<ChildSpec> specs{
        {highPassFreqLabel, "label", {165, 280, 128, 12}},
        {lowPassFreqLabel, "label", {165, 56, 128, 12}},
        {versionLabel, "label", {160, 32, 128, 12}},
        {inputKnob, "knob", {8, 70, 84, 84}},
        {outputKnob, "knob", {58, 161, 84, 84}},
        {hiBoostKnob, "knob", {8, 251, 84, 84}},
        {lowBoostKnob, "knob", {58, 349, 84, 84}},
        {lowPassKnob, "knob", {183, 70, 84, 84}},
        {highPassKnob, "knob", {184, 295, 84, 84}},
        {eqButton, "green", {-1, 435, 60, 60}},
        {polarityButton, "yellow", {47, 435, 60, 60}},
        {analogButton, "red", {95, 435, 60, 60}},
        {hiFreqSwitch, "switch", {92, 268, 40, 47}},
        {lowFreqSwitch, "switch", {15, 366, 40, 47}},
        {lowPassOnButton, "yellow", {230, 201, 60, 60}},
        {highPassOnButton, "yellow", {230, 427, 60, 60}},
        {lowPassSlopeButton, "green", {167, 201, 60, 60}},
        {highPassSlopeButton, "green", {167, 427, 60, 60}},
        {pilotLed, "led", {22, 219, 17, 17}},
        {linkButton, "link", {20, 184, 15, 15}},
        {updateNotice, "hyperlink", {150, 504, 150, 21}},
    };

    // The five meter lamps stack upward at x 112, from y 125 to 62. The slope lamps run left to
    // right from x 169 to 264, at y 178 for low-pass and y 403 for high-pass.
    const int meterY[] = {125, 109, 93, 78, 62};
    const int slopeX[] = {169, 193, 216, 240, 264};

    for (int i = 0; i < 5; ++i)
    {
        specs.push_back ({firstMeterLed + i, "led", {112, meterY[i], 17, 17}});
        specs.push_back ({firstLowPassSlopeLed + i, "led", {slopeX[i], 178, 17, 17}});
        specs.push_back ({firstHighPassSlopeLed + i, "led", {slopeX[i], 403, 17, 17}});
    }

    return specs;
}
} // namespace

TEST_F (PanelTest, EveryChildHasItsPlaceClassAndBoundsInCreationOrder)
{
    EXPECT_EQ (panel.getBounds(), juce::Rectangle<int> (0, 0, 300, 525));
    // The count must match before children are read by index, because child() dereferences
    // whatever it finds even after its check fails.
    ASSERT_EQ (panel.getNumChildComponents(), (int)numPanelChildren);

    for (const auto& spec : expectedChildren())
    {
        auto& c = child (spec.index);
        SCOPED_TRACE (spec.index);
        EXPECT_STREQ (kindOf (c), spec.kind);
        EXPECT_EQ (c.getBounds(), spec.bounds);
    }
}

TEST_F (PanelTest, ConstructionSettings)
{
    // All three labels share the same name, are not editable, and use white text with black editor
    // text on a transparent editor background.
    for (auto which : {highPassFreqLabel, lowPassFreqLabel, versionLabel})
    {
        auto& label = child<juce::Label> (which);
        EXPECT_EQ (label.getName(), "new label");
        EXPECT_FALSE (label.isEditableOnSingleClick() || label.isEditableOnDoubleClick());
        EXPECT_EQ (label.findColour (juce::Label::textColourId), juce::Colour (0xffffffffu));
        EXPECT_EQ (label.findColour (juce::TextEditor::textColourId), juce::Colour (0xff000000u));
        EXPECT_EQ (label.findColour (juce::TextEditor::backgroundColourId), juce::Colour (0x00000000u));
    }

    EXPECT_EQ (child<juce::Label> (highPassFreqLabel).getText(), "20 Hz");
    EXPECT_EQ (child<juce::Label> (lowPassFreqLabel).getText(), "20 Hz");
    EXPECT_EQ (child<juce::Label> (versionLabel).getText(), "1.0.2");
    EXPECT_EQ (child<juce::Label> (lowPassFreqLabel).getFont().getHeight(), 9.5f);
    EXPECT_EQ (child<juce::Label> (versionLabel).getFont().getHeight(), 11.2f);
    EXPECT_EQ (child<juce::Label> (lowPassFreqLabel).getJustificationType(), juce::Justification::centredRight);
    EXPECT_EQ (child<juce::Label> (versionLabel).getJustificationType(), juce::Justification::centred);

    // Double-click values: 0 dB, no boost, fully open filters.
    const std::pair<PanelChild, double> doubleClickValues[] = {
        {inputKnob, 0.5},
        {outputKnob, 0.5},
        {hiBoostKnob, 0.0},
        {lowBoostKnob, 0.0},
        {lowPassKnob, 1.0},
        {highPassKnob, 0.0},
    };

    for (const auto& [which, value] : doubleClickValues)
    {
        // All six knobs return to a resting value on double-click, turn by vertical drag, and are
        // continuous, with interval 0.
        auto& knob = slider (which);
        EXPECT_TRUE (knob.isDoubleClickReturnEnabled());
        EXPECT_EQ (knob.getDoubleClickReturnValue(), value);
        EXPECT_EQ (knob.getSliderStyle(), juce::Slider::RotaryVerticalDrag);
        EXPECT_EQ (knob.getInterval(), 0.0);
    }

    // The frequency switches step by 0.5, so they take only 0, 0.5 and 1, and they have no
    // double-click return.
    for (auto which : {hiFreqSwitch, lowFreqSwitch})
    {
        EXPECT_FALSE (slider (which).isDoubleClickReturnEnabled());
        EXPECT_EQ (slider (which).getInterval(), 0.5);
        EXPECT_EQ (slider (which).getSliderStyle(), juce::Slider::LinearVertical);
    }

    auto& notice = child<juce::HyperlinkButton> (updateNotice);
    EXPECT_FALSE (notice.isVisible());
    EXPECT_EQ (notice.getButtonText(), "New version available");
    EXPECT_EQ (notice.findColour (juce::HyperlinkButton::textColourId), juce::Colour (0xccffffffu));

    // Until the first refresh nothing shows the processor: controls at rest, every lamp lit.
    EXPECT_EQ (slider (inputKnob).getValue(), 0.0);
    EXPECT_FALSE (button (eqButton).getToggleState());

    // Lamps start fully opaque, and litLamps counts alpha 1 as lit, so before any refresh every
    // lamp reads as lit.
    for (int i = pilotLed; i < linkButton; ++i)
        EXPECT_EQ (child (i).getAlpha(), 1.0f);
}

TEST_F (PanelTest, RefreshAndMeterRunOnlyWhileVisibleAndTheUpdateCheckIsDueOnceAfterOneSecond)
{
    // While built but never shown, the panel runs only the update-check timer, due at 1000 ms.
    // Showing it starts refresh every 80 ms and the meter every 50 ms; hiding stops those two
    // while the update check keeps waiting.
    EXPECT_FALSE (panel.isTimerRunning (Q9RUI::refreshTimer));
    EXPECT_FALSE (panel.isTimerRunning (Q9RUI::meterTimer));
    EXPECT_TRUE (panel.isTimerRunning (Q9RUI::updateCheckTimer));
    EXPECT_EQ (panel.getTimerInterval (Q9RUI::updateCheckTimer), 1000);

    panel.setVisible (true);
    EXPECT_EQ (panel.getTimerInterval (Q9RUI::refreshTimer), 80);
    EXPECT_EQ (panel.getTimerInterval (Q9RUI::meterTimer), 50);
    EXPECT_TRUE (panel.isTimerRunning (Q9RUI::refreshTimer) && panel.isTimerRunning (Q9RUI::meterTimer));

    panel.setVisible (false);
    EXPECT_FALSE (panel.isTimerRunning (Q9RUI::refreshTimer));
    EXPECT_FALSE (panel.isTimerRunning (Q9RUI::meterTimer));
    EXPECT_TRUE (panel.isTimerRunning (Q9RUI::updateCheckTimer));
}

TEST_F (PanelTest, TheArtworkCoversTheWhiteGround)
{
    // Takes a snapshot of the panel drawn off-screen. Sampling every fifth pixel each way gives 60
    // by 105 samples, and fewer than 10 pure white ones are allowed.
    const auto picture = panel.createComponentSnapshot (panel.getLocalBounds(), false);
    int white = 0;

    // Both halves are opaque pictures scaled over the whole panel: no white fill shows through.
    for (int y = 0; y < picture.getHeight(); y += 5)
        for (int x = 0; x < picture.getWidth(); x += 5)
            if (picture.getPixelAt (x, y) == juce::Colours::white)
                ++white;

    EXPECT_LT (white, 10);
}
