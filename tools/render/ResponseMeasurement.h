#pragma once

#include "processor/Q9r270AudioProcessor.h"

#include <vector>

namespace Quorvik9R::render
{

struct ResponsePoint
{
    double frequency = 0.0;   // Hz
    double decibels = 0.0;    // gain of the whole linear path, 0 dB = unchanged
};

/** Logarithmically spaced frequencies from low to high (both included), skipping any at or
    above 0.499 * sampleRate where the response is not defined. */
std::vector<double> logSpacedFrequencies (double low, double high, int count, double sampleRate);

/** The magnitude response of the processor's current settings with "Analog" off (so the path
    is linear: gains, equalisers, filters, polarity), measured on a separate processor instance:
    an impulse is run through it and its spectrum evaluated at each frequency. The given
    processor is only read. */
std::vector<ResponsePoint> measureMagnitudeResponse (Q9r270AudioProcessor& settingsSource,
                                                     double sampleRate,
                                                     const std::vector<double>& frequencies);

} // namespace Quorvik9R::render
