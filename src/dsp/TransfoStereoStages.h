#pragma once

#include "dsp/StereoBiquadPass.h"
#include "dsp/StereoLanes.h"
#include "dsp/TransfoChannelState.h"

namespace Quorvik9R
{

/** Pieces of the transformer's stereo pass that its SSE2 and AVX2 forms share. */

/** The end of the transformer chain for a stereo pair, over one stretch of flux-curve outputs
    (left and right interleaved): the leaky differentiator, then the high shelf, written to the
    channels' samples. shaped carries the previous curve outputs from stretch to stretch. */
inline void differentiateAndShelve (const double* curve, int length, float* leftSamples, float* rightSamples,
                                    __m128d differentiatorFeedback, __m128d& shaped, StereoBiquadPass& shelf) noexcept
{
    for (int i = 0; i < length; ++i)
    {
        const __m128d bent = _mm_load_pd (curve + 2 * i);
        const __m128 y = stereoLanes::narrow (_mm_sub_pd (bent, _mm_mul_pd (differentiatorFeedback, shaped)));
        shaped = bent;
        stereoLanes::store (leftSamples, rightSamples, i, shelf.process (y));
    }
}

/** Stores the envelope, integrator and curve memories of both channels, left in the first lane. */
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
