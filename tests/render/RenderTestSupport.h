#pragma once

#include "processor/Q9r270AudioProcessor.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <functional>
#include <string>
#include <vector>

namespace Quorvik9R::render::testing
{

/** A fresh folder under the system's temporary folder, removed with everything in it. */
class ScratchFolder
{
public:
    ScratchFolder();
    ~ScratchFolder();

    juce::File file (const juce::String& name) const { return folder.getChildFile (name); }
    const juce::File& getFolder() const { return folder; }

    /** Every entry, hidden ones included, with its size: a fingerprint of the folder. */
    juce::StringArray listing() const;

private:
    juce::File folder;
};

/** A deterministic test signal: a few sines plus low-level noise, about -12 dBFS peak. */
juce::AudioBuffer<float> makeTestSignal (int numChannels, int numSamples, double sampleRate, int seed = 1);

/** Writes audio with JUCE's writer for the format the file name's extension names. */
void writeAudioFile (const juce::File& file, const juce::AudioBuffer<float>& audio, double sampleRate, int bitsPerSample);

struct AudioFileContents
{
    juce::AudioBuffer<float> audio;
    double sampleRate = 0.0;
    int bitsPerSample = 0;
    bool floatingPoint = false;
};

AudioFileContents readAudioFile (const juce::File& file);

/** What the processor itself gives for this audio when a host plays it in blocks of blockSize
    after the given setup (program, parameters) has been applied. The reference for renders;
    deliberately written without the renderer's own code. */
juce::AudioBuffer<float> processDirectly (const juce::AudioBuffer<float>& input, double sampleRate, int blockSize,
                                          const std::function<void (Q9r270AudioProcessor&)>& setup);

/** The largest absolute difference between two buffers of the same shape (infinite if not). */
float maximumDifference (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b);

struct ProgramRun
{
    int exitStatus = -1;        // the program's exit code, or 128 + signal number
    std::string out, err;
};

/** Runs the q9r-render program with these arguments in the given folder and waits for it. */
ProgramRun runRenderer (const std::vector<std::string>& arguments, const juce::File& workingFolder);

/** Starts the program without waiting; returns its process id. Output goes nowhere. */
int startRenderer (const std::vector<std::string>& arguments, const juce::File& workingFolder);

/** Waits for a started program; returns its exit code, or 128 + signal number. */
int waitForRenderer (int processId);

} // namespace Quorvik9R::render::testing
