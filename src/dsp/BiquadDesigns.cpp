#include "dsp/BiquadDesigns.h"

#include <cmath>

namespace Quorvik9R
{

namespace
{
    // IIRCoefficients' own constructor divides by a0 in double and rounds each value to float;
    // here a0 is already 1, so passing the normalised doubles gives exactly the rounded values.
    juce::IIRCoefficients fromNormalised (double b0, double b1, double b2, double a1, double a2) noexcept
    {
        return juce::IIRCoefficients (b0, b1, b2, 1.0, a1, a2);
    }
}

juce::IIRCoefficients makeLowPassQ (double sampleRate, double Q, double frequency) noexcept
{
    const double n = 1.0 / std::tan (3.141592653589793 * frequency / sampleRate);
    const double nSquared = n * n;
    const double c = 1.0 / (1.0 + n / Q + nSquared);

    return fromNormalised (c, 2.0 * c, c, 2.0 * c * (1.0 - nSquared), c * (1.0 - n / Q + nSquared));
}

juce::IIRCoefficients makeHighPassQ (double sampleRate, double Q, double frequency) noexcept
{
    const double k = std::tan (3.141592653589793 * frequency / sampleRate);
    const double kSquared = k * k;
    const double c = 1.0 / (1.0 + k / Q + kSquared);

    return fromNormalised (c, -2.0 * c, c, 2.0 * c * (kSquared - 1.0), c * (1.0 - k / Q + kSquared));
}

} // namespace Quorvik9R
