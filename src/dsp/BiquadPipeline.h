#pragma once

#include "dsp/InlineIIRFilter.h"
#include "dsp/StereoLanes.h"

#include <emmintrin.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

namespace Quorvik9R
{

/** One block of a chain of framework biquads in series, on one or two channels, run as a skewed
    pipeline in SIMD lanes: each lane holds one filter of one channel (the channels of a filter
    side by side, four lanes to a register), and filter j works on sample i - j while filter 0
    takes sample i.

    A chain of biquads run sample by sample makes each sample wait for every filter in turn, a path
    longer than the processor can overlap with the next samples; in the pipeline every filter
    advances at each step, one step behind the filter before it. Each lane does exactly the
    arithmetic of IIRFilter::processSamples() on its own filter's numbers, so each channel's output
    is bit-identical to running its filters over the block one after the other. Each block fills
    and drains the pipeline itself, so nothing is in flight between blocks and any length works.

    Holds every filter's lock for its lifetime, as processSamples() holds one for a block. A filter
    that is off on every channel is left out; one that is off on some channel passes that lane
    through and keeps its memories; an active one has memories of magnitude 1e-8 or less cleared
    and the rest stored back when the pipeline ends (audio thread).
*/
template <int numChannels>
class BiquadPipeline
{
    static_assert (numChannels == 1 || numChannels == 2);

public:
    static constexpr int filtersPerRegister = 4 / numChannels;
    static constexpr int maximumRegisters = 3;
    static constexpr int maximumFilters = maximumRegisters * filtersPerRegister;

    /** The chain of chains[c][0 .. count) on each channel c, taken in index order. */
    BiquadPipeline (const std::array<InlineIIRFilter* const*, (size_t) numChannels>& chains, int count) noexcept
    {
        for (int candidate = 0; candidate < std::min (count, maximumFilters); ++candidate)
        {
            const int j = numFilters;
            bool anyActive = false;

            for (int c = 0; c < numChannels; ++c)
            {
                filters[c][j] = chains[(size_t) c][candidate];
                locks[c][j].emplace (filters[c][j]->processLock);
                anyActive = anyActive || filters[c][j]->active;
            }

            // Off on every channel, a filter would hand its input on and keep its memories.
            if (! anyActive)
            {
                for (auto& channelLocks : locks)
                    channelLocks[j].reset();

                continue;
            }

            for (int c = 0; c < numChannels; ++c)
            {
                const auto& filter = *filters[c][j];
                const int r = j / filtersPerRegister, lane = laneOf (j, c);

                for (int k = 0; k < 5; ++k)
                    lanes.c[r][k][lane] = filter.coefficients.coefficients[k];

                lanes.v1[r][lane] = filter.v1;
                lanes.v2[r][lane] = filter.v2;
                lanes.active[r][lane] = filter.active ? -1 : 0;
            }

            ++numFilters;
        }
    }

    ~BiquadPipeline()
    {
        for (int j = 0; j < numFilters; ++j)
        {
            for (int c = 0; c < numChannels; ++c)
            {
                auto& filter = *filters[c][j];

                if (! filter.active)
                    continue;

                const int r = j / filtersPerRegister, lane = laneOf (j, c);
                filter.v1 = snappedToZero (lanes.v1[r][lane]);
                filter.v2 = snappedToZero (lanes.v2[r][lane]);
            }
        }
    }

    /** Runs numSamples samples through the chain: nextInput() is called once per sample, in order,
        for the chain's input (channel c in lane c, zeros in the lanes above the channels), and takeOutput (i, out) receives the chain's
        output for sample i in the same lanes, in order. Reading sample i always happens before
        the output for sample i is given, so both may work on the same buffer. */
    template <typename NextInput, typename TakeOutput>
    void process (int numSamples, NextInput&& nextInput, TakeOutput&& takeOutput) noexcept
    {
        if (numSamples <= 0)
            return;

        if (numFilters == 0)
        {
            for (int i = 0; i < numSamples; ++i)
                takeOutput (i, nextInput());

            return;
        }

        switch ((numFilters + filtersPerRegister - 1) / filtersPerRegister)
        {
            case 1:  run<1> (numSamples, nextInput, takeOutput); break;
            case 2:  run<2> (numSamples, nextInput, takeOutput); break;
            default: run<3> (numSamples, nextInput, takeOutput); break;
        }
    }

    BiquadPipeline (const BiquadPipeline&) = delete;
    BiquadPipeline& operator= (const BiquadPipeline&) = delete;

private:
    /** Coefficients, memories and activity of the filters, lane by lane. */
    struct Lanes
    {
        alignas (16) float c[maximumRegisters][5][4];
        alignas (16) float v1[maximumRegisters][4];
        alignas (16) float v2[maximumRegisters][4];
        alignas (16) std::int32_t active[maximumRegisters][4];
    };

    /** Lane of channel c of filter j within its register. */
    static constexpr int laneOf (int filter, int channel) noexcept
    {
        return numChannels * (filter % filtersPerRegister) + channel;
    }

    static float snappedToZero (float memory) noexcept
    {
        JUCE_SNAP_TO_ZERO (memory);
        return memory;
    }

    /** The lanes of a register moved up by one filter, the top filter of the register below
        filling the bottom. */
    static __m128 shiftedUp (__m128 lanesOfRegister, __m128 below) noexcept
    {
        const __m128i up = _mm_slli_si128 (_mm_castps_si128 (lanesOfRegister), 4 * numChannels);
        const __m128i carried = _mm_srli_si128 (_mm_castps_si128 (below), 4 * (4 - numChannels));
        return _mm_castsi128_ps (_mm_or_si128 (up, carried));
    }

