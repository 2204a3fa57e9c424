#pragma once

#include "dsp/InstructionSet.h"

#include <immintrin.h>

#include <cstdint>

/** tanhf and powf of the GNU C library, eight floats at a time with AVX2 and FMA, giving the very
    bits the library gives for the arguments the soft clipper passes them.

    The transformer after the soft clipper has a float high-pass far below 100 Hz that turns a
    difference in the last bit of its input into an audible one, so "accurate to float rounding"
    is not enough there: these functions repeat the library's own algorithms operation for
    operation. tanhf is the classic one built on expm1f, in float arithmetic without fused
    operations; powf is the table-driven one computing in double whose x86-64 build for AVX2
    machines uses fused multiply-adds in the places reproduced below. Whether the library at hand
    really computes this way is checked at run time before these are used (SoftClipperAvx2.cpp).

    The algorithms and constants come from the C library's sources (tanhf and expm1f: Sun
    Microsystems' fdlibm; powf and its tables: Arm's optimized-routines); see
    THIRD_PARTY_NOTICES.md. The whole project compiles with -ffp-contract=off, so an operation
    written here as a multiply and an add stays two roundings. */

#define Q9R_AVX2_FMA Q9R_TARGET_AVX2_FMA __attribute__ ((always_inline)) inline

namespace Quorvik9R::cLibraryFloatMath
{

namespace detail
{
    Q9R_AVX2_FMA __m256 bitsToFloat (__m256i bits) noexcept { return _mm256_castsi256_ps (bits); }
    Q9R_AVX2_FMA __m256i floatToBits (__m256 x) noexcept    { return _mm256_castps_si256 (x); }

    Q9R_AVX2_FMA __m256 select (__m256i mask, __m256 ifTrue, __m256 ifFalse) noexcept
    {
        return _mm256_blendv_ps (ifFalse, ifTrue, _mm256_castsi256_ps (mask));
    }

    /** Lanes whose bit pattern, read as a signed integer, is below the limit. */
    Q9R_AVX2_FMA __m256i below (__m256i bits, std::int32_t limit) noexcept
    {
        return _mm256_cmpgt_epi32 (_mm256_set1_epi32 (limit), bits);
    }

    /** Adds k to each lane's binary exponent, as the library does on the bit pattern. */
    Q9R_AVX2_FMA __m256 addToExponent (__m256 y, __m256i k) noexcept
    {
        return bitsToFloat (_mm256_add_epi32 (floatToBits (y), _mm256_slli_epi32 (k, 23)));
    }

    /** expm1f for arguments between -2 and +44 (what tanhf passes it for |x| < 22): the argument
        reduction to r in [-ln2/2, ln2/2], the rational approximation and the reconstructions
        the library picks by k, each computed for every lane and the lane's own picked. */
    /** The rational approximation of expm1f on its primary range, before any reconstruction:
        hxs = r^2 / 2 and the correction e. */
    struct PrimaryRange
    {
        __m256 hxs, e;
    };

    Q9R_AVX2_FMA PrimaryRange approximate (__m256 r) noexcept
    {
        const __m256 hfx = _mm256_mul_ps (_mm256_set1_ps (0.5f), r);
        const __m256 hxs = _mm256_mul_ps (r, hfx);
        __m256 q = _mm256_mul_ps (hxs, _mm256_set1_ps (-2.0109921195e-07f));
        q = _mm256_mul_ps (hxs, _mm256_add_ps (_mm256_set1_ps (4.0082177293e-06f), q));
        q = _mm256_mul_ps (hxs, _mm256_add_ps (_mm256_set1_ps (-7.9365076090e-05f), q));
        q = _mm256_mul_ps (hxs, _mm256_add_ps (_mm256_set1_ps (1.5873016091e-03f), q));
        q = _mm256_mul_ps (hxs, _mm256_add_ps (_mm256_set1_ps (-3.3333335072e-02f), q));
        const __m256 r1 = _mm256_add_ps (_mm256_set1_ps (1.0f), q);
        const __m256 t3 = _mm256_sub_ps (_mm256_set1_ps (3.0f), _mm256_mul_ps (r1, hfx));
        const __m256 e = _mm256_mul_ps (hxs, _mm256_div_ps (_mm256_sub_ps (r1, t3),
                                                            _mm256_sub_ps (_mm256_set1_ps (6.0f), _mm256_mul_ps (r, t3))));
        return { hxs, e };
    }

