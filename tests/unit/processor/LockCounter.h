#pragma once

namespace Quorvik9R::testing
{

/** Counts the pthread mutex and read-write lock acquisitions made on the current thread while it
    exists: every juce::CriticalSection, std::mutex and the like goes through them, so a test can
    prove that the audio thread waits on no lock of that kind. juce::SpinLock (the biquads' own
    guard) is built on atomics and is not counted.

    The test program replaces the pthread lock functions (LockCounter.cpp) and forwards to the C
    library. ThreadSanitizer replaces the same functions for its own bookkeeping, so in such a
    build nothing is counted and isAvailable() says so. */
class ScopedLockCounter
{
public:
    ScopedLockCounter() noexcept;
    ~ScopedLockCounter() noexcept;

    long getCount() const noexcept;

    static bool isAvailable() noexcept;

private:
    long startCount;
};

} // namespace Quorvik9R::testing
