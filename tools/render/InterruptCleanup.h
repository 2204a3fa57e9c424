#pragma once

#include <juce_core/juce_core.h>

namespace Quorvik9R::render
{

/** Removes unfinished output files when the program is stopped by Ctrl-C, SIGTERM or SIGHUP, so
    an interrupted render leaves nothing behind. The handler only unlinks (async-signal-safe) and
    then dies of the same signal, so the caller still sees the interruption. */
namespace InterruptCleanup
{
    /** Installs the signal handlers once; later calls do nothing. */
    void install();

    /** Remembers a file to unlink if a signal arrives; returns a slot for forget(), or -1 when
        every slot is taken (the file is then only removed on normal failure paths). */
    int remember (const juce::File& partialFile);

    void forget (int slot);
}

} // namespace Quorvik9R::render
