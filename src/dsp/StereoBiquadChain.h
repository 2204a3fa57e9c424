#pragma once

#include "dsp/InlineIIRFilter.h"

#include <emmintrin.h>

#include <array>
#include <cstdint>
#include <optional>

namespace Quorvik9R
{

/** One block of up to six framework biquads in series, on a left and a right channel, run as a
    skewed pipeline in SIMD lanes: register r holds filters 2r and 2r + 1 of both channels
    (left, right, left, right), and filter j works on sample i - j while filter 0 takes sample i.

    A chain of biquads run sample by sample makes each sample wait for every filter in turn, a
    path longer than the processor can overlap with the next samples; in the pipeline every filter
    advances at each step, one step behind the filter before it. Each lane does exactly the
    arithmetic of IIRFilter::processSamples() on its own filter's numbers, so each channel's output
    is bit-identical to running its filters over the block one after the other. Each block fills
    and drains the pipeline itself, so nothing is in flight between blocks.

    Holds every filter's lock for its lifetime, as processSamples() holds one for a block. An
    inactive filter passes its lane through and keeps its memories; an active one has memories of
    magnitude 1e-8 or less cleared and the rest stored back when the chain ends (audio thread).
*/
class StereoBiquadChain
{
public:
    static constexpr int maximumFilters = 6;

    /** The chain of left[0..numFilters) and right[0..numFilters), taken in index order; filters
        that are off on both channels are left out. */
    StereoBiquadChain (InlineIIRFilter* const* left, InlineIIRFilter* const* right, int numFilters) noexcept;
    ~StereoBiquadChain();

    /** Runs the block in place through the whole chain. */
    void process (float* leftSamples, float* rightSamples, int numSamples) noexcept;

    StereoBiquadChain (const StereoBiquadChain&) = delete;
    StereoBiquadChain& operator= (const StereoBiquadChain&) = delete;

private:
    static constexpr int maximumRegisters = maximumFilters / 2;

    /** Coefficients, memories and activity of the filters, lane by lane. */
    struct Lanes
    {
        alignas (16) float c[maximumRegisters][5][4];
        alignas (16) float v1[maximumRegisters][4];
        alignas (16) float v2[maximumRegisters][4];
        alignas (16) std::int32_t active[maximumRegisters][4];
    };

    template <int numRegisters>
    void run (float* leftSamples, float* rightSamples, int numSamples) noexcept;

    InlineIIRFilter* filters[2][maximumFilters] {};
    std::optional<juce::SpinLock::ScopedLockType> locks[2][maximumFilters];
    int numFilters = 0;
    Lanes lanes {};
};

} // namespace Quorvik9R
