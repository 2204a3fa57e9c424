#pragma once

#include "dsp/SplitBlockIIRFilter.h"

namespace Quorvik9R
{

/** One hum oscillator and its shaping chain: a 50 Hz square wave of amplitude 3e-6, cut below
    150 Hz and lifted around 200, 600, 1000 and 1400 Hz. Built by OskHum::prepare(). */
struct HumChannelState
{
    static constexpr int numHumFilters = 5;

    /** Designs the shaping chain for the sample rate; the phase starts at 0. */
    explicit HumChannelState (double sampleRate);

    /** Writes the next numSamples samples of the raw square wave (audio thread). */
    void generateSquareWave (float* destination, int numSamples, double inverseSampleRate) noexcept;

    double phase = 0.0; ///< oscillator phase in cycles, in [0, 1)
    SplitBlockIIRFilter humFilters[numHumFilters]; ///< shaping chain, run in index order
};

} // namespace Quorvik9R
