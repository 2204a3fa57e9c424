#include "AllocationCounter.h"
#include "LockCounter.h"
#include "ProcessorLayouts.h"
#include "ProcessorTestSignals.h"
#include "processor/FactoryPrograms.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

using namespace Quorvik9R;
using namespace Quorvik9R::testing;

// What a strict host validator does to a plug-in, against the processor itself: every sample rate
// from 8 to 384 kHz, every block length a host may use (and longer ones than it announced), every
// factory program, random automation every 32 samples, re-preparing without a release, processing
// after a release, empty blocks, mono, stereo and an output wider than the input. The audio must
// stay finite, bounded and free of subnormals, outputs without an input silent, and the audio
// thread must neither allocate nor wait on a lock.

namespace
{
    constexpr std::array<double, 11> sampleRates { 8000.0, 11025.0, 22050.0, 32000.0, 44100.0, 48000.0,
                                                   88200.0, 96000.0, 176400.0, 192000.0, 384000.0 };
    constexpr std::array<int, 7> blockSizes { 1, 7, 32, 511, 512, 4096, 8192 };
    constexpr int automationSubBlock = 32;
    constexpr int automationSpan = 512;

    // Far above anything the gains allow for a half-scale input (the high shelf of the transformer
    // grows with the sample rate), far below what an unstable filter reaches within a block.
    constexpr float outputCeiling = 1.0e6f;

    struct Layout
    {
        const char* name;
        int inputs, outputs;
    };

    constexpr std::array<Layout, 3> layouts { { { "mono", 1, 1 }, { "stereo", 2, 2 }, { "mono in, stereo out", 1, 2 } } };

    /** Everything the sweep saw, gathered over every call, so one message tells all. */
    struct Findings
    {
        long allocations = 0, lockWaits = 0, programChangeAllocations = 0;
        long nonFinite = 0, subnormal = 0, overCeiling = 0, unclearedExtraOutputs = 0;
        float largestOutput = 0.0f;

        void check (const juce::AudioBuffer<float>& buffer, int numInputs)
        {
            for (int c = 0; c < buffer.getNumChannels(); ++c)
            {
                for (int i = 0; i < buffer.getNumSamples(); ++i)
                {
                    const float sample = buffer.getSample (c, i);

                    if (c >= numInputs && sample != 0.0f)
                        ++unclearedExtraOutputs;
                    else if (! std::isfinite (sample))
                        ++nonFinite;
                    else if (std::fpclassify (sample) == FP_SUBNORMAL)
                        ++subnormal;
                    else if (std::abs (sample) > outputCeiling)
                        ++overCeiling;
                    else
                        largestOutput = std::max (largestOutput, std::abs (sample));
                }
            }
        }
    };

    /** A half-scale mix of noise and a 997 Hz tone with an impulse, then silence for the filters
        to decay into; two channels that differ. */
    juce::AudioBuffer<float> makeSource (int numSamples, double sampleRate)
    {
        juce::AudioBuffer<float> source (2, numSamples);
        juce::Random random (7);
        const int silenceFrom = numSamples * 3 / 4;

        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < numSamples; ++i)
                source.setSample (c, i, i >= silenceFrom ? 0.0f
                                                         : 0.25f * (random.nextFloat() * 2.0f - 1.0f)
                                                               + 0.25f * (float) std::sin (juce::MathConstants<double>::twoPi * 997.0 * i / sampleRate + c));

