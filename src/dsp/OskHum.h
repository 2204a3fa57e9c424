#pragma once

#include "dsp/HumChannelState.h"
#include "dsp/OskEffect.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace Quorvik9R
{

/** Adds a faint, shaped 50 Hz mains hum to the audio as part of the Analog colour.

    processAll() makes one hum signal from channel 0's oscillator and adds it to every prepared
    channel, so all channels hum alike; processChannel() uses the given channel's own oscillator.
    The shaping chain runs as a pipeline in SIMD lanes and the hum is added as it leaves the chain,
    so no scratch memory is needed and blocks of any length are handled in one piece.
*/
class OskHum : public OskEffect
{
public:
    /** Rebuilds every channel state: phase 0, fresh filters (message thread). */
    void prepare (double newSampleRate, int newNumChannels, int maximumBlockSize = defaultMaximumBlockSize) override;

    /** Frees the channel states; processing leaves audio untouched until the next prepare()
        (message thread). */
    void releaseResources() override;

    /** Adds one hum block, made with channel 0's state, to each prepared channel (audio thread). */
    void processAll (float** channels, int numSamples) override;

    /** Adds the hum of the channel's own state to that channel (audio thread). */
    void processChannel (float* samples, int numSamples, int channel) override;

    /** State of a prepared channel, or nullptr (for tests and diagnostics). */
    HumChannelState* getChannelState (int channel) const noexcept { return channelStates[channel]; }

    double inverseSampleRate = 1.0 / 44100.0;

private:
    void addHum (HumChannelState& state, float* const* targets, int numTargets, int numSamples) noexcept;

    juce::OwnedArray<HumChannelState> channelStates;
};

} // namespace Quorvik9R
