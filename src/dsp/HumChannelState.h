#pragma once

#include "dsp/InlineIIRFilter.h"

#include <cmath>

namespace Quorvik9R
{

/** One hum oscillator and its shaping chain: a 50 Hz square wave of amplitude 3e-6, cut below
    150 Hz and lifted around 200, 600, 1000 and 1400 Hz. Built by OskHum::prepare(). */
struct HumChannelState
{
    static constexpr int numHumFilters = 5;

    /** Designs the shaping chain for the sample rate; the phase starts at 0. */
    explicit HumChannelState (double sampleRate);

    /** Advances the oscillator and returns its next raw sample, +3e-6 in the first half of the
        cycle and -3e-6 in the second. The phase moves before the sample is taken, so the first
        sample after construction already uses phase 50 / fs (audio thread). */
    float nextSquareSample (double inverseSampleRate) noexcept
    {
        const double p = inverseSampleRate * 50.0 + phase;
        phase = p - std::floor (p);
        return phase < 0.5 ? squareLevel : -squareLevel;
    }

    static constexpr float squareLevel = (float) 3.0e-6;

    double phase = 0.0; ///< oscillator phase in cycles, in [0, 1)
    InlineIIRFilter humFilters[numHumFilters]; ///< shaping chain, run in index order
};

} // namespace Quorvik9R
