#pragma once

#include "RenderOptions.h"

namespace Quorvik9R::render
{

/** The outcome of reading the arguments: the options, or one line saying what is wrong. */
struct ParsedCommandLine
{
    RenderOptions options;
    juce::String error;

    bool failed() const { return error.isNotEmpty(); }
};

/** Reads the program's arguments (without the program name). Relative paths are taken from
    the given folder. Checks everything that can be checked without audio files or a processor:
    option names and values, the number of file names, the output's file type. */
ParsedCommandLine parseCommandLine (const juce::StringArray& arguments, const juce::File& workingFolder);

} // namespace Quorvik9R::render
