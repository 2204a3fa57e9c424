#include "dsp/TransfoStereoPassAvx2.h"

#include "dsp/FluxCurve.h"
#include "dsp/InstructionSet.h"
#include "dsp/TransfoStereoStages.h"

#include <algorithm>
#include <limits>

#if Q9R_AVX2_FMA_AVAILABLE
 #include <immintrin.h>
#endif

namespace Quorvik9R
{

#if Q9R_AVX2_FMA_AVAILABLE

namespace
{
    constexpr int stretch = 64;

    /** Lanes of the biquad pipeline, two floats (left, right) per stage: the high-pass on sample g,
        the 15 kHz bell on sample g - 1, the 200 Hz bell on sample g - 2, and the high shelf on a
        sample of the previous stretch, whose flux stage is done by then (or idle, all zeros). */
    Q9R_TARGET_AVX2_FMA inline __m256 pipelineLanes (float highPassLeft, float highPassRight, float bell15kLeft, float bell15kRight,
                                                     float bell200Left, float bell200Right, float shelfLeft = 0.0f, float shelfRight = 0.0f) noexcept
    {
        return _mm256_setr_ps (highPassLeft, highPassRight, bell15kLeft, bell15kRight, bell200Left, bell200Right, shelfLeft, shelfRight);
    }

    constexpr int shelfLanes = 0xc0;

    /** The shelf's left-right pair (first two lanes of a) in the shelf lanes of lanes. */
    Q9R_TARGET_AVX2_FMA inline __m256 withShelfLanes (__m256 lanes, __m128 pair) noexcept
    {
        return _mm256_blend_ps (lanes, _mm256_castsi256_ps (_mm256_broadcastq_epi64 (_mm_castps_si128 (pair))), shelfLanes);
    }

    /** The shelf lanes as a left-right pair in the first two lanes. */
    Q9R_TARGET_AVX2_FMA inline __m128 shelfPairOf (__m256 lanes) noexcept
    {
        const __m128 upper = _mm256_extractf128_ps (lanes, 1);
        return _mm_movehl_ps (upper, upper);
    }


    Q9R_TARGET_AVX2_FMA inline __m128 loadPair (const float* pair) noexcept
    {
        return _mm_castsi128_ps (_mm_loadl_epi64 (reinterpret_cast<const __m128i*> (pair)));
    }

    /** A left-right pair of floats stored side by side, in the high-pass lanes. */
    Q9R_TARGET_AVX2_FMA inline __m256 inHighPassLanes (const float* pair) noexcept
    {
        return _mm256_castps128_ps256 (loadPair (pair));
    }

    Q9R_TARGET_AVX2_FMA inline __m256 withHighPassLanes (__m256 others, const float* pair) noexcept
    {
        return _mm256_blend_ps (others, inHighPassLanes (pair), 0x03);
    }

    Q9R_TARGET_AVX2_FMA inline __m256 laneMask (bool highPass, bool bell15k, bool bell200) noexcept
    {
        const int h = highPass ? -1 : 0, b = bell15k ? -1 : 0, c = bell200 ? -1 : 0;
        return _mm256_castsi256_ps (_mm256_setr_epi32 (h, h, b, b, c, c, 0, 0));
    }

    /** High-pass inputs for the steps that fill and drain the pipeline without a sample for it. */
    alignas (32) const float zeroPairs[5][2] = {};

    /** Everything a sample's step needs that stays fixed for the block. */
    struct PipelineConstants
    {
        __m256 bellCoefficients[5];      ///< coefficient k of each bell in its lanes, zero elsewhere
        __m256 bellAndShelfCoefficients[5]; ///< the same with the shelf's in its lanes
        __m256 keepMask;                 ///< only the high-pass snaps tiny outputs to zero
        __m128d integratorFeedback;
    };

