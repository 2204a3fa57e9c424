/*
 * Gives the render tests their fixtures: a private scratch folder per test, a repeatable test
 * signal, audio file writing and reading through JUCE, and a reference result from driving the
 * processor directly. It also launches the q9r-render program as a child process with posix_spawn.
 * The child's stdin comes from /dev/null, and its stdout and stderr go to files that are read back
 * after waitpid returns. Exit statuses follow the shell convention: a child killed by a signal
 * reports 128 plus the signal number.
 */
#include "RenderTestSupport.h"

#include <cmath>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// The child is given the test's own environment through this POSIX global.
extern char** environ;

namespace Quorvik9R::render::testing
{

// A new UUID in the name keeps separate tests, and separate test processes, from sharing a folder.
ScratchFolder::ScratchFolder()
    : folder (juce::File::getSpecialLocation (juce::File::tempDirectory)
                  .getChildFile ("q9r-render-test-" + juce::Uuid().toString()))
{
    folder.createDirectory();
}

// Removes the folder and everything the program left in it, including after a failed test.
ScratchFolder::~ScratchFolder()
{
    folder.deleteRecursively();
}

// Not recursive, so only top-level entries count. Each entry becomes "name size", and sorting
// makes two listings comparable whatever order the directory returns.
juce::StringArray ScratchFolder::listing() const
{
    juce::StringArray entries;
    for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", juce::File::findFilesAndDirectories))
        entries.add (entry.getFile().getFileName() + " " + juce::String (entry.getFileSize()));
    entries.sort (false);
    return entries;
}

// Channel 0's low sine is at 55 Hz and channel 1's at 75 Hz, so the channels differ. The
// amplitudes add up to at most 0.25. The noise comes from a Random seeded with seed, so the same
// arguments always give the same samples.
juce::AudioBuffer<float> makeTestSignal (int numChannels, int numSamples, double sampleRate, int seed)
{
    juce::AudioBuffer<float> audio (numChannels, numSamples);
    juce::Random random (seed);
    for (int channel = 0; channel < numChannels; ++channel)
    {
        for (int i = 0; i < numSamples; ++i)
        {
            const auto t = (double) i / sampleRate;
            const auto value = 0.1 * std::sin (juce::MathConstants<double>::twoPi * (55.0 + 20.0 * channel) * t)
                             + 0.08 * std::sin (juce::MathConstants<double>::twoPi * 1234.5 * t)
                             + 0.05 * std::sin (juce::MathConstants<double>::twoPi * 9876.0 * t)
                             + 0.02 * (random.nextDouble() * 2.0 - 1.0);
            audio.setSample (channel, i, (float) value);
        }
    }
    return audio;
}

void writeAudioFile (const juce::File& file, const juce::AudioBuffer<float>& audio, double sampleRate, int bitsPerSample)
{
    std::unique_ptr<juce::AudioFormat> format;
    // Any extension other than .aiff or .flac gets WAV.
    if (file.hasFileExtension (".aiff"))
        format = std::make_unique<juce::AiffAudioFormat>();
    else if (file.hasFileExtension (".flac"))
        format = std::make_unique<juce::FlacAudioFormat>();
    else
        format = std::make_unique<juce::WavAudioFormat>();

    // JUCE's FileOutputStream writes after any existing content, so the old file is removed first
    // to avoid appending to it.
    file.deleteFile();
    auto stream = std::make_unique<juce::FileOutputStream> (file);
    jassert (stream->openedOk());
    std::unique_ptr<juce::AudioFormatWriter> writer (format->createWriterFor (stream.get(), sampleRate,
                                                                              (unsigned int) audio.getNumChannels(),
                                                                              bitsPerSample, {}, 0));
    jassert (writer != nullptr);
    // Once created, the writer owns the stream, hence the release. The writer flushes and closes
    // the file when it is destroyed at the end of the function.
    stream.release();
    writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples());
}

// An unreadable or unknown file gives empty contents with a sample rate of 0.
AudioFileContents readAudioFile (const juce::File& file)
{
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (file));
    AudioFileContents contents;
    if (reader == nullptr)
        return contents;

    contents.audio.setSize ((int) reader->numChannels, (int) reader->lengthInSamples);
    reader->read (&contents.audio, 0, (int) reader->lengthInSamples, 0, true, true);
    contents.sampleRate = reader->sampleRate;
    contents.bitsPerSample = (int) reader->bitsPerSample;
    contents.floatingPoint = reader->usesFloatingPointData;
    return contents;
}

