/*
 * Designs the one-pole section and runs it in three ways over a block. Each run keeps the state in
 * double for the block and stores it back at the end, so the next block continues the recurrence.
 */
#include "dsp/OnePoleFilter.h"

#include <cmath>

namespace Quorvik9R
{

void OnePoleFilter::design (double frequency, double sampleRate) noexcept
{
    // For 1 kHz at 48 kHz, e ≈ 0.877 and a ≈ 0.123. A frequency of 0 gives a = 0 and b = 1, so the
    // output holds its last value.
    const double e = std::exp (-6.283185307179586 * frequency / sampleRate);
    a = 1.0 - e;
    b = 1.0 - a; // from a, not e: the pair must sum to exactly 1 in double
}

void OnePoleFilter::processLowPass (float* samples, int numSamples) noexcept
{
    const double ca = a, cb = b;
    double y = state;

    for (int i = 0; i < numSamples; ++i)
    {
        y = ca * (double) samples[i] + cb * y;
        samples[i] = (float) y;
    }

    state = y;
}

void OnePoleFilter::processSubtracting (float* samples, int numSamples) noexcept
{
    const double ca = a, cb = b;
    double y = state;

    for (int i = 0; i < numSamples; ++i)
    {
        const double x = (double) samples[i];
        y = ca * x + cb * y;
        // The high-pass output x - y is formed in double and rounded to float once.
        samples[i] = (float) (x - y);
    }

    state = y;
}

void OnePoleFilter::processLowPassAdded (float* samples, int numSamples, float gain) noexcept
{
    const double ca = a, cb = b;
    double y = state;

    for (int i = 0; i < numSamples; ++i)
    {
        const float x = samples[i];
        y = ca * (double) x + cb * y;
        // Unlike the other runs, y is rounded to float before the scaling, and the sum is taken in
        // float.
        samples[i] = x + (float) y * gain;
    }

    state = y;
}

} // namespace Quorvik9R
