#pragma once

#include "dsp/InstructionSet.h"
#include "dsp/VectorMath.h"

#if Q9R_AVX2_FMA_AVAILABLE

 #include <immintrin.h>

namespace Quorvik9R::vectorMathAvx2
{

/** The functions of VectorMath.h on four doubles at once, with fused multiply-adds: each stays
    within a few units in the last place of a double of the library's result, but not bit for bit
    the same as the SSE2 forms, so only stages where such differences are allowed use them.
    Callable only from functions compiled with Q9R_TARGET_AVX2_FMA. */

/** e^x for -700 <= x <= 700 (results in the normal range). */
Q9R_TARGET_AVX2_FMA inline __m256d exp (__m256d x) noexcept
{
    // Adding 1.5 * 2^52 rounds to an integer n, which then sits in the low bits of the sum.
    const __m256d shifter = _mm256_set1_pd (6755399441055744.0);
    const __m256d shifted = _mm256_fmadd_pd (x, _mm256_set1_pd (1.4426950408889634), shifter);
    const __m256d n = _mm256_sub_pd (shifted, shifter);

    // r = x - n ln 2 with ln 2 in two parts; |r| <= 0.35.
    __m256d r = _mm256_fnmadd_pd (n, _mm256_set1_pd (6.93147180369123816490e-01), x);
    r = _mm256_fnmadd_pd (n, _mm256_set1_pd (1.90821492927058770002e-10), r);

    // Taylor series of e^r to the 13th power (truncation below 1e-17), in pairs of powers so that
    // the chain of dependent operations is short: sum of (c[2j] + c[2j+1] r) r^2j.
    constexpr auto c = vectorMath::detail::inverseFactorials();
    const __m256d r2 = _mm256_mul_pd (r, r);
    __m256d p = _mm256_fmadd_pd (_mm256_set1_pd (c[13]), r, _mm256_set1_pd (c[12]));

    for (int k = 10; k >= 0; k -= 2)
        p = _mm256_fmadd_pd (p, r2, _mm256_fmadd_pd (_mm256_set1_pd (c[(size_t) k + 1]), r, _mm256_set1_pd (c[(size_t) k])));

    // Times 2^n: n added to the exponent field.
    const __m256i exponentStep = _mm256_slli_epi64 (_mm256_castpd_si256 (shifted), 52);
    return _mm256_castsi256_pd (_mm256_add_epi64 (_mm256_castpd_si256 (p), exponentStep));
}

/** Hyperbolic tangent of any double: z + z^3 P(z^2) / Q(z^2) below 0.625, 1 - 2 / (e^2|x| + 1)
    above, the sign restored; NaN stays NaN, +-0 stays +-0. Both branches share one division. */
Q9R_TARGET_AVX2_FMA inline __m256d tanh (__m256d x) noexcept
{
    const __m256d signBit = _mm256_set1_pd (-0.0);
    const __m256d one = _mm256_set1_pd (1.0);
    const __m256d z = _mm256_andnot_pd (signBit, x);
    const __m256d isSmall = _mm256_cmp_pd (z, _mm256_set1_pd (0.625), _CMP_LT_OQ);

    const __m256d s = _mm256_mul_pd (z, z);
    const __m256d p = _mm256_fmadd_pd (_mm256_fmadd_pd (_mm256_set1_pd (-9.64399179425052238628e-1), s,
                                                        _mm256_set1_pd (-9.92877231001918586564e1)),
                                       s, _mm256_set1_pd (-1.61468768441708447952e3));
    const __m256d q = _mm256_fmadd_pd (_mm256_fmadd_pd (_mm256_add_pd (s, _mm256_set1_pd (1.12811678491632931402e2)), s,
                                                        _mm256_set1_pd (2.23548839060100448583e3)),
                                       s, _mm256_set1_pd (4.84406305325125486048e3));

    // Beyond 2|x| = 40 the result rounds to 1.
    const __m256d twiceZ = _mm256_min_pd (_mm256_add_pd (z, z), _mm256_set1_pd (40.0));
    const __m256d expPlusOne = _mm256_add_pd (exp (twiceZ), one);

    const __m256d numerator = _mm256_blendv_pd (_mm256_set1_pd (2.0), _mm256_mul_pd (_mm256_mul_pd (z, s), p), isSmall);
    const __m256d denominator = _mm256_blendv_pd (expPlusOne, q, isSmall);
    const __m256d ratio = _mm256_div_pd (numerator, denominator);

    const __m256d magnitude = _mm256_blendv_pd (_mm256_sub_pd (one, ratio), _mm256_add_pd (z, ratio), isSmall);
    const __m256d result = _mm256_or_pd (magnitude, _mm256_and_pd (signBit, x));
    return _mm256_blendv_pd (result, x, _mm256_cmp_pd (x, x, _CMP_UNORD_Q));
}

} // namespace Quorvik9R::vectorMathAvx2

#endif
