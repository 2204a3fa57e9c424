/*
 * Times one JUCE low-pass biquad pass over a 512-sample block as a plain Google Benchmark: the
 * pass the other benchmarks count in biquad units.
 */
#include "BiquadBaseline.h"

#include <benchmark/benchmark.h>

static void BM_JuceBiquadBaseline (benchmark::State& state)
{
    juce::IIRFilter filter;
    filter.setCoefficients (juce::IIRCoefficients::makeLowPass (48000.0, 1000.0));
    std::vector<float> block (512, 0.25f);
    for (auto _ : state)
    {
        filter.processSamples (block.data(), (int) block.size());
        // Keeps the filtered block observable, so the timed loop cannot be optimized away.
        benchmark::DoNotOptimize (block.data());
    }
}
BENCHMARK (BM_JuceBiquadBaseline);

BENCHMARK_MAIN();
