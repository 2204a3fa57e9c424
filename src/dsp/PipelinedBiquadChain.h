#pragma once

#include "dsp/InlineIIRFilter.h"

#include <emmintrin.h>

#include <algorithm>
#include <array>
#include <utility>

namespace Quorvik9R
{

/** One block of a chain of five to eight framework biquads in series, run as a skewed pipeline in
    SIMD lanes: lane j holds filter j, which works on sample i - j while filter 0 takes sample i.
    Each step advances every filter at once, and a sample leaves the chain numFilters - 1 steps after
    it entered.

    Run filter by filter, or sample by sample through the whole chain, the chain waits on one
    feedback path after another; in lanes, all of them advance together. Each lane does exactly the
    arithmetic of IIRFilter::processSamples() on its own filter's numbers, so the output is
    bit-identical to running the filters over the block one after the other. Every block fills and
    drains the pipeline itself (lanes with no sample yet or any more keep their memories), so
    nothing is in flight between blocks and blocks of any length work.

    Holds every filter's lock for its lifetime, as processSamples() holds one for a block. An
    inactive filter passes its samples on and keeps its memories; an active one has memories of
    magnitude 1e-8 or less cleared and the rest stored back when the pass ends.
*/
template <size_t numFilters>
class PipelinedBiquadChain
{
    static_assert (numFilters > 4 && numFilters <= 8, "the lanes are two four-float registers");

public:
    explicit PipelinedBiquadChain (InlineIIRFilter (&chain)[numFilters]) noexcept
        : filters (chain),
          locks (makeLocks (chain, std::make_index_sequence<numFilters>()))
    {
        for (size_t j = 0; j < numFilters; ++j)
        {
            const auto& filter = filters[j];
            activeFlags[j] = filter.active ? -1 : 0;
            allActive = allActive && filter.active;

            for (size_t k = 0; k < 5; ++k)
                coefficients[k][j] = filter.coefficients.coefficients[k];

            memories[0][j] = filter.v1;
            memories[1][j] = filter.v2;
        }
    }

    ~PipelinedBiquadChain()
    {
        for (size_t j = 0; j < numFilters; ++j)
        {
            if (! filters[j].active)
                continue;

            auto v1 = memories[0][j], v2 = memories[1][j];
            JUCE_SNAP_TO_ZERO (v1);
            JUCE_SNAP_TO_ZERO (v2);
            filters[j].v1 = v1;
            filters[j].v2 = v2;
        }
    }

    /** Runs numSamples samples through the chain: nextInput() is called once per sample for the
        chain's input, in order, and takeOutput (i, out) receives the chain's output for sample i,
        in order (audio thread). */
    template <typename NextInput, typename TakeOutput>
    void process (int numSamples, NextInput&& nextInput, TakeOutput&& takeOutput) noexcept
    {
        if (numSamples <= 0)
            return;

        Lanes lanes (*this);
        constexpr int skew = (int) numFilters - 1;
        const int numSteps = numSamples + skew;

        // Steps before every lane has a sample and after the first lanes have run out of them
        // update only the lanes that hold one.
        const int fullBegin = skew;
        const int fullEnd = std::max (fullBegin, numSamples);

        for (int t = 0; t < fullBegin; ++t)
            lanes.stepSome (t < numSamples ? nextInput() : 0.0f, validLanes (t, numSamples));

        if (allActive)
        {
            for (int t = fullBegin; t < numSamples; ++t)
            {
                lanes.step (nextInput());
                takeOutput (t - skew, lanes.last());
            }
        }
        else
        {
            const Pair all { _mm_castsi128_ps (_mm_set1_epi32 (-1)), _mm_castsi128_ps (_mm_set1_epi32 (-1)) };

            for (int t = fullBegin; t < numSamples; ++t)
            {
                lanes.stepSome (nextInput(), all);
                takeOutput (t - skew, lanes.last());
            }
        }

        for (int t = fullEnd; t < numSteps; ++t)
        {
            lanes.stepSome (t < numSamples ? nextInput() : 0.0f, validLanes (t, numSamples));

            if (t >= skew)
                takeOutput (t - skew, lanes.last());
        }

        lanes.storeMemories (*this);
    }

private:
    /** Lanes 0-3 and 4-7. */
    struct Pair
    {
        __m128 low, high;
    };

    /** Filter j holds a sample at step t when 0 <= t - j < numSamples. */
    static Pair validLanes (int t, int numSamples) noexcept
    {
        const __m128i upper = _mm_set1_epi32 (t + 1);
        const __m128i lower = _mm_set1_epi32 (t - numSamples);
        const auto valid = [&] (__m128i lane)
        {
            return _mm_castsi128_ps (_mm_and_si128 (_mm_cmpgt_epi32 (upper, lane), _mm_cmpgt_epi32 (lane, lower)));
        };
        return { valid (_mm_setr_epi32 (0, 1, 2, 3)), valid (_mm_setr_epi32 (4, 5, 6, 7)) };
    }

    static __m128 select (__m128 mask, __m128 ifTrue, __m128 ifFalse) noexcept
    {
        return _mm_or_ps (_mm_and_ps (mask, ifTrue), _mm_andnot_ps (mask, ifFalse));
    }