    Q9R_AVX2_FMA __m256i magnitudeBits (__m256 x) noexcept
    {
        return _mm256_and_si256 (floatToBits (x), _mm256_set1_epi32 (0x7fffffff));
    }

    /** True when every lane lies within +-ln2/2, where expm1f needs no argument reduction. */
    Q9R_AVX2_FMA bool allInPrimaryRange (__m256 x) noexcept
    {
        return _mm256_movemask_ps (_mm256_castsi256_ps (_mm256_cmpgt_epi32 (magnitudeBits (x), _mm256_set1_epi32 (0x3eb17218)))) == 0;
    }

    /** expm1f for lanes all within +-ln2/2 (k = 0). */
    Q9R_AVX2_FMA __m256 expm1InPrimaryRange (__m256 x) noexcept
    {
        const auto [hxs, e] = approximate (x);
        const __m256 result = _mm256_sub_ps (x, _mm256_sub_ps (_mm256_mul_ps (x, e), hxs));
        return select (below (magnitudeBits (x), 0x33000000), x, result);
    }

    Q9R_AVX2_FMA __m256 expm1 (__m256 x) noexcept
    {
        if (allInPrimaryRange (x))
            return expm1InPrimaryRange (x);

        const __m256 one = _mm256_set1_ps (1.0f);
        const __m256i magnitude = magnitudeBits (x);
        const __m256i negative = _mm256_cmpgt_epi32 (_mm256_setzero_si256(), floatToBits (x));

        // k = 0 up to ln2/2, +-1 up to 1.5 ln2, otherwise the nearest integer to x / ln2.
        const __m256i reduced = _mm256_cmpgt_epi32 (magnitude, _mm256_set1_epi32 (0x3eb17218));
        const __m256i nearOne = below (magnitude, 0x3f851592);
        const __m256 half = _mm256_blendv_ps (_mm256_set1_ps (0.5f), _mm256_set1_ps (-0.5f), _mm256_castsi256_ps (negative));
        const __m256i rounded = _mm256_cvttps_epi32 (_mm256_add_ps (_mm256_mul_ps (_mm256_set1_ps (1.4426950216e+00f), x), half));
        const __m256i plusMinusOne = _mm256_or_si256 (negative, _mm256_set1_epi32 (1));
        const __m256i k = _mm256_and_si256 (reduced, _mm256_blendv_epi8 (rounded, plusMinusOne, nearOne));

        // With k = 0 these give r = x and c = 0 exactly, as the unreduced path has.
        const __m256 t = _mm256_cvtepi32_ps (k);
        const __m256 hi = _mm256_sub_ps (x, _mm256_mul_ps (t, _mm256_set1_ps (6.9313812256e-01f)));
        const __m256 lo = _mm256_mul_ps (t, _mm256_set1_ps (9.0580006145e-06f));
        const __m256 r = _mm256_sub_ps (hi, lo);
        const __m256 c = _mm256_sub_ps (_mm256_sub_ps (hi, r), lo);

        const auto [hxs, e] = approximate (r);

        const __m256 whenZero = _mm256_sub_ps (r, _mm256_sub_ps (_mm256_mul_ps (r, e), hxs));

        const __m256 ek = _mm256_sub_ps (_mm256_sub_ps (_mm256_mul_ps (r, _mm256_sub_ps (e, c)), c), hxs);
        const __m256 whenMinusOne = _mm256_sub_ps (_mm256_mul_ps (_mm256_set1_ps (0.5f), _mm256_sub_ps (r, ek)), _mm256_set1_ps (0.5f));
        const __m256 whenPlusOne = _mm256_blendv_ps (
            _mm256_add_ps (one, _mm256_mul_ps (_mm256_set1_ps (2.0f), _mm256_sub_ps (r, ek))),
            _mm256_mul_ps (_mm256_set1_ps (-2.0f), _mm256_sub_ps (ek, _mm256_add_ps (r, _mm256_set1_ps (0.5f)))),
            _mm256_cmp_ps (r, _mm256_set1_ps (-0.25f), _CMP_LT_OQ));

        // k <= -2 or k > 56
        const __m256 whenFar = _mm256_sub_ps (addToExponent (_mm256_sub_ps (one, _mm256_sub_ps (ek, r)), k), one);

        // 2 <= k < 23: t = 1 - 2^-k
        const __m256 oneMinusPower = bitsToFloat (_mm256_sub_epi32 (_mm256_set1_epi32 (0x3f800000),
                                                                    _mm256_srlv_epi32 (_mm256_set1_epi32 (0x1000000), k)));
        const __m256 whenModerate = addToExponent (_mm256_sub_ps (oneMinusPower, _mm256_sub_ps (ek, r)), k);

        // 23 <= k <= 56: t = 2^-k
        const __m256 power = bitsToFloat (_mm256_slli_epi32 (_mm256_sub_epi32 (_mm256_set1_epi32 (0x7f), k), 23));
        const __m256 whenLarge = addToExponent (_mm256_add_ps (_mm256_sub_ps (r, _mm256_add_ps (ek, power)), one), k);

        const __m256i kIsZero = _mm256_cmpeq_epi32 (k, _mm256_setzero_si256());
        const __m256i kIsMinusOne = _mm256_cmpeq_epi32 (k, _mm256_set1_epi32 (-1));
        const __m256i kIsPlusOne = _mm256_cmpeq_epi32 (k, _mm256_set1_epi32 (1));
        const __m256i kIsFar = _mm256_or_si256 (_mm256_cmpgt_epi32 (_mm256_set1_epi32 (-1), k),
                                                _mm256_cmpgt_epi32 (k, _mm256_set1_epi32 (56)));
        const __m256i kIsModerate = below (k, 23);

        __m256 result = whenLarge;
        result = select (kIsModerate, whenModerate, result);
        result = select (kIsFar, whenFar, result);
        result = select (kIsPlusOne, whenPlusOne, result);
        result = select (kIsMinusOne, whenMinusOne, result);
        result = select (kIsZero, whenZero, result);

        // Below 2^-25 the library returns the argument itself.
        return select (below (magnitude, 0x33000000), x, result);
    }
}

/** tanhf of eight non-negative floats (no NaN). */
Q9R_AVX2_FMA __m256 tanhOfNonNegative (__m256 x) noexcept
{
    using namespace detail;

    const __m256 one = _mm256_set1_ps (1.0f), two = _mm256_set1_ps (2.0f);
    const __m256i bits = floatToBits (x);
    const __m256i atLeastOne = _mm256_cmpgt_epi32 (bits, _mm256_set1_epi32 (0x3f7fffff));

    // tanh x = -t / (t + 2) with t = expm1 (-2x) below 1, 1 - 2 / (t + 2) with t = expm1 (2x) from 1.
    const __m256 doubled = _mm256_mul_ps (_mm256_blendv_ps (_mm256_set1_ps (-2.0f), two, _mm256_castsi256_ps (atLeastOne)), x);
    const __m256 t = expm1 (doubled);
    const __m256 tPlusTwo = _mm256_add_ps (t, two);
    const __m256 belowOne = _mm256_div_ps (_mm256_xor_ps (t, _mm256_set1_ps (-0.0f)), tPlusTwo);
    const __m256 fromOne = _mm256_sub_ps (one, _mm256_div_ps (two, tPlusTwo));
    __m256 result = select (atLeastOne, fromOne, belowOne);

    result = select (below (bits, 0x24000000), _mm256_mul_ps (x, _mm256_add_ps (one, x)), result);   // below 2^-55
    result = select (_mm256_cmpgt_epi32 (bits, _mm256_set1_epi32 (0x41afffff)),                     // 22 and above
                     _mm256_sub_ps (one, _mm256_set1_ps (1.0e-30f)), result);
    return select (_mm256_cmpeq_epi32 (bits, _mm256_setzero_si256()), x, result);
}

namespace detail
{
    /** log2 of four floats given as bit patterns of normal or pre-normalised positive values,
        in double: table of 16 intervals and a degree-5 polynomial, fused as the library is. */
    Q9R_AVX2_FMA __m256d log2 (__m128i ix) noexcept
    {
        alignas (32) static constexpr double invc[16] = {
            0x1.661ec79f8f3bep+0, 0x1.571ed4aaf883dp+0, 0x1.49539f0f010bp+0,  0x1.3c995b0b80385p+0,
            0x1.30d190c8864a5p+0, 0x1.25e227b0b8eap+0,  0x1.1bb4a4a1a343fp+0, 0x1.12358f08ae5bap+0,
            0x1.0953f419900a7p+0, 0x1p+0,               0x1.e608cfd9a47acp-1, 0x1.ca4b31f026aap-1,
            0x1.b2036576afce6p-1, 0x1.9c2d163a1aa2dp-1, 0x1.886e6037841edp-1, 0x1.767dcf5534862p-1,
        };
        alignas (32) static constexpr double logc[16] = {
            -0x1.efec65b963019p-2, -0x1.b0b6832d4fca4p-2, -0x1.7418b0a1fb77bp-2, -0x1.39de91a6dcf7bp-2,
            -0x1.01d9bf3f2b631p-2, -0x1.97c1d1b3b7afp-3,  -0x1.2f9e393af3c9fp-3, -0x1.960cbbf788d5cp-4,
            -0x1.a6f9db6475fcep-5, 0x0p+0,                0x1.338ca9f24f53dp-4,  0x1.476a9543891bap-3,
            0x1.e840b4ac4e4d2p-3,  0x1.40645f0c6651cp-2,  0x1.88e9c2c1b9ff8p-2,  0x1.ce0a44eb17bccp-2,
        };
        constexpr std::int32_t offset = 0x3f330000;

        const __m128i tmp = _mm_sub_epi32 (ix, _mm_set1_epi32 (offset));
        const __m128i index = _mm_and_si128 (_mm_srli_epi32 (tmp, 23 - 4), _mm_set1_epi32 (15));
        const __m128i top = _mm_and_si128 (tmp, _mm_set1_epi32 ((std::int32_t) 0xff800000));
        const __m128i iz = _mm_sub_epi32 (ix, top);
        const __m256d k = _mm256_cvtepi32_pd (_mm_srai_epi32 (top, 23));

        const __m256d z = _mm256_cvtps_pd (_mm_castsi128_ps (iz));
        const __m256d r = _mm256_fmadd_pd (z, _mm256_i32gather_pd (invc, index, 8), _mm256_set1_pd (-1.0));
        const __m256d y0 = _mm256_add_pd (_mm256_i32gather_pd (logc, index, 8), k);

        const __m256d r2 = _mm256_mul_pd (r, r);
        __m256d y = _mm256_fmadd_pd (_mm256_set1_pd (0x1.27616c9496e0bp-2), r, _mm256_set1_pd (-0x1.71969a075c67ap-2));
        const __m256d p = _mm256_fmadd_pd (_mm256_set1_pd (0x1.ec70a6ca7baddp-2), r, _mm256_set1_pd (-0x1.7154748bef6c8p-1));
        const __m256d r4 = _mm256_mul_pd (r2, r2);
        __m256d q = _mm256_fmadd_pd (_mm256_set1_pd (0x1.71547652ab82bp0), r, y0);
        q = _mm256_fmadd_pd (p, r2, q);
        y = _mm256_fmadd_pd (y, r4, q);
        return y;
    }

