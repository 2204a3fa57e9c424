#pragma once

#include <juce_core/juce_core.h>

namespace Quorvik9R::render
{

enum ExitStatus
{
    exitSuccess = 0,
    exitFailure = 1,      // a file could not be read or written
    exitUsage = 2         // the command line is wrong
};

/** The whole program: reads the arguments (without the program name), does the job, prints
    results on standard output and one line per error on standard error, and returns the exit
    status. */
int runRenderCommand (const juce::StringArray& arguments);

} // namespace Quorvik9R::render
