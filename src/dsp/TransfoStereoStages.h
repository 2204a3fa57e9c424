#pragma once

#include "dsp/StereoLanes.h"
#include "dsp/TransfoChannelState.h"

namespace Quorvik9R
{

/** Stores the envelope, integrator and curve memories of both channels (left in the first lane)
    at the end of a block of the transformer's stereo pass, in its SSE2 and AVX2 forms alike. */
inline void storeEnvelopeAndFluxMemories (TransfoChannelState& left, TransfoChannelState& right,
                                          __m128d level, __m128d integrated, __m128d shaped) noexcept
{
    left.envelope = stereoLanes::left (level);
    right.envelope = stereoLanes::right (level);
    left.fluxState = stereoLanes::left (integrated);
    right.fluxState = stereoLanes::right (integrated);
    left.outState = stereoLanes::left (shaped);
    right.outState = stereoLanes::right (shaped);
}

} // namespace Quorvik9R
