#pragma once

#include "BiquadUnitsMeter.h"
#include "MusicLikeSignal.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace Quorvik9R::bench
{

constexpr double musicSampleRate = 48000.0;
constexpr int musicBlockSize = 512;

/** Feeds successive 512-sample blocks of music-like audio at 48 kHz, the same on every channel,
    to process (float** channels), which works on them in place, and reports the cost of each
    call in biquad units next to its target. */
template <typename Process>
void benchmarkOnMusicBlocks (benchmark::State& state, int numChannels, double targetBiquadUnits, Process&& process)
{
    const auto music = makeMusicLikeSignal (musicSampleRate);
    const int numBlocks = (int) music.size() / musicBlockSize;

    std::vector<std::vector<float>> buffers ((size_t) numChannels, std::vector<float> (musicBlockSize));
    std::vector<float*> channels;
    for (auto& buffer : buffers)
        channels.push_back (buffer.data());

    BiquadUnitsMeter meter (musicBlockSize);
    int next = 0;

    for (auto _ : state)
    {
        for (auto& buffer : buffers)
            std::copy_n (music.begin() + next * musicBlockSize, musicBlockSize, buffer.begin());

        meter.measure ([&] { process (channels.data()); });
        benchmark::ClobberMemory();
        next = (next + 1) % numBlocks;
    }

    state.counters["biquad_units"] = meter.biquadUnits();
    state.counters["target"] = targetBiquadUnits;
}

} // namespace Quorvik9R::bench
