#pragma once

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

/** Replaces every NaN and infinity by 0 and keeps every finite sample. */
inline void replaceNonFinite (float* samples, int numSamples) noexcept
{
    for (int i = 0; i < numSamples; ++i)
        if (! std::isfinite (samples[i]))
            samples[i] = 0.0f;
}

} // namespace Quorvik9R::finiteSamples
