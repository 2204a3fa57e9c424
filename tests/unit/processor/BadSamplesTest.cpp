#include "ProcessorTestSignals.h"
#include "processor/FactoryPrograms.h"
#include "processor/FiniteSamples.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

using namespace Quorvik9R;
using namespace Quorvik9R::testing;

// A host may hand over NaN, infinities or absurdly large samples (a broken plug-in earlier in the
// chain, an uninitialised buffer). The strip must not pass non-finite samples on, and must not
// stay stuck: the first block of finite input after them sounds again. Only the channel that was
// hit is reset; the other channel goes on exactly as if nothing had happened.

namespace
{
    constexpr double rate = 48000.0;
    constexpr int blockSize = 256;

    struct BadValue
    {
        const char* name;
        float value;
    };

    const BadValue badValues[] {
        { "NaN", std::numeric_limits<float>::quiet_NaN() },
        { "+Inf", std::numeric_limits<float>::infinity() },
        { "-Inf", -std::numeric_limits<float>::infinity() },
        { "largest float", std::numeric_limits<float>::max() },
        { "-1e30", -1.0e30f },
    };

    struct Placement
    {
        const char* name;
        int first, count;
    };

    const Placement placements[] {
        { "first sample", 0, 1 },
        { "middle sample", blockSize / 2, 1 },
        { "last sample", blockSize - 1, 1 },
        { "whole block", 0, blockSize },
    };

    void process (Q9r270AudioProcessor& processor, juce::AudioBuffer<float>& buffer)
    {
        juce::MidiBuffer midi;
        processor.processBlock (buffer, midi);
    }

    bool sameSamples (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b, int channel, int numSamples)
    {
        return std::memcmp (a.getReadPointer (channel), b.getReadPointer (channel), sizeof (float) * (size_t) numSamples) == 0;
    }

    float rms (const juce::AudioBuffer<float>& buffer, int channel)
    {
        return buffer.getRMSLevel (channel, 0, buffer.getNumSamples());
    }
} // namespace

TEST (BadSamples, EveryProgramRecoversWithinOneBlockAndTheOtherChannelIsUntouched)
{
    for (int program = 0; program < numFactoryPrograms; ++program)
    {
        for (const auto& bad : badValues)
        {
            for (const auto& placement : placements)
            {
                SCOPED_TRACE (::testing::Message() << "program " << program << ", " << bad.name << " at " << placement.name);

                // Twins start alike (the noise floor has the same seed in every instance), so the
                // clean one shows what the untouched channel must give.
                Q9r270AudioProcessor clean, hit;

                for (auto* processor : { &clean, &hit })
                {
                    processor->setCurrentProgram (program);
                    processor->prepareToPlay (rate, blockSize);
                }

                for (int block = 0; block < 3; ++block)
                {
                    const auto input = makeSine (2, blockSize, 220.0, rate, 0.5f, block * blockSize);
                    auto cleanBuffer = input, hitBuffer = input;

                    if (block == 1)
                        for (int i = placement.first; i < placement.first + placement.count; ++i)
                            hitBuffer.setSample (0, i, bad.value);

                    process (clean, cleanBuffer);
                    process (hit, hitBuffer);

                    ASSERT_TRUE (allFinite (hitBuffer)) << "block " << block;
                    ASSERT_TRUE (sameSamples (cleanBuffer, hitBuffer, 1, blockSize))
                        << "block " << block;

                    if (block == 2)
                    {
                        EXPECT_GT (rms (hitBuffer, 0), 0.05f * rms (cleanBuffer, 0)) << "stuck near silence";
                    }
                }

                EXPECT_TRUE (std::isfinite (hit.meterLevel.load()));
            }
        }
    }
}

