#include "MusicBlockBenchmark.h"

#include "dsp/Quorvik9RTransfo.h"

using namespace Quorvik9R::bench;

// The transformer on one channel. The music's level keeps moving, so the high-pass recomputes its
// coefficients on every sample: the worst case. Target: at most 10 biquad units per channel block.
static void BM_TransfoPerChannel (benchmark::State& state)
{
    Quorvik9R::Quorvik9RTransfo transfo;
    transfo.prepare (musicSampleRate, 1, musicBlockSize);

    benchmarkOnMusicBlocks (state, 1, 10.0, [&] (float** channels)
    {
        transfo.processChannel (channels[0], musicBlockSize, 0);
    });
}
BENCHMARK (BM_TransfoPerChannel);

// Both channels of a stereo pair together, as the processor runs them (SIMD lanes), reported per
// channel so that it compares with the figure above.
static void BM_TransfoStereoPerChannel (benchmark::State& state)
{
    constexpr int numChannels = 2;
    Quorvik9R::Quorvik9RTransfo transfo;
    transfo.prepare (musicSampleRate, numChannels, musicBlockSize);

    benchmarkOnMusicBlocks (state, numChannels, 10.0 * numChannels, [&] (float** channels)
    {
        transfo.processAll (channels, musicBlockSize);
    });

    state.counters["biquad_units_per_channel"] = state.counters["biquad_units"] / numChannels;
}
BENCHMARK (BM_TransfoStereoPerChannel);
