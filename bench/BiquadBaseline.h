#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace Quorvik9R::bench
{

/** Seconds per call of fn: the best average over a few rounds, so that a busy machine (other
    processes taking the cores for a while) inflates the figure as little as possible. */
template <typename Function>
double bestSecondsPerCall (Function&& fn, int callsPerRound, int rounds = 5)
{
    double best = 1.0e9;
    for (int round = 0; round < rounds; ++round)
    {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < callsPerRound; ++i)
            fn();
        const auto end = std::chrono::steady_clock::now();
        best = std::min (best, std::chrono::duration<double> (end - start).count() / callsPerRound);
    }
    return best;
}

/** Seconds for one JUCE IIRFilter::processSamples pass over a block of the given size, the unit
    every figure here is expressed in ("biquad units"). Measured fresh in each run. */
inline double secondsPerBiquadPass (int blockSize, int passes = 20000)
{
    juce::IIRFilter filter;
    filter.setCoefficients (juce::IIRCoefficients::makeLowPass (48000.0, 1000.0));
    std::vector<float> block ((size_t) blockSize);
    juce::Random random (1);
    for (auto& s : block)
        s = random.nextFloat() * 2.0f - 1.0f;

    return bestSecondsPerCall ([&] { filter.processSamples (block.data(), blockSize); }, passes);
}

} // namespace Quorvik9R::bench
