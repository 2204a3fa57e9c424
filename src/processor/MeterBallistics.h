#pragma once

namespace Quorvik9R::meterBallistics
{

/** One-pole smoothing updated once per block, time constant 0.25 s:
    k = T / (T + 0.25) with T the block length in seconds, in double, stored as float. */
inline float coefficientFor (int samplesPerBlock, double sampleRate) noexcept
{
    const double blockSeconds = samplesPerBlock / sampleRate;
    return (float) (blockSeconds / (blockSeconds + 0.25));
}

/** The next meter level from the block's level sum, with the drive factor divided out:
    (sum / drive) * k in double plus (1 - k) * level in float, stored as float. */
inline float nextLevel (float currentLevel, float levelSum, double driveScale, float k) noexcept
{
    return (float) (levelSum / driveScale * (double) k + (1.0f - k) * currentLevel);
}

} // namespace Quorvik9R::meterBallistics
