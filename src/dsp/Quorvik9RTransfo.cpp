#include "dsp/Quorvik9RTransfo.h"

namespace Quorvik9R
{

void Quorvik9RTransfo::prepare (double newSampleRate, int newNumChannels, int newMaximumBlockSize)
{
    OskEffect::prepare (newSampleRate, newNumChannels, newMaximumBlockSize);

    channelStates.clear();
    for (int c = 0; c < numChannels; ++c)
        channelStates.add (new TransfoChannelState (sampleRate));

    fluxScale = 300.0 / sampleRate;
}

void Quorvik9RTransfo::processChannel (float* samples, int numSamples, int channel)
{
    auto* state = channelStates[channel];

    if (state == nullptr || samples == nullptr)
        return;

    // Every stage works in place on the whole block: no scratch memory, no limit on the block size.
    state->process (samples, numSamples, fluxScale);
}

void Quorvik9RTransfo::resetChannel (int channel) noexcept
{
    if (auto* state = channelStates[channel])
        state->reset();
}

} // namespace Quorvik9R
