/*
 * Opens and checks the input audio before any processing, returning either a ready reader or a
 * message naming the file and the problem.
 */
#include "InputAudioFile.h"

namespace Quorvik9R::render
{

void registerInputFormats (juce::AudioFormatManager& formats)
{
    // The true argument makes WAV the manager's default format; AIFF and FLAC are only added
    // alongside it.
    formats.registerFormat (new juce::WavAudioFormat(), true);
    formats.registerFormat (new juce::AiffAudioFormat(), false);
    formats.registerFormat (new juce::FlacAudioFormat(), false);
}

juce::Result openInputAudio (const juce::File& file, std::unique_ptr<juce::AudioFormatReader>& reader)
{
    const auto name = file.getFullPathName();
    // A folder also fails existsAsFile, so it is tested first to get the more precise message.
    if (file.isDirectory())
        return juce::Result::fail ("input " + name + " is a folder, not an audio file");
    if (! file.existsAsFile())
        return juce::Result::fail ("input file " + name + " not found");

    auto stream = std::make_unique<juce::FileInputStream> (file);
    if (stream->failedToOpen())
        return juce::Result::fail ("cannot read input file " + name + ": " + stream->getStatus().getErrorMessage());

    juce::AudioFormatManager formats;
    registerInputFormats (formats);
    reader.reset (formats.createReaderFor (std::move (stream)));
    if (reader == nullptr)
        return juce::Result::fail ("input file " + name + " is not a readable WAV, AIFF or FLAC file");

    // Each rejection resets the reader, so the caller never holds a file that failed a check; the
    // channel count and rate are copied first because the message needs them.
    if (reader->numChannels < 1 || reader->numChannels > 2)
    {
        const auto channels = (int) reader->numChannels;
        reader.reset();
        return juce::Result::fail ("input file " + name + " has " + juce::String (channels)
                                   + " channels; only mono and stereo are supported");
    }
    // Written as a negated range test so that a NaN rate, which fails both comparisons, is
    // rejected too.
    if (! (reader->sampleRate >= minimumSampleRate && reader->sampleRate <= maximumSampleRate))
    {
        const auto rate = reader->sampleRate;
        reader.reset();
        return juce::Result::fail ("input file " + name + " has a sample rate of " + juce::String (rate)
                                   + " Hz; supported are 8000 to 384000 Hz");
    }
    if (reader->lengthInSamples < 0)
    {
        reader.reset();
        return juce::Result::fail ("input file " + name + " is damaged (negative length)");
    }
    return juce::Result::ok();
}

} // namespace Quorvik9R::render
