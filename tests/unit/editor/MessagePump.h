#pragma once

#include <juce_events/juce_events.h>

#include <functional>

namespace juce
{
// JUCE's own dispatch step on Linux; the modal loops that would wrap it are compiled out.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace Quorvik9R::Testing
{

/** Runs the message loop of the calling (message) thread until done() holds or the time is up;
    timers, async updates and posted messages are delivered meanwhile. Returns done(). */
inline bool pumpMessagesUntil (const std::function<bool()>& done, int timeoutMilliseconds)
{
    const auto endTime = juce::Time::getMillisecondCounter() + (juce::uint32)timeoutMilliseconds;

    while (!done())
    {
        if (juce::Time::getMillisecondCounter() >= endTime)
            return false;

        if (!juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (1);
    }

    return true;
}

/** Runs the message loop for the given time. */
inline void pumpMessagesFor (int milliseconds)
{
    pumpMessagesUntil ([]
                       { return false; },
                       milliseconds);
}

} // namespace Quorvik9R::Testing
