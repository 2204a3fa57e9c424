/*
 * Renders one audio file through the processor into a WAV. renderFile prepares the processor and
 * opens the output through a PendingOutputFile wrapped in WavOutput. It then loops over host-sized
 * blocks: read from the input, or leave silence once the input is used up; measure input levels;
 * process; measure output levels and clipping; write. Only after the last block does it release
 * the processor, flush and close the writer and commit the pending file. Every earlier failure
 * returns at once with a one-line message.
 */
#include "FileRenderer.h"
#include "PendingOutputFile.h"
#include "ProcessorSetup.h"

#include <cmath>

namespace Quorvik9R::render
{

namespace
{
    // Counts channel-samples whose magnitude is above 1.0 across every channel, so exactly ±1.0 is
    // not counted. A stereo block with one sample at 1.2 on each channel gives 2.
    juce::int64 countBeyondFullScale (const juce::AudioBuffer<float>& block)
    {
        juce::int64 count = 0;
        for (int channel = 0; channel < block.getNumChannels(); ++channel)
        {
            const auto* samples = block.getReadPointer (channel);
            for (int i = 0; i < block.getNumSamples(); ++i)
                count += std::abs (samples[i]) > 1.0f ? 1 : 0;
        }
        return count;
    }

    /** Owns the writer and watches the stream under it, whose errors the writer does not report. */
    struct WavOutput
    {
        juce::Result open (PendingOutputFile& pending, double sampleRate, int numChannels, int bitsPerSample)
        {
            std::unique_ptr<juce::FileOutputStream> fileStream;
            if (auto opened = pending.open (fileStream); opened.failed())
                return opened;

            juce::WavAudioFormat wav;
            stream = fileStream.get();
            writer.reset (wav.createWriterFor (fileStream.get(), sampleRate, (unsigned int) numChannels,
                                               bitsPerSample, {}, 0));
            // On failure fileStream still owns the stream and frees it on return; ownership passes
            // to the writer only below, once the writer exists.
            if (writer == nullptr)
                return juce::Result::fail ("cannot write a " + juce::String (bitsPerSample) + "-bit WAV at "
                                           + juce::String (sampleRate) + " Hz");
            fileStream.release(); // the writer owns it now
            return juce::Result::ok();
        }

        // Must follow a successful open. Fails when the writer rejects the block or when the
        // stream below it has recorded an error, so a full disk is caught at the block where it
        // happens.
        bool write (const juce::AudioBuffer<float>& block)
        {
            return writer->writeFromAudioSampleBuffer (block, 0, block.getNumSamples()) && stream->getStatus().wasOk();
        }

        // Flushing before the reset lets the stream's status be checked while it still exists;
        // resetting the writer also deletes the stream it owns.
        bool close()
        {
            const auto flushed = writer->flush() && stream->getStatus().wasOk();
            writer.reset();
            return flushed;
        }

        std::unique_ptr<juce::AudioFormatWriter> writer;
        juce::FileOutputStream* stream = nullptr;
    };
} // namespace

juce::Result renderFile (Q9r270AudioProcessor& processor,
                         juce::AudioFormatReader& input,
                         const juce::File& outputFile,
                         const RenderSettings& settings,
                         RenderSummary& summary)
{
    summary = {};
    summary.numChannels = (int) input.numChannels;
    summary.sampleRate = input.sampleRate;
    summary.inputSamples = input.lengthInSamples;

    const auto channels = summary.numChannels;
    // The tail is rounded to whole samples: 0.5 s at 48000 Hz gives 24000 samples appended after
    // the input.
    const auto tailSamples = (juce::int64) std::llround (settings.tailSeconds * input.sampleRate);
    const auto totalSamples = input.lengthInSamples + tailSamples;

    if (auto prepared = prepareProcessor (processor, channels, input.sampleRate, settings.blockSize); prepared.failed())
        return prepared;

    PendingOutputFile pending (outputFile);
    WavOutput output;
    if (auto opened = output.open (pending, input.sampleRate, channels, settings.bitsPerSample); opened.failed())
        return opened;

    juce::AudioBuffer<float> storage (channels, settings.blockSize);
    juce::MidiBuffer midi;

    // With blockSize 512, 1000 input samples and 600 tail samples (total 1600), blocks start at 0,
    // 512, 1024 and 1536 and hold 512, 512, 512 and 64 samples. fromFile is 512, 488, 0 and 0, so
    // the second block ends in 24 samples of silence.
    for (juce::int64 position = 0; position < totalSamples;)
    {
        const auto numSamples = (int) std::min<juce::int64> (settings.blockSize, totalSamples - position);
        const auto fromFile = (int) juce::jlimit<juce::int64> (0, numSamples, input.lengthInSamples - position);

        // A view of the first numSamples of the storage: a short last block, as hosts send it.
        juce::AudioBuffer<float> block (storage.getArrayOfWritePointers(), channels, numSamples);
        // Clearing turns the part of a block past the input's end into silence and drops the
        // previous block's samples from the shared storage.
        block.clear();
        if (fromFile > 0 && ! input.read (&block, 0, fromFile, position, true, true))
            return juce::Result::fail ("reading the input failed at sample " + juce::String (position));

        // Input statistics count only samples taken from the file, so the tail's silence does not
        // lower the input RMS; output statistics include the tail.
        summary.input.add (block, channels, fromFile);
        processor.processBlock (block, midi);
        summary.output.add (block, channels, numSamples);
        // Only the integer formats clip; a 32-bit float WAV keeps values beyond ±1.0, so nothing
        // is counted then.
        if (settings.bitsPerSample < 32)
            summary.clippedSamples += countBeyondFullScale (block);

        if (! output.write (block))
            return juce::Result::fail ("writing " + outputFile.getFullPathName() + " failed (disk full?)");

        position += numSamples;
        summary.outputSamples = position;
        // Reported after each block; the last call gives 1.0 because position then equals
        // totalSamples.
        if (settings.onProgress)
            settings.onProgress (totalSamples > 0 ? (double) position / (double) totalSamples : 1.0);
    }

    processor.releaseResources();
    if (! output.close())
        return juce::Result::fail ("writing " + outputFile.getFullPathName() + " failed (disk full?)");
    // Commit runs only after every block was written and the writer flushed, so any failure above
    // leaves the output name untouched.
    return pending.commit();
}

} // namespace Quorvik9R::render
