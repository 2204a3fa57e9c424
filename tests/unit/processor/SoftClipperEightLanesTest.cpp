#include "dsp/CpuFeatures.h"
#include "processor/SoftClipper.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

using namespace Quorvik9R;

namespace
{
    float floatFromBits (std::uint32_t bits)
    {
        float x;
        std::memcpy (&x, &bits, sizeof (x));
        return x;
    }

    std::uint32_t bitsOf (float x)
    {
        std::uint32_t bits;
        std::memcpy (&bits, &x, sizeof (bits));
        return bits;
    }

    /** Runs the eight-lane clipper over every stride-th 32-bit pattern from start (NaNs included)
        and returns the first input whose output differs in any bit from softClip()'s, if any. */
    std::vector<float> inputsThatDiffer (std::uint64_t stride, std::uint64_t start = 0)
    {
        constexpr int chunk = 4096;
        std::vector<float> inputs (chunk), outputs (chunk), differing;
        std::uint64_t pattern = start;

        while (pattern < (std::uint64_t { 1 } << 32) && differing.size() < 8)
        {
            int n = 0;
            for (; n < chunk && pattern < (std::uint64_t { 1 } << 32); ++n, pattern += stride)
                inputs[(size_t) n] = floatFromBits ((std::uint32_t) pattern);

            outputs = inputs;
            const int done = softClipEightAtATime (outputs.data(), n);

            for (int i = 0; i < done; ++i)
                if (bitsOf (outputs[(size_t) i]) != bitsOf (softClip (inputs[(size_t) i])))
                    differing.push_back (inputs[(size_t) i]);
        }

        return differing;
    }

    class SoftClipperEightLanes : public ::testing::TestWithParam<bool>
    {
    protected:
        void SetUp() override
        {
           #if defined(__GLIBC__)
            if (! cpuFeatures::hasAvx2AndFma())
                GTEST_SKIP() << "no AVX2 and FMA here: the plain path runs";
           #else
            GTEST_SKIP() << "the eight-lane copies are of the GNU C library's functions";
           #endif
        }
    };
}

// The audio thread flushes denormals to zero; both modes must give the library's bits.
TEST_P (SoftClipperEightLanes, GivesTheLibrarysBitsAcrossAllFloats)
{
    std::unique_ptr<juce::ScopedNoDenormals> flushDenormals;
    if (GetParam())
        flushDenormals = std::make_unique<juce::ScopedNoDenormals>();

    // A prime stride reaches every exponent with ever-changing mantissas, about 17 million values.
    EXPECT_EQ (inputsThatDiffer (251), std::vector<float> {});
}

INSTANTIATE_TEST_SUITE_P (DenormalModes, SoftClipperEightLanes, ::testing::Values (false, true),
                          [] (const auto& mode) { return mode.param ? "FlushingDenormals" : "KeepingDenormals"; });

// A failure here means this C library computes tanhf or powf differently from the copies, so
// the plug-in quietly falls back to the plain path; the sweeps above show where.
TEST_F (SoftClipperEightLanes, AreUsedWhereTheProcessorHasThem)
{
    EXPECT_TRUE (softClipperHasEightLanes());
}

TEST_F (SoftClipperEightLanes, TakesWholeGroupsAndLeavesTheRest)
{
    std::vector<float> samples (21, 3.0f);
    EXPECT_EQ (softClipEightAtATime (samples.data(), 21), 16);
    EXPECT_NE (samples[15], 3.0f);
    EXPECT_EQ (samples[16], 3.0f);
}

TEST (SoftClipper, BlocksOfAnyLengthMatchTheSampleBySampleClipper)
{
    const float specials[] = { 0.0f, -0.0f, 1.0e-40f, -3.0e-39f, 1.0e-12f, 0.25f, -7.0f, 16.0f, 29.3f, -44.5f,
                               1.0e9f, std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                               std::numeric_limits<float>::quiet_NaN() };

    for (int length : { 1, 7, 8, 9, 16, 31, 64 })
    {
        std::vector<float> input ((size_t) length);
        for (int i = 0; i < length; ++i)
            input[(size_t) i] = specials[(size_t) (i * 5 + length) % std::size (specials)] * (i % 3 == 0 ? 1.0f : -0.5f);

        auto output = input;
        softClipInPlace (output.data(), length);

        for (int i = 0; i < length; ++i)
        {
            const float expected = softClip (input[(size_t) i]);
            if (std::isnan (expected))
                EXPECT_TRUE (std::isnan (output[(size_t) i])) << "length " << length << " at " << i;
            else
                EXPECT_EQ (bitsOf (output[(size_t) i]), bitsOf (expected)) << "length " << length << " input " << input[(size_t) i];
        }
    }
}

// Every float, about a minute:
//     q9r_tests --gtest_also_run_disabled_tests --gtest_filter='*EveryFloat*'
TEST_F (SoftClipperEightLanes, DISABLED_GivesTheLibrarysBitsForEveryFloat)
{
    EXPECT_EQ (inputsThatDiffer (1), std::vector<float> {});
    juce::ScopedNoDenormals flushDenormals;
    EXPECT_EQ (inputsThatDiffer (1), std::vector<float> {});
}
