#pragma once

#include "dsp/InstructionSet.h"
#include "dsp/TransfoChannelState.h"

namespace Quorvik9R
{

/** The transformer chain for a left and a right channel at once, the two channels in SIMD lanes:
    envelope, level-dependent high-pass, bells and the flux integrator in one loop, the flux curve
    over stretches, then the differentiator and the shelf in a second loop. Each channel's samples
    are those of TransfoChannelState::process() (audio thread). With AVX2 the whole pass runs as
    TransfoStereoPassAvx2 where it can. */
void processTransfoStereo (TransfoChannelState& left, TransfoChannelState& right,
                           float* leftSamples, float* rightSamples, int numSamples, double fluxScale,
                           InstructionSet instructions = fastestInstructionSet()) noexcept;

} // namespace Quorvik9R
