#include "dsp/OskHum.h"

#include <algorithm>

namespace Quorvik9R
{

void OskHum::prepare (double newSampleRate, int newNumChannels, int newMaximumBlockSize)
{
    OskEffect::prepare (newSampleRate, newNumChannels, newMaximumBlockSize);
    inverseSampleRate = 1.0 / sampleRate;

    channelStates.clear();
    for (int c = 0; c < numChannels; ++c)
        channelStates.add (new HumChannelState (sampleRate));

    scratch.assign ((size_t) maximumBlockSize, 0.0f);
}

void OskHum::releaseResources()
{
    channelStates.clear();
    scratch.clear();
    scratch.shrink_to_fit();
}

void OskHum::processAll (float** channels, int numSamples)
{
    auto* state = channelStates[0];

    if (state == nullptr || channels == nullptr)
        return;

    addHum (*state, channels, std::min (numChannels, channelStates.size()), numSamples);
}

void OskHum::processChannel (float* samples, int numSamples, int channel)
{
    auto* state = channelStates[channel];

    if (state == nullptr)
        return;

    addHum (*state, &samples, 1, numSamples);
}

void OskHum::addHum (HumChannelState& state, float* const* targets, int numTargets, int numSamples) noexcept
{
    const int pieceLength = (int) scratch.size();

    if (numSamples <= 0 || pieceLength <= 0)
        return;

    float* hum = scratch.data();

    for (int done = 0; done < numSamples; done += pieceLength)
    {
        const int n = std::min (pieceLength, numSamples - done);

        state.generateSquareWave (hum, n, inverseSampleRate);

        for (auto& filter : state.humFilters)
            filter.processPiece (hum, n);

        for (int t = 0; t < numTargets; ++t)
            if (targets[t] != nullptr)
                juce::FloatVectorOperations::add (targets[t] + done, hum, n);
    }

    for (auto& filter : state.humFilters)
        filter.finishBlock();
}

} // namespace Quorvik9R
