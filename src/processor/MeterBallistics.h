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

/** A channel's level as the meter takes it: a NaN (the channel's audio was not a number and is
    being cleared) counts as silence, and an infinite level (squares that overflowed) as a huge
    but finite one, so the smoothed level never sticks at NaN or infinity. */
inline float boundedLevel (float level) noexcept
{
    constexpr float largestLevel = 1.0e30f;
    return level != level ? 0.0f : (level < largestLevel ? level : largestLevel);
}

/** The next meter level from the block's level sum, with the drive factor divided out:
    (sum / drive) * k in double plus (1 - k) * level in float, stored as float. */
inline float nextLevel (float currentLevel, float levelSum, double driveScale, float k) noexcept
{
    return (float) (levelSum / driveScale * (double) k + (1.0f - k) * currentLevel);
}

} // namespace Quorvik9R::meterBallistics
