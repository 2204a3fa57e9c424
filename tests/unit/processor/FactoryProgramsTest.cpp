/*
 * Checks the eleven factory programs through the processor: fixed names, index clamping on
 * selection, exact parameter values after a load, and that a load reaches both the host parameters
 * and the filter section. Live edits after a selection must not alter the stored table, and in
 * every program the input and output gains cancel in decibels.
 */
#include "processor/Q9r270AudioProcessor.h"

#include <gtest/gtest.h>

using namespace Quorvik9R;

TEST (FactoryPrograms, NamesAreExactAndFixed)
{
    const char* names[] = { "Default", "BASS- Overdrive And Fat", "DRUMS- Beefy Drum Room", "DRUMS- Snare Overdrive",
                            "DRUMS- Use me on every channel", "FILTER-  Automated LPF and HPF", "GUITAR- Overdrive",
                            "KEYS- Tb 303 Overdrive", "MIX- Master Mix", "VOCALS- Overdriven Telephone", "VOCALS- Warm" };

    Q9r270AudioProcessor processor;
    ASSERT_EQ (processor.getNumPrograms(), 11);

    for (int i = 0; i < 11; ++i)
        EXPECT_EQ (processor.getProgramName (i), names[i]);

    // Out-of-range indices on either side give an empty name.
    EXPECT_EQ (processor.getProgramName (11), "");
    EXPECT_EQ (processor.getProgramName (-1), "");

    // Renaming is ignored; the factory name stays.
    processor.changeProgramName (2, "Mine");
    EXPECT_EQ (processor.getProgramName (2), "DRUMS- Beefy Drum Room");
}

TEST (FactoryPrograms, SelectionLimitsTheIndexAndLoadsTheWholeRecord)
{
    Q9r270AudioProcessor processor;
    processor.setParameter (polParam, 1.0f);
    processor.setParameter (analogParam, 0.0f);

    // Indices are clamped: -3 selects 0 and 42 selects 10.
    processor.setCurrentProgram (-3);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_EQ (processor.params.snapshot(), ParameterSet {});   // program 0 is the initial state

    processor.setCurrentProgram (42);
    EXPECT_EQ (processor.getCurrentProgram(), 10);
    // Values are stored as float, so they are compared after widening the float to double.
    EXPECT_EQ (processor.params.inputGain.load(), (double) 3.0874505f);
    EXPECT_EQ (processor.params.hpFreq.load(), (double) 0.27199998f);
    EXPECT_TRUE (processor.params.analog.load());
    EXPECT_FALSE (processor.params.polarity.load());
}

TEST (FactoryPrograms, SelectedValuesReachHostAndToneSection)
{
    Q9r270AudioProcessor processor;
    processor.prepareToPlay (48000.0, 512);

    // Program 5 sets both slopes to 1, which gives order 6 filters, with the low-pass at its top
    // position and the high-pass at its bottom.
    processor.setCurrentProgram (5);
    EXPECT_EQ (processor.getParameter (lpSlopeParam), 1.0f);
    EXPECT_EQ (processor.getParameter (hpSlopeParam), 1.0f);
    EXPECT_EQ (processor.getFilters().getLowpassOrder(), 6);
    EXPECT_EQ (processor.getFilters().getHighpassOrder(), 6);
    EXPECT_TRUE (processor.getFilters().lpOn.load() && processor.getFilters().hpOn.load());
    EXPECT_EQ (processor.getParameter (lpParam), 1.0f);
    EXPECT_EQ (processor.getParameter (hpParam), 0.0f);

    processor.setCurrentProgram (6);
    EXPECT_NEAR (processor.getParameter (gainParam), 1.0f, 1.0e-6f);
    EXPECT_NEAR (processor.getParameter (outputParam), 0.0f, 1.0e-7f);
    EXPECT_EQ (processor.params.lowFreq.load(), 2);
    EXPECT_EQ (processor.getFilters().getLowpassOrder(), 1);
    EXPECT_EQ (processor.getFilters().getHighpassOrder(), 3);

    // Low boost 1.0: 10^(28/20) * Rp / (Rp + 11000) / 2 with Rp = 10000 || 20000.
    const double rp = 1.0 / (1.0 / 10000.0 + 5.0e-5);
    // With Rp = 1 / (1/10000 + 1/20000) ≈ 6666.67, Rp / (Rp + 11000) ≈ 0.3774, so the gain is
    // 25.1189 * 0.3774 * 0.5 ≈ 4.74.
    EXPECT_NEAR (processor.getFilters().getLowBoostGain(), 25.11886431509581 * rp / (rp + 11000.0) * 0.5, 1.0e-12);
}

TEST (FactoryPrograms, TheTableStaysUntouchedByLiveChanges)
{
    Q9r270AudioProcessor processor;
    processor.setCurrentProgram (1);
    processor.setParameter (gainParam, 0.5f);
    EXPECT_EQ (processor.getCurrentProgram(), 1);

    // Reselecting program 1 after a live gain change restores the table values.
    processor.setCurrentProgram (1);
    EXPECT_EQ (processor.params.inputGain.load(), (double) 1.0452015f);
    EXPECT_EQ (processor.params.lpFreq.load(), (double) 0.832f);
    EXPECT_EQ (processor.params.hpSlope.load(), 2);
}

TEST (FactoryPrograms, GainsCancelAndReadBackAsDocumented)
{
    const float inputHostValues[] = { 0.5f, 0.508f, 0.708f, 0.884f, 0.68f, 0.5f, 1.0f, 1.0f, 0.332f, 1.0f, 0.704f };

    Q9r270AudioProcessor processor;

    for (int program = 0; program < 11; ++program)
    {
        SCOPED_TRACE (program);
        processor.setCurrentProgram (program);
        const auto p = processor.params.snapshot();

        // The input and output gains sum to 0 dB, and the output host value mirrors the input as 1
        // - value; for example, program 3 has input 0.884 and output 0.116.
        EXPECT_NEAR (20.0 * std::log10 (p.inputGain) + 20.0 * std::log10 (p.outputGain), 0.0, 1.0e-5);
        EXPECT_NEAR (processor.getParameter (gainParam), inputHostValues[program], 1.0e-6f);
        EXPECT_NEAR (processor.getParameter (outputParam), 1.0f - inputHostValues[program], 1.0e-6f);
        EXPECT_TRUE (p.link && p.eqOn && p.analog && ! p.polarity && ! p.bypass);
        EXPECT_EQ (p.driveScale, 7.65);
    }
}