    /** One step of the pipeline: input x for the high-pass, the previous step's outputs for the
        bells, and with shelfRuns the differentiator output yPair for the shelf (whose lanes stay
        zero otherwise). Each lane does IIRFilter::processSingleSampleRaw's arithmetic; the
        high-pass lanes snap tiny outputs to zero as the framework does. Returns the outputs. */
    template <bool shelfRuns>
    Q9R_TARGET_AVX2_FMA inline __m256 pipelineStep (const PipelineConstants& k, const float* xPair, const float* const* coefficientPairs,
                                                    const float* yPair, __m256 previousOut, __m256& v1, __m256& v2) noexcept
    {
        const __m256 shifted = _mm256_castpd_ps (_mm256_permute4x64_pd (_mm256_castps_pd (previousOut), _MM_SHUFFLE (3, 1, 0, 0)));
        __m256 in = withHighPassLanes (shifted, xPair);

        if constexpr (shelfRuns)
            in = withShelfLanes (in, loadPair (yPair));

        __m256 c[5];
        for (int j = 0; j < 5; ++j)
            c[j] = withHighPassLanes (shelfRuns ? k.bellAndShelfCoefficients[j] : k.bellCoefficients[j], coefficientPairs[j]);

        __m256 out = _mm256_add_ps (_mm256_mul_ps (c[0], in), v1);
        const __m256 magnitude = _mm256_andnot_ps (_mm256_set1_ps (-0.0f), out);
        const __m256 notTiny = _mm256_cmp_ps (magnitude, _mm256_set1_ps (1.0e-8f), _CMP_GT_OQ);
        out = _mm256_and_ps (out, _mm256_or_ps (notTiny, k.keepMask));

        v1 = _mm256_add_ps (_mm256_sub_ps (_mm256_mul_ps (c[1], in), _mm256_mul_ps (c[3], out)), v2);
        v2 = _mm256_sub_ps (_mm256_mul_ps (c[2], in), _mm256_mul_ps (c[4], out));
        return out;
    }

    /** The 200 Hz bell's outputs into the flux integrator. */
    Q9R_TARGET_AVX2_FMA inline __m128d integrate (const PipelineConstants& k, __m256 out, __m128d integrated) noexcept
    {
        const __m128d bell200 = _mm_cvtps_pd (_mm256_extractf128_ps (out, 1));
        return _mm_add_pd (_mm_mul_pd (k.integratorFeedback, integrated), bell200);
    }

    /** What the high-pass needs for a stretch of input samples, computed ahead: the inputs as
        left-right pairs, the envelope (the only recursion), fastTanh of five times it, and the
        coefficients start + position * delta rounded to float, two samples per instruction. */
    struct HighPassInputs
    {
        alignas (32) float xPairs[2 * stretch];
        alignas (32) float coefficientPairs[5][2 * stretch + 4];
        alignas (32) double levels[2 * stretch + 4];
        alignas (32) double positions[2 * stretch + 4];

