/*
 * Drives the processor through processBlock with test signals and checks its block-level
 * behaviour: bypass, neutral pass-through and polarity, measured gains and filter corners, bulk
 * program loads, analog noise, the level meter, mono and stereo layouts, oversized blocks,
 * unprepared states and what a release keeps. Each test builds its own processor, sets parameters,
 * calls prepareToPlay where it needs processing, and compares buffers sample by sample or by RMS.
 * The soft clipper and the noise source are also checked directly at the end.
 */
#include "ProcessorLayouts.h"
#include "ProcessorTestSignals.h"
#include "processor/NoiseSource.h"
#include "processor/SoftClipper.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Quorvik9R;
using namespace Quorvik9R::testing;

namespace
{
    constexpr double rate = 48000.0;
    constexpr int blockSize = 512;

    void process (Q9r270AudioProcessor& processor, juce::AudioBuffer<float>& buffer)
    {
        // An empty MIDI buffer is passed on each call; only the audio buffer is processed, in
        // place.
        juce::MidiBuffer midi;
        processor.processBlock (buffer, midi);
    }

    /** Runs a sine through the processor in blocks and returns output RMS / input RMS in dB, measured
        over the last block once the filters have settled. */
    double steadyGainDecibels (Q9r270AudioProcessor& processor, double frequency)
    {
        processor.prepareToPlay (rate, blockSize);
        double inputRms = 0.0, outputRms = 0.0;

        // Forty blocks are 20480 samples, about 0.43 s at 48 kHz, and only the last block's RMS is
        // kept, so the earlier blocks just let filter transients decay. The start offset block *
        // blockSize keeps the sine's phase continuous across blocks.
        for (int block = 0; block < 40; ++block)
        {
            auto buffer = makeSine (2, blockSize, frequency, rate, 0.1f, block * blockSize);
            // Only channel 0 is measured, and the input RMS is read before processing because the
            // buffer is overwritten in place.
            inputRms = buffer.getRMSLevel (0, 0, blockSize);
            process (processor, buffer);
            outputRms = buffer.getRMSLevel (0, 0, blockSize);
        }

        // Example: an output RMS twice the input gives 20 * log10 (2) ≈ 6.02 dB.
        return 20.0 * std::log10 (outputRms / inputRms);
    }
} // namespace

TEST (BlockProcessing, BypassIsBitIdenticalAndExtraOutputsAreSilent)
{
    MonoInStereoOutProcessor processor;
    // With one input and two outputs, channel 0 carries the signal and channel 1 is an output with
    // no input behind it.
    ASSERT_TRUE (setLayout (processor, juce::AudioChannelSet::mono(), juce::AudioChannelSet::stereo()));
    processor.prepareToPlay (rate, blockSize);
    processor.setParameter (bypassParam, 1.0f);

    const auto input = makeSine (2, blockSize, 440.0, rate);
    auto buffer = input;
    process (processor, buffer);

    // Bypassed, channel 0 must come back bit for bit, and the extra output must be cleared to
    // exact zero even though the buffer held a sine there.
    EXPECT_TRUE (bitIdentical (buffer, input, 1));
    EXPECT_EQ (buffer.getMagnitude (1, 0, blockSize), 0.0f);

    processor.setParameter (bypassParam, 0.0f);
    buffer = input;
    process (processor, buffer);
    // Active again, channel 0 changes while channel 1 still has to stay silent.
    EXPECT_FALSE (bitIdentical (buffer, input, 1));
    EXPECT_EQ (buffer.getMagnitude (1, 0, blockSize), 0.0f);
}

TEST (BlockProcessing, NeutralSettingsGiveTheInputBackAndPolarityNegatesIt)
{
    Q9r270AudioProcessor processor;
    makeNeutral (processor);
    processor.prepareToPlay (rate, blockSize);

    const auto input = makeSine (2, blockSize, 997.0, rate);
    auto straight = input;
    process (processor, straight);

    // The 2e-6 tolerance allows for rounding in the neutral chain; exact equality is not required
    // here.
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < blockSize; ++i)
            ASSERT_NEAR (straight.getSample (c, i), input.getSample (c, i), 2.0e-6f) << c << " " << i;

    processor.setParameter (polParam, 1.0f);
    // Preparing again after switching polarity resets the state, so the inverted run starts from
    // the same conditions as the straight one and the negation can be checked exactly.
    processor.prepareToPlay (rate, blockSize);
    auto inverted = input;
    process (processor, inverted);

    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < blockSize; ++i)
            ASSERT_EQ (inverted.getSample (c, i), -straight.getSample (c, i)) << c << " " << i;
}

