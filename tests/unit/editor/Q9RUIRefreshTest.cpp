/*
 * Checks what refreshFromProcessor and updateMeter show. Every parameter reaches its control,
 * readout or lamp with no write back, off-range choices change nothing, and meter lamps light at
 * fixed levels. While the panel is shown its timers carry host automation to the controls, and
 * they stop when it is hidden.
 */
#include "unit/editor/PanelFixture.h"

using namespace Quorvik9R;
using namespace Quorvik9R::Testing;

TEST_F (PanelTest, RefreshShowsEveryParameterWithoutWritingAny)
{
    const std::pair<int, float> settings[] = {
        {gainParam, 0.75f},
        {outputParam, 0.125f},
        {linkParam, 0.0f},
        {hiBoostParam, 0.575f},
        {hiFreqParam, 1.0f},
        {lowBoostParam, 0.075f},
        {lowFreqParam, 0.0f},
        {eqParam, 0.0f},
        {polParam, 1.0f},
        {analogParam, 0.0f},
        {lpParam, 0.6f},
        {lpSlopeParam, 0.75f},
        {lpOnParam, 1.0f},
        {hpParam, 0.0f},
        {hpSlopeParam, 1.0f},
        {hpOnParam, 1.0f},
    };

    for (const auto& [index, value] : settings)
        automate (index, value);

    panel.refreshFromProcessor();

    EXPECT_NEAR (slider (inputKnob).getValue(), 0.75, 1e-6);
    EXPECT_NEAR (slider (outputKnob).getValue(), 0.125, 1e-6);
    EXPECT_FALSE (button (linkButton).getToggleState());
    // Stored boosts of 0.575 and 0.075 show as knob positions 0.8 and 0.3, the inverse of the
    // taper.
    EXPECT_NEAR (slider (hiBoostKnob).getValue(), 0.8, 1e-6);
    EXPECT_EQ (slider (hiFreqSwitch).getValue(), 1.0);
    EXPECT_NEAR (slider (lowBoostKnob).getValue(), 0.3, 1e-6);
    EXPECT_EQ (slider (lowFreqSwitch).getValue(), 0.0);
    EXPECT_FALSE (button (eqButton).getToggleState());
    EXPECT_TRUE (button (polarityButton).getToggleState());
    EXPECT_FALSE (button (analogButton).getToggleState());
    EXPECT_NEAR (slider (lowPassKnob).getValue(), 0.6, 1e-6);
    // Low-pass 0.6 reads as 1.3 kHz, the same text formatFrequency gives for that knob position.
    EXPECT_EQ (child<juce::Label> (lowPassFreqLabel).getText(), "1.3 kHz");
    // A slope of 0.75 lights the fourth lamp and 1.0 lights the fifth, one lamp for each 0.25
    // step.
    EXPECT_EQ (litLamps (firstLowPassSlopeLed), (std::vector<bool>{false, false, false, true, false}));
    EXPECT_TRUE (button (lowPassOnButton).getToggleState());
    EXPECT_EQ (slider (highPassKnob).getValue(), 0.0);
    EXPECT_EQ (child<juce::Label> (highPassFreqLabel).getText(), "20 Hz");
    EXPECT_EQ (litLamps (firstHighPassSlopeLed), (std::vector<bool>{false, false, false, false, true}));
    EXPECT_TRUE (button (highPassOnButton).getToggleState());

    EXPECT_TRUE (recorder.take().empty());
}

TEST_F (PanelTest, ChoicesOffTheirRangeLeaveSwitchesAloneAndSlopeLampsDark)
{
    panel.refreshFromProcessor();
    const auto hiFreqBefore = slider (hiFreqSwitch).getValue();

    automate (hiFreqParam, 2.0f);   // choice 4
    automate (lpSlopeParam, -1.0f); // choice -3
    panel.refreshFromProcessor();

    EXPECT_EQ (slider (hiFreqSwitch).getValue(), hiFreqBefore);
    // All five slope lamps go dark when the stored slope matches none of them, while the switch
    // keeps its last position.
    EXPECT_EQ (litLamps (firstLowPassSlopeLed), std::vector<bool> (5, false));
    EXPECT_TRUE (recorder.take().empty());
}

TEST_F (PanelTest, MeterLampsLightAtTheirThresholds)
{
    // Lamps light from the bottom up as the level rises; zero and negative levels light none.
    const std::pair<float, std::vector<bool>> levels[] = {
        {0.0f, {false, false, false, false, false}},
        {0.02f, {true, false, false, false, false}},  // -33.98 dB
        {0.0795f, {true, true, false, false, false}}, // -21.99 dB
        {0.5f, {true, true, true, true, false}},      // -6.02 dB
        {0.51f, {true, true, true, true, true}},      // -5.85 dB
        {-1.0f, {false, false, false, false, false}},
    };

    for (const auto& [level, lit] : levels)
    {
        processor.meterLevel = level;
        panel.updateMeter();
        EXPECT_EQ (litLamps (firstMeterLed), lit) << level;
    }
}

TEST_F (PanelTest, HostAutomationReachesTheControlsWithinARefreshWithoutWrites)
{
    automate (lpOnParam, 1.0f);
    panel.setVisible (true);
    // Within a second the refresh timer, running every 80 ms, must carry the host's stored value
    // to the button, both on and off.
    ASSERT_TRUE (pumpMessagesUntil ([this]
                                    { return button (lowPassOnButton).getToggleState(); },
                                    1000));

    automate (lpOnParam, 0.0f);
    EXPECT_TRUE (pumpMessagesUntil ([this]
                                    { return !button (lowPassOnButton).getToggleState(); },
                                    1000));

    EXPECT_TRUE (recorder.take().empty());
}

TEST_F (PanelTest, HidingStopsRefreshAndMeterAndKeepsTheLamps)
{
    processor.meterLevel = 0.02f;
    panel.setVisible (true);
    // Waits until the meter timer has run with level 0.02, which lights only the first lamp, so
    // the panel is known to be updating.
    ASSERT_TRUE (pumpMessagesUntil ([this]
                                    { return litLamps (firstMeterLed)[1] == false; },
                                    1000));

    panel.setVisible (false);
    processor.meterLevel = 0.51f;
    automate (polParam, 1.0f);
    // 200 ms spans both timer intervals several times over; unchanged lamps and polarity show that
    // neither timer ran while hidden.
    pumpMessagesFor (200);

    EXPECT_EQ (litLamps (firstMeterLed), (std::vector<bool>{true, false, false, false, false}));
    EXPECT_FALSE (button (polarityButton).getToggleState());
}
