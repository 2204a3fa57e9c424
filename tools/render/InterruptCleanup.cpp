/*
 * Keeps up to four partial-output paths in fixed static storage. On SIGINT, SIGTERM or SIGHUP, the
 * handler unlinks every path marked in use and then dies of the same signal. remember and forget
 * run in normal code, while the handler only reads the slots.
 */
#include "InterruptCleanup.h"

#include <csignal>
#include <cstring>
#include <unistd.h>

namespace Quorvik9R::render::InterruptCleanup
{

namespace
{
    constexpr int numSlots = 4;
    constexpr size_t maximumPathBytes = 4096;

    // Written before the slot is marked in use and only read by the handler, so the handler
    // never sees a half-written path.
    char paths[numSlots][maximumPathBytes];
    volatile std::sig_atomic_t inUse[numSlots] = {};

    extern "C" void removePartialFilesAndDie (int signalNumber)
    {
        for (int i = 0; i < numSlots; ++i)
            if (inUse[i] != 0)
                ::unlink (paths[i]);

        // Restoring the default action before raising makes the process end as killed by this
        // signal instead of re-entering the handler.
        std::signal (signalNumber, SIG_DFL);
        std::raise (signalNumber);
    }
} // namespace

void install()
{
    // The function-local static runs the lambda only on the first call.
    static const bool installed = []
    {
        for (auto signalNumber : { SIGINT, SIGTERM, SIGHUP })
            std::signal (signalNumber, removePartialFilesAndDie);
        return true;
    }();
    juce::ignoreUnused (installed);
}

int remember (const juce::File& partialFile)
{
    const auto path = partialFile.getFullPathName().toStdString();
    // A path that does not fit together with its terminating zero gets no slot, the same as when
    // all slots are taken.
    if (path.size() >= maximumPathBytes)
        return -1;

    for (int i = 0; i < numSlots; ++i)
    {
        if (inUse[i] == 0)
        {
            std::memcpy (paths[i], path.c_str(), path.size() + 1);
            inUse[i] = 1;
            return i;
        }
    }
    return -1;
}

void forget (int slot)
{
    if (slot >= 0 && slot < numSlots)
        inUse[slot] = 0;
}

} // namespace Quorvik9R::render::InterruptCleanup
