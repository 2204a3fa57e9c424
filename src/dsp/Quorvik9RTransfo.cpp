/*
 * Runs the output-transformer chain over each prepared channel in place. The channel states are
 * rebuilt at prepare(), along with a flux scale derived from the sample rate, which every process
 * call passes down. processAll() pairs channels for the stereo pass and sends the rest through
 * processChannel().
 */
#include "dsp/Quorvik9RTransfo.h"

#include "dsp/TransfoStereoPass.h"

namespace Quorvik9R
{

void Quorvik9RTransfo::prepare (double newSampleRate, int newNumChannels, int newMaximumBlockSize)
{
    OskEffect::prepare (newSampleRate, newNumChannels, newMaximumBlockSize);

    channelStates.clear();
    for (int c = 0; c < numChannels; ++c)
        channelStates.add (new TransfoChannelState (sampleRate));

    // At 48 kHz this is 300 / 48000 = 0.00625.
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

void Quorvik9RTransfo::processAll (float** channels, int numSamples)
{
    int c = 0;

    for (; c + 1 < numChannels; c += 2)
    {
        auto* left = channelStates[c];
        auto* right = channelStates[c + 1];

        // The first missing state or buffer stops the pairing; processChannel() then skips any
        // channel that lacks either.
        if (left == nullptr || right == nullptr || channels[c] == nullptr || channels[c + 1] == nullptr)
            break;

        processTransfoStereo (*left, *right, channels[c], channels[c + 1], numSamples, fluxScale);
    }

    for (; c < numChannels; ++c)
        processChannel (channels[c], numSamples, c);
}

} // namespace Quorvik9R