// The processor is prepared only after the caller's setup, so preparation happens with the chosen
// program and parameters.
juce::AudioBuffer<float> processDirectly (const juce::AudioBuffer<float>& input, double sampleRate, int blockSize,
                                          const std::function<void (Q9r270AudioProcessor&)>& setup)
{
    const auto channels = input.getNumChannels();
    Q9r270AudioProcessor processor;
    processor.setPlayConfigDetails (channels, channels, sampleRate, blockSize);
    setup (processor);
    processor.prepareToPlay (sampleRate, blockSize);

    juce::AudioBuffer<float> output (input);
    juce::MidiBuffer midi;
    for (int start = 0; start < output.getNumSamples(); start += blockSize)
    {
        // This buffer points into output's own memory from start on, so processing works in place.
        // The last block is shorter when the length is not a multiple of the block size: 1000
        // samples in blocks of 256 go as 256, 256, 256 and 232.
        juce::AudioBuffer<float> block (output.getArrayOfWritePointers(), channels, start,
                                        std::min (blockSize, output.getNumSamples() - start));
        processor.processBlock (block, midi);
    }
    processor.releaseResources();
    return output;
}

float maximumDifference (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    // Buffers of different shapes give infinity, so any tolerance check fails.
    if (a.getNumChannels() != b.getNumChannels() || a.getNumSamples() != b.getNumSamples())
        return std::numeric_limits<float>::infinity();

    float largest = 0.0f;
    for (int channel = 0; channel < a.getNumChannels(); ++channel)
        for (int i = 0; i < a.getNumSamples(); ++i)
            largest = std::max (largest, std::abs (a.getSample (channel, i) - b.getSample (channel, i)));
    return largest;
}

namespace
{
    // Builds argv with the program path first and a null pointer last. The arguments are copied
    // because argv needs non-const char pointers, and the copies stay alive until posix_spawn
    // returns. Returns the child's process id, or -1.
    int spawnRenderer (const std::vector<std::string>& arguments, const juce::File& workingFolder,
                       const juce::File& outFile, const juce::File& errFile)
    {
        std::vector<char*> argv;
        std::string program (Q9R_RENDER_PROGRAM);
        argv.push_back (program.data());
        std::vector<std::string> copies (arguments);
        for (auto& argument : copies)
            argv.push_back (argument.data());
        argv.push_back (nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init (&actions);
        // stdin comes from /dev/null, so a program that reads its input sees end of file instead
        // of waiting.
        posix_spawn_file_actions_addopen (&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen (&actions, STDOUT_FILENO, outFile.getFullPathName().toRawUTF8(),
                                          O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen (&actions, STDERR_FILENO, errFile.getFullPathName().toRawUTF8(),
                                          O_WRONLY | O_CREAT | O_TRUNC, 0644);

        // The child starts in the working folder so that relative names resolve there.
        posix_spawn_file_actions_addchdir_np (&actions, workingFolder.getFullPathName().toRawUTF8());
        pid_t child = -1;
        const auto spawned = posix_spawn (&child, program.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy (&actions);
        return spawned == 0 ? (int) child : -1;
    }
} // namespace

int waitForRenderer (int processId)
{
    int status = 0;
    // A failed spawn's -1 and a failed wait both give -1.
    if (processId <= 0 || ::waitpid (processId, &status, 0) != processId)
        return -1;
    return WIFEXITED (status) ? WEXITSTATUS (status) : 128 + WTERMSIG (status);
}

// The output files are temporary files, deleted when they go out of scope after their contents
// have been read.
ProgramRun runRenderer (const std::vector<std::string>& arguments, const juce::File& workingFolder)
{
    // Captured beside the system's temporary files, so the working folder sees only the renderer's files.
    const juce::TemporaryFile outFile (".txt"), errFile (".txt");
    ProgramRun run;
    run.exitStatus = waitForRenderer (spawnRenderer (arguments, workingFolder, outFile.getFile(), errFile.getFile()));
    run.out = outFile.getFile().loadFileAsString().toStdString();
    run.err = errFile.getFile().loadFileAsString().toStdString();
    return run;
}

int startRenderer (const std::vector<std::string>& arguments, const juce::File& workingFolder)
{
    // Both streams go to /dev/null, so nothing needs to be read back.
    return spawnRenderer (arguments, workingFolder, juce::File ("/dev/null"), juce::File ("/dev/null"));
}

} // namespace Quorvik9R::render::testing
