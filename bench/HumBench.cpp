#include "MusicBlockBenchmark.h"

#include "dsp/OskHum.h"

using namespace Quorvik9R::bench;

// The hum as the processor runs it: one processAll per stereo block. Target: at most 6 biquad
// units per block.
static void BM_HumPerBlock (benchmark::State& state)
{
    Quorvik9R::OskHum hum;
    hum.prepare (musicSampleRate, 2, musicBlockSize);

    benchmarkOnMusicBlocks (state, 2, 6.0, [&] (float** channels)
    {
        hum.processAll (channels, musicBlockSize);
    });
}
BENCHMARK (BM_HumPerBlock);
