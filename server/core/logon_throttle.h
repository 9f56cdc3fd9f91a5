#pragma once

// Slows down the guessing of passwords at every logon of the server: the web
// logon pages, the remembered-logon token check and the desktop-client
// logon. After a few failed attempts for one login (any letter case), and
// separately for one peer address, each further attempt has to wait a
// delay that doubles with every failure, up to a cap; an attempt that comes
// before its time is refused without being checked, and the caller answers
// it exactly as a wrong password, so nothing tells whether the login exists.
// No single wait is longer than the cap, but each failure starts the next.
//
// Guessing spread over many addresses keeps the login's count at its cap,
// so the real user is let in by what an attacker does not have: an address
// from which that login logged on recently is counted for that login apart
// (its own count only, whatever the login's and the address's), and a
// remembered-logon token, which cannot be guessed, waits only for its own
// address. A success clears the count of its login at its address and makes
// the address known for the login; it leaves the login's count alone (each
// success of the real user would otherwise hand the guessers fresh tries)
// and the address's (an attacker's own account would wipe it). Counts are
// forgotten after a quiet time without failures. Refused attempts are
// answered at once: no thread waits out a delay.
//
// Known addresses outlive the process through a keeper (the settings file):
// a restart must not leave the real users to wait behind the guessers at
// their usual addresses.
//
// Thread-safe; it holds its own small lock, never the core lock.

#include <QHash>
#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace vandrel::core {

struct LogonThrottlePolicy {
    int freeFailures = 3;                // failures before the first delay
    int firstDelayMs = 1000;             // then 1 s, 2 s, 4 s, ...
    int maxDelayMs = 30000;              // ... up to this
    int forgetAfterMs = 15 * 60 * 1000;  // a count without failures for this long is dropped
    int maxEntries = 10000;              // logins, addresses and known addresses remembered, each
    std::int64_t knownForMs = 30LL * 24 * 3600 * 1000;  // an address stays known this long after a success
    int maxKnownPerLogin = 16;           // one account cannot push the others' known addresses out
};

class LogonThrottle {
public:
    using Policy = LogonThrottlePolicy;
    // Milliseconds of a monotonic clock.
    using Clock = std::function<std::int64_t()>;

    explicit LogonThrottle(Policy policy = {}, Clock clock = {});

    void setClock(Clock clock);
    const Policy& policy() const { return policy_; }

    // An address from which a login (in lower case) logged on ageMs ago.
    struct KnownAddress {
        QString login;
        QString address;
        std::int64_t ageMs = 0;
    };
    // Told of every address that becomes known for a login (kept) and every
    // one that no longer is (forgotten), in the order they happen, on the
    // thread of the logon and outside the throttle's lock.
    struct Keeper {
        std::function<void(const QString& login, const QString& address)> kept;
        std::function<void(const QString& login, const QString& address)> forgotten;
    };
    void setKeeper(Keeper keeper);
    // Known addresses that an earlier run kept, bounded as new ones are;
    // those known too long ago are forgotten.
    void restoreKnown(QList<KnownAddress> known);

    // Whether a password of this login from this address may be checked now.
    bool mayTry(const QString& login, const QString& address);
    // Whether a remembered-logon token (or the logon it stands for) from
    // this address may be checked now.
    bool mayTryRemembered(const QString& address);
    void failed(const QString& login, const QString& address);
    void succeeded(const QString& login, const QString& address);
    // Milliseconds until a password of the login may be checked from the
    // address (0: now).
    std::int64_t waitMs(const QString& login, const QString& address);

private:
    struct Count {
        int failures = 0;
        std::int64_t lastFailure = 0;
    };
    using Counts = QHash<QString, Count>;

    struct Known {
        std::int64_t lastSuccess = 0;
        Count count;  // this login's failures from this address since
        std::int64_t keptAt = 0;  // the success the keeper was last told of
    };

    std::int64_t now() const;
    std::int64_t readyAt(const Counts& counts, const QString& key, std::int64_t t) const;
    std::int64_t readyAt(const Count& c, std::int64_t t) const;
    void note(Counts& counts, const QString& key, std::int64_t t);
    void note(Count& c, std::int64_t t) const;
    Known* known(const QString& login, const QString& address, std::int64_t t);
    // The address is known for the login (its key) as k says; t is now.
    void remember(const QString& key, const QString& address, const Known& k, std::int64_t t);
    // Drops a known address; the next of its login's.
    QHash<QString, Known>::iterator forget(QHash<QString, QHash<QString, Known>>::iterator login,
                                           QHash<QString, Known>::iterator address);
    void noteChange(bool kept, const QString& key, const QString& address);
    // Hands the changes noted so far to the keeper, in order.
    void tellKeeper();
    static QString loginKey(const QString& login) { return login.toLower(); }

    struct Change {
        bool kept;
        QString login;
        QString address;
    };

    const Policy policy_;
    Clock clock_;
    std::mutex mutex_;
    Counts logins_;
    Counts addresses_;
    // By login, then address.
    QHash<QString, QHash<QString, Known>> known_;
    int knownCount_ = 0;
    bool keeping_ = false;
    std::vector<Change> changes_;  // for the keeper, not told yet

    // Held while the keeper is told, so that changes reach it in order.
    std::mutex keeperMutex_;
    Keeper keeper_;
};

}  // namespace vandrel::core
