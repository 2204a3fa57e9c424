#pragma once

#include <emmintrin.h>

#include <cmath>

namespace Quorvik9R
{

/** Root mean square of a block: squares in float, summed in double, 0 for an empty block. The
    squares are summed in four partial sums, which keeps the additions from waiting on each other;
    the level differs from a sum in sample order only in the last bits of a double. */
inline float rmsLevel (const float* samples, int numSamples) noexcept
{
    if (numSamples <= 0)
        return 0.0f;

    __m128d sumA = _mm_setzero_pd(), sumB = _mm_setzero_pd();
    int i = 0;

    for (; i + 4 <= numSamples; i += 4)
    {
        const __m128 x = _mm_loadu_ps (samples + i);
        const __m128 squares = _mm_mul_ps (x, x);
        sumA = _mm_add_pd (sumA, _mm_cvtps_pd (squares));
        sumB = _mm_add_pd (sumB, _mm_cvtps_pd (_mm_movehl_ps (squares, squares)));
    }

    const __m128d pairs = _mm_add_pd (sumA, sumB);
    double sum = _mm_cvtsd_f64 (pairs) + _mm_cvtsd_f64 (_mm_unpackhi_pd (pairs, pairs));

    for (; i < numSamples; ++i)
    {
        const float sample = samples[i];
        sum += (double) (sample * sample);
    }

    return (float) std::sqrt (sum / numSamples);
}

} // namespace Quorvik9R
