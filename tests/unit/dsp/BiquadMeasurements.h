#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <cmath>
#include <complex>
#include <vector>

namespace Quorvik9R::test
{

/** |H(e^jw)| of a normalised biquad (b0, b1, b2, a1, a2) at a frequency in Hz. */
inline double magnitudeAt (const juce::IIRCoefficients& design, double frequency, double sampleRate)
{
    const auto* c = design.coefficients;
    const auto z1 = std::polar (1.0, -2.0 * juce::MathConstants<double>::pi * frequency / sampleRate);
    const auto z2 = z1 * z1;
    return std::abs (((double) c[0] + (double) c[1] * z1 + (double) c[2] * z2)
                     / (1.0 + (double) c[3] * z1 + (double) c[4] * z2));
}

inline double decibels (double gain) { return 20.0 * std::log10 (gain); }

/** True when both poles of the biquad lie strictly inside the unit circle. */
inline bool isStable (const juce::IIRCoefficients& design)
{
    const double a1 = design.coefficients[3], a2 = design.coefficients[4];
    return std::abs (a2) < 1.0 && std::abs (a1) < 1.0 + a2;
}

/** Amplitude of the sinusoid at a frequency in a stretch of signal (one bin of a DFT); exact when
    the stretch holds whole periods of every component. */
inline double sineAmplitude (const float* samples, int numSamples, double frequency, double sampleRate)
{
    std::complex<double> sum;
    const double w = 2.0 * juce::MathConstants<double>::pi * frequency / sampleRate;
    for (int n = 0; n < numSamples; ++n)
        sum += (double) samples[n] * std::polar (1.0, -w * n);
    return 2.0 * std::abs (sum) / numSamples;
}

inline bool coefficientsEqual (const juce::IIRCoefficients& a, const juce::IIRCoefficients& b)
{
    for (int i = 0; i < 5; ++i)
        if (a.coefficients[i] != b.coefficients[i])
            return false;
    return true;
}

} // namespace Quorvik9R::test
