#pragma once

#include "dsp/InlineIIRFilter.h"
#include "dsp/StereoLanes.h"

namespace Quorvik9R
{

/** One block of two framework biquads, a left and a right one, run together in SIMD lanes inside
    a caller's per-sample loop. Each lane does exactly the arithmetic of IIRFilter::processSamples()
    on its own filter's numbers, so each channel's output is bit-identical to running its filter by
    itself. Holds both filters' locks for its lifetime, as processSamples() holds one for a block.
    An inactive filter passes its lane through and keeps its memories; an active one has memories
    of magnitude 1e-8 or less cleared and the rest stored back when the pass ends. */
class StereoBiquadPass
{
public:
    StereoBiquadPass (InlineIIRFilter& leftFilter, InlineIIRFilter& rightFilter) noexcept
        : left (leftFilter),
          right (rightFilter),
          leftLock (leftFilter.processLock),
          rightLock (rightFilter.processLock),
          leftActive (leftFilter.active),
          rightActive (rightFilter.active),
          active (stereoLanes::mask (leftActive, rightActive)),
          c0 (coefficientPair (0)),
          c1 (coefficientPair (1)),
          c2 (coefficientPair (2)),
          c3 (coefficientPair (3)),
          c4 (coefficientPair (4)),
          v1 (stereoLanes::pair (leftFilter.v1, rightFilter.v1)),
          v2 (stereoLanes::pair (leftFilter.v2, rightFilter.v2))
    {
    }

    ~StereoBiquadPass()
    {
        if (leftActive)
        {
            left.v1 = snappedToZero (stereoLanes::left (v1));
            left.v2 = snappedToZero (stereoLanes::left (v2));
        }

        if (rightActive)
        {
            right.v1 = snappedToZero (stereoLanes::right (v1));
            right.v2 = snappedToZero (stereoLanes::right (v2));
        }
    }

    /** False when both filters are inactive: the pass would hand its input on untouched and
        keep both memories, so a caller may skip it. */
    bool isActive() const noexcept { return leftActive || rightActive; }

    __m128 process (__m128 in) noexcept
    {
        const __m128 out = _mm_add_ps (_mm_mul_ps (c0, in), v1);
        v1 = _mm_add_ps (_mm_sub_ps (_mm_mul_ps (c1, in), _mm_mul_ps (c3, out)), v2);
        v2 = _mm_sub_ps (_mm_mul_ps (c2, in), _mm_mul_ps (c4, out));
        return stereoLanes::select (active, out, in);
    }

    StereoBiquadPass (const StereoBiquadPass&) = delete;
    StereoBiquadPass& operator= (const StereoBiquadPass&) = delete;

private:
    __m128 coefficientPair (int index) const noexcept
    {
        return stereoLanes::pair (left.coefficients.coefficients[index], right.coefficients.coefficients[index]);
    }

    static float snappedToZero (float memory) noexcept
    {
        JUCE_SNAP_TO_ZERO (memory);
        return memory;
    }

    // Everything is inline so that the lanes stay in registers in the caller's loop.
    InlineIIRFilter& left;
    InlineIIRFilter& right;
    const juce::SpinLock::ScopedLockType leftLock, rightLock;
    const bool leftActive, rightActive;
    const __m128 active, c0, c1, c2, c3, c4;
    __m128 v1, v2;
};

} // namespace Quorvik9R