        Q9R_TARGET_AVX2_FMA void prepare (const float* left, const float* right, int length, __m128d& level,
                                          __m128d newWeight, __m128d oldWeight, const __m256d* start, const __m256d* delta) noexcept
        {
            using namespace stereoLanes;
            const __m128d signBit = _mm_set1_pd (-0.0);
            __m128d lowest = _mm_set1_pd (std::numeric_limits<double>::infinity());

            for (int i = 0; i < length; ++i)
            {
                const __m128 x = load (left, right, i);
                _mm_storel_epi64 (reinterpret_cast<__m128i*> (xPairs + 2 * i), _mm_castps_si128 (x));
                level = _mm_add_pd (_mm_mul_pd (_mm_andnot_pd (signBit, widen (x)), newWeight), _mm_mul_pd (oldWeight, level));
                lowest = _mm_min_pd (lowest, level);
                _mm_store_pd (levels + 2 * i, level);
            }

            // An odd stretch leaves half a register over: it gets a harmless level.
            _mm_store_pd (levels + 2 * length, _mm_setzero_pd());

            const __m256d one = _mm256_set1_pd (1.0), three = _mm256_set1_pd (3.0);
            const __m256d nine = _mm256_set1_pd (9.0), twentySeven = _mm256_set1_pd (27.0);

            // Where five times every level of the stretch is above 3, fastTanh gives exactly 1 for
            // each without a division. A NaN level stays NaN to the end of the stretch, which the
            // last level shows even where the minimum skipped it.
            const __m128d five = _mm_set1_pd (5.0), threePair = _mm_set1_pd (3.0);
            const bool allLoud = _mm_movemask_pd (_mm_and_pd (_mm_cmpgt_pd (_mm_mul_pd (five, lowest), threePair),
                                                              _mm_cmpgt_pd (_mm_mul_pd (five, level), threePair))) == 3;

            for (int i = 0; i < length; i += 2)
            {
                __m256d position = one;

                if (! allLoud)
                {
                    // fastTanh, operation for operation.
                    const __m256d x = _mm256_mul_pd (_mm256_set1_pd (5.0), _mm256_load_pd (levels + 2 * i));
                    const __m256d x2 = _mm256_mul_pd (x, x);
                    const __m256d curve = _mm256_div_pd (_mm256_mul_pd (x, _mm256_add_pd (x2, twentySeven)),
                                                         _mm256_add_pd (_mm256_mul_pd (nine, x2), twentySeven));
                    const __m256d belowRange = _mm256_blendv_pd (curve, _mm256_sub_pd (_mm256_setzero_pd(), one),
                                                                 _mm256_cmp_pd (x, _mm256_sub_pd (_mm256_setzero_pd(), three), _CMP_LT_OQ));
                    position = _mm256_blendv_pd (belowRange, one, _mm256_cmp_pd (x, three, _CMP_GT_OQ));
                }

                _mm256_store_pd (positions + 2 * i, position);

                for (int j = 0; j < 5; ++j)
                    _mm_store_ps (coefficientPairs[j] + 2 * i, _mm256_cvtpd_ps (_mm256_add_pd (start[j], _mm256_mul_pd (position, delta[j]))));
            }

            if (length > 0)
            {
                lastPosition[0] = positions[2 * length - 2];
                lastPosition[1] = positions[2 * length - 1];

                for (int j = 0; j < 5; ++j)
                {
                    lastCoefficients[j][0] = coefficientPairs[j][2 * length - 2];
                    lastCoefficients[j][1] = coefficientPairs[j][2 * length - 1];
                }
            }
        }

        /** Where the inputs for step g come from: prepared index, or nothing for the high-pass. */
        void pointTo (int index, bool highPassRuns, const float*& xPair, const float** coefficients) const noexcept
        {
            xPair = highPassRuns ? xPairs + 2 * index : zeroPairs[0];
            for (int j = 0; j < 5; ++j)
                coefficients[j] = highPassRuns ? coefficientPairs[j] + 2 * index : zeroPairs[j];
        }

        double lastPosition[2] {};        ///< position of the last sample prepared
        float lastCoefficients[5][2] {};  ///< its coefficients, as the high-pass installs them
    };

    /** A step that fills or drains the pipeline: stages without a sample (the high-pass from
        sample numSamples on, the bells before their first and after their last) keep their
        memories. The 200 Hz bell's output, where it has one, goes on into the integrator and
        curveSlot. */
    Q9R_TARGET_AVX2_FMA inline void edgeStep (const PipelineConstants& k, int g, int numSamples, const float* xPair,
                                              const float* const* coefficientPairs, __m256& out, __m256& v1, __m256& v2,
                                              __m128d& integrated, double* curveSlot) noexcept
    {
        const bool bell200Runs = g >= 2 && g <= numSamples + 1;
        const __m256 runs = laneMask (g < numSamples, g >= 1 && g <= numSamples, bell200Runs);

        __m256 newV1 = v1, newV2 = v2;
        out = pipelineStep<false> (k, xPair, coefficientPairs, nullptr, out, newV1, newV2);
        v1 = _mm256_blendv_ps (v1, newV1, runs);
        v2 = _mm256_blendv_ps (v2, newV2, runs);

        if (bell200Runs)
        {
            integrated = integrate (k, out, integrated);
            _mm_store_pd (curveSlot, integrated);
        }
    }

