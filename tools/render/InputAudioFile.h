#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

namespace Quorvik9R::render
{

/** The sample rates the processor is built and tested for; every filter design stays below
    Nyquist across this range. */
constexpr double minimumSampleRate = 8000.0;
constexpr double maximumSampleRate = 384000.0;

/** Opens a WAV, AIFF or FLAC file for reading, mono or stereo at a supported rate. The file is
    only ever read. The message names the file and the problem. */
juce::Result openInputAudio (const juce::File& file, std::unique_ptr<juce::AudioFormatReader>& reader);

/** The formats the renderer reads, registered in a fresh manager. */
void registerInputFormats (juce::AudioFormatManager& formats);

} // namespace Quorvik9R::render
