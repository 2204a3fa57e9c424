#include "processor/SoftClipperAvx2.h"

#include "dsp/InstructionSet.h"
#include "processor/SoftClipper.h"

// The lanes copy the GNU C library's functions; with another library the plain path runs.
#if Q9R_AVX2_FMA_AVAILABLE && defined(__GLIBC__)
 #include "dsp/CLibraryFloatMathAvx2.h"
 #define Q9R_SOFT_CLIPPER_HAS_EIGHT_LANES 1
#else
 #define Q9R_SOFT_CLIPPER_HAS_EIGHT_LANES 0
#endif

#include <cmath>
#include <cstdint>
#include <cstring>

namespace Quorvik9R
{

#if Q9R_SOFT_CLIPPER_HAS_EIGHT_LANES

namespace
{
    /** The scalar soft clipper's arithmetic on eight lanes, none of them NaN. */
    Q9R_TARGET_AVX2_FMA __m256 softClipLanes (__m256 x) noexcept
    {
        namespace math = cLibraryFloatMath;

        const __m256 signBit = _mm256_set1_ps (-0.0f);
        const __m256 u = _mm256_andnot_ps (signBit, _mm256_mul_ps (x, _mm256_set1_ps (0.0625f)));
        const __m256 cube = _mm256_mul_ps (_mm256_mul_ps (u, u), u);
        const __m256 shaped = math::powOfUnitInterval (math::tanhOfNonNegative (cube), 0.33333334f);

        // copysign (16, x) * shaped: shaped is never negative, so the product takes x's sign.
        return _mm256_or_ps (_mm256_mul_ps (_mm256_set1_ps (16.0f), shaped), _mm256_and_ps (signBit, x));
    }

    Q9R_TARGET_AVX2_FMA int clipEightAtATime (float* samples, int numSamples) noexcept
    {
        const int wholeGroups = numSamples - numSamples % 8;

        for (int i = 0; i < wholeGroups; i += 8)
        {
            const __m256 x = _mm256_loadu_ps (samples + i);

            if (_mm256_movemask_ps (_mm256_cmp_ps (x, x, _CMP_UNORD_Q)) != 0)
            {
                for (int j = i; j < i + 8; ++j)
                    samples[j] = softClip (samples[j]);
            }
            else
            {
                _mm256_storeu_ps (samples + i, softClipLanes (x));
            }
        }

        return wholeGroups;
    }

    float floatFromBits (std::uint32_t bits) noexcept
    {
        float x;
        std::memcpy (&x, &bits, sizeof (x));
        return x;
    }

    bool sameBits (float a, float b) noexcept
    {
        return std::memcmp (&a, &b, sizeof (a)) == 0;
    }

    /** Probe inputs: every 2^20-th float pattern of both signs (all exponents, 8 mantissas each)
        and the clipper inputs whose cubes lie at the branch points of tanhf and expm1f. */
    bool libraryMatchesEightLanes() noexcept
    {
        constexpr int numProbes = 4096 + 3 * 130 + 8;
        alignas (32) float probes[numProbes];
        int n = 0;

        for (std::uint32_t bits = 0; bits < 0x7f800000u && n < 4096; bits += 0x100000u)
        {
            probes[n++] = floatFromBits (bits + 0x5a5a5u);
            probes[n++] = -floatFromBits (bits + 0x3c3c3u);
        }

        // Clipper inputs whose cubes v sit where expm1f (+-2 v) changes branch: multiples of
        // ln2 / 4 (k steps, the +-1 interval's ends), and 1 and 22 for tanhf.
        for (int step = 0; step < 130; ++step)
        {
            const float v = step < 128 ? (float) step * 0.17328680f : (step == 128 ? 1.0f : 22.0f);
            const float x = 16.0f * std::cbrt (v);
            probes[n++] = std::nextafter (x, 0.0f);
            probes[n++] = std::nextafter (x, 100.0f);
            probes[n++] = -x;
        }

        while (n % 8 != 0)
            probes[n++] = 0.0f;

        alignas (32) float fast[numProbes];
        std::memcpy (fast, probes, sizeof (float) * (size_t) n);
        clipEightAtATime (fast, n);

        for (int i = 0; i < n; ++i)
            if (! sameBits (fast[i], softClip (probes[i])))
                return false;

        return true;
    }
}

bool softClipperHasEightLanes() noexcept
{
    static const bool usable = fastestInstructionSet() == InstructionSet::avx2Fma && libraryMatchesEightLanes();
    return usable;
}

int softClipEightAtATime (float* samples, int numSamples) noexcept
{
    return clipEightAtATime (samples, numSamples);
}

#else

bool softClipperHasEightLanes() noexcept
{
    return false;
}

int softClipEightAtATime (float*, int) noexcept
{
    return 0;
}

#endif

} // namespace Quorvik9R
