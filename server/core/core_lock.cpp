/*
 * Pairs one process-wide mutex with a per-thread flag: Guard takes the lock, Unlocked gives it up
 * for a scope, and the flag turns misuse into an exception.
 */
#include "core_lock.h"

#include <stdexcept>

namespace vandrel::core {

namespace {
std::mutex coreMutex;
thread_local bool held = false;
}  // namespace

CoreLock::Guard::Guard()
{
    if (held)
        throw std::logic_error("the core lock is already held by this thread");
    coreMutex.lock();
    held = true;
}

CoreLock::Guard::~Guard()
{
    held = false;
    coreMutex.unlock();
}

CoreLock::Unlocked::Unlocked()
{
    if (!held)
        throw std::logic_error("the core lock is not held by this thread");
    held = false;
    coreMutex.unlock();
}

CoreLock::Unlocked::~Unlocked()
{
    // May wait for another thread, so shared state read before the gap can have changed.
    coreMutex.lock();
    held = true;
}

bool CoreLock::heldByThisThread() { return held; }

}  // namespace vandrel::core
