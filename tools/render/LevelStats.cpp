/*
 * Accumulates sums of squares, sample counts and the peak across every call to add, and turns them
 * into dB or dBFS text only when asked.
 */
#include "LevelStats.h"

#include <cmath>
#include <limits>

namespace Quorvik9R::render
{

namespace
{
    double toDecibels (double linear)
    {
        return linear > 0.0 ? 20.0 * std::log10 (linear) : -std::numeric_limits<double>::infinity();
    }
} // namespace

void LevelStats::add (const juce::AudioBuffer<float>& buffer, int numChannels, int numSamples)
{
    for (int channel = 0; channel < numChannels; ++channel)
    {
        const auto* samples = buffer.getReadPointer (channel);
        for (int i = 0; i < numSamples; ++i)
        {
            // Samples are widened to double before squaring, and the sum is kept in double.
            sumOfSquares += (double) samples[i] * (double) samples[i];
            peak = std::max (peak, std::abs (samples[i]));
        }
    }
    // Counts channel-samples, so the RMS is taken over all channels together: a stereo 512-sample
    // block adds 1024.
    count += (juce::int64) numChannels * numSamples;
}

double LevelStats::rmsDecibels() const
{
    // Every sample at 0.5 gives an RMS of 0.5, which is 20·log10(0.5) ≈ -6.02 dBFS; no samples at
    // all give -inf, the same as silence.
    return count > 0 ? toDecibels (std::sqrt (sumOfSquares / (double) count)) : toDecibels (0.0);
}

double LevelStats::peakDecibels() const
{
    return toDecibels (peak);
}

juce::String LevelStats::format (double decibels)
{
    return std::isfinite (decibels) ? juce::String::formatted ("%.2f dBFS", decibels) : juce::String ("-inf dBFS");
}

} // namespace Quorvik9R::render
