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
}

void OskHum::releaseResources()
{
    channelStates.clear();
}

void OskHum::processAll (float** channels, int numSamples)
{
    auto* state = channelStates[0];

    if (state == nullptr || channels == nullptr)
        return;

    const int numTargets = std::min (numChannels, channelStates.size());
    if (std::any_of (channels, channels + numTargets, [] (float* c) { return c == nullptr; }))
        return;

    addHum (*state, channels, numTargets, numSamples);
}

void OskHum::processChannel (float* samples, int numSamples, int channel)
{
    auto* state = channelStates[channel];

    if (state == nullptr || samples == nullptr)
        return;

    addHum (*state, &samples, 1, numSamples);
}

void OskHum::addHum (HumChannelState& state, float* const* targets, int numTargets, int numSamples) noexcept
{
    // Each sample goes through the whole shaping chain at once: bit-identical to running the
    // filters over the block one after the other, without a scratch block.
    static_assert (HumChannelState::numHumFilters == 5);
    auto& filters = state.humFilters;
    InlineIIRFilter::BlockPass f0 (filters[0]), f1 (filters[1]), f2 (filters[2]), f3 (filters[3]), f4 (filters[4]);
    const double increment = inverseSampleRate;

    for (int i = 0; i < numSamples; ++i)
    {
        const float hum = f4.process (f3.process (f2.process (f1.process (f0.process (state.nextSquareSample (increment))))));

        for (int t = 0; t < numTargets; ++t)
            targets[t][i] += hum;
    }
}

} // namespace Quorvik9R
