#pragma once

#include "dsp/MorphingHighPass.h"
#include "dsp/StereoLanes.h"

namespace Quorvik9R
{

/** One block of two level-dependent high-passes, a left and a right one, in SIMD lanes inside a
    caller's per-sample loop. Each lane does exactly what MorphingHighPass::BlockPass does for its
    channel: coefficients start + position * delta rounded to float, the biquad recurrence of
    IIRFilter::processSingleSampleRaw with tiny outputs snapped to zero. The coefficients are
    recomputed for every sample: for an unchanged position they come out as the ones installed, so
    the result is the same as recomputing only on a change. */
class StereoMorphingHighPass
{
public:
    StereoMorphingHighPass (MorphingHighPass& leftFilter, MorphingHighPass& rightFilter) noexcept
        : left (leftFilter), right (rightFilter),
          v1 (stereoLanes::pair (leftFilter.v1, rightFilter.v1)),
          v2 (stereoLanes::pair (leftFilter.v2, rightFilter.v2))
    {
        for (int k = 0; k < 5; ++k)
        {
            start[k] = stereoLanes::pair (leftFilter.start[k], rightFilter.start[k]);
            delta[k] = stereoLanes::pair (leftFilter.delta[k], rightFilter.delta[k]);
        }
    }

    ~StereoMorphingHighPass()
    {
        if (! hasRun)
            return;

        for (int k = 0; k < 5; ++k)
        {
            left.coefficients.coefficients[k] = stereoLanes::left (c[k]);
            right.coefficients.coefficients[k] = stereoLanes::right (c[k]);
        }

        left.v1 = stereoLanes::left (v1);
        left.v2 = stereoLanes::left (v2);
        right.v1 = stereoLanes::right (v1);
        right.v2 = stereoLanes::right (v2);
        left.lastPosition = stereoLanes::left (lastPosition);
        right.lastPosition = stereoLanes::right (lastPosition);
    }

    __m128 process (__m128 in, __m128d position) noexcept
    {
        for (int k = 0; k < 5; ++k)
            c[k] = stereoLanes::narrow (_mm_add_pd (start[k], _mm_mul_pd (position, delta[k])));

        lastPosition = position;
        hasRun = true;

        __m128 out = _mm_add_ps (_mm_mul_ps (c[0], in), v1);
        const __m128 threshold = _mm_set1_ps (1.0e-8f);
        const __m128 notTiny = _mm_or_ps (_mm_cmplt_ps (out, _mm_sub_ps (_mm_setzero_ps(), threshold)),
                                          _mm_cmpgt_ps (out, threshold));
        out = _mm_and_ps (notTiny, out);

        v1 = _mm_add_ps (_mm_sub_ps (_mm_mul_ps (c[1], in), _mm_mul_ps (c[3], out)), v2);
        v2 = _mm_sub_ps (_mm_mul_ps (c[2], in), _mm_mul_ps (c[4], out));
        return out;
    }

    StereoMorphingHighPass (const StereoMorphingHighPass&) = delete;
    StereoMorphingHighPass& operator= (const StereoMorphingHighPass&) = delete;

private:
    MorphingHighPass& left;
    MorphingHighPass& right;
    __m128d start[5], delta[5];
    __m128d lastPosition {};
    __m128 c[5] {};
    __m128 v1, v2;
    bool hasRun = false;
};

} // namespace Quorvik9R