    /** The shelf's outputs, in its lanes, to the channels' samples. */
    Q9R_TARGET_AVX2_FMA inline void storeShelfOutput (__m256 out, float* left, float* right) noexcept
    {
        const __m128 pair = shelfPairOf (out);
        _mm_store_ss (left, pair);
        _mm_store_ss (right, _mm_shuffle_ps (pair, pair, _MM_SHUFFLE (1, 1, 1, 1)));
    }

    /** The shelf by itself over a stretch of differentiator outputs (left-right pairs), for the
        stretches it cannot ride along with the pipeline: the same arithmetic in two lanes. */
    Q9R_TARGET_AVX2_FMA inline void shelveAlone (const float* yPairs, int length, float* left, float* right,
                                                 const __m128* c, __m128& v1, __m128& v2) noexcept
    {
        for (int i = 0; i < length; ++i)
        {
            const __m128 in = loadPair (yPairs + 2 * i);
            const __m128 out = _mm_add_ps (_mm_mul_ps (c[0], in), v1);
            v1 = _mm_add_ps (_mm_sub_ps (_mm_mul_ps (c[1], in), _mm_mul_ps (c[3], out)), v2);
            v2 = _mm_sub_ps (_mm_mul_ps (c[2], in), _mm_mul_ps (c[4], out));
            stereoLanes::store (left, right, i, out);
        }
    }

    /** The leaky differentiator over a stretch of curve outputs (left and right interleaved), as
        left-right pairs of floats for the shelf. */
    Q9R_TARGET_AVX2_FMA inline void differentiate (const double* curve, int length, __m128d feedback, __m128d& shaped, float* yPairs) noexcept
    {
        for (int i = 0; i < length; ++i)
        {
            const __m128d bent = _mm_load_pd (curve + 2 * i);
            const __m128 y = stereoLanes::narrow (_mm_sub_pd (bent, _mm_mul_pd (feedback, shaped)));
            shaped = bent;
            _mm_storel_epi64 (reinterpret_cast<__m128i*> (yPairs + 2 * i), _mm_castps_si128 (y));
        }
    }