    /** The lanes of the first register moved up by one filter, the chain's input (its channels
        in the lowest lanes, zeros above) filling the bottom. */
    static __m128 withInput (__m128 lanesOfRegister, __m128 input) noexcept
    {
        const __m128i up = _mm_slli_si128 (_mm_castps_si128 (lanesOfRegister), 4 * numChannels);
        return _mm_or_ps (_mm_castsi128_ps (up), input);
    }

    /** The channels of the register's filter f (0 .. filtersPerRegister - 1) moved down to the
        lowest lanes. */
    static __m128 filterLanes (__m128 lanesOfRegister, int filter) noexcept
    {
        const __m128i all = _mm_castps_si128 (lanesOfRegister);

        switch (filter * numChannels)
        {
            case 1:  return _mm_castsi128_ps (_mm_srli_si128 (all, 4));
            case 2:  return _mm_castsi128_ps (_mm_srli_si128 (all, 8));
            case 3:  return _mm_castsi128_ps (_mm_srli_si128 (all, 12));
            default: return lanesOfRegister;
        }
    }

    template <int numRegisters, typename NextInput, typename TakeOutput>
    void run (int numSamples, NextInput& nextInput, TakeOutput& takeOutput) noexcept
    {
        constexpr int R = numRegisters;
        constexpr auto slots = (size_t) numRegisters;
        __m128 c[slots][5], v1[slots], v2[slots], active[slots], previousOut[slots], filterIndex[slots];

        for (int r = 0; r < R; ++r)
        {
            for (int k = 0; k < 5; ++k)
                c[r][k] = _mm_load_ps (lanes.c[r][k]);

            v1[r] = _mm_load_ps (lanes.v1[r]);
            v2[r] = _mm_load_ps (lanes.v2[r]);
            active[r] = _mm_castsi128_ps (_mm_load_si128 (reinterpret_cast<const __m128i*> (lanes.active[r])));
            previousOut[r] = _mm_setzero_ps();

            alignas (16) std::int32_t indices[4];
            for (int lane = 0; lane < 4; ++lane)
                indices[lane] = r * filtersPerRegister + lane / numChannels;

            filterIndex[r] = _mm_castsi128_ps (_mm_load_si128 (reinterpret_cast<const __m128i*> (indices)));
        }

        const int skew = numFilters - 1;
        const int outputRegister = skew / filtersPerRegister, outputFilter = skew % filtersPerRegister;

        // One step: filter 0 takes the new input, every other filter its predecessor's output of
        // the step before. In a partial step, lanes whose filter holds no sample (filter j works
        // on sample t - j) keep their memories.
        const auto step = [&] (__m128 input, bool partial, int t)
        {
            __m128 in[slots];
            in[0] = withInput (previousOut[0], input);

            for (int r = 1; r < R; ++r)
                in[r] = shiftedUp (previousOut[r], previousOut[r - 1]);

            const __m128i upper = _mm_set1_epi32 (t + 1), lower = _mm_set1_epi32 (t - numSamples);

            for (int r = 0; r < R; ++r)
            {
                const __m128 out = _mm_add_ps (_mm_mul_ps (c[r][0], in[r]), v1[r]);
                const __m128 newV1 = _mm_add_ps (_mm_sub_ps (_mm_mul_ps (c[r][1], in[r]), _mm_mul_ps (c[r][3], out)), v2[r]);
                const __m128 newV2 = _mm_sub_ps (_mm_mul_ps (c[r][2], in[r]), _mm_mul_ps (c[r][4], out));

                if (partial)
                {
                    const __m128i index = _mm_castps_si128 (filterIndex[r]);
                    const __m128 valid = _mm_castsi128_ps (_mm_and_si128 (_mm_cmpgt_epi32 (upper, index),
                                                                          _mm_cmpgt_epi32 (index, lower)));
                    v1[r] = stereoLanes::select (valid, newV1, v1[r]);
                    v2[r] = stereoLanes::select (valid, newV2, v2[r]);
                }
                else
                {
                    v1[r] = newV1;
                    v2[r] = newV2;
                }

                previousOut[r] = stereoLanes::select (active[r], out, in[r]);
            }
        };

        const auto output = [&] (int sample)
        {
            takeOutput (sample, filterLanes (previousOut[outputRegister], outputFilter));
        };

        // Filling: the later filters have no sample yet. Then every filter has one. Draining: the
        // earlier filters have run out.
        for (int t = 0; t < skew; ++t)
            step (t < numSamples ? nextInput() : _mm_setzero_ps(), true, t);

        for (int t = skew; t < numSamples; ++t)
        {
            step (nextInput(), false, t);
            output (t - skew);
        }

        for (int t = std::max (skew, numSamples); t < numSamples + skew; ++t)
        {
            step (_mm_setzero_ps(), true, t);
            output (t - skew);
        }

        for (int r = 0; r < R; ++r)
        {
            _mm_store_ps (lanes.v1[r], v1[r]);
            _mm_store_ps (lanes.v2[r], v2[r]);
        }
    }

    InlineIIRFilter* filters[(size_t) numChannels][(size_t) maximumFilters] {};
    std::optional<juce::SpinLock::ScopedLockType> locks[(size_t) numChannels][(size_t) maximumFilters];
    int numFilters = 0;
    Lanes lanes {};
};

} // namespace Quorvik9R
