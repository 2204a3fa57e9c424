#pragma once

#include "dsp/Quorvik9RFilters.h"

#include <cmath>
#include <complex>
#include <memory>
#include <vector>

namespace Quorvik9R::test
{

/** Every setting of the tone section, applied the way the processor applies all parameters. */
struct ToneSettings
{
    int hiFreq = 1;
    double hiBoost = 0.0;
    int lowFreq = 0;
    double lowBoost = 0.0;
    bool eq = false;
    double lpFreq = 20000.0;
    int lpOrder = 2;
    bool lpOn = false;
    double hpFreq = 20.0;
    int hpOrder = 2;
    bool hpOn = false;
    bool analog = false;

    void applyTo (Quorvik9RFilters& filters) const
    {
        filters.setHighBoost (hiFreq, hiBoost);
        filters.setLowBoost (lowFreq, lowBoost);
        filters.setLowpass (lpFreq, lpOrder);
        filters.setHighpass (hpFreq, hpOrder);
        filters.eqOn = eq;
        filters.lpOn = lpOn;
        filters.hpOn = hpOn;
        filters.analog = analog;
    }
};

inline std::unique_ptr<Quorvik9RFilters> makeFilters (const ToneSettings& settings, double sampleRate = 48000.0, int numChannels = 1)
{
    auto filters = std::make_unique<Quorvik9RFilters>();
    filters->prepare (sampleRate, numChannels);
    settings.applyTo (*filters);
    return filters;
}

inline std::vector<float> noise (int numSamples, float amplitude = 0.5f, int seed = 1)
{
    juce::Random random (seed);
    std::vector<float> samples ((size_t) numSamples);
    for (auto& s : samples)
        s = amplitude * (random.nextFloat() * 2.0f - 1.0f);
    return samples;
}

inline std::vector<float> processed (Quorvik9RFilters& filters, std::vector<float> samples, int channel = 0)
{
    filters.processChannel (samples.data(), (int) samples.size(), channel);
    return samples;
}

/** Gain in dB of the module for a sine at the given frequency, from a least-squares fit of sine
    and cosine to the settled second half of a one-second response. */
inline double measuredGainDb (Quorvik9RFilters& filters, double frequency, double sampleRate = 48000.0)
{
    const int length = (int) sampleRate;
    const double w = 6.283185307179586 * frequency / sampleRate;
    const double amplitude = 0.25;
    std::vector<float> samples ((size_t) length);
    for (int n = 0; n < length; ++n)
        samples[(size_t) n] = (float) (amplitude * std::sin (w * n));

    filters.processChannel (samples.data(), length, 0);

    double ss = 0, cc = 0, sc = 0, ys = 0, yc = 0;
    for (int n = length / 2; n < length; ++n)
    {
        const double s = std::sin (w * n), c = std::cos (w * n), y = samples[(size_t) n];
        ss += s * s; cc += c * c; sc += s * c; ys += y * s; yc += y * c;
    }
    const double det = ss * cc - sc * sc;
    const double p = (ys * cc - yc * sc) / det, q = (yc * ss - ys * sc) / det;
    return 20.0 * std::log10 (std::hypot (p, q) / amplitude);
}

//==============================================================================
// Reference responses computed from the design formulas, independently of the module's code.

inline double toDb (double gain) { return 20.0 * std::log10 (gain); }

/** |H| of the first-order section designed at fc (a = 1 - exp(-2 pi fc / fs), b = 1 - a). */
inline std::complex<double> onePoleLowPass (double fc, double f, double fs)
{
    const double a = 1.0 - std::exp (-6.283185307179586 * fc / fs);
    const auto z1 = std::polar (1.0, -6.283185307179586 * f / fs);
    return a / (1.0 - (1.0 - a) * z1);
}

/** Warped frequency of a bilinear design prewarped at fc: the analog prototype is evaluated here. */
inline double warped (double fc, double f, double fs)
{
    return std::tan (3.141592653589793 * f / fs) / std::tan (3.141592653589793 * fc / fs);
}

/** Digital Butterworth magnitude (bilinear, prewarped at the corner). */
inline double butterworthLowPass (int order, double fc, double f, double fs)
{
    return 1.0 / std::sqrt (1.0 + std::pow (warped (fc, f, fs), 2.0 * order));
}

inline double butterworthHighPass (int order, double fc, double f, double fs)
{
    return 1.0 / std::sqrt (1.0 + std::pow (1.0 / warped (fc, f, fs), 2.0 * order));
}

/** Second-order high-pass prototype s^2 / (s^2 + s/Q + 1), bilinear. */
inline double biquadHighPass (double q, double fc, double f, double fs)
{
    const std::complex<double> s (0.0, warped (fc, f, fs));
    return std::abs (s * s / (s * s + s / q + 1.0));
}

/** Peaking bell prototype (s^2 + s A/Q + 1) / (s^2 + s/(A Q) + 1), A = sqrt(gain), bilinear. */
inline double peakBell (double gain, double q, double f0, double f, double fs)
{
    const double a = std::sqrt (gain);
    const std::complex<double> s (0.0, warped (f0, f, fs));
    return std::abs ((s * s + s * (a / q) + 1.0) / (s * s + s / (a * q) + 1.0));
}

} // namespace Quorvik9R::test
