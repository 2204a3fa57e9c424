#pragma once

#include <emmintrin.h>

#include <array>

namespace Quorvik9R::vectorMath
{

/** Transcendental functions on two doubles at once, with SSE2 only (every x86-64 has it), for
    stages that would otherwise call the library once per sample. Each stays within a few units in
    the last place of a double of the library's result. */

inline __m128d select (__m128d mask, __m128d ifTrue, __m128d ifFalse) noexcept
{
    return _mm_or_pd (_mm_and_pd (mask, ifTrue), _mm_andnot_pd (mask, ifFalse));
}

inline __m128d multiplyAdd (__m128d a, __m128d b, __m128d c) noexcept
{
    return _mm_add_pd (_mm_mul_pd (a, b), c);
}

/** The rational approximation of tanh below |x| = 0.625: z + z^3 P(z^2) / Q(z^2), with
    P(s) = (p0 s + p1) s + p2 and Q(s) = ((s + q0) s + q1) s + q2. */
namespace tanhRational
{
    constexpr double p0 = -9.64399179425052238628e-1, p1 = -9.92877231001918586564e1, p2 = -1.61468768441708447952e3;
    constexpr double q0 = 1.12811678491632931402e2, q1 = 2.23548839060100448583e3, q2 = 4.84406305325125486048e3;
}

namespace detail
{
    constexpr std::array<double, 14> inverseFactorials()
    {
        std::array<double, 14> c {};
        double factorial = 1.0;

        for (int k = 0; k < 14; ++k)
        {
            factorial *= k > 0 ? (double) k : 1.0;
            c[(size_t) k] = 1.0 / factorial;
        }

        return c;
    }
}

/** e^x for -700 <= x <= 700 (results in the normal range). */
inline __m128d exp (__m128d x) noexcept
{
    // Adding 1.5 * 2^52 rounds to an integer n, which then sits in the low bits of the sum.
    const __m128d shifter = _mm_set1_pd (6755399441055744.0);
    const __m128d shifted = _mm_add_pd (_mm_mul_pd (x, _mm_set1_pd (1.4426950408889634)), shifter);
    const __m128d n = _mm_sub_pd (shifted, shifter);

    // r = x - n ln 2 with ln 2 in two parts, the first exact when multiplied by n.
    __m128d r = _mm_sub_pd (x, _mm_mul_pd (n, _mm_set1_pd (6.93147180369123816490e-01)));
    r = _mm_sub_pd (r, _mm_mul_pd (n, _mm_set1_pd (1.90821492927058770002e-10)));

    // Taylor series of e^r for |r| <= 0.35, to the 13th power (truncation below 1e-17).
    constexpr auto c = detail::inverseFactorials();
    __m128d p = _mm_set1_pd (c[13]);

    for (int k = 12; k >= 0; --k)
        p = multiplyAdd (p, r, _mm_set1_pd (c[(size_t) k]));

    // Times 2^n: n added to the exponent field.
    const __m128i exponentStep = _mm_slli_epi64 (_mm_castpd_si128 (shifted), 52);
    return _mm_castsi128_pd (_mm_add_epi64 (_mm_castpd_si128 (p), exponentStep));
}

/** Hyperbolic tangent of any double: a rational approximation below 0.625, 1 - 2 / (e^2|x| + 1)
    above, the sign restored; NaN stays NaN, +-0 stays +-0. */
inline __m128d tanh (__m128d x) noexcept
{
    const __m128d signBit = _mm_set1_pd (-0.0);
    const __m128d z = _mm_andnot_pd (signBit, x);

    const __m128d s = _mm_mul_pd (z, z);
    namespace c = tanhRational;
    const __m128d p = multiplyAdd (multiplyAdd (_mm_set1_pd (c::p0), s, _mm_set1_pd (c::p1)), s, _mm_set1_pd (c::p2));
    const __m128d q = multiplyAdd (multiplyAdd (_mm_add_pd (s, _mm_set1_pd (c::q0)), s, _mm_set1_pd (c::q1)), s, _mm_set1_pd (c::q2));
    const __m128d small = _mm_add_pd (z, _mm_mul_pd (_mm_mul_pd (z, s), _mm_div_pd (p, q)));

    // Beyond 2|x| = 40 the result rounds to 1.
    const __m128d twiceZ = _mm_min_pd (_mm_add_pd (z, z), _mm_set1_pd (40.0));
    const __m128d one = _mm_set1_pd (1.0);
    const __m128d large = _mm_sub_pd (one, _mm_div_pd (_mm_set1_pd (2.0), _mm_add_pd (exp (twiceZ), one)));

    const __m128d magnitude = select (_mm_cmplt_pd (z, _mm_set1_pd (0.625)), small, large);
    const __m128d result = _mm_or_pd (magnitude, _mm_and_pd (signBit, x));
    return select (_mm_cmpunord_pd (x, x), x, result);
}

} // namespace Quorvik9R::vectorMath
