/*
 * Drives the panel as a user would and checks, in order, the parameter writes the processor
 * reports to the host. The cases are: linked gains mirroring each other, double-click resets, the
 * boost taper both ways, touched controls switching their section on, slope buttons cycling,
 * toggles inverting the stored value, and lamps ignoring clicks.
 */
#include "unit/editor/PanelFixture.h"

using namespace Quorvik9R;
using namespace Quorvik9R::Testing;

using Writes = std::vector<ParameterWrites::Write>;

TEST_F (PanelTest, LinkedGainKnobsMirrorEachOtherInDecibels)
{
    panel.refreshFromProcessor(); // link is on by default
    turn (inputKnob, 0.75);
    // With link on, input 0.75 writes output 0.25, so the two gains multiply to 1 and are opposite
    // in decibels; likewise output 0.3 writes input 0.7.
    expectWrites ({{gainParam, 0.75f}, {outputParam, 0.25f}});
    EXPECT_NEAR (processor.params.snapshot().inputGain * processor.params.snapshot().outputGain, 1.0, 1e-6);

    turn (outputKnob, 0.3);
    expectWrites ({{outputParam, 0.3f}, {gainParam, 0.7f}});

    automate (linkParam, 0.0f);
    // The panel learns that link is off only through a refresh; only after it does turning the
    // input write just the one gain.
    panel.refreshFromProcessor();
    turn (inputKnob, 0.1);
    expectWrites ({{gainParam, 0.1f}});
}

TEST_F (PanelTest, DoubleClickReturnsKnobsToTheirRestingValues)
{
    automate (lpParam, 0.4f);
    automate (gainParam, 0.9f);
    panel.refreshFromProcessor(); // low-pass off, link on

    // What a double-click does: the knob jumps to its return value with notification.
    for (auto which : {inputKnob, lowPassKnob})
        turn (which, slider (which).getDoubleClickReturnValue());

    // Input returns to 0.5 and, being linked, drags output to 0.5. Low-pass returns to 1.0 and,
    // being off, is switched on after its value is written.
    expectWrites ({{gainParam, 0.5f}, {outputParam, 0.5f}, {lpParam, 1.0f}, {lpOnParam, 1.0f}});
}

TEST_F (PanelTest, BoostTaperBothWays)
{
    panel.refreshFromProcessor();
    // Knob position to stored boost: 0.3 gives 0.075, 0.8 gives 0.575 and 1.0 gives 1.0. The
    // second loop must map each amount back to its position.
    const std::pair<double, float> knobToAmount[] = {{0.3, 0.075f}, {0.8, 0.575f}, {1.0, 1.0f}};

    for (const auto& [position, amount] : knobToAmount)
    {
        turn (hiBoostKnob, position);
        expectWrites ({{hiBoostParam, amount}});
        EXPECT_EQ (processor.params.snapshot().hiBoost, (double)amount) << position;
    }

    for (const auto& [position, amount] : knobToAmount)
    {
        automate (lowBoostParam, amount);
        panel.refreshFromProcessor();
        EXPECT_NEAR (slider (lowBoostKnob).getValue(), position, 1e-6);
    }

    // Neither automation nor refresh may write anything.
    EXPECT_TRUE (recorder.take().empty());
}

