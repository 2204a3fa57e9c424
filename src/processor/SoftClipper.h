#pragma once

#include "processor/SoftClipperAvx2.h"

#include <cmath>

namespace Quorvik9R
{

/** The Analog soft clipper: sign(x) * 16 * tanh (|x / 16|^3)^(1/3), in float with tanhf and powf.
    Nearly linear for small x, since (tanh (u^3))^(1/3) ~ u, and held at +-16 for large x;
    0 stays 0. */
inline float softClip (float x) noexcept
{
    const float u = std::abs (x * 0.0625f);
    return std::copysign (16.0f, x) * std::pow (std::tanh (u * u * u), 0.33333334f);
}

/** The soft clipper over a block in place; every sample comes out exactly as softClip() gives it,
    eight at a time where the processor and the C library allow. */
inline void softClipInPlace (float* samples, int numSamples) noexcept
{
    const int done = softClipperHasEightLanes() ? softClipEightAtATime (samples, numSamples) : 0;

    for (int i = done; i < numSamples; ++i)
        samples[i] = softClip (samples[i]);
}

} // namespace Quorvik9R
