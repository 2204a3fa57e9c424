#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <cmath>
#include <vector>

namespace Quorvik9R::bench
{

/** A few seconds of something like a played part at the processor's internal level: a chord of
    partials plus a little noise, struck every 250 ms and decaying between strikes, so its level
    never holds still and the transformer's high-pass moves on every sample. */
inline std::vector<float> makeMusicLikeSignal (double sampleRate, double seconds = 4.0)
{
    const int numSamples = (int) (sampleRate * seconds);
    const int strikeInterval = (int) (0.25 * sampleRate);
    const double twoPi = juce::MathConstants<double>::twoPi;
    juce::Random random (2024);

    std::vector<float> signal ((size_t) numSamples);
    for (int n = 0; n < numSamples; ++n)
    {
        const double t = n / sampleRate;
        const double sinceStrike = (n % strikeInterval) / sampleRate;
        const double level = 0.02 + 0.3 * std::exp (-sinceStrike / 0.08);
        const double chord = std::sin (twoPi * 110.0 * t) + 0.6 * std::sin (twoPi * 277.2 * t)
                           + 0.4 * std::sin (twoPi * 659.3 * t) + 0.2 * std::sin (twoPi * 2637.0 * t);
        signal[(size_t) n] = (float) (level * (chord + 0.1 * (random.nextDouble() * 2.0 - 1.0)));
    }
    return signal;
}

} // namespace Quorvik9R::bench
