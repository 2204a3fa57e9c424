/*
 * Runs a chain of framework biquads over a stereo pair as a skewed pipeline in SIMD registers.
 * Each register holds two filters, with left and right in adjacent lanes, and filter j works on
 * sample t - j. The constructor locks the candidates and drops those inactive on both channels. It
 * then copies coefficients and memories into lanes. run() fills and drains the pipeline within
 * each block, and the destructor snaps the memories and writes them back to the active filters.
 */
#include "dsp/StereoBiquadChain.h"

#include "dsp/StereoLanes.h"

#include <algorithm>

namespace Quorvik9R
{

namespace
{
    /** Lane of channel c of filter j within its register. */
    constexpr int laneOf (int filter, int channel) noexcept
    {
        // Even filters use lanes 0-1 and odd ones lanes 2-3 of register j / 2; the right channel
        // of filter 3, for example, is lane 3 of register 1.
        return 2 * (filter % 2) + channel;
    }

    /** Every lane whose filter holds a sample at step t: filter j works on sample t - j. */
    __m128 validLanes (int registerIndex, int t, int numSamples) noexcept
    {
        // Register r holds filters 2r (low half) and 2r + 1 (high half). At t = 0 in register 0,
        // filter 1 would need sample -1, so only the low half is valid.
        const int first = 2 * registerIndex;
        const bool lowValid = t - first >= 0 && t - first < numSamples;
        const bool highValid = t - first - 1 >= 0 && t - first - 1 < numSamples;
        return _mm_castsi128_ps (_mm_setr_epi32 (lowValid ? -1 : 0, lowValid ? -1 : 0, highValid ? -1 : 0, highValid ? -1 : 0));
    }

