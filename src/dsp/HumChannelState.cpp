/*
 * Builds one hum channel's shaping chain for a sample rate: a 150 Hz high-pass and then four peak
 * filters, each gain given in decibels and turned into a linear factor.
 */
#include "dsp/HumChannelState.h"

#include "dsp/DecibelGain.h"

namespace Quorvik9R
{

HumChannelState::HumChannelState (double sampleRate)
{
    using Coefficients = juce::IIRCoefficients;

    humFilters[0].setCoefficients (Coefficients::makeHighPass (sampleRate, 150.0));
    // Q 1.0 here; the three upper peaks use the narrower Q 5.
    humFilters[1].setCoefficients (Coefficients::makePeakFilter (sampleRate, 200.0, 1.0, gainFactorFromDecibels (10.0)));
    humFilters[2].setCoefficients (Coefficients::makePeakFilter (sampleRate, 600.0, 5.0, gainFactorFromDecibels (10.0)));
    humFilters[3].setCoefficients (Coefficients::makePeakFilter (sampleRate, 1000.0, 5.0, gainFactorFromDecibels (9.0)));
    humFilters[4].setCoefficients (Coefficients::makePeakFilter (sampleRate, 1400.0, 5.0, gainFactorFromDecibels (7.0)));
}

} // namespace Quorvik9R
