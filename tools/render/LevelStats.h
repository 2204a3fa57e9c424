#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace Quorvik9R::render
{

/** RMS and peak over every sample of every channel seen so far, in dB relative to full scale. */
class LevelStats
{
public:
    void add (const juce::AudioBuffer<float>& buffer, int numChannels, int numSamples);

    /** -inf for silence or no samples. */
    double rmsDecibels() const;
    double peakDecibels() const;

    juce::int64 getNumSamples() const { return count; }

    /** "-18.42 dBFS", or "-inf dBFS" for silence. */
    static juce::String format (double decibels);

private:
    double sumOfSquares = 0.0;
    juce::int64 count = 0;
    float peak = 0.0f;
};

} // namespace Quorvik9R::render