    /** 2^x for four doubles well inside the float range, rounded to float: 32-entry table and a
        cubic, fused as the library is. */
    Q9R_AVX2_FMA __m128 exp2ToFloat (__m256d x) noexcept
    {
        alignas (32) static constexpr std::int64_t table[32] = {
            0x3ff0000000000000, 0x3fefd9b0d3158574, 0x3fefb5586cf9890f, 0x3fef9301d0125b51,
            0x3fef72b83c7d517b, 0x3fef54873168b9aa, 0x3fef387a6e756238, 0x3fef1e9df51fdee1,
            0x3fef06fe0a31b715, 0x3feef1a7373aa9cb, 0x3feedea64c123422, 0x3feece086061892d,
            0x3feebfdad5362a27, 0x3feeb42b569d4f82, 0x3feeab07dd485429, 0x3feea47eb03a5585,
            0x3feea09e667f3bcd, 0x3fee9f75e8ec5f74, 0x3feea11473eb0187, 0x3feea589994cce13,
            0x3feeace5422aa0db, 0x3feeb737b0cdc5e5, 0x3feec49182a3f090, 0x3feed503b23e255d,
            0x3feee89f995ad3ad, 0x3feeff76f2fb5e47, 0x3fef199bdd85529c, 0x3fef3720dcef9069,
            0x3fef5818dcfba487, 0x3fef7c97337b9b5f, 0x3fefa4afa2a490da, 0x3fefd0765b6e4540,
        };
        const __m256d shift = _mm256_set1_pd (0x1.8p+52 / 32);

        __m256d kd = _mm256_add_pd (x, shift);
        const __m256i ki = _mm256_castpd_si256 (kd);
        kd = _mm256_sub_pd (kd, shift);
        const __m256d r = _mm256_sub_pd (x, kd);

        const __m256i entry = _mm256_i64gather_epi64 ((const long long*) table, _mm256_and_si256 (ki, _mm256_set1_epi64x (31)), 8);
        const __m256d s = _mm256_castsi256_pd (_mm256_add_epi64 (entry, _mm256_slli_epi64 (ki, 52 - 5)));

        const __m256d z = _mm256_fmadd_pd (_mm256_set1_pd (0x1.c6af84b912394p-5), r, _mm256_set1_pd (0x1.ebfce50fac4f3p-3));
        const __m256d r2 = _mm256_mul_pd (r, r);
        __m256d y = _mm256_fmadd_pd (_mm256_set1_pd (0x1.62e42ff0c52d6p-1), r, _mm256_set1_pd (1.0));
        y = _mm256_fmadd_pd (z, r2, y);
        return _mm256_cvtpd_ps (_mm256_mul_pd (y, s));
    }
}

/** powf (x, y) for eight x in [0, 1] (no NaN) and one y whose product with log2 x stays far from
    the float range's ends, such as the soft clipper's 1/3. */
Q9R_AVX2_FMA __m256 powOfUnitInterval (__m256 x, float y) noexcept
{
    using namespace detail;

    // Subnormals are scaled up by 2^23 and their exponent lowered back, as the library does.
    const __m256i bits = floatToBits (x);
    const __m256i subnormal = below (bits, 0x00800000);
    const __m256i scaled = _mm256_sub_epi32 (_mm256_and_si256 (floatToBits (_mm256_mul_ps (x, _mm256_set1_ps (0x1p23f))),
                                                               _mm256_set1_epi32 (0x7fffffff)),
                                             _mm256_set1_epi32 (23 << 23));
    const __m256i ix = _mm256_blendv_epi8 (bits, scaled, subnormal);

    const __m256d exponent = _mm256_set1_pd ((double) y);
    const __m128 low = exp2ToFloat (_mm256_mul_pd (exponent, log2 (_mm256_castsi256_si128 (ix))));
    const __m128 high = exp2ToFloat (_mm256_mul_pd (exponent, log2 (_mm256_extracti128_si256 (ix, 1))));
    const __m256 result = _mm256_set_m128 (high, low);

    // Zero gives x * x = 0.
    return select (_mm256_cmpeq_epi32 (bits, _mm256_setzero_si256()), _mm256_mul_ps (x, x), result);
}

} // namespace Quorvik9R::cLibraryFloatMath

#undef Q9R_AVX2_FMA
