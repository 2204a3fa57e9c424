#pragma once

#include "dsp/SharedOnePoleFilter.h"
#include "dsp/StereoLanes.h"

namespace Quorvik9R
{

/** One block of two first-order sections, a left and a right one, in double-precision SIMD lanes
    inside a caller's per-sample loop: each lane is exactly that channel's y = a x + b state. The
    coefficients are the latest published when the pass starts; the memories are stored back when
    it ends. */
class StereoOnePolePass
{
public:
    StereoOnePolePass (SharedOnePoleFilter& leftSection, SharedOnePoleFilter& rightSection) noexcept
        : left (leftSection.withLatestCoefficients()),
          right (rightSection.withLatestCoefficients()),
          a (stereoLanes::pair (left.a, right.a)),
          b (stereoLanes::pair (left.b, right.b)),
          state (stereoLanes::pair (left.state, right.state))
    {
    }

    ~StereoOnePolePass()
    {
        left.state = stereoLanes::left (state);
        right.state = stereoLanes::right (state);
    }

    /** True when both sections have a = 1, b = 0: a low-pass run hands every finite input on
        unchanged, and its memory ends as the last input. */
    bool isLowPassNeutral() const noexcept    { return hasCoefficients (1.0, 0.0); }

    /** True when both sections have a = 0, b = 0: a subtracting run hands every finite input on
        unchanged, and its memory ends as 0. */
    bool isSubtractingNeutral() const noexcept { return hasCoefficients (0.0, 0.0); }

    /** The new output y for the input x, both in double. */
    __m128d run (__m128d x) noexcept
    {
        state = _mm_add_pd (_mm_mul_pd (a, x), _mm_mul_pd (b, state));
        return state;
    }

    /** Low-pass run: y rounded to float. */
    __m128 lowPass (__m128 in) noexcept               { return stereoLanes::narrow (run (stereoLanes::widen (in))); }

    /** Subtracting run: x - y rounded to float. */
    __m128 subtracting (__m128 in) noexcept
    {
        const __m128d x = stereoLanes::widen (in);
        return stereoLanes::narrow (_mm_sub_pd (x, run (x)));
    }

    /** x + float (y) * gain, in float: the low-pass run added back with a gain. */
    __m128 lowPassAdded (__m128 in, __m128 gain) noexcept
    {
        return _mm_add_ps (in, _mm_mul_ps (stereoLanes::narrow (run (stereoLanes::widen (in))), gain));
    }

    StereoOnePolePass (const StereoOnePolePass&) = delete;
    StereoOnePolePass& operator= (const StereoOnePolePass&) = delete;

private:
    bool hasCoefficients (double wantedA, double wantedB) const noexcept
    {
        return left.a == wantedA && right.a == wantedA && left.b == wantedB && right.b == wantedB;
    }

    OnePoleFilter& left;
    OnePoleFilter& right;
    const __m128d a, b;
    __m128d state;
};

} // namespace Quorvik9R