TEST (BlockProcessing, GainsAndFiltersGiveTheirDocumentedResponse)
{
    // Each row names its case, the parameters applied over neutral settings, a test frequency and
    // the expected steady gain.
    struct Row
    {
        const char* what;
        Settings settings;
        double frequency, expectedDecibels;
    };

    // A cutoff position for f: (log10 (f) - log10 (20)) / 3.
    const auto positionOf = [] (double hertz) { return (float) ((std::log10 (hertz) - 1.3010299957) / 3.0); };

    // Frequencies with a whole number of cycles per 512-sample block (multiples of 93.75 Hz at
    // 48 kHz), so one block's RMS is exact.
    const Row rows[] = {
        { "+12 dB in, -6 dB out", { { gainParam, 0.75f }, { outputParam, 0.375f } }, 937.5, 6.0 },
        { "low-pass order 6 at its corner", { { lpOnParam, 1 }, { lpSlopeParam, 1 }, { lpParam, positionOf (1968.75) } }, 1968.75, -3.0103 },
        { "low-pass order 2 at its corner", { { lpOnParam, 1 }, { lpSlopeParam, 0.25f }, { lpParam, positionOf (1968.75) } }, 1968.75, -6.0206 },
        { "high-pass order 2 at its corner", { { hpOnParam, 1 }, { hpSlopeParam, 0.25f }, { hpParam, positionOf (281.25) } }, 281.25, -3.0103 },
        { "high boost 1.0 at 10 kHz", { { hiBoostParam, 1 }, { hiFreqParam, 0.5f } }, 10031.25, 6.5 },
    };

    // Example: positionOf (1968.75) = (3.29419 - 1.30103) / 3 ≈ 0.6644. In the gain row, 0.75
    // gives +12 dB in and 0.375 gives -6 dB out, so the net is +6 dB. The corner rows expect
    // -3.0103 dB (half power) for the order 6 low-pass and order 2 high-pass, but -6.0206 dB for
    // the order 2 low-pass.
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        // A fresh processor for each row keeps settings and filter state from leaking between
        // rows.
        Q9r270AudioProcessor processor;
        makeNeutral (processor);

        apply (processor, row.settings);

        EXPECT_NEAR (steadyGainDecibels (processor, row.frequency), row.expectedDecibels, 0.05);
    }
}

TEST (BlockProcessing, ABlockNeverRunsWithHalfALoadedProgram)
{
    Q9r270AudioProcessor processor;
    makeNeutral (processor);
    processor.prepareToPlay (rate, blockSize);
    const auto input = makeSine (2, blockSize, 937.5, rate, 0.01f);

    // Returns the channel 0 output-to-input RMS ratio for one block of the same input; 1 means the
    // block passed unchanged.
    auto blockGain = [&]
    {
        auto buffer = input;
        process (processor, buffer);
        return buffer.getRMSLevel (0, 0, blockSize) / input.getRMSLevel (0, 0, blockSize);
    };

    {
        // A program half loaded: +24 dB in, output level not yet lowered.
        const LiveParameters::ScopedBulkUpdate loading (processor.params);
        // Inside the bulk update the new input gain must not reach the audio yet, so the block
        // still runs at unity.
        processor.setParameter (gainParam, 1.0f);
        EXPECT_NEAR (blockGain(), 1.0, 1.0e-4);
    }

    // Once the update scope ends the whole change applies: +24 dB is 10^(24/20) ≈ 15.848932, with
    // the output level left neutral.
    EXPECT_NEAR (blockGain(), 15.848932, 1.0e-3);
}

TEST (BlockProcessing, AnalogAddsNoiseAndHumToSilence)
{
    Q9r270AudioProcessor processor;
    // Default settings are used, not neutral ones, so the analog stage runs on a silent input.
    processor.prepareToPlay (rate, blockSize);

    double rms = 0.0;
    for (int block = 0; block < 20; ++block)
    {
        juce::AudioBuffer<float> buffer (2, blockSize);
        buffer.clear();
        process (processor, buffer);
        // Every block must be finite; only the RMS of the last of the 20 blocks is judged.
        ASSERT_TRUE (allFinite (buffer));
        rms = buffer.getRMSLevel (0, 0, blockSize);
    }

    // The noise alone is about 2.6e-6 at the output (uniform +-3.5e-5, divided by the drive).
    EXPECT_GT (rms, 1.0e-6);
    EXPECT_LT (rms, 1.0e-3);
}

