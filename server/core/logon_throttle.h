#pragma once

// Slows down the guessing of passwords at every logon of the server: the web
// logon pages, the remembered-logon token check and the desktop-client
// logon. After a few failed attempts for one login (any letter case), and
// separately for one peer address, each further attempt has to wait a
// delay that doubles with every failure, up to a cap; an attempt that comes
// before its time is refused without being checked, and the caller answers
// it exactly as a wrong password, so nothing tells whether the login exists.
// Nobody is locked out for longer than the cap.
//
// A success resets the count of its login. The count of an address is not
// reset by a success (an attacker's own account would wipe it); it is
// forgotten, like a login's, after a quiet time without failures. Refused
// attempts are answered at once: no thread waits out a delay.
//
// Thread-safe; it holds its own small lock, never the core lock.

#include <QHash>
#include <QString>

#include <cstdint>
#include <functional>
#include <mutex>

namespace vandrel::core {

struct LogonThrottlePolicy {
    int freeFailures = 3;                // failures before the first delay
    int firstDelayMs = 1000;             // then 1 s, 2 s, 4 s, ...
    int maxDelayMs = 30000;              // ... up to this
    int forgetAfterMs = 15 * 60 * 1000;  // a count without failures for this long is dropped
    int maxEntries = 10000;              // logins and addresses remembered, each
};

class LogonThrottle {
public:
    using Policy = LogonThrottlePolicy;
    // Milliseconds of a monotonic clock.
    using Clock = std::function<std::int64_t()>;

    explicit LogonThrottle(Policy policy = {}, Clock clock = {});

    void setClock(Clock clock);
    const Policy& policy() const { return policy_; }

    // Whether an attempt of this login from this address may be checked now.
    bool mayTry(const QString& login, const QString& address);
    void failed(const QString& login, const QString& address);
    void succeeded(const QString& login, const QString& address);
    // Milliseconds until the login and the address may try again (0: now).
    std::int64_t waitMs(const QString& login, const QString& address);

private:
    struct Count {
        int failures = 0;
        std::int64_t lastFailure = 0;
    };
    using Counts = QHash<QString, Count>;

    std::int64_t now() const;
    std::int64_t readyAt(const Counts& counts, const QString& key, std::int64_t t) const;
    void note(Counts& counts, const QString& key, std::int64_t t);
    static QString loginKey(const QString& login) { return login.toLower(); }

    const Policy policy_;
    Clock clock_;
    std::mutex mutex_;
    Counts logins_;
    Counts addresses_;
};

}  // namespace vandrel::core
