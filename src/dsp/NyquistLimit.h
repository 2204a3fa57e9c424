#pragma once

namespace Quorvik9R
{

/** Fraction of the sample rate that no filter design of the tone section reaches. A bilinear
    design at or above half the sample rate has no meaning (tan() wraps and the poles leave the
    unit circle), and 20 kHz is above half of every rate below 40 kHz. */
constexpr double designFrequencyLimitRatio = 0.49;

/** The frequency, or 0.49 times the sample rate when the frequency is not below that. */
inline double heldBelowNyquist (double frequency, double sampleRate) noexcept
{
    const double limit = designFrequencyLimitRatio * sampleRate;
    return frequency < limit ? frequency : limit;
}

} // namespace Quorvik9R
