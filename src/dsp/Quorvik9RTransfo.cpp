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

    if (state == nullptr || samples == nullptr || numSamples <= 0)
        return;

    // Every stage works in place on the whole block: no scratch memory, no limit on the block size.
    state->processLevelDependentHighPass (samples, numSamples);
    state->peak15k.processSamples (samples, numSamples);
    state->peak200.processSamples (samples, numSamples);
    state->processFluxStage (samples, numSamples, fluxScale);
    state->highShelf.processSamples (samples, numSamples);
}

} // namespace Quorvik9R
