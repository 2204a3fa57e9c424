/*
 * Counts pthread mutex and read-write lock acquisitions per thread by interposing the lock
 * functions. Each one bumps a thread-local counter and forwards to the next definition found with
 * dlsym. A ScopedLockCounter records the counter when it is constructed and reports the
 * difference. Counting is compiled out under ThreadSanitizer.
 */
#include "LockCounter.h"

#if defined(__SANITIZE_THREAD__)
 #define Q9R_COUNT_LOCKS 0
#elif defined(__has_feature)
 #if __has_feature(thread_sanitizer)
  #define Q9R_COUNT_LOCKS 0
 #endif
#endif

#ifndef Q9R_COUNT_LOCKS
 #define Q9R_COUNT_LOCKS 1
#endif

namespace
{
    thread_local long locksOnThisThread = 0;
}

namespace Quorvik9R::testing
{
ScopedLockCounter::ScopedLockCounter() noexcept : startCount (locksOnThisThread) {}
ScopedLockCounter::~ScopedLockCounter() noexcept = default;
// Only locks taken on the calling thread since construction are counted.
long ScopedLockCounter::getCount() const noexcept { return locksOnThisThread - startCount; }
bool ScopedLockCounter::isAvailable() noexcept { return Q9R_COUNT_LOCKS != 0; }
} // namespace Quorvik9R::testing

#if Q9R_COUNT_LOCKS

#include <dlfcn.h>
#include <pthread.h>

namespace
{
    template <typename Function>
    Function next (const char* name) noexcept
    {
        return reinterpret_cast<Function> (dlsym (RTLD_NEXT, name));
    }

    using MutexFunction = int (*) (pthread_mutex_t*);
    using RwLockFunction = int (*) (pthread_rwlock_t*);
} // namespace

// Each forwards to the C library's own function, found once on first use.
extern "C"
{
int pthread_mutex_lock (pthread_mutex_t* mutex)
{
    ++locksOnThisThread;
    // The static local resolves the forward once, on the first call of each function.
    static const auto forward = next<MutexFunction> ("pthread_mutex_lock");
    return forward (mutex);
}

int pthread_rwlock_rdlock (pthread_rwlock_t* lock)
{
    ++locksOnThisThread;
    static const auto forward = next<RwLockFunction> ("pthread_rwlock_rdlock");
    return forward (lock);
}

int pthread_rwlock_wrlock (pthread_rwlock_t* lock)
{
    ++locksOnThisThread;
    static const auto forward = next<RwLockFunction> ("pthread_rwlock_wrlock");
    return forward (lock);
}
}

#endif
