#pragma once

#include "dsp/OnePoleFilter.h"

#include <atomic>

namespace Quorvik9R
{

/** A first-order section whose coefficients a setter may change from any thread while the audio
    thread runs it.

    The setter publishes a and b as two single-word atomics; each run picks up the latest pair when
    it starts. A run that overlaps a setter may pair a new a with the previous b; every pair the
    tone section designs has 0 <= b < 1, so such a run is still stable, and the next run is exact.
    The filter memory belongs to the audio thread alone and is never reset by a new design.
*/
class SharedOnePoleFilter
{
public:
    /** Starts with the coefficients a plain OnePoleFilter has after construction. */
    SharedOnePoleFilter() noexcept;

    //==============================================================================
    /** Publishes the design for a corner frequency in Hz at a sample rate in Hz (any thread). */
    void design (double frequency, double sampleRate) noexcept;

    /** Publishes a = 1, b = 0: the low-pass run passes its input (any thread). */
    void makeLowPassNeutral() noexcept     { setCoefficients (1.0, 0.0); }

    /** Publishes a = 0, b = 0: the subtracting run passes its input (any thread). */
    void makeSubtractingNeutral() noexcept { setCoefficients (0.0, 0.0); }

    /** Publishes an explicit pair (any thread). */
    void setCoefficients (double newA, double newB) noexcept;

    double getA() const noexcept { return a.load (std::memory_order_relaxed); }
    double getB() const noexcept { return b.load (std::memory_order_relaxed); }

    //==============================================================================
    /** Low-pass run in place (audio thread). */
    void processLowPass (float* samples, int numSamples) noexcept;

    /** Subtracting run (first-order high-pass) in place (audio thread). */
    void processSubtracting (float* samples, int numSamples) noexcept;

    /** Adds the low-pass run, times gain, to the samples (audio thread). */
    void processLowPassAdded (float* samples, int numSamples, float gain) noexcept;

    /** Clears the memory; the coefficients stay (audio thread). */
    void reset() noexcept { filter.state = 0.0; }

    /** The section with the latest published coefficients and its memory, for a pass that runs
        it together with other sections (audio thread). */
    OnePoleFilter& withLatestCoefficients() noexcept;

private:
    std::atomic<double> a, b;
    OnePoleFilter filter;
};

} // namespace Quorvik9R
