#include "MusicBlockBenchmark.h"

#include "processor/SoftClipper.h"

using namespace Quorvik9R::bench;

// The Analog soft clipper (eight lanes where available) on one channel block at the level the processor feeds it (music times
// the drive factor 7.65), in biquad units.
static void BM_SoftClipperPerChannel (benchmark::State& state)
{
    benchmarkOnMusicBlocks (state, 1, 0.0, [] (float** channels)
    {
        auto* samples = channels[0];
        for (int i = 0; i < musicBlockSize; ++i)
            samples[i] *= 7.65f;

        Quorvik9R::softClipInPlace (samples, musicBlockSize);
    });
}
BENCHMARK (BM_SoftClipperPerChannel);