TEST (BlockProcessing, MeterSettlesAtTheRmsOfAFullScaleSine)
{
    Q9r270AudioProcessor processor;
    makeNeutral (processor);
    processor.prepareToPlay (rate, blockSize);
    // The meter reads zero right after preparing.
    EXPECT_EQ (processor.meterLevel.load(), 0.0f);

    // Three hundred blocks let the meter's smoothing converge; 375 Hz is 128 samples per cycle,
    // four whole cycles per block.
    for (int block = 0; block < 300; ++block)
    {
        auto buffer = makeSine (2, blockSize, 375.0, rate, 1.0f, block * blockSize); // whole cycles per block
        process (processor, buffer);
    }

    // A full-scale sine has RMS 1 / sqrt (2) ≈ 0.70710678.
    EXPECT_NEAR (processor.meterLevel.load(), 0.70710678f, 1.0e-4f);

    // A zero-length block still advances the meter as if its RMS were zero, scaling the level by
    // (1 - coefficient).
    juce::AudioBuffer<float> empty (2, 0);
    const float before = processor.meterLevel;
    process (processor, empty);
    EXPECT_FLOAT_EQ (processor.meterLevel.load(), before * (1.0f - processor.getMeterCoefficient()));
}

TEST (BlockProcessing, MeterCoefficientFollowsBlockLengthAndRate)
{
    // The coefficient depends on both the rate and the block length; each expected value is
    // checked to within 1e-6.
    const struct { double rate; int block; float expected; } cases[] = { { 44100.0, 512, 0.044379f }, { 48000.0, 256, 0.020888f } };

    for (const auto& c : cases)
    {
        Q9r270AudioProcessor processor;
        // Before prepareToPlay the coefficient is 0.1.
        EXPECT_EQ (processor.getMeterCoefficient(), 0.1f);
        processor.prepareToPlay (c.rate, c.block);
        EXPECT_NEAR (processor.getMeterCoefficient(), c.expected, 1.0e-6f) << c.rate << " " << c.block;
    }
}

TEST (BlockProcessing, MonoProcessesChannelZeroLikeStereo)
{
    Q9r270AudioProcessor mono, stereo;
    ASSERT_TRUE (setLayout (mono, juce::AudioChannelSet::mono(), juce::AudioChannelSet::mono()));
    // The plain processor accepts mono to mono, but rejects mono to stereo and 5.1 to 5.1.
    EXPECT_FALSE (setLayout (mono, juce::AudioChannelSet::mono(), juce::AudioChannelSet::stereo()));
    EXPECT_FALSE (setLayout (mono, juce::AudioChannelSet::create5point1(), juce::AudioChannelSet::create5point1()));

    for (auto* p : { &mono, &stereo })
    {
        makeEverythingOn (*p);
        p->setParameter (analogParam, 0.0f);   // the noise is drawn per channel, so it differs
        p->prepareToPlay (rate, blockSize);
    }

    for (int block = 0; block < 4; ++block)
    {
        auto both = makeSine (2, blockSize, 220.0, rate, 0.5f, block * blockSize);
        // Both stereo channels get the channel 0 signal, so the mono processor's single channel
        // must match each of them.
        both.copyFrom (1, 0, both, 0, 0, blockSize);
        juce::AudioBuffer<float> one (1, blockSize);
        one.copyFrom (0, 0, both, 0, 0, blockSize);

        process (stereo, both);
        process (mono, one);
        // The comparison runs bit for bit over four consecutive blocks, so the state carried
        // between blocks must agree too.
        ASSERT_TRUE (bitIdentical (one, both, 1));
    }
}

