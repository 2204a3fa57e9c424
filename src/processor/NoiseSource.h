#pragma once

#include <emmintrin.h>

#include <array>
#include <cstdint>

namespace Quorvik9R
{

namespace noiseJumps
{
    /** s -> factor * s + offset (mod 2^32): a linear congruential generator taken several steps
        at once. */
    struct Jump
    {
        std::uint32_t factor = 1, offset = 0;
    };

    /** Entry k is the generator s -> multiplier * s + increment taken k + 1 steps. */
    template <size_t count>
    constexpr std::array<Jump, count> make (std::uint32_t multiplier, std::uint32_t increment) noexcept
    {
        std::array<Jump, count> result {};
        Jump jump;

        for (auto& entry : result)
        {
            jump = { jump.factor * multiplier, jump.offset * multiplier + increment };
            entry = jump;
        }

        return result;
    }
} // namespace noiseJumps

/** The Analog noise floor's random numbers: the classic C library generator with RAND_MAX 32767
    (multiplier 214013, increment 2531011, the top 15 bits of the state), starting from seed 1 as
    an unseeded rand() does. One per processor and only touched by its audio thread, so unlike the
    C library's locked global rand() it never waits and instances do not disturb each other.
    Every instance starts from the same seed, which keeps offline renders reproducible. */
class NoiseSource
{
public:
    /** Uniform in 0 .. 32767. */
    int nextInt() noexcept
    {
        state = advance (state);
        return valueOf (state);
    }

    /** One noise sample in single precision: (r / 32767 * 2 - 1) * 3.5e-5. */
    float nextSample() noexcept
    {
        return sampleOf ((float) nextInt());
    }

    /** samples[i] = samples[i] * scale + nextSample() for i = 0 .. numSamples - 1, in that order:
        the same numbers and the same float operations as a loop over nextSample(), with eight
        generator states advanced at once (audio thread). */
    void addToScaled (float* samples, int numSamples, float scale) noexcept
    {
        int i = 0;

        if (numSamples >= lanes)
        {
            // Lane k holds the state k + 1 steps ahead; every round moves all of them 8 steps on.
            alignas (16) std::array<std::uint32_t, (size_t) lanes> ahead;
            for (size_t k = 0; k < ahead.size(); ++k)
                ahead[k] = jumps[k].factor * state + jumps[k].offset;

            __m128i low = _mm_load_si128 ((const __m128i*) ahead.data());
            __m128i high = _mm_load_si128 ((const __m128i*) (ahead.data() + 4));
            __m128i last = high;
            const __m128 scales = _mm_set1_ps (scale);

            for (; i + lanes <= numSamples; i += lanes)
            {
                const __m128 noiseLow = samplesOf (low);
                const __m128 noiseHigh = samplesOf (high);
                _mm_storeu_ps (samples + i, _mm_add_ps (_mm_mul_ps (_mm_loadu_ps (samples + i), scales), noiseLow));
                _mm_storeu_ps (samples + i + 4, _mm_add_ps (_mm_mul_ps (_mm_loadu_ps (samples + i + 4), scales), noiseHigh));

                last = high;
                low = advanceLanes (low);
                high = advanceLanes (high);
            }

            state = (std::uint32_t) _mm_cvtsi128_si32 (_mm_shuffle_epi32 (last, _MM_SHUFFLE (3, 3, 3, 3)));
        }

        for (; i < numSamples; ++i)
            samples[i] = samples[i] * scale + nextSample();
    }

private:
    static constexpr std::uint32_t multiplier = 214013u, increment = 2531011u;
    static constexpr int lanes = 8;

    static constexpr std::uint32_t advance (std::uint32_t s) noexcept { return s * multiplier + increment; }
    static int valueOf (std::uint32_t s) noexcept { return (int) ((s >> 16) & 0x7fffu); }
    static float sampleOf (float r) noexcept { return (r / 32767.0f * 2.0f - 1.0f) * 3.5e-05f; }

    static constexpr auto jumps = noiseJumps::make<(size_t) lanes> (multiplier, increment);

    /** Low 32 bits of each lane's product, with SSE2's 32 x 32 -> 64-bit multiply. */
    static __m128i multiplyLanes (__m128i a, std::uint32_t b) noexcept
    {
        const __m128i factor = _mm_set1_epi32 ((int) b);
        const __m128i even = _mm_mul_epu32 (a, factor);
        const __m128i odd = _mm_mul_epu32 (_mm_srli_epi64 (a, 32), factor);
        return _mm_unpacklo_epi32 (_mm_shuffle_epi32 (even, _MM_SHUFFLE (0, 0, 2, 0)),
                                   _mm_shuffle_epi32 (odd, _MM_SHUFFLE (0, 0, 2, 0)));
    }

    static __m128i advanceLanes (__m128i s) noexcept
    {
        const auto& jump = jumps.back();
        return _mm_add_epi32 (multiplyLanes (s, jump.factor), _mm_set1_epi32 ((int) jump.offset));
    }

    /** nextSample() for each lane's state, operation for operation. */
    static __m128 samplesOf (__m128i s) noexcept
    {
        const __m128i values = _mm_and_si128 (_mm_srli_epi32 (s, 16), _mm_set1_epi32 (0x7fff));
        const __m128 r = _mm_cvtepi32_ps (values);
        const __m128 unit = _mm_sub_ps (_mm_mul_ps (_mm_div_ps (r, _mm_set1_ps (32767.0f)), _mm_set1_ps (2.0f)), _mm_set1_ps (1.0f));
        return _mm_mul_ps (unit, _mm_set1_ps (3.5e-05f));
    }

    std::uint32_t state = 1;
};

} // namespace Quorvik9R
