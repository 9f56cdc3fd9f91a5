/*
 * Counts failed logons per login, per address and per known pair of both, and works out from a
 * count when the next password may be checked. A caller asks mayTry first and reports the outcome
 * through failed or succeeded. The counts and known addresses are guarded by mutex_. Changes to
 * the known addresses are queued under that lock and handed to the keeper once it is released, so
 * slow writes do not hold up other logons.
 */
#include "logon_throttle.h"

#include <algorithm>
#include <chrono>

namespace vandrel::core {

namespace {

constexpr std::int64_t kTellKeeperAgainMs = 3600 * 1000;

std::int64_t steadyMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

LogonThrottle::LogonThrottle(Policy policy, Clock clock) : policy_(policy), clock_(std::move(clock)) {}

void LogonThrottle::setClock(Clock clock)
{
    std::lock_guard lock(mutex_);
    clock_ = std::move(clock);
}

// Called with mutex_ held, because setClock may replace the clock from another thread.
std::int64_t LogonThrottle::now() const
{
    return clock_ ? clock_() : steadyMs();
}

std::int64_t LogonThrottle::readyAt(const Counts& counts, const QString& key, std::int64_t t) const
{
    const auto it = counts.constFind(key);
    return it == counts.cend() ? t : readyAt(*it, t);
}

// Gives t when no delay applies; otherwise the end of the delay, which may already lie before t.
// With the default policy the third failure brings 1000 ms and the fourth 2000 ms; the eighth
// would bring 1000 << 5 = 32000 ms and is cut to 30000.
std::int64_t LogonThrottle::readyAt(const Count& c, std::int64_t t) const
{
    if (t - c.lastFailure >= policy_.forgetAfterMs || c.failures < policy_.freeFailures)
        return t;
    // The limit of 30 keeps the shift within 64 bits however many failures pile up.
    const int doublings = std::min(c.failures - policy_.freeFailures, 30);
    const std::int64_t delay = std::min<std::int64_t>(std::int64_t(policy_.firstDelayMs) << doublings, policy_.maxDelayMs);
    return c.lastFailure + delay;
}

void LogonThrottle::note(Count& c, std::int64_t t) const
{
    // After a quiet time the count starts over, and this failure becomes number 1 of the new run.
    if (t - c.lastFailure >= policy_.forgetAfterMs)
        c.failures = 0;
    ++c.failures;
    c.lastFailure = t;
}

void LogonThrottle::note(Counts& counts, const QString& key, std::int64_t t)
{
    note(counts[key], t);
    if (int(counts.size()) <= policy_.maxEntries)
        return;
    // Bounded memory against a flood of made-up logins or addresses: the
    // quiet ones go first, then the oldest.
    counts.removeIf([&](const auto& entry) { return t - entry.value().lastFailure >= policy_.forgetAfterMs; });
    // A call adds at most one entry, so one scan for the oldest is normally enough.
    while (int(counts.size()) > policy_.maxEntries) {
        counts.erase(std::min_element(counts.begin(), counts.end(), [](const Count& a, const Count& b) {
            return a.lastFailure < b.lastFailure;
        }));
    }
}

// Treats an address past knownForMs as unknown even while its entry is still stored. The pointer
// leads into known_, so it holds only under mutex_ and until known_ changes.
LogonThrottle::Known* LogonThrottle::known(const QString& login, const QString& address, std::int64_t t)
{
    const auto addresses = known_.find(loginKey(login));
    if (addresses == known_.end())
        return nullptr;
    const auto it = addresses->find(address);
    return it != addresses->end() && t - it->lastSuccess < policy_.knownForMs ? &*it : nullptr;
}

void LogonThrottle::remember(const QString& key, const QString& address, const Known& k, std::int64_t t)
{
    QHash<QString, Known>& addresses = known_[key];
    if (!addresses.contains(address))
        ++knownCount_;
    addresses[address] = k;
    auto byAge = [](const Known& a, const Known& b) { return a.lastSuccess < b.lastSuccess; };
    // With the default of 16, a login's 17th address pushes out the one with the oldest success.
    while (int(addresses.size()) > policy_.maxKnownPerLogin) {
        const auto login = known_.find(key);
        forget(login, std::min_element(login->begin(), login->end(), byAge));
    }
    if (knownCount_ <= policy_.maxEntries)
        return;
    // Over the total bound, outdated addresses of all logins go first. Both erase calls return the
    // next iterator, which keeps the walk valid, and logins left without addresses are removed.
    for (auto login = known_.begin(); login != known_.end();) {
        for (auto it = login->begin(); it != login->end();)
            it = t - it->lastSuccess >= policy_.knownForMs ? forget(login, it) : std::next(it);
        login = login->isEmpty() ? known_.erase(login) : std::next(login);
    }
    while (knownCount_ > policy_.maxEntries) {
        auto oldestLogin = known_.end();
        QHash<QString, Known>::iterator oldest;
        for (auto login = known_.begin(); login != known_.end(); ++login) {
            for (auto it = login->begin(); it != login->end(); ++it) {
                // The first test keeps oldest from being read before it has been set.
                if (oldestLogin == known_.end() || it->lastSuccess < oldest->lastSuccess) {
                    oldestLogin = login;
                    oldest = it;
                }
            }
        }
        forget(oldestLogin, oldest);
        if (oldestLogin->isEmpty())
            known_.erase(oldestLogin);
    }
}

QHash<QString, LogonThrottle::Known>::iterator LogonThrottle::forget(QHash<QString, QHash<QString, Known>>::iterator login,
                                                                     QHash<QString, Known>::iterator address)
{
    // Noted before the erase, since both keys are read from the entry that is about to go.
    noteChange(false, login.key(), address.key());
    --knownCount_;
    return login->erase(address);
}

void LogonThrottle::noteChange(bool kept, const QString& key, const QString& address)
{
    if (keeping_)
        changes_.push_back(Change{kept, key, address});
}

void LogonThrottle::setKeeper(Keeper keeper)
{
    std::lock_guard telling(keeperMutex_);
    keeper_ = std::move(keeper);
    std::lock_guard lock(mutex_);
    keeping_ = keeper_.kept || keeper_.forgotten;
    // Changes queued for the former keeper are dropped; the new one hears only of later ones.
    changes_.clear();
}

// Takes keeperMutex_ before mutex_, the same order as setKeeper, so the two cannot deadlock. The
// keeper's functions run with keeperMutex_ held and must not call succeeded, restoreKnown or
// setKeeper, which would lock it a second time.
void LogonThrottle::tellKeeper()
{
    std::lock_guard telling(keeperMutex_);
    std::vector<Change> changes;
    {
        std::lock_guard lock(mutex_);
        changes.swap(changes_);
    }
    for (const Change& c : changes) {
        if (const auto& tell = c.kept ? keeper_.kept : keeper_.forgotten)
            tell(c.login, c.address);
    }
}

void LogonThrottle::restoreKnown(QList<KnownAddress> known)
{
    // The oldest first, so that the bounds push out the oldest.
    std::sort(known.begin(), known.end(), [](const KnownAddress& a, const KnownAddress& b) { return a.ageMs > b.ageMs; });
    {
        std::lock_guard lock(mutex_);
        const std::int64_t t = now();
        for (const KnownAddress& k : known) {
            const QString key = loginKey(k.login);
            // An address too old, or with a negative age, is reported as forgotten so that the
            // keeper drops it as well. For the others the age is moved onto this clock: at t =
            // 5000 an age of 2000 puts the last success at 3000. The result may be negative, which
            // does no harm, as these times are only compared and subtracted.
            if (k.ageMs >= policy_.knownForMs || k.ageMs < 0)
                noteChange(false, key, k.address);
            else
                remember(key, k.address, Known{t - k.ageMs, {}, t - k.ageMs}, t);
        }
    }
    tellKeeper();
}

std::int64_t LogonThrottle::waitMs(const QString& login, const QString& address)
{
    std::lock_guard lock(mutex_);
    const std::int64_t t = now();
    const Known* k = known(login, address, t);
    // Without a known address the later of the two times counts: login ready at 4000, address at
    // 9000 and t = 3000 give a wait of 6000.
    const std::int64_t ready =
        k ? readyAt(k->count, t) : std::max(readyAt(logins_, loginKey(login), t), readyAt(addresses_, address, t));
    return std::max<std::int64_t>(0, ready - t);
}

bool LogonThrottle::mayTry(const QString& login, const QString& address)
{
    return waitMs(login, address) == 0;
}

bool LogonThrottle::mayTryRemembered(const QString& address)
{
    std::lock_guard lock(mutex_);
    const std::int64_t t = now();
    return readyAt(addresses_, address, t) <= t;
}

void LogonThrottle::failed(const QString& login, const QString& address)
{
    std::lock_guard lock(mutex_);
    const std::int64_t t = now();
    // A failure from a known address raises the pair's own count besides the two shared ones.
    if (Known* k = known(login, address, t))
        note(k->count, t);
    note(logins_, loginKey(login), t);
    note(addresses_, address, t);
}

void LogonThrottle::succeeded(const QString& login, const QString& address)
{
    {
        std::lock_guard lock(mutex_);
        const std::int64_t t = now();
        const QString key = loginKey(login);
        // The keeper writes to disk, and a logon's time matters to the day:
        // a login that logs on again and again from one place is told of
        // once an hour.
        const Known* before = known(login, address, t);
        const bool tell = !before || t - before->keptAt >= kTellKeeperAgainMs;
        // Noted before remember, so that if the bounds push this address out again, the keeper
        // hears kept first and forgotten after it.
        if (tell)
            noteChange(true, key, address);
        // The empty Count clears the pair's failures. When tell is false, before is not null, and
        // its keptAt is carried over so that the hour runs from the last report, not from the last
        // logon.
        remember(key, address, Known{t, {}, tell ? t : before->keptAt}, t);
    }
    tellKeeper();
}

}  // namespace vandrel::core