    float snappedToZero (float memory) noexcept
    {
        JUCE_SNAP_TO_ZERO (memory);
        return memory;
    }
} // namespace

bool TransfoStereoPassAvx2::canRun (const TransfoChannelState& left, const TransfoChannelState& right) noexcept
{
    return fastestInstructionSet() == InstructionSet::avx2Fma
           && left.peak15k.active && right.peak15k.active && left.peak200.active && right.peak200.active
           && left.highShelf.active && right.highShelf.active;
}

Q9R_TARGET_AVX2_FMA void TransfoStereoPassAvx2::process (TransfoChannelState& left, TransfoChannelState& right,
                                                         float* leftSamples, float* rightSamples, int numSamples,
                                                         double fluxScale) noexcept
{
    using namespace stereoLanes;

    // The locks of the framework's filters are held for the block, as their own processSamples()
    // would hold them.
    auto& leftHighPass = left.highPass;
    auto& rightHighPass = right.highPass;
    InlineIIRFilter* const bells[] = { &left.peak15k, &right.peak15k, &left.peak200, &right.peak200 };
    InlineIIRFilter& leftShelf = left.highShelf;
    InlineIIRFilter& rightShelf = right.highShelf;
    const juce::SpinLock::ScopedLockType lock15kLeft (bells[0]->processLock), lock15kRight (bells[1]->processLock),
                                         lock200Left (bells[2]->processLock), lock200Right (bells[3]->processLock),
                                         lockShelfLeft (leftShelf.processLock), lockShelfRight (rightShelf.processLock);

    PipelineConstants constants;
    __m128 shelfCoefficients[5];

    for (int j = 0; j < 5; ++j)
    {
        const auto bell = [&] (int b) { return bells[b]->coefficients.coefficients[j]; };
        const float shelfLeft = leftShelf.coefficients.coefficients[j], shelfRight = rightShelf.coefficients.coefficients[j];
        constants.bellCoefficients[j] = pipelineLanes (0.0f, 0.0f, bell (0), bell (1), bell (2), bell (3));
        constants.bellAndShelfCoefficients[j] = pipelineLanes (0.0f, 0.0f, bell (0), bell (1), bell (2), bell (3), shelfLeft, shelfRight);
        shelfCoefficients[j] = pair (shelfLeft, shelfRight);
    }

    // Only the high-pass snaps its outputs; the bells and the shelf keep them.
    constants.keepMask = _mm256_castsi256_ps (_mm256_setr_epi32 (0, 0, -1, -1, -1, -1, -1, -1));
    constants.integratorFeedback = pair (1.0 - left.integratorLeak, 1.0 - right.integratorLeak);

    __m256d start[5], delta[5];
    for (int j = 0; j < 5; ++j)
    {
        start[j] = _mm256_setr_pd (leftHighPass.start[j], rightHighPass.start[j], leftHighPass.start[j], rightHighPass.start[j]);
        delta[j] = _mm256_setr_pd (leftHighPass.delta[j], rightHighPass.delta[j], leftHighPass.delta[j], rightHighPass.delta[j]);
    }

    const __m128d newWeight = pair (left.envelopeA, right.envelopeA);
    const __m128d oldWeight = pair (left.envelopeB, right.envelopeB);
    const __m128d differentiatorFeedback = pair (1.0 - left.differentiatorLeak, 1.0 - right.differentiatorLeak);

    __m128d level = pair (left.envelope, right.envelope);
    __m128d integrated = pair (left.fluxState, right.fluxState);
    __m128d shaped = pair (left.outState, right.outState);
    __m256 v1 = pipelineLanes (leftHighPass.v1, rightHighPass.v1, bells[0]->v1, bells[1]->v1, bells[2]->v1, bells[3]->v1);
    __m256 v2 = pipelineLanes (leftHighPass.v2, rightHighPass.v2, bells[0]->v2, bells[1]->v2, bells[2]->v2, bells[3]->v2);
    __m256 out = _mm256_setzero_ps();
    __m128 shelfV1 = pair (leftShelf.v1, rightShelf.v1);
    __m128 shelfV2 = pair (leftShelf.v2, rightShelf.v2);

    // Differentiator outputs of the latest stretch, waiting for the shelf.
    alignas (32) float pendingY[2 * stretch];
    int pendingStart = 0, pendingLength = 0;

    HighPassInputs inputs;
    alignas (32) double curve[2 * stretch];
    const float* xPair = nullptr;
    const float* coefficientPairs[5] {};

    // The first two steps fill the pipeline.
    inputs.prepare (leftSamples, rightSamples, std::min (2, numSamples), level, newWeight, oldWeight, start, delta);

    for (int g = 0; g < 2; ++g)
    {
        inputs.pointTo (g, g < numSamples, xPair, coefficientPairs);
        edgeStep (constants, g, numSamples, xPair, coefficientPairs, out, v1, v2, integrated, nullptr);
    }

    // Step g puts sample g - 2 into the integrator, so each stretch of integrator outputs ends two
    // steps after its last sample entered the high-pass.
    for (int fluxStart = 0; fluxStart < numSamples; fluxStart += stretch)
    {
        const int fluxEnd = std::min (fluxStart + stretch, numSamples);
        const int firstStep = fluxStart + 2;
        const int numFullSteps = std::max (0, std::min (fluxEnd + 2, numSamples) - firstStep);

        if (numFullSteps > 0)
            inputs.prepare (leftSamples + firstStep, rightSamples + firstStep, numFullSteps, level, newWeight, oldWeight, start, delta);

        if (numFullSteps == stretch && pendingLength == stretch)
        {
            // The shelf rides along on the previous stretch in the pipeline's spare lanes.
            v1 = withShelfLanes (v1, shelfV1);
            v2 = withShelfLanes (v2, shelfV2);

            for (int i = 0; i < stretch; ++i)
            {
                for (int j = 0; j < 5; ++j)
                    coefficientPairs[j] = inputs.coefficientPairs[j] + 2 * i;

                out = pipelineStep<true> (constants, inputs.xPairs + 2 * i, coefficientPairs, pendingY + 2 * i, out, v1, v2);
                integrated = integrate (constants, out, integrated);
                _mm_store_pd (curve + 2 * i, integrated);
                storeShelfOutput (out, leftSamples + pendingStart + i, rightSamples + pendingStart + i);
            }

            shelfV1 = shelfPairOf (v1);
            shelfV2 = shelfPairOf (v2);
            v1 = _mm256_blend_ps (v1, _mm256_setzero_ps(), shelfLanes);
            v2 = _mm256_blend_ps (v2, _mm256_setzero_ps(), shelfLanes);
            out = _mm256_blend_ps (out, _mm256_setzero_ps(), shelfLanes);
        }
        else
        {
            shelveAlone (pendingY, pendingLength, leftSamples + pendingStart, rightSamples + pendingStart, shelfCoefficients, shelfV1, shelfV2);

            for (int i = 0; i < numFullSteps; ++i)
            {
                for (int j = 0; j < 5; ++j)
                    coefficientPairs[j] = inputs.coefficientPairs[j] + 2 * i;

                out = pipelineStep<false> (constants, inputs.xPairs + 2 * i, coefficientPairs, nullptr, out, v1, v2);
                integrated = integrate (constants, out, integrated);
                _mm_store_pd (curve + 2 * i, integrated);
            }
        }

        // The last stretch drains the pipeline.
        for (int g = firstStep + numFullSteps; g < fluxEnd + 2; ++g)
        {
            inputs.pointTo (0, false, xPair, coefficientPairs);
            edgeStep (constants, g, numSamples, xPair, coefficientPairs, out, v1, v2, integrated, curve + 2 * (g - firstStep));
        }

        const int length = fluxEnd - fluxStart;
        fluxCurve::apply (curve, 2 * length, fluxScale, InstructionSet::avx2Fma);
        differentiate (curve, length, differentiatorFeedback, shaped, pendingY);
        pendingStart = fluxStart;
        pendingLength = length;
    }

    shelveAlone (pendingY, pendingLength, leftSamples + pendingStart, rightSamples + pendingStart, shelfCoefficients, shelfV1, shelfV2);
    leftShelf.v1 = snappedToZero (stereoLanes::left (shelfV1));
    leftShelf.v2 = snappedToZero (stereoLanes::left (shelfV2));
    rightShelf.v1 = snappedToZero (stereoLanes::right (shelfV1));
    rightShelf.v2 = snappedToZero (stereoLanes::right (shelfV2));

    alignas (32) float memories1[8], memories2[8];
    _mm256_store_ps (memories1, v1);
    _mm256_store_ps (memories2, v2);

    leftHighPass.v1 = memories1[0];
    rightHighPass.v1 = memories1[1];
    leftHighPass.v2 = memories2[0];
    rightHighPass.v2 = memories2[1];

    for (int b = 0; b < 4; ++b)
    {
        bells[b]->v1 = snappedToZero (memories1[2 + b]);
        bells[b]->v2 = snappedToZero (memories2[2 + b]);
    }

    if (numSamples > 0)
    {
        leftHighPass.lastPosition = inputs.lastPosition[0];
        rightHighPass.lastPosition = inputs.lastPosition[1];

        for (int j = 0; j < 5; ++j)
        {
            leftHighPass.coefficients.coefficients[j] = inputs.lastCoefficients[j][0];
            rightHighPass.coefficients.coefficients[j] = inputs.lastCoefficients[j][1];
        }
    }

    storeEnvelopeAndFluxMemories (left, right, level, integrated, shaped);
}

#else

bool TransfoStereoPassAvx2::canRun (const TransfoChannelState&, const TransfoChannelState&) noexcept
{
    return false;
}

void TransfoStereoPassAvx2::process (TransfoChannelState&, TransfoChannelState&, float*, float*, int, double) noexcept
{
}

#endif

} // namespace Quorvik9R
