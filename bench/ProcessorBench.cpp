/*
 * Runs whole processBlock calls under three setups and reports each in biquad units per channel
 * against a per-channel target. Each setup gets a freshly prepared processor. The shared helper
 * meters each stereo call, and these functions divide its figure by the channel count.
 */
#include "MusicBlockBenchmark.h"

#include "processor/Q9r270AudioProcessor.h"
#include "../tests/unit/processor/ProcessorTestSignals.h"

using namespace Quorvik9R;
using namespace Quorvik9R::bench;

namespace
{
    /** Whole processBlock calls on stereo music-like blocks at 48 kHz, 512 samples, reported in
        biquad units per channel next to the target. */
    template <typename Setup>
    void benchmarkProcessBlock (benchmark::State& state, double targetPerChannel, Setup&& setup)
    {
        constexpr int numChannels = 2;
        Q9r270AudioProcessor processor;
        processor.prepareToPlay (musicSampleRate, musicBlockSize);
        // Runs after prepareToPlay, so program and parameter changes land on a processor that is
        // already prepared.
        setup (processor);
        juce::MidiBuffer midi;

        // The meter sees both channels in one call, so the target is scaled to match; for example,
        // 14 per channel becomes 28.
        benchmarkOnMusicBlocks (state, numChannels, targetPerChannel * numChannels, [&] (float** channels)
        {
            // Wraps the helper's channel pointers, so processBlock works in place on the very
            // block the meter times.
            juce::AudioBuffer<float> block (channels, numChannels, musicBlockSize);
            processor.processBlock (block, midi);
        });

        // The helper has filled biquad_units by now; dividing undoes the scaling, so 22 stereo
        // units reads as 11 per channel.
        state.counters["biquad_units_per_channel"] = state.counters["biquad_units"] / numChannels;
        state.counters["target_per_channel"] = targetPerChannel;
    }
} // namespace

static void BM_ProcessBlockEverySectionOn (benchmark::State& state)
{
    benchmarkProcessBlock (state, 14.0, testing::makeEverythingOn);
}
BENCHMARK (BM_ProcessBlockEverySectionOn);

static void BM_ProcessBlockDrumsUseMeOnEveryChannel (benchmark::State& state)
{
    benchmarkProcessBlock (state, 10.0, [] (Q9r270AudioProcessor& processor) { processor.setCurrentProgram (4); });
}
BENCHMARK (BM_ProcessBlockDrumsUseMeOnEveryChannel);

static void BM_ProcessBlockAnalogOffEverythingElseOn (benchmark::State& state)
{
    benchmarkProcessBlock (state, 8.0, [] (Q9r270AudioProcessor& processor)
    {
        testing::makeEverythingOn (processor);
        // Set after makeEverythingOn, so it overrides whatever that setup gave analogParam.
        processor.setParameter (analogParam, 0.0f);
    });
}
BENCHMARK (BM_ProcessBlockAnalogOffEverythingElseOn);
