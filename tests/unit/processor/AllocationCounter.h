#pragma once

namespace Quorvik9R::testing
{

/** Counts the global operator new calls made on the current thread while it exists. The test
    program replaces every global operator new and delete (AllocationCounter.cpp) for this. */
class ScopedAllocationCounter
{
public:
    ScopedAllocationCounter() noexcept;
    ~ScopedAllocationCounter() noexcept;

    long getCount() const noexcept;

private:
    long startCount;
};

} // namespace Quorvik9R::testing
