/*
 * Wraps a OnePoleFilter whose two coefficients live in atomics. The setters design into a local
 * filter and store the pair. Every audio-thread run first copies the latest pair into the owned
 * filter, whose memory carries on across designs.
 */
#include "dsp/SharedOnePoleFilter.h"

namespace Quorvik9R
{

// Two default-constructed OnePoleFilters supply the starting a and b.
SharedOnePoleFilter::SharedOnePoleFilter() noexcept
    : a (OnePoleFilter().a), b (OnePoleFilter().b)
{
}

void SharedOnePoleFilter::design (double frequency, double sampleRate) noexcept
{
    // The design runs on a local filter, so the audio thread's memory is never touched.
    OnePoleFilter designed;
    designed.design (frequency, sampleRate);
    setCoefficients (designed.a, designed.b);
}

void SharedOnePoleFilter::setCoefficients (double newA, double newB) noexcept
{
    // Relaxed is enough: each coefficient is a value of its own, nothing else is published with it.
    a.store (newA, std::memory_order_relaxed);
    b.store (newB, std::memory_order_relaxed);
}

OnePoleFilter& SharedOnePoleFilter::withLatestCoefficients() noexcept
{
    // Copied at the start of every run; a setter between these two loads can mix two pairs for one
    // run.
    filter.a = a.load (std::memory_order_relaxed);
    filter.b = b.load (std::memory_order_relaxed);
    return filter;
}

void SharedOnePoleFilter::processLowPass (float* samples, int numSamples) noexcept
{
    withLatestCoefficients().processLowPass (samples, numSamples);
}

void SharedOnePoleFilter::processSubtracting (float* samples, int numSamples) noexcept
{
    withLatestCoefficients().processSubtracting (samples, numSamples);
}

void SharedOnePoleFilter::processLowPassAdded (float* samples, int numSamples, float gain) noexcept
{
    withLatestCoefficients().processLowPassAdded (samples, numSamples, gain);
}

} // namespace Quorvik9R
