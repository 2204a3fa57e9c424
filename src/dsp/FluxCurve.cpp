#include "dsp/FluxCurve.h"

#include "dsp/VectorMath.h"
#include "dsp/VectorMathAvx2.h"

#include <algorithm>

namespace Quorvik9R::fluxCurve
{

namespace
{
    void applySse2 (double* values, int numValues, double k) noexcept
    {
        namespace vm = vectorMath;

        const __m128d scale = _mm_set1_pd (k);
        int i = 0;

        // b = 1.5 a - 0.5 tanh (k a) / k, in this order of operations.
        const auto curvePair = [&] (__m128d a)
        {
            const __m128d bent = _mm_div_pd (_mm_mul_pd (_mm_set1_pd (0.5), vm::tanh (_mm_mul_pd (scale, a))), scale);
            return _mm_sub_pd (_mm_mul_pd (_mm_set1_pd (1.5), a), bent);
        };

        for (; i + 2 <= numValues; i += 2)
            _mm_store_pd (values + i, curvePair (_mm_load_pd (values + i)));

        if (i < numValues)
            _mm_store_sd (values + i, curvePair (_mm_load_sd (values + i)));
    }

#if Q9R_AVX2_FMA_AVAILABLE
    /** b = 1.5 a - (0.5 / k) tanh (k a), the last step fused: a few double ulps from the SSE2 form,
        which is allowed this far down the chain. */
    Q9R_TARGET_AVX2_FMA inline __m256d curveQuad (__m256d a, __m256d scale, __m256d bendFactor) noexcept
    {
        const __m256d bend = vectorMathAvx2::tanh (_mm256_mul_pd (scale, a));
        return _mm256_fnmadd_pd (bendFactor, bend, _mm256_mul_pd (_mm256_set1_pd (1.5), a));
    }

    Q9R_TARGET_AVX2_FMA void applyAvx2Fma (double* values, int numValues, double k) noexcept
    {
        const __m256d scale = _mm256_set1_pd (k);
        const __m256d bendFactor = _mm256_set1_pd (0.5 / k);
        int i = 0;

        // Two independent quads per step keep both halves of the long tanh chain in flight.
        for (; i + 8 <= numValues; i += 8)
        {
            const __m256d first = curveQuad (_mm256_loadu_pd (values + i), scale, bendFactor);
            const __m256d second = curveQuad (_mm256_loadu_pd (values + i + 4), scale, bendFactor);
            _mm256_storeu_pd (values + i, first);
            _mm256_storeu_pd (values + i + 4, second);
        }

        for (; i + 4 <= numValues; i += 4)
            _mm256_storeu_pd (values + i, curveQuad (_mm256_loadu_pd (values + i), scale, bendFactor));

        if (i < numValues)
        {
            alignas (32) double rest[4] = {};
            const int numRest = numValues - i;
            std::copy_n (values + i, numRest, rest);
            _mm256_store_pd (rest, curveQuad (_mm256_load_pd (rest), scale, bendFactor));
            std::copy_n (rest, numRest, values + i);
        }
    }
#endif
} // namespace

void apply (double* values, int numValues, double k, InstructionSet instructions) noexcept
{
#if Q9R_AVX2_FMA_AVAILABLE
    if (instructions == InstructionSet::avx2Fma)
        return applyAvx2Fma (values, numValues, k);
#else
    (void) instructions;
#endif

    applySse2 (values, numValues, k);
}

} // namespace Quorvik9R::fluxCurve
