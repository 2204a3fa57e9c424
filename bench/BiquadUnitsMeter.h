#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <vector>

namespace Quorvik9R::bench
{

/** Measures a block-processing call in biquad units: on every iteration it times the call and then
    one JUCE IIRFilter::processSamples pass over a block of the same size (the baseline of
    BiquadBaseline.h), so both see the same load on a busy machine. The figure is the median of the
    per-iteration ratios, which a few iterations interrupted by other work do not move. */
class BiquadUnitsMeter
{
public:
    explicit BiquadUnitsMeter (int blockSize) : block ((size_t) blockSize)
    {
        filter.setCoefficients (juce::IIRCoefficients::makeLowPass (48000.0, 1000.0));
        juce::Random random (1);
        for (auto& s : block)
            s = random.nextFloat() * 2.0f - 1.0f;
    }

    template <typename Call>
    void measure (Call&& call)
    {
        using Clock = std::chrono::steady_clock;
        const auto start = Clock::now();
        call();
        const auto middle = Clock::now();
        filter.processSamples (block.data(), (int) block.size());
        const auto end = Clock::now();

        ratios.push_back (std::chrono::duration<double> (middle - start).count()
                          / std::max (1.0e-12, std::chrono::duration<double> (end - middle).count()));
    }

    double biquadUnits()
    {
        if (ratios.empty())
            return 0.0;

        const auto middle = ratios.begin() + (std::ptrdiff_t) (ratios.size() / 2);
        std::nth_element (ratios.begin(), middle, ratios.end());
        return *middle;
    }

private:
    juce::IIRFilter filter;
    std::vector<float> block;
    std::vector<double> ratios;
};

} // namespace Quorvik9R::bench
