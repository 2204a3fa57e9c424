#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace Quorvik9R
{

/** A framework biquad that can run inside a caller's per-sample loop, so that several filters
    and other stages share one pass over a block.

    Running each filter's processSamples() over the block in turn leaves the processor waiting on
    one filter's feedback at a time; in a shared pass the feedback paths of all stages overlap.
    A BlockPass does exactly the arithmetic of processSamples() on the same numbers in the same
    order, so the output is bit-identical to running the filters block by block in turn.
*/
class InlineIIRFilter : public juce::IIRFilter
{
public:
    using Coefficients = juce::IIRCoefficients;

    /** One block of the filter, one sample at a time (audio thread). Holds the filter's lock for
        its lifetime, as processSamples() does for a block. An inactive filter passes samples on
        and keeps its memories; otherwise, at the end of the pass, memories of magnitude 1e-8 or
        less are cleared and the rest stored, as at the end of processSamples(). */
    class BlockPass
    {
    public:
        explicit BlockPass (InlineIIRFilter& filterToRun) noexcept
            : filter (filterToRun),
              lock (filterToRun.processLock),
              active (filterToRun.active),
              c0 (filterToRun.coefficients.coefficients[0]),
              c1 (filterToRun.coefficients.coefficients[1]),
              c2 (filterToRun.coefficients.coefficients[2]),
              c3 (filterToRun.coefficients.coefficients[3]),
              c4 (filterToRun.coefficients.coefficients[4]),
              v1 (filterToRun.v1),
              v2 (filterToRun.v2)
        {
        }

        ~BlockPass()
        {
            if (! active)
                return;

            JUCE_SNAP_TO_ZERO (v1);
            JUCE_SNAP_TO_ZERO (v2);
            filter.v1 = v1;
            filter.v2 = v2;
        }

        float process (float in) noexcept
        {
            if (! active)
                return in;

            const auto out = c0 * in + v1;
            v1 = c1 * in - c3 * out + v2;
            v2 = c2 * in - c4 * out;
            return out;
        }

        BlockPass (const BlockPass&) = delete;
        BlockPass& operator= (const BlockPass&) = delete;

    private:
        InlineIIRFilter& filter;
        const juce::SpinLock::ScopedLockType lock;
        const bool active;
        const float c0, c1, c2, c3, c4;
        float v1, v2;
    };

private:
    friend class StereoBiquadPass;
    template <int numChannels>
    friend class BiquadPipeline;
    friend class TransfoStereoPassAvx2;
};

} // namespace Quorvik9R
