#include "dsp/HumChannelState.h"

#include "dsp/DecibelGain.h"

#include <cmath>

namespace Quorvik9R
{

HumChannelState::HumChannelState (double sampleRate)
{
    using Coefficients = juce::IIRCoefficients;

    humFilters[0].setCoefficients (Coefficients::makeHighPass (sampleRate, 150.0));
    humFilters[1].setCoefficients (Coefficients::makePeakFilter (sampleRate, 200.0, 1.0, gainFactorFromDecibels (10.0)));
    humFilters[2].setCoefficients (Coefficients::makePeakFilter (sampleRate, 600.0, 5.0, gainFactorFromDecibels (10.0)));
    humFilters[3].setCoefficients (Coefficients::makePeakFilter (sampleRate, 1000.0, 5.0, gainFactorFromDecibels (9.0)));
    humFilters[4].setCoefficients (Coefficients::makePeakFilter (sampleRate, 1400.0, 5.0, gainFactorFromDecibels (7.0)));
}

void HumChannelState::generateSquareWave (float* destination, int numSamples, double inverseSampleRate) noexcept
{
    const float high = (float) 3.0e-6;

    for (int i = 0; i < numSamples; ++i)
    {
        // The phase advances before the sample is taken: the first sample already uses 50 / fs.
        const double p = inverseSampleRate * 50.0 + phase;
        phase = p - std::floor (p);
        destination[i] = phase < 0.5 ? high : -high;
    }
}

} // namespace Quorvik9R