        source.setSample (0, numSamples / 2, 0.5f);
        return source;
    }

    /** The host's audio thread: everything it calls is counted for heap allocations and lock waits. */
    class HostAudioThread
    {
    public:
        HostAudioThread (Q9r270AudioProcessor& processorToDrive, const Layout& layoutToUse, double sampleRate, Findings& findingsToFill)
            : processor (processorToDrive),
              layout (layoutToUse),
              source (makeSource (2 * blockSizes.back() + 1 + automationSpan, sampleRate)),
              work (layout.outputs, source.getNumSamples()),
              findings (findingsToFill)
        {
        }

        /** Copies the next numSamples of the source into the work buffer and processes them. */
        void process (int numSamples)
        {
            if (sourcePosition + numSamples > source.getNumSamples())
                sourcePosition = 0;

            juce::AudioBuffer<float> block (work.getArrayOfWritePointers(), layout.outputs, 0, numSamples);

            for (int c = 0; c < layout.outputs; ++c)
                block.copyFrom (c, 0, source, c, sourcePosition, numSamples);

            {
                ScopedAllocationCounter allocations;
                ScopedLockCounter locks;
                processor.processBlock (block, midi);
                findings.allocations += allocations.getCount();
                findings.lockWaits += locks.getCount();
            }

            findings.check (block, layout.inputs);
            sourcePosition += numSamples;
        }

        /** A host value now and then exactly at an end of the range, as hosts send them. */
        void automateRandomParameter()
        {
            const int index = random.nextInt (bypassParam);
            const int choice = random.nextInt (8);
            const float value = choice == 0 ? 0.0f : (choice == 1 ? 1.0f : random.nextFloat());

            ScopedAllocationCounter allocations;
            ScopedLockCounter locks;
            processor.setParameter (index, value);
            findings.allocations += allocations.getCount();
            findings.lockWaits += locks.getCount();
        }

        /** Program changes tell the host's listeners under the framework's listener lock, so only
            their allocations are counted. */
        void changeProgram (int program)
        {
            ScopedAllocationCounter allocations;
            processor.setCurrentProgram (program);
            findings.programChangeAllocations += allocations.getCount();
        }

        void automateInSubBlocks()
        {
            for (int done = 0; done < automationSpan; done += automationSubBlock)
            {
                automateRandomParameter();

                if (random.nextInt (16) == 0)
                    changeProgram (random.nextInt (numFactoryPrograms));

                process (automationSubBlock);
            }
        }

    private:
        Q9r270AudioProcessor& processor;
        const Layout& layout;
        const juce::AudioBuffer<float> source;
        juce::AudioBuffer<float> work;
        Findings& findings;
        juce::MidiBuffer midi;
        juce::Random random { 11 };
        int sourcePosition = 0;
    };

    class HostAbuseSweep : public ::testing::TestWithParam<double> {};
} // namespace

TEST_P (HostAbuseSweep, EveryBlockLengthProgramAndLayoutStaysFiniteBoundedAndRealtimeSafe)
{
    const double sampleRate = GetParam();

    for (const auto& layout : layouts)
    {
        SCOPED_TRACE (layout.name);
        MonoInStereoOutProcessor processor;
        ASSERT_TRUE (setLayout (processor, juce::AudioChannelSet::canonicalChannelSet (layout.inputs),
                                juce::AudioChannelSet::canonicalChannelSet (layout.outputs)));

        Findings findings;
        HostAudioThread audioThread (processor, layout, sampleRate, findings);

        for (const int blockSize : blockSizes)
        {
            for (int program = 0; program < numFactoryPrograms; ++program)
            {
                audioThread.changeProgram (program);
                processor.prepareToPlay (sampleRate, blockSize);   // again, with no release in between

                audioThread.process (0);
                audioThread.process (blockSize);
                audioThread.process (2 * blockSize + 1);           // longer than announced
                audioThread.automateInSubBlocks();
            }
        }

        // After a release the host may still call once more; the audio must pass untouched.
        processor.releaseResources();
        audioThread.process (512);
        audioThread.process (0);

        EXPECT_EQ (findings.allocations, 0);
        EXPECT_EQ (findings.programChangeAllocations, 0);
        EXPECT_EQ (findings.lockWaits, 0) << "pthread locks taken on the audio thread";
        EXPECT_EQ (findings.nonFinite, 0);
        EXPECT_EQ (findings.subnormal, 0);
        EXPECT_EQ (findings.overCeiling, 0);
        EXPECT_EQ (findings.unclearedExtraOutputs, 0);
        RecordProperty (std::string ("largestOutput_") + layout.name, std::to_string (findings.largestOutput));
    }
}

INSTANTIATE_TEST_SUITE_P (SampleRates, HostAbuseSweep, ::testing::ValuesIn (sampleRates),
                          [] (const ::testing::TestParamInfo<double>& rate) { return std::to_string ((int) rate.param) + "Hz"; });

TEST (LockCounter, CountsACriticalSectionButNotASpinLock)
{
    if (! ScopedLockCounter::isAvailable())
        GTEST_SKIP() << "ThreadSanitizer owns the pthread lock functions in this build";

    juce::CriticalSection criticalSection;
    juce::SpinLock spinLock;
    ScopedLockCounter counter;
    { const juce::ScopedLock lock (criticalSection); }
    EXPECT_EQ (counter.getCount(), 1);
    { const juce::SpinLock::ScopedLockType lock (spinLock); }
    EXPECT_EQ (counter.getCount(), 1);
}
