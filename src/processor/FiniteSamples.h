#pragma once

#include <emmintrin.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace Quorvik9R::finiteSamples
{

/** True when no sample is a NaN or an infinity. Looks at the bit patterns (all exponent bits set
    means non-finite) with integer arithmetic, which the compiler vectorises without any licence
    to reorder float operations, so a check per block costs little. */
inline bool areAll (const float* samples, int numSamples) noexcept
{
    std::uint32_t largestMagnitude = 0;

    for (int i = 0; i < numSamples; ++i)
    {
        std::uint32_t bits;
        std::memcpy (&bits, samples + i, sizeof (bits));
        largestMagnitude = std::max (largestMagnitude, bits & 0x7fffffffu);
    }

    return largestMagnitude < 0x7f800000u;
}

/** Multiplies every sample by factor, as a plain loop over them does, and tells whether every
    product is finite (all exponent bits set means non-finite): one pass instead of two. */
inline bool multiplyAndCheck (float* samples, int numSamples, float factor) noexcept
{
    const __m128 factors = _mm_set1_ps (factor);
    const __m128i exponentBits = _mm_set1_epi32 (0x7f800000);
    __m128i nonFinite = _mm_setzero_si128();
    int i = 0;

    for (; i + 4 <= numSamples; i += 4)
    {
        const __m128 products = _mm_mul_ps (_mm_loadu_ps (samples + i), factors);
        _mm_storeu_ps (samples + i, products);
        const __m128i exponents = _mm_and_si128 (_mm_castps_si128 (products), exponentBits);
        nonFinite = _mm_or_si128 (nonFinite, _mm_cmpeq_epi32 (exponents, exponentBits));
    }

    bool allFinite = _mm_movemask_epi8 (nonFinite) == 0;

    for (; i < numSamples; ++i)
    {
        samples[i] *= factor;
        allFinite = allFinite && std::isfinite (samples[i]);
    }

    return allFinite;
}

/** Replaces every NaN and infinity by 0 and keeps every finite sample. */
inline void replaceNonFinite (float* samples, int numSamples) noexcept
{
    for (int i = 0; i < numSamples; ++i)
        if (! std::isfinite (samples[i]))
            samples[i] = 0.0f;
}

} // namespace Quorvik9R::finiteSamples
