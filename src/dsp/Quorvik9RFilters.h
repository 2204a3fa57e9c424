#pragma once

#include "dsp/FilterChannelState.h"
#include "dsp/OskEffect.h"
#include "dsp/ToneSectionStereoPass.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <atomic>

namespace Quorvik9R
{

/** The tone section: per channel, in place and in this order, a high-boost bell at 6, 10 or
    16 kHz and a resistor-capacitor low boost (together the boost EQ), a low-pass and a high-pass,
    each with slopes of 6, 12, 18, 24 and 36 dB per octave. With analog on, the part of the signal
    the bell adds passes through a gentle asymmetric saturation.

    Threading: the setters and the four flags may be changed from any thread, including the audio
    thread, while processChannel() runs. A setter waits at most for one biquad to finish its block;
    everything else it changes is published through single-word atomics, so a block may see some
    new values and some old ones but always runs well-formed. prepare() and releaseResources()
    must not overlap processing or the setters.

    Coefficients live in the channel states, which prepare() rebuilds: the owner calls all four
    setters again after every prepare().
*/
class Quorvik9RFilters : public OskEffect
{
public:
    Quorvik9RFilters() = default;
    ~Quorvik9RFilters() override = default;

    //==============================================================================
    /** Rebuilds one neutral channel state per channel (message thread). Runs no setter. */
    void prepare (double newSampleRate, int newNumChannels, int maximumBlockSize = defaultMaximumBlockSize) override;

    /** Deletes every channel state (message thread). */
    void releaseResources() override;

    /** Boost EQ, then low-pass, then high-pass, as their flags say (audio thread). Needs no
        scratch memory, so blocks of any length run in one piece. A channel without state is
        left untouched. */
    void processChannel (float* samples, int numSamples, int channel) override;

    /** Clears every filter memory of the channel; its designs stay (audio thread). */
    void resetChannel (int channel) noexcept override;

    /** Every prepared channel, in pairs processed together in SIMD lanes; each channel's output is
        bit-identical to processChannel() (audio thread). */
    void processAll (float** channels, int numSamples) override;

    //==============================================================================
    /** Bell at 6000, 10000 or 16000 Hz (index 0, 1, 2; others 6000) with Q 0.44 and a gain of
        0 dB (amount 0) to +6.5 dB (amount 1). Held below Nyquist at low sample rates. An amount
        that gives no positive finite gain changes nothing. Any thread. */
    void setHighBoost (int frequencyIndex, double amount);

    /** Low shelf from R = amount x 10 kOhm and C = 690, 470 or 220 nF (index 0, 1, 2; others
        690 nF): +15.18 dB below a corner of 69 to 217 Hz at amount 1. Any thread. */
    void setLowBoost (int frequencyIndex, double amount);

    /** Low-pass corner in Hz and order 1, 2, 3, 4 or 6 (6 to 36 dB per octave). A frequency that
        is not a positive number changes nothing. Any thread. */
    void setLowpass (double frequencyHz, int order);

    /** High-pass corner in Hz and order 1, 2, 3, 4 or 6; other orders keep the current filters.
        A frequency that is not a positive number changes nothing. Any thread. */
    void setHighpass (double frequencyHz, int order);

    //==============================================================================
    /** Section switches, written directly by the owner from any thread. */
    std::atomic<bool> eqOn { false }, lpOn { false }, hpOn { false }, analog { true };

    //==============================================================================
    double getLowBoostGain() const noexcept   { return lowBoostGain.load (std::memory_order_relaxed); }
    int getLowpassOrder() const noexcept      { return lpOrder.load (std::memory_order_relaxed); }
    int getHighpassOrder() const noexcept     { return hpOrder.load (std::memory_order_relaxed); }
    int getNumChannelStates() const noexcept  { return channelStates.size(); }

    /** The state of a channel, or nullptr when it has none. */
    const FilterChannelState* getChannelState (int channel) const noexcept { return channelStates[channel]; }

private:
    ToneSectionSettings currentSettings() const noexcept;

    juce::OwnedArray<FilterChannelState> channelStates;
    std::atomic<double> lowBoostGain { 0.0 };

    // Until the first setter call the low-pass runs its four neutral first-order stages.
    std::atomic<int> lpOrder { 1 }, hpOrder { 1 };

    JUCE_DECLARE_NON_COPYABLE (Quorvik9RFilters)
};

} // namespace Quorvik9R
