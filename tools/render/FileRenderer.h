#pragma once

#include "LevelStats.h"
#include "processor/Q9r270AudioProcessor.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <functional>

namespace Quorvik9R::render
{

struct RenderSettings
{
    int blockSize = 512;                        // samples per processBlock call, like a host's buffer
    int bitsPerSample = 32;                     // 32: float; 16 or 24: integer PCM, clipped at full scale
    double tailSeconds = 0.0;                   // silence fed through after the input
    std::function<void (double)> onProgress;    // fraction done, called once per block
};

struct RenderSummary
{
    int numChannels = 0;
    double sampleRate = 0.0;
    juce::int64 inputSamples = 0;               // per channel
    juce::int64 outputSamples = 0;              // per channel, tail included
    juce::int64 clippedSamples = 0;             // beyond full scale in an integer format
    LevelStats input, output;
};

/** Streams the input through the processor block by block, exactly as a host plays it, and
    writes a WAV at the input's rate and channel count. The output appears complete or not at
    all (written under a temporary name, then renamed). */
juce::Result renderFile (Q9r270AudioProcessor& processor,
                         juce::AudioFormatReader& input,
                         const juce::File& outputFile,
                         const RenderSettings& settings,
                         RenderSummary& summary);

} // namespace Quorvik9R::render
