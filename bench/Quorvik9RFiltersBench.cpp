#include "BiquadBaseline.h"
#include "dsp/Quorvik9RFilters.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

// The tone section with every section on and its most expensive settings: the analog high-boost
// path, the low boost, and both sixth-order filters. Stereo, 48 kHz, 512-sample blocks. The cost
// is printed in biquad units per channel (target: at most 12); it is a figure, not a test.
static void BM_Quorvik9RFiltersEverySectionOn (benchmark::State& state)
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 512, numChannels = 2;

    Quorvik9R::Quorvik9RFilters filters;
    filters.prepare (sampleRate, numChannels, blockSize);
    filters.setHighBoost (1, 0.8);
    filters.setLowBoost (0, 0.7);
    filters.setLowpass (12000.0, 6);
    filters.setHighpass (40.0, 6);
    filters.eqOn = filters.lpOn = filters.hpOn = filters.analog = true;

    juce::Random random (1);
    std::vector<float> input ((size_t) blockSize);
    for (auto& s : input)
        s = random.nextFloat() - 0.5f;

    std::vector<std::vector<float>> channels (numChannels, input);

    const auto processStereoBlock = [&]
    {
        for (int c = 0; c < numChannels; ++c)
        {
            // Fresh input each block, so repeated filtering never decays into denormals.
            auto& samples = channels[(size_t) c];
            std::copy (input.begin(), input.end(), samples.begin());
            filters.processChannel (samples.data(), blockSize, c);
            benchmark::DoNotOptimize (samples.data());
        }
    };

    for (auto _ : state)
    {
        const double perChannelBlock = Quorvik9R::bench::bestSecondsPerCall (processStereoBlock, 2000) / numChannels;
        const double units = perChannelBlock / Quorvik9R::bench::secondsPerBiquadPass (blockSize);
        state.counters["biquadUnitsPerChannel"] = units;
        std::printf ("Quorvik9RFilters, every section on: %.2f biquad units per channel (target <= 12)\n", units);
    }
}
BENCHMARK (BM_Quorvik9RFiltersEverySectionOn)->Iterations (1)->Unit (benchmark::kMillisecond);
