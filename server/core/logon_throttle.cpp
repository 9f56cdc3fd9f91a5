#include "logon_throttle.h"

#include <algorithm>
#include <chrono>

namespace vandrel::core {

namespace {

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

std::int64_t LogonThrottle::now() const
{
    return clock_ ? clock_() : steadyMs();
}

std::int64_t LogonThrottle::readyAt(const Counts& counts, const QString& key, std::int64_t t) const
{
    const auto it = counts.constFind(key);
    return it == counts.cend() ? t : readyAt(*it, t);
}

std::int64_t LogonThrottle::readyAt(const Count& c, std::int64_t t) const
{
    if (t - c.lastFailure >= policy_.forgetAfterMs || c.failures < policy_.freeFailures)
        return t;
    const int doublings = std::min(c.failures - policy_.freeFailures, 30);
    const std::int64_t delay = std::min<std::int64_t>(std::int64_t(policy_.firstDelayMs) << doublings, policy_.maxDelayMs);
    return c.lastFailure + delay;
}

void LogonThrottle::note(Count& c, std::int64_t t) const
{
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
    while (int(counts.size()) > policy_.maxEntries) {
        counts.erase(std::min_element(counts.begin(), counts.end(), [](const Count& a, const Count& b) {
            return a.lastFailure < b.lastFailure;
        }));
    }
}

LogonThrottle::Known* LogonThrottle::known(const QString& login, const QString& address, std::int64_t t)
{
    const auto addresses = known_.find(loginKey(login));
    if (addresses == known_.end())
        return nullptr;
    const auto it = addresses->find(address);
    return it != addresses->end() && t - it->lastSuccess < policy_.knownForMs ? &*it : nullptr;
}

void LogonThrottle::remember(const QString& login, const QString& address, std::int64_t t)
{
    QHash<QString, Known>& addresses = known_[loginKey(login)];
    if (!addresses.contains(address))
        ++knownCount_;
    addresses[address] = Known{t, {}};
    auto dropOldest = [&](QHash<QString, Known>& from) {
        from.erase(std::min_element(from.begin(), from.end(), [](const Known& a, const Known& b) {
            return a.lastSuccess < b.lastSuccess;
        }));
        --knownCount_;
    };
    while (int(addresses.size()) > policy_.maxKnownPerLogin)
        dropOldest(addresses);
    if (knownCount_ <= policy_.maxEntries)
        return;
    for (auto it = known_.begin(); it != known_.end();) {
        knownCount_ -= int(it->removeIf([&](const auto& entry) { return t - entry.value().lastSuccess >= policy_.knownForMs; }));
        it = it->isEmpty() ? known_.erase(it) : std::next(it);
    }
    while (knownCount_ > policy_.maxEntries) {
        auto oldest = known_.end();
        std::int64_t oldestSuccess = 0;
        for (auto it = known_.begin(); it != known_.end(); ++it) {
            for (const Known& k : *it) {
                if (oldest == known_.end() || k.lastSuccess < oldestSuccess) {
                    oldest = it;
                    oldestSuccess = k.lastSuccess;
                }
            }
        }
        dropOldest(*oldest);
        if (oldest->isEmpty())
            known_.erase(oldest);
    }
}

std::int64_t LogonThrottle::waitMs(const QString& login, const QString& address)
{
    std::lock_guard lock(mutex_);
    const std::int64_t t = now();
    const Known* k = known(login, address, t);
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
    if (Known* k = known(login, address, t))
        note(k->count, t);
    note(logins_, loginKey(login), t);
    note(addresses_, address, t);
}

void LogonThrottle::succeeded(const QString& login, const QString& address)
{
    std::lock_guard lock(mutex_);
    remember(login, address, now());
}

}  // namespace vandrel::core
