#pragma once

#include <emmintrin.h>

namespace Quorvik9R::stereoLanes
{

/** Two channels side by side in the first two lanes of an SSE register (the others hold zeros),
    so that one instruction does the same float or double operation for both. Each lane's
    arithmetic is exactly the scalar arithmetic of that channel. */

inline __m128 load (const float* left, const float* right, int i) noexcept
{
    return _mm_unpacklo_ps (_mm_load_ss (left + i), _mm_load_ss (right + i));
}

inline void store (float* left, float* right, int i, __m128 pair) noexcept
{
    _mm_store_ss (left + i, pair);
    _mm_store_ss (right + i, _mm_shuffle_ps (pair, pair, _MM_SHUFFLE (1, 1, 1, 1)));
}

inline __m128 pair (float left, float right) noexcept      { return _mm_setr_ps (left, right, 0.0f, 0.0f); }
inline __m128d pair (double left, double right) noexcept   { return _mm_setr_pd (left, right); }

inline float left (__m128 pair) noexcept    { return _mm_cvtss_f32 (pair); }
inline float right (__m128 pair) noexcept   { return _mm_cvtss_f32 (_mm_shuffle_ps (pair, pair, _MM_SHUFFLE (1, 1, 1, 1))); }
inline double left (__m128d pair) noexcept  { return _mm_cvtsd_f64 (pair); }
inline double right (__m128d pair) noexcept { return _mm_cvtsd_f64 (_mm_unpackhi_pd (pair, pair)); }

/** All bits set in the lanes whose flag is true. */
inline __m128 mask (bool left, bool right) noexcept
{
    return _mm_castsi128_ps (_mm_setr_epi32 (left ? -1 : 0, right ? -1 : 0, 0, 0));
}

inline __m128 select (__m128 mask, __m128 ifTrue, __m128 ifFalse) noexcept
{
    return _mm_or_ps (_mm_and_ps (mask, ifTrue), _mm_andnot_ps (mask, ifFalse));
}

inline __m128d widen (__m128 pair) noexcept   { return _mm_cvtps_pd (pair); }
inline __m128 narrow (__m128d pair) noexcept  { return _mm_cvtpd_ps (pair); }

} // namespace Quorvik9R::stereoLanes