    /** Everything the loop touches, in registers. */
    struct Lanes
    {
        explicit Lanes (const PipelinedBiquadChain& chain) noexcept
        {
            for (size_t k = 0; k < 5; ++k)
                c[k] = load (chain.coefficients[k]);

            v1 = load (chain.memories[0]);
            v2 = load (chain.memories[1]);
            active = { _mm_castsi128_ps (_mm_loadu_si128 ((const __m128i*) chain.activeFlags.data())),
                       _mm_castsi128_ps (_mm_loadu_si128 ((const __m128i*) (chain.activeFlags.data() + 4))) };
        }

        static Pair load (const std::array<float, 8>& values) noexcept
        {
            return { _mm_loadu_ps (values.data()), _mm_loadu_ps (values.data() + 4) };
        }

        void storeMemories (PipelinedBiquadChain& chain) const noexcept
        {
            _mm_storeu_ps (chain.memories[0].data(), v1.low);
            _mm_storeu_ps (chain.memories[0].data() + 4, v1.high);
            _mm_storeu_ps (chain.memories[1].data(), v2.low);
            _mm_storeu_ps (chain.memories[1].data() + 4, v2.high);
        }

        /** Each filter's input: the chain's input for filter 0, the previous step's output of the
            filter before it for the others. */
        Pair inputs (float x) const noexcept
        {
            const __m128 lowShifted = _mm_castsi128_ps (_mm_slli_si128 (_mm_castps_si128 (out.low), 4));
            const __m128 highShifted = _mm_castsi128_ps (_mm_slli_si128 (_mm_castps_si128 (out.high), 4));
            const __m128 lastOfLow = _mm_shuffle_ps (out.low, out.low, _MM_SHUFFLE (3, 3, 3, 3));
            return { _mm_move_ss (lowShifted, _mm_set_ss (x)), _mm_move_ss (highShifted, lastOfLow) };
        }

        /** The biquad recursion of processSamples(), term for term. */
        static __m128 output (const __m128* cs, __m128 in, __m128 v1) noexcept
        {
            return _mm_add_ps (_mm_mul_ps (cs[0], in), v1);
        }

        static __m128 nextV1 (const __m128* cs, __m128 in, __m128 y, __m128 v2) noexcept
        {
            return _mm_add_ps (_mm_sub_ps (_mm_mul_ps (cs[1], in), _mm_mul_ps (cs[3], y)), v2);
        }

        static __m128 nextV2 (const __m128* cs, __m128 in, __m128 y) noexcept
        {
            return _mm_sub_ps (_mm_mul_ps (cs[2], in), _mm_mul_ps (cs[4], y));
        }

        void step (float x) noexcept
        {
            const Pair in = inputs (x);
            const __m128 lowCs[] = { c[0].low, c[1].low, c[2].low, c[3].low, c[4].low };
            const __m128 highCs[] = { c[0].high, c[1].high, c[2].high, c[3].high, c[4].high };

            out.low = output (lowCs, in.low, v1.low);
            out.high = output (highCs, in.high, v1.high);
            v1.low = nextV1 (lowCs, in.low, out.low, v2.low);
            v1.high = nextV1 (highCs, in.high, out.high, v2.high);
            v2.low = nextV2 (lowCs, in.low, out.low);
            v2.high = nextV2 (highCs, in.high, out.high);
        }

        /** A step in which only the lanes of 'update' hold a sample; inactive filters pass their
            input on and keep their memories. */
        void stepSome (float x, Pair update) noexcept
        {
            const Pair in = inputs (x);
            const __m128 lowCs[] = { c[0].low, c[1].low, c[2].low, c[3].low, c[4].low };
            const __m128 highCs[] = { c[0].high, c[1].high, c[2].high, c[3].high, c[4].high };

            const auto half = [] (const __m128* cs, __m128 input, __m128 isActive, __m128 isUpdated,
                                  __m128& y, __m128& m1, __m128& m2)
            {
                const __m128 filtered = output (cs, input, m1);
                const __m128 writes = _mm_and_ps (isActive, isUpdated);
                const __m128 newV1 = nextV1 (cs, input, filtered, m2);
                const __m128 newV2 = nextV2 (cs, input, filtered);
                m1 = select (writes, newV1, m1);
                m2 = select (writes, newV2, m2);
                y = select (isActive, filtered, input);
            };

            half (lowCs, in.low, active.low, update.low, out.low, v1.low, v2.low);
            half (highCs, in.high, active.high, update.high, out.high, v1.high, v2.high);
        }

        /** The output of the last filter in the chain. */
        float last() const noexcept
        {
            constexpr int lane = (int) numFilters - 5;
            return _mm_cvtss_f32 (_mm_shuffle_ps (out.high, out.high, _MM_SHUFFLE (lane, lane, lane, lane)));
        }

        Pair c[5];
        Pair v1, v2, active;
        Pair out { _mm_setzero_ps(), _mm_setzero_ps() };
    };

    template <size_t... index>
    static std::array<juce::SpinLock::ScopedLockType, numFilters> makeLocks (InlineIIRFilter (&chain)[numFilters],
                                                                             std::index_sequence<index...>) noexcept
    {
        return { juce::SpinLock::ScopedLockType (chain[index].processLock)... };
    }

    InlineIIRFilter (&filters)[numFilters];
    const std::array<juce::SpinLock::ScopedLockType, numFilters> locks;
    std::array<std::array<float, 8>, 5> coefficients {};
    std::array<std::array<float, 8>, 2> memories {};
    std::array<int, 8> activeFlags {};
    bool allActive = true;
};

} // namespace Quorvik9R
