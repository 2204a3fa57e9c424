#include "dsp/StereoBiquadChain.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace Quorvik9R;

namespace
{
    /** Left and right chains of framework biquads with different designs per filter and channel,
        and twins run the plain way, filter after filter over each block. */
    struct ChainFixture
    {
        explicit ChainFixture (int count) : numFilters (count)
        {
            for (int j = 0; j < numFilters; ++j)
            {
                for (int c = 0; c < 2; ++c)
                {
                    const double frequency = 150.0 * (j + 1) * (c + 1);
                    const auto design = j % 2 == 0 ? juce::IIRCoefficients::makeLowPass (44100.0, frequency * 20.0, 0.9)
                                                   : juce::IIRCoefficients::makeHighPass (44100.0, frequency, 1.4);
                    chain[c][j].setCoefficients (design);
                    plain[c][j].setCoefficients (design);
                }
            }
        }

        void makeInactive (int channel, int filter)
        {
            chain[channel][filter].makeInactive();
            plain[channel][filter].makeInactive();
        }

        /** One block of each channel through both; the outputs must agree bit for bit. */
        void expectBlockMatches (int numSamples, int seed)
        {
            juce::Random random (seed);
            std::vector<float> samples[2], expected[2];

            for (int c = 0; c < 2; ++c)
            {
                for (int i = 0; i < numSamples; ++i)
                    samples[c].push_back (random.nextFloat() * 2.0f - 1.0f);

                expected[c] = samples[c];
                for (int j = 0; j < numFilters; ++j)
                    plain[c][j].processSamples (expected[c].data(), numSamples);
            }

            InlineIIRFilter* left[StereoBiquadChain::maximumFilters];
            InlineIIRFilter* right[StereoBiquadChain::maximumFilters];
            for (int j = 0; j < numFilters; ++j)
            {
                left[j] = &chain[0][j];
                right[j] = &chain[1][j];
            }

            StereoBiquadChain (left, right, numFilters).process (samples[0].data(), samples[1].data(), numSamples);

            for (int c = 0; c < (numSamples > 0 ? 2 : 0); ++c)
                ASSERT_EQ (0, std::memcmp (samples[c].data(), expected[c].data(), sizeof (float) * (size_t) numSamples))
                    << numFilters << " filters, channel " << c << ", block of " << numSamples;
        }

        int numFilters;
        InlineIIRFilter chain[2][StereoBiquadChain::maximumFilters];
        juce::IIRFilter plain[2][StereoBiquadChain::maximumFilters];
    };

    // Lengths below, at and just above the pipeline's depth, and longer ones, one after the other,
    // so that every block starts from the memories the one before left.
    constexpr int blockLengths[] = { 0, 1, 2, 4, 5, 6, 7, 64, 3, 513 };
}

TEST (StereoBiquadChain, EveryChainLengthMatchesTheFiltersRunInTurn)
{
    for (int numFilters = 1; numFilters <= StereoBiquadChain::maximumFilters; ++numFilters)
    {
        ChainFixture fixture (numFilters);
        int seed = 1;

        for (int length : blockLengths)
            fixture.expectBlockMatches (length, seed++);
    }
}

// Off on one channel only, a filter passes that lane through and keeps its memories; off on both,
// it is left out of the chain, wherever it sits.
TEST (StereoBiquadChain, FiltersThatAreOffPassTheirLanesThrough)
{
    struct Case
    {
        int numFilters;
        std::vector<std::pair<int, int>> inactive; // channel, filter
    };

    const Case cases[] = {
        { 6, { { 1, 2 } } },
        { 6, { { 0, 0 }, { 1, 0 } } },
        { 5, { { 0, 2 }, { 1, 2 }, { 0, 4 } } },
        { 3, { { 0, 0 }, { 1, 0 }, { 0, 1 }, { 1, 1 }, { 0, 2 }, { 1, 2 } } },
    };

    for (const auto& test : cases)
    {
        ChainFixture fixture (test.numFilters);
        for (auto [channel, filter] : test.inactive)
            fixture.makeInactive (channel, filter);

        int seed = 100;
        for (int length : blockLengths)
            fixture.expectBlockMatches (length, seed++);
    }
}