TEST (BlockProcessing, BlocksLongerThanPreparedGiveTheSameOutput)
{
    Q9r270AudioProcessor small, large;

    for (auto* p : { &small, &large })
        makeEverythingOn (*p);

    // Prepared for 100 samples but fed 4096-sample blocks, the small processor must match one
    // prepared for 4096 exactly, over three blocks so carried state is compared as well.
    small.prepareToPlay (rate, 100);
    large.prepareToPlay (rate, 4096);

    for (int block = 0; block < 3; ++block)
    {
        auto a = makeSine (2, 4096, 1234.0, rate, 0.8f, block * 4096);
        auto b = a;
        process (small, a);
        process (large, b);
        ASSERT_TRUE (bitIdentical (a, b, 2)) << "block " << block;
        ASSERT_TRUE (allFinite (a));
    }
}

TEST (BlockProcessing, UnpreparedOrMismatchedChannelsPassThrough)
{
    const auto input = makeSine (2, blockSize, 440.0, rate);

    Q9r270AudioProcessor released;
    released.prepareToPlay (rate, blockSize);
    // After releaseResources, processing leaves both channels untouched.
    released.releaseResources();
    auto buffer = input;
    process (released, buffer);
    EXPECT_TRUE (bitIdentical (buffer, input, 2));

    // A processor that was never prepared also passes audio through unchanged.
    Q9r270AudioProcessor neverPrepared;
    buffer = input;
    process (neverPrepared, buffer);
    EXPECT_TRUE (bitIdentical (buffer, input, 2));

    Q9r270AudioProcessor widened;
    ASSERT_TRUE (setLayout (widened, juce::AudioChannelSet::mono(), juce::AudioChannelSet::mono()));
    widened.prepareToPlay (rate, blockSize);
    // Widening the layout after preparing for mono leaves the stereo block unprocessed until the
    // processor is prepared again.
    ASSERT_TRUE (setLayout (widened, juce::AudioChannelSet::stereo(), juce::AudioChannelSet::stereo()));
    buffer = input;
    process (widened, buffer);
    EXPECT_TRUE (bitIdentical (buffer, input, 2));
}

TEST (BlockProcessing, OnlyTheVst3WrapperKeepsStatesOnRelease)
{
    // The wrapper type is set just before constructing and then reset, so only the first processor
    // is marked as VST3.
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_VST3);
    Q9r270AudioProcessor vst3;
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
    Q9r270AudioProcessor other;

    for (auto* p : { &vst3, &other })
    {
        p->prepareToPlay (rate, blockSize);
        p->releaseResources();
    }

    // After release the VST3 processor keeps two channel states and the other keeps none.
    EXPECT_EQ (vst3.getFilters().getNumChannelStates(), 2);
    EXPECT_EQ (other.getFilters().getNumChannelStates(), 0);

    const auto input = makeSine (2, blockSize, 440.0, rate);
    auto buffer = input;
    process (vst3, buffer);
    // Because its states are kept, the VST3 processor still processes after release instead of
    // passing the audio through.
    EXPECT_FALSE (bitIdentical (buffer, input, 2));
}

TEST (SoftClipper, HoldsAtSixteenAndKeepsZero)
{
    // Zero maps to zero, large inputs saturate at ±16, 0.01 passes within 1e-7, and 16 maps to 16
    // * cbrt (tanh (1)).
    EXPECT_EQ (softClip (0.0f), 0.0f);
    EXPECT_NEAR (softClip (1.0e6f), 16.0f, 1.0e-5f);
    EXPECT_NEAR (softClip (-1.0e6f), -16.0f, 1.0e-5f);
    EXPECT_NEAR (softClip (0.01f), 0.01f, 1.0e-7f);
    EXPECT_NEAR (softClip (16.0f), 16.0f * std::cbrt (std::tanh (1.0f)), 1.0e-5f);
}

TEST (NoiseSource, FollowsTheClassicGeneratorFromSeedOne)
{
    NoiseSource noise;
    // The first ten values from a fresh source are fixed exactly.
    for (int expected : { 41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464 })
        EXPECT_EQ (noise.nextInt(), expected);

    // Over 200000 draws the values must reach both ends of the range 0 to 32767.
    int lowest = 32767, highest = 0;
    for (int i = 0; i < 200000; ++i)
    {
        const int r = noise.nextInt();
        lowest = std::min (lowest, r);
        highest = std::max (highest, r);
    }
    EXPECT_EQ (lowest, 0);
    EXPECT_EQ (highest, 32767);
    // A sample's magnitude must lie between 0 and 3.5e-5.
    EXPECT_NEAR (std::abs (noise.nextSample()), 1.75e-5f, 1.75e-5f);
}
