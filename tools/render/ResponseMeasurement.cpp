/*
 * Measures the linear frequency response of the current settings. A fresh processor gets a copy of
 * the parameters with Analog set to 0 and is prepared for stereo; one impulse is passed through it
 * and channel 0 is recorded, and a single-frequency Fourier sum of that recording gives the gain
 * at each requested frequency, in decibels.
 */
#include "ResponseMeasurement.h"
#include "ProcessorSetup.h"

#include <cmath>
#include <complex>

namespace Quorvik9R::render
{

namespace
{
    // Long enough for a sixth-order 20 Hz high-pass to ring out far below the plot's floor.
    constexpr double impulseSeconds = 2.0;
    constexpr int blockSize = 4096;
    constexpr float impulseHeight = 1.0f;

    std::vector<double> recordImpulseResponse (Q9r270AudioProcessor& processor, double sampleRate)
    {
        // At 48 kHz this is 96000 samples, processed as 23 full blocks of 4096 and a last block of
        // 1792.
        const auto length = (int) std::ceil (impulseSeconds * sampleRate);
        std::vector<double> response ((size_t) length, 0.0);

        const auto channels = processor.getTotalNumInputChannels();
        // The storage is allocated once. Each block is a view onto its pointers, cut to that
        // block's length.
        juce::AudioBuffer<float> storage (channels, blockSize);
        juce::MidiBuffer midi;

        for (int position = 0; position < length; position += blockSize)
        {
            const auto numSamples = std::min (blockSize, length - position);
            juce::AudioBuffer<float> block (storage.getArrayOfWritePointers(), channels, numSamples);
            // processBlock writes in place, so each block must start silent; only the first sample
            // of the first block carries the impulse, on every channel.
            block.clear();
            if (position == 0)
                for (int channel = 0; channel < channels; ++channel)
                    block.setSample (channel, 0, impulseHeight);

            processor.processBlock (block, midi);

            // Only channel 0 is kept, because the stereo channels get the same input and the same
            // settings.
            for (int i = 0; i < numSamples; ++i)
                response[(size_t) (position + i)] = (double) block.getSample (0, i) / impulseHeight;
        }

        // The biquads flush tiny memories to zero, so the response ends in exact zeros: skip them.
        while (! response.empty() && response.back() == 0.0)
            response.pop_back();
        return response;
    }

    // Computes the magnitude of the sum of response[n] * e^(-i omega n), one bin of a Fourier
    // transform at an arbitrary frequency.
    double magnitudeAt (const std::vector<double>& response, double frequency, double sampleRate)
    {
        const auto omega = juce::MathConstants<double>::twoPi * frequency / sampleRate;
        // Multiplying by this unit phasor advances the rotation by one sample.
        const auto step = std::polar (1.0, -omega);
        std::complex<double> sum, rotation (1.0, 0.0);

        for (size_t n = 0; n < response.size(); ++n)
        {
            // Re-anchor the rotating phasor now and then so its rounding cannot drift.
            if ((n & 1023) == 0)
                rotation = std::polar (1.0, -omega * (double) n);
            sum += response[n] * rotation;
            rotation *= step;
        }
        return std::abs (sum);
    }
} // namespace

std::vector<double> logSpacedFrequencies (double low, double high, int count, double sampleRate)
{
    std::vector<double> frequencies;
    for (int i = 0; i < count; ++i)
    {
        // With 20, 20000 and 480, i = 0 gives 20 Hz and i = 479 gives 20000 Hz, with equal ratios
        // between them. A count of 1 gives only low.
        const auto f = low * std::pow (high / low, count > 1 ? (double) i / (count - 1) : 0.0);
        // At 32 kHz the limit is 15968 Hz, so the top points are skipped; at 44.1 kHz all of them
        // stay.
        if (f < 0.499 * sampleRate)
            frequencies.push_back (f);
    }
    return frequencies;
}

std::vector<ResponsePoint> measureMagnitudeResponse (Q9r270AudioProcessor& settingsSource,
                                                     double sampleRate,
                                                     const std::vector<double>& frequencies)
{
    Q9r270AudioProcessor probe;
    copyParameters (settingsSource, probe);
    // With Analog at 0 the path is linear, which the impulse method needs.
    probe.setParameter (analogParam, 0.0f);

    // Stereo, as the plug-in usually runs; a failure to set the layout leaves the default.
    prepareProcessor (probe, 2, sampleRate, blockSize);
    const auto response = recordImpulseResponse (probe, sampleRate);
    probe.releaseResources();

    std::vector<ResponsePoint> points;
    points.reserve (frequencies.size());
    for (auto f : frequencies)
    {
        const auto magnitude = magnitudeAt (response, f, sampleRate);
        // Magnitudes at or below 1e-10 (-200 dB) are set to -200 dB, which also keeps log10 away
        // from zero.
        points.push_back ({ f, magnitude > 1.0e-10 ? 20.0 * std::log10 (magnitude) : -200.0 });
    }
    return points;
}

} // namespace Quorvik9R::render