    float snappedToZero (float memory) noexcept
    {
        JUCE_SNAP_TO_ZERO (memory);
        return memory;
    }
}

StereoBiquadChain::StereoBiquadChain (InlineIIRFilter* const* left, InlineIIRFilter* const* right, int count) noexcept
{
    for (int candidate = 0; candidate < std::min (count, maximumFilters); ++candidate)
    {
        // j counts only the kept filters, so a dropped candidate's slots are reused by the next
        // one and the kept filters stay contiguous.
        const int j = numFilters;
        InlineIIRFilter* const pair[2] = { left[candidate], right[candidate] };

        for (int c = 0; c < 2; ++c)
        {
            filters[c][j] = pair[c];
            locks[c][j].emplace (pair[c]->processLock);
        }

        // Off on both channels, a filter would hand its input on and keep its memories.
        if (! pair[0]->active && ! pair[1]->active)
        {
            locks[0][j].reset();
            locks[1][j].reset();
            continue;
        }

        for (int c = 0; c < 2; ++c)
        {
            const auto& filter = *pair[c];
            const int r = j / 2, lane = laneOf (j, c);

            for (int k = 0; k < 5; ++k)
                lanes.c[r][k][lane] = filter.coefficients.coefficients[k];

            lanes.v1[r][lane] = filter.v1;
            lanes.v2[r][lane] = filter.v2;
            lanes.active[r][lane] = filter.active ? -1 : 0;
        }

        ++numFilters;
    }
}

StereoBiquadChain::~StereoBiquadChain()
{
    for (int j = 0; j < numFilters; ++j)
    {
        for (int c = 0; c < 2; ++c)
        {
            auto& filter = *filters[c][j];

            if (! filter.active)
                continue;

            const int r = j / 2, lane = laneOf (j, c);
            filter.v1 = snappedToZero (lanes.v1[r][lane]);
            filter.v2 = snappedToZero (lanes.v2[r][lane]);
        }
    }
}

void StereoBiquadChain::process (float* leftSamples, float* rightSamples, int numSamples) noexcept
{
    if (numSamples <= 0)
        return;

    // There are two filters per register, so 5 filters need 3. With no kept filter no case runs,
    // and the block stays as it is, which is what pass-through filters would give.
    switch ((numFilters + 1) / 2)
    {
        case 1:  run<1> (leftSamples, rightSamples, numSamples); break;
        case 2:  run<2> (leftSamples, rightSamples, numSamples); break;
        case 3:  run<3> (leftSamples, rightSamples, numSamples); break;
        default: break;
    }
}

template <int numRegisters>
void StereoBiquadChain::run (float* leftSamples, float* rightSamples, int numSamples) noexcept
{
    constexpr size_t R = (size_t) numRegisters;
    __m128 c[R][5], v1[R], v2[R], active[R], previousOut[R];

    for (size_t r = 0; r < R; ++r)
    {
        for (size_t k = 0; k < 5; ++k)
            c[r][k] = _mm_load_ps (lanes.c[r][k]);

        v1[r] = _mm_load_ps (lanes.v1[r]);
        v2[r] = _mm_load_ps (lanes.v2[r]);
        active[r] = _mm_castsi128_ps (_mm_load_si128 (reinterpret_cast<const __m128i*> (lanes.active[r])));
        previousOut[r] = _mm_setzero_ps();
    }

    const int skew = numFilters - 1;
    // When skew is odd the last filter is odd, so it sits in lanes 2-3; with 4 filters that is
    // filter 3, in the high half of register 1.
    const bool outputInHighHalf = skew % 2 == 1;

    // One step: filter 0 takes the new sample, every other filter its predecessor's output of
    // the step before; lanes outside validity keep their memories.
    const auto step = [&] (__m128 input, bool partial, int t)
    {
        __m128 in[R];
        // The low half is the new stereo sample for filter 0; the high half is filter 0's last
        // output, which feeds filter 1.
        in[0] = _mm_movelh_ps (input, previousOut[0]);

        for (size_t r = 1; r < R; ++r)
            in[r] = _mm_shuffle_ps (previousOut[r - 1], previousOut[r], _MM_SHUFFLE (1, 0, 3, 2));

        for (size_t r = 0; r < R; ++r)
        {
            const __m128 out = _mm_add_ps (_mm_mul_ps (c[r][0], in[r]), v1[r]);
            const __m128 newV1 = _mm_add_ps (_mm_sub_ps (_mm_mul_ps (c[r][1], in[r]), _mm_mul_ps (c[r][3], out)), v2[r]);
            const __m128 newV2 = _mm_sub_ps (_mm_mul_ps (c[r][2], in[r]), _mm_mul_ps (c[r][4], out));

            if (partial)
            {
                const __m128 valid = validLanes ((int) r, t, numSamples);
                v1[r] = stereoLanes::select (valid, newV1, v1[r]);
                v2[r] = stereoLanes::select (valid, newV2, v2[r]);
            }
            else
            {
                v1[r] = newV1;
                v2[r] = newV2;
            }

            // An inactive lane hands its input on. Its memories may still change, but the
            // destructor never writes them back.
            previousOut[r] = stereoLanes::select (active[r], out, in[r]);
        }
    };

    // Sample t - skew is written only after sample t was read, so working in place never
    // overwrites a sample still to be read.
    const auto output = [&] (int sample)
    {
        const __m128 last = previousOut[R - 1];
        stereoLanes::store (leftSamples, rightSamples, sample, outputInHighHalf ? _mm_movehl_ps (last, last) : last);
    };

    // Filling: the later filters have no sample yet. Then every filter has one. Draining: the
    // earlier filters have run out.
    for (int t = 0; t < skew; ++t)
        step (t < numSamples ? stereoLanes::load (leftSamples, rightSamples, t) : _mm_setzero_ps(), true, t);

    for (int t = skew; t < numSamples; ++t)
    {
        step (stereoLanes::load (leftSamples, rightSamples, t), false, t);
        output (t - skew);
    }

    // The loop starts at skew when the block is shorter than the pipeline. With 3 filters and one
    // sample, steps 0 and 1 run while filling, and step 2 writes sample 0.
    for (int t = std::max (skew, numSamples); t < numSamples + skew; ++t)
    {
        step (_mm_setzero_ps(), true, t);
        output (t - skew);
    }

    for (size_t r = 0; r < R; ++r)
    {
        _mm_store_ps (lanes.v1[r], v1[r]);
        _mm_store_ps (lanes.v2[r], v2[r]);
    }
}

} // namespace Quorvik9R
