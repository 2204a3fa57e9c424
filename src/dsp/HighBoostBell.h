#pragma once

#include "dsp/InlineIIRFilter.h"

namespace Quorvik9R
{

/** The high-boost bell: a framework biquad that can also add its boost component through the
    analog saturation.

    processWithSaturatedBoost() gives, sample for sample, what running the bell over a copy of the
    block, subtracting the input, saturating the difference and adding it back gives, but in one
    pass without a scratch buffer, so any block length works without allocation or splitting.
    It holds the biquad's own lock for the block, exactly like processSamples(), and the bell's
    memory follows the same input either way.
*/
class HighBoostBell : public InlineIIRFilter
{
public:
    /** Gentle asymmetric saturation of the boost component, in single precision. */
    static float saturate (float boost) noexcept;

    /** Runs the bell and adds its saturated boost component to the samples (audio thread). */
    void processWithSaturatedBoost (float* samples, int numSamples) noexcept;
};

} // namespace Quorvik9R
