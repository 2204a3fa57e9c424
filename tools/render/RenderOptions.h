#pragma once

#include <juce_core/juce_core.h>

namespace Quorvik9R::render
{

/** One "--set NAME=VALUE" request as typed; resolved against the processor later, so that the
    parser needs no processor and the error can name the parameter exactly as the user wrote it. */
struct ParameterRequest
{
    juce::String name;
    juce::String value;
};

/** Everything the command line asks for. Plain data; filled by parseCommandLine. */
struct RenderOptions
{
    static constexpr int defaultBlockSize = 512;
    static constexpr int maximumBlockSize = 65536;
    static constexpr double maximumTailSeconds = 600.0;

    bool showHelp = false;
    bool showVersion = false;
    bool listPrograms = false;
    bool listParameters = false;
    bool quiet = false;

    juce::String program;                       // number or exact name; empty: keep the defaults
    juce::Array<ParameterRequest> parameters;   // applied in the order given
    juce::File loadStateFile;                   // juce::File() when not asked for
    juce::File saveStateFile;
    juce::File plotFile;

    juce::File inputFile;                       // both set for a render, both empty otherwise
    juce::File outputFile;

    int bitsPerSample = 32;                     // 16, 24 (integer PCM) or 32 (float)
    int blockSize = defaultBlockSize;
    double tailSeconds = 0.0;

    bool wantsRender() const { return inputFile != juce::File(); }
    bool wantsAnyAction() const
    {
        return wantsRender() || listPrograms || listParameters || plotFile != juce::File()
            || saveStateFile != juce::File();
    }
};

} // namespace Quorvik9R::render
