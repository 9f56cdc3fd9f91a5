#pragma once

#include <mutex>

namespace vandrel::core {

// The server core's one lock. Everything that the web workers and the main
// thread share goes through it: every database operation (from building its
// query to reading its last row), every read or change of the line table,
// every call into the telephony control, every SMS-queue operation and the
// remembered-logon token store.
//
// Rule: the lock is never taken twice on one thread. A Guard taken while the
// thread already holds the lock is a programming error and throws
// std::logic_error instead of deadlocking; code that may be reached both with
// and without the lock takes it at its entry point only. Blocking work that
// does not need the lock (a connect, a sleep) releases it with Unlocked.
class CoreLock {
public:
    class Guard {
    public:
        Guard();
        ~Guard();
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;
    };

    // Releases the lock that this thread holds for its own lifetime.
    class Unlocked {
    public:
        Unlocked();
        ~Unlocked();
        Unlocked(const Unlocked&) = delete;
        Unlocked& operator=(const Unlocked&) = delete;
    };

    static bool heldByThisThread();
};

}  // namespace vandrel::core