TEST (BadSamples, AfterANaNTheChannelContinuesLikeAFreshlyPreparedOne)
{
    // Analog off, every filter on: nothing random, so the hit channel's next block must equal
    // what a processor prepared just before that block gives.
    auto setUp = [] (Q9r270AudioProcessor& processor)
    {
        makeEverythingOn (processor);
        processor.setParameter (analogParam, 0.0f);
        processor.prepareToPlay (rate, blockSize);
    };

    Q9r270AudioProcessor clean, hit, fresh;
    setUp (clean);
    setUp (hit);

    constexpr int nanPosition = 10;
    const auto first = makeSine (2, blockSize, 440.0, rate, 0.5f);
    auto cleanFirst = first, poisoned = first;
    poisoned.setSample (0, nanPosition, std::numeric_limits<float>::quiet_NaN());
    process (clean, cleanFirst);
    process (hit, poisoned);
    EXPECT_TRUE (allFinite (poisoned));
    EXPECT_TRUE (sameSamples (cleanFirst, poisoned, 0, nanPosition)) << "samples before the NaN are kept";

    setUp (fresh);
    const auto next = makeSine (2, blockSize, 440.0, rate, 0.5f, blockSize);
    auto afterHit = next, fromFresh = next;
    process (hit, afterHit);
    process (fresh, fromFresh);
    EXPECT_TRUE (sameSamples (afterHit, fromFresh, 0, blockSize));
}

TEST (BadSamples, MeterStaysFiniteWhenSquaresOverflow)
{
    // Samples near the largest float square to infinity in the level measurement while the audio
    // itself stays finite (analog off, gains at 0 dB, filters off).
    Q9r270AudioProcessor processor;
    makeNeutral (processor);
    processor.setParameter (outputParam, 0.0f);
    processor.prepareToPlay (rate, blockSize);

    auto buffer = makeSine (2, blockSize, 440.0, rate, 1.0e20f);
    process (processor, buffer);
    EXPECT_TRUE (std::isfinite (processor.meterLevel.load()));
    EXPECT_GT (processor.meterLevel.load(), 1.0e3f);

    buffer = makeSine (2, blockSize, 440.0, rate, 0.5f);
    process (processor, buffer);
    EXPECT_TRUE (std::isfinite (processor.meterLevel.load()));
}

TEST (FiniteSamples, FindsEveryKindOfNonFiniteSampleAnywhere)
{
    const float cases[] { std::numeric_limits<float>::quiet_NaN(), -std::numeric_limits<float>::quiet_NaN(),
                          std::numeric_limits<float>::signaling_NaN(), std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity() };

    std::vector<float> samples (67, 1.0f);
    samples[3] = std::numeric_limits<float>::max();
    samples[4] = -std::numeric_limits<float>::max();
    samples[5] = std::numeric_limits<float>::denorm_min();
    EXPECT_TRUE (finiteSamples::areAll (samples.data(), (int) samples.size()));
    EXPECT_TRUE (finiteSamples::areAll (samples.data(), 0));

    // The output pass multiplies and checks at once: the same products as a plain loop, and a
    // product that overflows counts as non-finite, in the four-sample part as in the tail.
    for (const float factor : { 1.0f, -0.75f, 2.0f })
    {
        auto scaled = samples;
        std::vector<float> expected;
        for (const float sample : samples)
            expected.push_back (sample * factor);

        EXPECT_EQ (finiteSamples::multiplyAndCheck (scaled.data(), (int) scaled.size(), factor), factor != 2.0f) << factor;
        EXPECT_EQ (scaled, expected);

        for (const int position : { 0, 33, 66 })
        {
            auto overflowing = samples;
            overflowing[(size_t) position] = std::numeric_limits<float>::max();
            EXPECT_FALSE (finiteSamples::multiplyAndCheck (overflowing.data(), (int) overflowing.size(), 4.0f)) << position;
        }
    }

    for (const float bad : cases)
    {
        for (const int position : { 0, 33, 66 })
        {
            auto withBad = samples;
            withBad[(size_t) position] = bad;
            EXPECT_FALSE (finiteSamples::areAll (withBad.data(), (int) withBad.size())) << position;

            auto multiplied = withBad;
            EXPECT_FALSE (finiteSamples::multiplyAndCheck (multiplied.data(), (int) multiplied.size(), 0.5f)) << position;

            finiteSamples::replaceNonFinite (withBad.data(), (int) withBad.size());
            EXPECT_EQ (withBad[(size_t) position], 0.0f);
            withBad[(size_t) position] = samples[(size_t) position];
            EXPECT_EQ (withBad, samples);
        }
    }
}
