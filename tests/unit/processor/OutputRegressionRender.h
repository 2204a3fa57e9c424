#pragma once

#include "ProcessorTestSignals.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

namespace Quorvik9R::testing::regression
{

/** A few seconds of each factory program, and of the heaviest settings, rendered stereo at
    44.1 and 48 kHz from a fixed input. The figures kept from a render (window levels, window
    peaks and samples at scattered positions) are compared with figures recorded from the plain
    per-channel, per-stage processing, so that faster processing must keep the sound. */

constexpr std::array<double, 2> sampleRates { 44100.0, 48000.0 };
constexpr double renderSeconds = 3.0;
constexpr int preparedBlockSize = 512;
constexpr int numWindows = 48;          // per channel: RMS and peak of each window
constexpr int numSampledPositions = 64; // per channel: exact samples

/** Host-like block lengths, in turn: full blocks, ragged ones, a single sample and blocks longer
    than the one announced in prepareToPlay. */
constexpr std::array<int, 8> blockPattern { 512, 512, 300, 1, 64, 1024, 77, 511 };

struct Setting
{
    const char* name;
    std::function<void (Q9r270AudioProcessor&)> apply;
};

inline std::vector<Setting> settings()
{
    std::vector<Setting> all;

    for (int program = 0; program < 11; ++program)
        all.push_back ({ "program", [program] (Q9r270AudioProcessor& p) { p.setCurrentProgram (program); } });

    all.push_back ({ "everything on", [] (Q9r270AudioProcessor& p) { makeEverythingOn (p); } });
    all.push_back ({ "analog off, everything else on", [] (Q9r270AudioProcessor& p)
                     {
                         makeEverythingOn (p);
                         p.setParameter (analogParam, 0.0f);
                     } });
    return all;
}

/** Chords and noise whose level steps through silence, quiet, normal, loud and beyond full scale,
    different on each channel, so that every stage (noise floor and hum in silence, the clipper's
    limit, the transformer's moving high-pass and flux curve) is exercised. */
inline juce::AudioBuffer<float> makeInput (double sampleRate)
{
    const int numSamples = (int) (sampleRate * renderSeconds);
    const int segment = (int) (0.25 * sampleRate);
    constexpr float levels[] = { 0.0f, 0.3f, 0.001f, 1.0f, 0.05f, 2.5f, 0.0f, 0.6f, 0.01f, 1.5f, 0.2f, 4.0f };
    const double twoPi = juce::MathConstants<double>::twoPi;

    juce::AudioBuffer<float> input (2, numSamples);
    juce::Random random (97);

    for (int c = 0; c < 2; ++c)
    {
        const double root = c == 0 ? 55.0 : 73.4;

        for (int n = 0; n < numSamples; ++n)
        {
            const double t = n / sampleRate;
            const double chord = 0.5 * std::sin (twoPi * root * t) + 0.3 * std::sin (twoPi * root * 2.52 * t + c)
                               + 0.15 * std::sin (twoPi * 3150.0 * t) + 0.05 * std::sin (twoPi * (9000.0 + 3000.0 * c) * t);
            const double level = levels[(n / segment + 5 * c) % std::size (levels)];
            input.setSample (c, n, (float) (level * (chord + 0.1 * (random.nextDouble() * 2.0 - 1.0))));
        }
    }

    return input;
}

/** Runs the input through a fresh processor with the setting, in the host-like block pattern. */
inline juce::AudioBuffer<float> render (const Setting& setting, double sampleRate)
{
    Q9r270AudioProcessor processor;
    processor.prepareToPlay (sampleRate, preparedBlockSize);
    setting.apply (processor);

    auto buffer = makeInput (sampleRate);
    juce::MidiBuffer midi;

    for (int start = 0, block = 0; start < buffer.getNumSamples(); ++block)
    {
        const int length = std::min (blockPattern[(size_t) block % blockPattern.size()], buffer.getNumSamples() - start);
        juce::AudioBuffer<float> view (buffer.getArrayOfWritePointers(), 2, start, length);
        processor.processBlock (view, midi);
        start += length;
    }

    return buffer;
}

/** Scattered sample positions of one channel, the same for every render of that length. */
inline std::vector<int> sampledPositions (int numSamples, int channel)
{
    std::vector<int> positions;
    std::uint32_t state = 12345u + (std::uint32_t) channel;

    for (int i = 0; i < numSampledPositions; ++i)
    {
        state = state * 1664525u + 1013904223u;
        positions.push_back ((int) ((state >> 8) % (std::uint32_t) numSamples));
    }

    return positions;
}

/** The figures kept from one render: per channel, the RMS of each window, the peak of each
    window, then the samples at the scattered positions. */
inline std::vector<float> figures (const juce::AudioBuffer<float>& output)
{
    std::vector<float> kept;
    const int numSamples = output.getNumSamples();
    const int windowLength = numSamples / numWindows;

    for (int c = 0; c < output.getNumChannels(); ++c)
    {
        for (int w = 0; w < numWindows; ++w)
            kept.push_back (output.getRMSLevel (c, w * windowLength, windowLength));

        for (int w = 0; w < numWindows; ++w)
            kept.push_back (output.getMagnitude (c, w * windowLength, windowLength));

        for (int position : sampledPositions (numSamples, c))
            kept.push_back (output.getSample (c, position));
    }

    return kept;
}

constexpr int figuresPerRender = 2 * (2 * numWindows + numSampledPositions);

} // namespace Quorvik9R::testing::regression
