/*
 * Replaces every global operator new and delete of the test program. Allocations come from malloc
 * or posix_memalign, and every form of delete returns memory with free. Each allocation adds one
 * to a counter kept per thread. ScopedAllocationCounter notes that counter when it is built, and
 * getCount returns how far it has grown since then on the same thread.
 */
#include "AllocationCounter.h"

#include <cstdlib>
#include <new>

// Every global operator new of the test program goes through here and is counted per thread,
// so a test can prove that the audio thread allocates nothing.

namespace
{
    // Being thread_local, a counter on one thread never sees allocations made by any other thread.
    // The value only grows, since delete never changes it.
    thread_local long allocationsOnThisThread = 0;

    void* allocate (std::size_t size)
    {
        ++allocationsOnThisThread;
        // A zero-byte request is raised to 1 byte, because malloc (0) may return null, which the
        // throwing path would report as failure.
        return std::malloc (size == 0 ? 1 : size);
    }

    void* allocateAligned (std::size_t size, std::align_val_t alignment)
    {
        ++allocationsOnThisThread;
        const auto align = static_cast<std::size_t> (alignment);
        void* memory = nullptr;
        // posix_memalign needs an alignment of at least sizeof (void*), so smaller requests are
        // raised: an alignment of 4 on a 64-bit build becomes 8. A nonzero result is turned into
        // null.
        return posix_memalign (&memory, align < sizeof (void*) ? sizeof (void*) : align, size == 0 ? 1 : size) == 0 ? memory : nullptr;
    }

    // The throwing forms of new must signal failure with std::bad_alloc, never by returning null.
    // The nothrow forms call allocate directly and return null instead.
    void* allocateOrThrow (std::size_t size)
    {
        if (auto* memory = allocate (size))
            return memory;

        throw std::bad_alloc();
    }

    void* allocateAlignedOrThrow (std::size_t size, std::align_val_t alignment)
    {
        if (auto* memory = allocateAligned (size, alignment))
            return memory;

        throw std::bad_alloc();
    }
} // namespace

namespace Quorvik9R::testing
{
// The counter must be built and read on the same thread, because it reads that thread's own count.
ScopedAllocationCounter::ScopedAllocationCounter() noexcept : startCount (allocationsOnThisThread) {}
ScopedAllocationCounter::~ScopedAllocationCounter() noexcept = default;
// Counters that overlap each measure from their own start, so an inner counter never changes an
// outer one.
long ScopedAllocationCounter::getCount() const noexcept { return allocationsOnThisThread - startCount; }
} // namespace Quorvik9R::testing

// Plain, array, nothrow and aligned forms all pass through the counting helpers, so no form of new
// escapes the count.
void* operator new (std::size_t size) { return allocateOrThrow (size); }
void* operator new[] (std::size_t size) { return allocateOrThrow (size); }
void* operator new (std::size_t size, const std::nothrow_t&) noexcept { return allocate (size); }
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept { return allocate (size); }
void* operator new (std::size_t size, std::align_val_t a) { return allocateAlignedOrThrow (size, a); }
void* operator new[] (std::size_t size, std::align_val_t a) { return allocateAlignedOrThrow (size, a); }
void* operator new (std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept { return allocateAligned (size, a); }
void* operator new[] (std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept { return allocateAligned (size, a); }

// Every delete form returns memory with std::free. This fits both malloc and posix_memalign, and
// std::free ignores a null pointer.
void operator delete (void* p) noexcept { std::free (p); }
void operator delete[] (void* p) noexcept { std::free (p); }
void operator delete (void* p, std::size_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::size_t) noexcept { std::free (p); }
void operator delete (void* p, const std::nothrow_t&) noexcept { std::free (p); }
void operator delete[] (void* p, const std::nothrow_t&) noexcept { std::free (p); }
void operator delete (void* p, std::align_val_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::align_val_t) noexcept { std::free (p); }
void operator delete (void* p, std::size_t, std::align_val_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::size_t, std::align_val_t) noexcept { std::free (p); }
void operator delete (void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free (p); }
void operator delete[] (void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free (p); }