TEST_F (PanelTest, TouchingAnEqControlOrFilterKnobSwitchesItOn)
{
    struct Case
    {
        PanelChild control;
        double value;
        Writes expected;
    };

    const Case cases[] = {
        {lowBoostKnob, 0.6, {{lowBoostParam, 0.15f}, {eqParam, 1.0f}}},
        {hiBoostKnob, 0.2, {{hiBoostParam, 0.05f}, {eqParam, 1.0f}}},
        {hiFreqSwitch, 1.0, {{hiFreqParam, 1.0f}, {eqParam, 1.0f}}},
        {lowFreqSwitch, 0.0, {{lowFreqParam, 0.0f}, {eqParam, 1.0f}}},
        {lowPassKnob, 0.3, {{lpParam, 0.3f}, {lpOnParam, 1.0f}}},
        {highPassKnob, 0.7, {{hpParam, 0.7f}, {hpOnParam, 1.0f}}},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.control);
        // Every section is switched off and refreshed, so the panel's cached state sees it off
        // before each touch.
        automate (eqParam, 0.0f);
        automate (lpOnParam, 0.0f);
        automate (hpOnParam, 0.0f);
        panel.refreshFromProcessor();

        turn (c.control, c.value);
        expectWrites (c.expected);

        // Already on (as the last refresh saw it): only the value is written.
        panel.refreshFromProcessor();
        turn (c.control, 0.5);
        EXPECT_EQ (recorder.take().size(), 1u);
    }

    automate (eqParam, 0.0f);
    panel.refreshFromProcessor();
    // Checks that the switch-on write really reached the processor: after a refresh the EQ button
    // shows on and the knob keeps 0.6.
    turn (lowBoostKnob, 0.6);
    panel.refreshFromProcessor();
    EXPECT_TRUE (button (eqButton).getToggleState());
    EXPECT_NEAR (slider (lowBoostKnob).getValue(), 0.6, 1e-6);
}

TEST_F (PanelTest, SlopeButtonsStepThroughFiveSlopesAndWrapWithOneLampLit)
{
    const struct
    {
        PanelChild button;
        int slopeParam, onParam, firstLed;
    } rows[] = {
        {lowPassSlopeButton, lpSlopeParam, lpOnParam, firstLowPassSlopeLed},
        {highPassSlopeButton, hpSlopeParam, hpOnParam, firstHighPassSlopeLed},
    };

    for (const auto& row : rows)
    {
        automate (row.slopeParam, 0.0f);
        panel.refreshFromProcessor();
        recorder.take();

        // Each click adds 0.25 and wraps from 1.0 to 0.0. After click i+1 the lit lamp is (i+1)
        // mod 5, so the fifth click lights the first lamp again.
        const float expectedSteps[] = {0.25f, 0.5f, 0.75f, 1.0f, 0.0f};

        for (int i = 0; i < 5; ++i)
        {
            click (row.button);
            auto writes = recorder.take();
            ASSERT_FALSE (writes.empty());
            EXPECT_EQ (writes[0], (ParameterWrites::Write{row.slopeParam, expectedSteps[i]}));

            // The filter switches on with the first step; the refresh then caches it as on.
            EXPECT_EQ (writes.size(), i == 0 ? 2u : 1u);

            panel.refreshFromProcessor();
            std::vector<bool> oneLit (5, false);
            oneLit[(size_t)(i + 1) % 5] = true;
            EXPECT_EQ (litLamps (row.firstLed), oneLit) << "after click " << i + 1;
        }
    }
}

TEST_F (PanelTest, ToggleButtonsToggleTheProcessorsValueNotTheirPicture)
{
    const std::pair<PanelChild, int> toggles[] = {
        {eqButton, eqParam},
        {polarityButton, polParam},
        {analogButton, analogParam},
        {lowPassOnButton, lpOnParam},
        {highPassOnButton, hpOnParam},
        {linkButton, linkParam},
    };

    for (const auto& [which, index] : toggles)
    {
        SCOPED_TRACE (index);
        automate (index, 1.0f);
        // The picture is made to disagree with the processor, so the write shows that a click
        // inverts the stored 1 rather than the button's false.
        button (which).setToggleState (false, juce::dontSendNotification);
        click (which);
        expectWrites ({{index, 0.0f}});
        EXPECT_FALSE (button (which).getToggleState()); // the picture waits for the refresh

        click (which);
        expectWrites ({{index, 1.0f}});
    }
}

TEST_F (PanelTest, LampsIgnoreClicksAndTheBypassIsNeverTouched)
{
    // Clicks the pilot, meter and slope lamps; linkButton is past the end of the range and is left
    // out.
    for (int led = pilotLed; led < linkButton; ++led)
        click ((PanelChild)led);

    panel.refreshFromProcessor();
    panel.updateMeter();
    EXPECT_TRUE (recorder.take().empty());
    EXPECT_FALSE (processor.params.snapshot().bypass);
}
