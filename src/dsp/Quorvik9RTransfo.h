#pragma once

#include "dsp/OskEffect.h"
#include "dsp/TransfoChannelState.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace Quorvik9R
{

/** The output-transformer colour of the Analog mode. Per channel, in order: a level-dependent
    high-pass (42 Hz when quiet, 18 Hz when loud), +1 dB at 15 kHz and +1.5 dB at 200 Hz, the flux
    saturation, and a broad high shelf whose gain grows with the sample rate.

    All designs are fixed by the sample rate; there are no settings. The levels it reacts to are
    those of the processor's internal signal, i.e. after the fixed drive factor and the input gain.
*/
class Quorvik9RTransfo : public OskEffect
{
public:
    /** Rebuilds every channel state with fresh memories and the rate's designs (message thread). */
    void prepare (double newSampleRate, int newNumChannels, int maximumBlockSize = defaultMaximumBlockSize) override;

    /** Runs the transformer chain over one channel in place (audio thread). */
    void processChannel (float* samples, int numSamples, int channel) override;

    /** Clears the channel's envelope and memories; its designs stay (audio thread). */
    void resetChannel (int channel) noexcept override;

    /** Every prepared channel, in pairs processed together in SIMD lanes (audio thread). */
    void processAll (float** channels, int numSamples) override;

    /** State of a prepared channel, or nullptr (for tests and diagnostics). */
    TransfoChannelState* getChannelState (int channel) const noexcept { return channelStates[channel]; }

    double fluxScale = 300.0 / 44100.0; ///< scale of the flux curve, 300 / sampleRate

private:
    juce::OwnedArray<TransfoChannelState> channelStates;
};

} // namespace Quorvik9R
