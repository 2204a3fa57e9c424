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
