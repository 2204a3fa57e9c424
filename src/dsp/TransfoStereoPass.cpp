/*
 * Runs the transformer chain on a stereo pair with both channels in SSE2 lanes, or hands the block
 * to the AVX2 pass when the instruction set and filter states allow it. Samples go through in
 * stretches of up to 64. A first loop follows the envelope, drives the morphing high-pass by it,
 * then the two bells and the leaky integrator, and buffers the integrator outputs. The flux curve
 * then bends that buffer, and differentiateAndShelve writes the result back over the same samples.
 * The envelope, integrator and differentiator memories stay in locals and are stored once at the
 * end.
 */
#include "dsp/TransfoStereoPass.h"

#include "dsp/FastTanhLanes.h"
#include "dsp/FluxCurve.h"
#include "dsp/StereoBiquadPass.h"
#include "dsp/StereoMorphingHighPass.h"
#include "dsp/TransfoStereoStages.h"
#include "dsp/TransfoStereoPassAvx2.h"

#include <algorithm>

namespace Quorvik9R
{

namespace
{
    /** The end of the transformer chain for a stereo pair, over one stretch of flux-curve outputs
        (left and right interleaved): the leaky differentiator, then the high shelf, written to the
        channels' samples. shaped carries the previous curve outputs from stretch to stretch. */
    void differentiateAndShelve (const double* curve, int length, float* leftSamples, float* rightSamples,
                                 __m128d differentiatorFeedback, __m128d& shaped, StereoBiquadPass& shelf) noexcept
    {
        for (int i = 0; i < length; ++i)
        {
            const __m128d bent = _mm_load_pd (curve + 2 * i);
            // With leak 0.01 the feedback is 0.99, so a curve output of 1.0 after 0.5 gives 1.0 -
            // 0.495 = 0.505.
            const __m128 y = stereoLanes::narrow (_mm_sub_pd (bent, _mm_mul_pd (differentiatorFeedback, shaped)));
            shaped = bent;
            stereoLanes::store (leftSamples, rightSamples, i, shelf.process (y));
        }
    }
} // namespace

void processTransfoStereo (TransfoChannelState& left, TransfoChannelState& right,
                           float* leftSamples, float* rightSamples, int numSamples, double fluxScale,
                           InstructionSet instructions) noexcept
{
    using namespace stereoLanes;

    // Any inactive bell or shelf makes canRun() false, and the block stays on this SSE2 path.
    if (instructions == InstructionSet::avx2Fma && TransfoStereoPassAvx2::canRun (left, right))
        return TransfoStereoPassAvx2::process (left, right, leftSamples, rightSamples, numSamples, fluxScale);

    StereoMorphingHighPass highPass (left.highPass, right.highPass);
    StereoBiquadPass bell15k (left.peak15k, right.peak15k), bell200 (left.peak200, right.peak200);
    StereoBiquadPass shelf (left.highShelf, right.highShelf);

    const __m128d newWeight = pair (left.envelopeA, right.envelopeA);
    const __m128d oldWeight = pair (left.envelopeB, right.envelopeB);
    const __m128d integratorFeedback = pair (1.0 - left.integratorLeak, 1.0 - right.integratorLeak);
    const __m128d differentiatorFeedback = pair (1.0 - left.differentiatorLeak, 1.0 - right.differentiatorLeak);
    const __m128d signBit = _mm_set1_pd (-0.0);

    __m128d level = pair (left.envelope, right.envelope);
    __m128d integrated = pair (left.fluxState, right.fluxState);
    __m128d shaped = pair (left.outState, right.outState);

    // The integrator outputs of both channels, interleaved: the curve works on each value alone.
    constexpr int stretch = 64;
    // 16-byte alignment is required by _mm_store_pd and _mm_load_pd on this buffer.
    alignas (16) double curve[2 * stretch];

    for (int start = 0; start < numSamples; start += stretch)
    {
        // The last stretch may be short, for example 150 samples run as 64, 64 and 22.
        const int length = std::min (stretch, numSamples - start);
        float* const l = leftSamples + start;
        float* const r = rightSamples + start;

        for (int i = 0; i < length; ++i)
        {
            const __m128 x = load (l, r, i);
            // This is a one-pole follower of the rectified input: |x| times envelopeA plus
            // envelopeB times the previous level.
            level = _mm_add_pd (_mm_mul_pd (_mm_andnot_pd (signBit, widen (x)), newWeight), _mm_mul_pd (oldWeight, level));
            // The position is set per sample from five times the level, so the high-pass
            // coefficients follow the envelope.
            const __m128d position = fastTanhLanes (_mm_mul_pd (_mm_set1_pd (5.0), level));
            const __m128 filtered = bell200.process (bell15k.process (highPass.process (x, position)));

            integrated = _mm_add_pd (_mm_mul_pd (integratorFeedback, integrated), widen (filtered));
            _mm_store_pd (curve + 2 * i, integrated);
        }

        // The curve runs only after the whole stretch is integrated, over all 2 * length
        // interleaved values at once.
        fluxCurve::apply (curve, 2 * length, fluxScale, instructions);

        // shaped carries over between stretches, so the differentiator sees no seam at stretch
        // boundaries.
        differentiateAndShelve (curve, length, l, r, differentiatorFeedback, shaped, shelf);
    }

    storeEnvelopeAndFluxMemories (left, right, level, integrated, shaped);
}

} // namespace Quorvik9R
