#include "dsp/BiquadPipeline.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <utility>
#include <vector>

using namespace Quorvik9R;

namespace
{
    /** Chains of framework biquads, one per channel, with different designs per filter and
        channel, and twins run the plain way, filter after filter over each block. */
    template <int numChannels>
    struct PipelineFixture
    {
        using Pipeline = BiquadPipeline<numChannels>;
        static constexpr auto channels = (size_t) numChannels;
        static constexpr auto slots = (size_t) Pipeline::maximumFilters;

        explicit PipelineFixture (int count) : numFilters (count)
        {
            for (int j = 0; j < numFilters; ++j)
            {
                for (int c = 0; c < numChannels; ++c)
                {
                    const double frequency = 150.0 * (j % 6 + 1) * (c + 1);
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
            std::vector<float> samples[channels], expected[channels];

            for (int c = 0; c < numChannels; ++c)
            {
                for (int i = 0; i < numSamples; ++i)
                    samples[c].push_back (random.nextFloat() * 2.0f - 1.0f);

                expected[c] = samples[c];
                for (int j = 0; j < numFilters; ++j)
                    plain[c][j].processSamples (expected[c].data(), numSamples);
            }

            std::array<InlineIIRFilter* const*, (size_t) numChannels> chains;
            InlineIIRFilter* pointers[channels][slots];

            for (int c = 0; c < numChannels; ++c)
            {
                for (int j = 0; j < numFilters; ++j)
                    pointers[c][j] = &chain[c][j];

                chains[(size_t) c] = pointers[c];
            }

            int next = 0;
            Pipeline (chains, numFilters).process (numSamples, [&]
            {
                alignas (16) float in[4] {};
                for (int c = 0; c < numChannels; ++c)
                    in[c] = samples[c][(size_t) next];

                ++next;
                return _mm_load_ps (in);
            },
            [&] (int i, __m128 out)
            {
                alignas (16) float lanes[4];
                _mm_store_ps (lanes, out);

                for (int c = 0; c < numChannels; ++c)
                    samples[c][(size_t) i] = lanes[c];
            });

            for (int c = 0; c < (numSamples > 0 ? numChannels : 0); ++c)
                ASSERT_EQ (0, std::memcmp (samples[c].data(), expected[c].data(), sizeof (float) * (size_t) numSamples))
                    << numFilters << " filters, channel " << c << " of " << numChannels << ", block of " << numSamples;
        }

        int numFilters;
        InlineIIRFilter chain[channels][slots];
        juce::IIRFilter plain[channels][slots];
    };

    // Lengths below, at and just above the pipeline's depth, and longer ones, one after the other,
    // so that every block starts from the memories the one before left.
    constexpr int blockLengths[] = { 0, 1, 2, 4, 5, 6, 7, 12, 13, 64, 3, 513 };

    template <int numChannels>
    void expectEveryChainLengthMatches()
    {
        for (int numFilters = 1; numFilters <= BiquadPipeline<numChannels>::maximumFilters; ++numFilters)
        {
            PipelineFixture<numChannels> fixture (numFilters);
            int seed = 1;

            for (int length : blockLengths)
                fixture.expectBlockMatches (length, seed++);
        }
    }
}

TEST (BiquadPipeline, EveryChainLengthMatchesTheFiltersRunInTurn)
{
    expectEveryChainLengthMatches<1>();
    expectEveryChainLengthMatches<2>();
}

namespace
{
    struct InactiveCase
    {
        int numFilters;
        std::vector<std::pair<int, int>> inactive; // channel, filter
    };

    template <int numChannels>
    void expectCasesMatch (const std::vector<InactiveCase>& cases)
    {
        for (const auto& test : cases)
        {
            PipelineFixture<numChannels> fixture (test.numFilters);
            for (auto [channel, filter] : test.inactive)
                fixture.makeInactive (channel, filter);

            int seed = 100;
            for (int length : blockLengths)
                fixture.expectBlockMatches (length, seed++);
        }
    }
}

// Off on one channel only, a filter passes that lane through and keeps its memories; off on every
// channel, it is left out of the chain, wherever it sits.
TEST (BiquadPipeline, FiltersThatAreOffPassTheirLanesThrough)
{
    expectCasesMatch<2> ({
        { 6, { { 1, 2 } } },
        { 6, { { 0, 0 }, { 1, 0 } } },
        { 5, { { 0, 2 }, { 1, 2 }, { 0, 4 } } },
        { 3, { { 0, 0 }, { 1, 0 }, { 0, 1 }, { 1, 1 }, { 0, 2 }, { 1, 2 } } },
    });

    expectCasesMatch<1> ({
        { 5, { { 0, 0 } } },
        { 5, { { 0, 2 }, { 0, 4 } } },
        { 9, { { 0, 3 }, { 0, 4 } } },
    });
}
