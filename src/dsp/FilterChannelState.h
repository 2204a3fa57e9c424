#pragma once

#include "dsp/HighBoostBell.h"
#include "dsp/InlineIIRFilter.h"
#include "dsp/SharedOnePoleFilter.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>

namespace Quorvik9R
{

/** The filters of one channel of the tone section, with their memories.

    Designs may be installed from any thread: biquads through their own lock, first-order sections
    through their atomically published coefficients. Processing runs on the audio thread. A
    section that is not run keeps its memory and resumes from it.
*/
struct FilterChannelState
{
    /** Biquads inactive, low-pass stages and high-pass stage neutral, every memory zero. */
    FilterChannelState() noexcept;

    //==============================================================================
    /** Order 6: the three low-pass biquads form a sixth-order Butterworth. Any other order: that
        many of the four first-order stages (at most four) get the corner, the rest pass. */
    void designLowpass (double frequencyHz, int order, double sampleRate) noexcept;

    /** Orders 1, 2, 3, 4 and 6: Butterworth responses from the biquads and the first-order stage.
        Any other order leaves the high-pass as it is. */
    void designHighpass (double frequencyHz, int order, double sampleRate) noexcept;

    //==============================================================================
    /** The bell in place, or with analog on, its boost component saturated and added. */
    void processHighBoost (float* samples, int numSamples, bool analog) noexcept;

    /** Adds the first-order low-pass of the samples, times gain: a low shelf of 1 + gain. */
    void processLowBoost (float* samples, int numSamples, float gain) noexcept;

    /** The biquads for order 6, the four first-order stages otherwise. */
    void processLowpass (float* samples, int numSamples, int order) noexcept;

    /** The three biquads (inactive ones pass), then the subtracting first-order stage. */
    void processHighpass (float* samples, int numSamples) noexcept;

    /** Clears every memory and keeps every design (audio thread). */
    void reset() noexcept;

    //==============================================================================
    HighBoostBell highBoostBell;
    SharedOnePoleFilter lowBoostLowpass;
    std::array<InlineIIRFilter, 3> lowpassBiquads;
    std::array<SharedOnePoleFilter, 4> lowpassStages;
    std::array<InlineIIRFilter, 3> highpassBiquads;
    SharedOnePoleFilter highpassStage;

    JUCE_DECLARE_NON_COPYABLE (FilterChannelState)
};

} // namespace Quorvik9R
