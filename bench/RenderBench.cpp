// The command-line renderer on a 60 s stereo 48 kHz file with "DRUMS- Use me on every channel":
// the whole render (read, process, write a float WAV) as a realtime factor, next to processBlock
// alone on the same audio in the same run, and their ratio, the cost of the file I/O.

#include "FileRenderer.h"
#include "InputAudioFile.h"
#include "ProcessorSetup.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

#include <chrono>
#include <cmath>

namespace
{
// At 48 kHz, 60 s gives 2,880,000 frames per channel, which is exactly 5625 blocks of 512.
constexpr double benchRate = 48000.0;
constexpr int benchSeconds = 60;
constexpr int benchBlockSize = 512;
// The render and the bare processBlock run both use this program index, so they process with the
// same settings.
constexpr int drumsProgram = 4;

// Builds the same stereo material on every run: a sine that runs twice as fast on the second
// channel, plus a little noise from a fixed seed. It peaks near 0.325, so it never clips.
juce::AudioBuffer<float> makeProgramMaterial()
{
    juce::AudioBuffer<float> audio (2, (int) benchRate * benchSeconds);
    juce::Random random (9270);
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < audio.getNumSamples(); ++i)
            audio.setSample (channel, i, (float) (0.3 * std::sin (0.0131 * i * (channel + 1)) + 0.05 * (random.nextDouble() - 0.5)));
    return audio;
}

void writeWav (const juce::File& file, const juce::AudioBuffer<float>& audio)
{
    auto stream = std::make_unique<juce::FileOutputStream> (file);
    std::unique_ptr<juce::AudioFormatWriter> writer (juce::WavAudioFormat().createWriterFor (stream.get(), benchRate, 2, 24, {}, 0));
    // The writer now owns the stream and deletes it with itself, so the unique_ptr must let go of
    // it.
    stream.release();
    writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples());
}

// Measures wall-clock seconds on the steady clock, so clock adjustments cannot skew the figure.
double secondsOf (const std::function<void()>& job)
{
    const auto start = std::chrono::steady_clock::now();
    job();
    return std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
}

// Takes the audio by value, so in-place processing leaves the caller's material unchanged for
// later iterations.
double processBlockSeconds (juce::AudioBuffer<float> audio)
{
    Quorvik9R::Q9r270AudioProcessor processor;
    processor.setCurrentProgram (drumsProgram);
    Quorvik9R::render::prepareProcessor (processor, 2, benchRate, benchBlockSize);
    juce::MidiBuffer midi;
    return secondsOf ([&]
    {
        for (int start = 0; start < audio.getNumSamples(); start += benchBlockSize)
        {
            // A view into the copy with no allocation; the last block would be shorter if the
            // length were not a multiple of the block size.
            juce::AudioBuffer<float> block (audio.getArrayOfWritePointers(), 2, start,
                                            std::min (benchBlockSize, audio.getNumSamples() - start));
            processor.processBlock (block, midi);
        }
    });
}

// The timed job covers opening the reader, processing and writing the output file.
double renderSeconds (const juce::File& input, const juce::File& output)
{
    Quorvik9R::Q9r270AudioProcessor processor;
    processor.setCurrentProgram (drumsProgram);
    Quorvik9R::render::RenderSettings settings;
    settings.blockSize = benchBlockSize;
    Quorvik9R::render::RenderSummary summary;

    return secondsOf ([&]
    {
        std::unique_ptr<juce::AudioFormatReader> reader;
        // Any failure throws, so a broken render stops the benchmark instead of reporting an
        // implausibly short time.
        if (Quorvik9R::render::openInputAudio (input, reader).failed()
            || Quorvik9R::render::renderFile (processor, *reader, output, settings, summary).failed())
            throw std::runtime_error ("render failed");
    });
}
} // namespace

static void BM_Render60sStereoFileDrumsProgram (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juceRuntime;
    // Both files are deleted when they go out of scope; the input is written once and read by
    // every iteration.
    const juce::TemporaryFile input (".wav"), output (".wav");
    const auto material = makeProgramMaterial();
    writeWav (input.getFile(), material);

    double renderTotal = 0.0, processTotal = 0.0;
    for (auto _ : state)
    {
        // Only the render time is fed to manual timing; processBlock is timed in the same
        // iteration, so both see the same machine load.
        const auto rendered = renderSeconds (input.getFile(), output.getFile());
        processTotal += processBlockSeconds (material);
        renderTotal += rendered;
        state.SetIterationTime (rendered);
    }

    // With 3 iterations this is 180 s of audio; a 2 s total render would give 90 times realtime.
    // The overhead ratio exceeds 1 by the share that file I/O adds.
    const auto audioSeconds = (double) benchSeconds * (double) state.iterations();
    state.counters["render_x_realtime"] = audioSeconds / renderTotal;
    state.counters["processBlock_x_realtime"] = audioSeconds / processTotal;
    state.counters["file_io_overhead_ratio"] = renderTotal / processTotal;
}
BENCHMARK (BM_Render60sStereoFileDrumsProgram)->UseManualTime()->Unit (benchmark::kSecond)->Iterations (3);
