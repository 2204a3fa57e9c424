#pragma once

#include <cmath>

namespace Quorvik9R
{

/** Root mean square of a block: squares in float, summed in double, 0 for an empty block. */
inline float rmsLevel (const float* samples, int numSamples) noexcept
{
    if (numSamples <= 0)
        return 0.0f;

    double sum = 0.0;

    for (int i = 0; i < numSamples; ++i)
    {
        const float sample = samples[i];
        sum += (double) (sample * sample);
    }

    return (float) std::sqrt (sum / numSamples);
}

} // namespace Quorvik9R
