#pragma once

#include "dsp/InstructionSet.h"
#include "dsp/VectorMath.h"

#if Q9R_AVX2_FMA_AVAILABLE

 #include <immintrin.h>

namespace Quorvik9R::vectorMathAvx2
{

/** VectorMath.h's hyperbolic tangent on four doubles at once, with fused multiply-adds, for any
    double: z + z^3 P(z^2) / Q(z^2) below 0.625, 1 - 2 / (e^2|x| + 1) above, the sign restored;
    NaN stays NaN, +-0 stays +-0. Within a few units in the last place of a double of the
    library's result, but not bit for bit the SSE2 form, so only stages where such differences
    are allowed use it. Callable only from functions compiled with Q9R_TARGET_AVX2_FMA. */
Q9R_TARGET_AVX2_FMA inline __m256d tanh (__m256d x) noexcept
{
    const __m256d signBit = _mm256_set1_pd (-0.0);
    const __m256d one = _mm256_set1_pd (1.0);
    const __m256d z = _mm256_andnot_pd (signBit, x);
    const __m256d isSmall = _mm256_cmp_pd (z, _mm256_set1_pd (0.625), _CMP_LT_OQ);

    const __m256d s = _mm256_mul_pd (z, z);
    namespace c = vectorMath::tanhRational;
    const __m256d p = _mm256_fmadd_pd (_mm256_fmadd_pd (_mm256_set1_pd (c::p0), s, _mm256_set1_pd (c::p1)), s, _mm256_set1_pd (c::p2));
    const __m256d q = _mm256_fmadd_pd (_mm256_fmadd_pd (_mm256_add_pd (s, _mm256_set1_pd (c::q0)), s, _mm256_set1_pd (c::q1)),
                                       s, _mm256_set1_pd (c::q2));

    // Beyond 2|x| = 40 the result rounds to 1. Above 0.625, e^2z = 2^n e^r with |r| <= 0.35 and
    // e^r = P(r) / P(-r), the [6/6] Pade approximant (error below 1e-18), so that
    // 2 / (e^2z + 1) = 2 P(-r) / (2^n P(r) + P(-r)): one division for both branches.
    const __m256d twiceZ = _mm256_min_pd (_mm256_add_pd (z, z), _mm256_set1_pd (40.0));
    const __m256d shifter = _mm256_set1_pd (6755399441055744.0);
    const __m256d shifted = _mm256_fmadd_pd (twiceZ, _mm256_set1_pd (1.4426950408889634), shifter);
    const __m256d n = _mm256_sub_pd (shifted, shifter);
    __m256d r = _mm256_fnmadd_pd (n, _mm256_set1_pd (6.93147180369123816490e-01), twiceZ);
    r = _mm256_fnmadd_pd (n, _mm256_set1_pd (1.90821492927058770002e-10), r);
    const __m256d r2 = _mm256_mul_pd (r, r);
    // P(r) = even (r^2) + r odd (r^2), coefficients (12 - j)! 6! / (12! j! (6 - j)!).
    const __m256d even = _mm256_fmadd_pd (_mm256_fmadd_pd (_mm256_fmadd_pd (_mm256_set1_pd (0x1.937e11175f095p-20), r2,
                                                                            _mm256_set1_pd (0x1.4afd6a052bf5bp-10)),
                                                           r2, _mm256_set1_pd (0x1.d1745d1745d17p-4)),
                                          r2, one);
    const __m256d odd = _mm256_mul_pd (r, _mm256_fmadd_pd (_mm256_fmadd_pd (_mm256_set1_pd (0x1.08cabb37565e2p-14), r2,
                                                                            _mm256_set1_pd (0x1.f07c1f07c1f08p-7)),
                                                           r2, _mm256_set1_pd (0.5)));
    const __m256d upper = _mm256_add_pd (even, odd);
    const __m256d lower = _mm256_sub_pd (even, odd);
    const __m256i exponentStep = _mm256_slli_epi64 (_mm256_castpd_si256 (shifted), 52);
    const __m256d scaledUpper = _mm256_castsi256_pd (_mm256_add_epi64 (_mm256_castpd_si256 (upper), exponentStep));

    const __m256d numerator = _mm256_blendv_pd (_mm256_add_pd (lower, lower), _mm256_mul_pd (_mm256_mul_pd (z, s), p), isSmall);
    const __m256d denominator = _mm256_blendv_pd (_mm256_add_pd (scaledUpper, lower), q, isSmall);
    const __m256d ratio = _mm256_div_pd (numerator, denominator);

    const __m256d magnitude = _mm256_blendv_pd (_mm256_sub_pd (one, ratio), _mm256_add_pd (z, ratio), isSmall);
    const __m256d result = _mm256_or_pd (magnitude, _mm256_and_pd (signBit, x));
    return _mm256_blendv_pd (result, x, _mm256_cmp_pd (x, x, _CMP_UNORD_Q));
}

} // namespace Quorvik9R::vectorMathAvx2

#endif
