#pragma once

#include "dsp/TransfoChannelState.h"

namespace Quorvik9R
{

/** The transformer chain for a stereo pair with AVX2, bit-identical to processTransfoStereo()'s
    SSE2 form. The level-dependent high-pass and the two bells run as one pipeline in the lanes of
    one register, each stage a sample behind the one before it, and the high shelf rides along in
    the spare lanes on the previous stretch, whose flux stage is done by then: one set of
    instructions does all eight biquads of a sample. The envelope and the high-pass coefficients,
    which depend on the input alone, are computed ahead for a whole stretch, two samples per
    instruction. Each lane's arithmetic is exactly that of its filter run by itself. */
class TransfoStereoPassAvx2
{
public:
    /** True where this build has the pass and the processor can run it, and every bell and shelf
        of the pair is active (an inactive filter passes its input on, which the pipeline does not
        do). */
    static bool canRun (const TransfoChannelState& left, const TransfoChannelState& right) noexcept;

    /** Runs the chain over both channels in place (audio thread). Only where canRun(). */
    static void process (TransfoChannelState& left, TransfoChannelState& right,
                         float* leftSamples, float* rightSamples, int numSamples, double fluxScale) noexcept;
};

} // namespace Quorvik9R
