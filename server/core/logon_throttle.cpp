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
    if (it == counts.cend())
        return t;
    const Count& c = *it;
    if (t - c.lastFailure >= policy_.forgetAfterMs || c.failures < policy_.freeFailures)
        return t;
    const int doublings = std::min(c.failures - policy_.freeFailures, 30);
    const std::int64_t delay = std::min<std::int64_t>(std::int64_t(policy_.firstDelayMs) << doublings, policy_.maxDelayMs);
    return c.lastFailure + delay;
}

void LogonThrottle::note(Counts& counts, const QString& key, std::int64_t t)
{
    Count& c = counts[key];
    if (t - c.lastFailure >= policy_.forgetAfterMs)
        c.failures = 0;
    ++c.failures;
    c.lastFailure = t;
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

std::int64_t LogonThrottle::waitMs(const QString& login, const QString& address)
{
    std::lock_guard lock(mutex_);
    const std::int64_t t = now();
    const std::int64_t ready = std::max(readyAt(logins_, loginKey(login), t), readyAt(addresses_, address, t));
    return std::max<std::int64_t>(0, ready - t);
}

bool LogonThrottle::mayTry(const QString& login, const QString& address)
{
    return waitMs(login, address) == 0;
}

void LogonThrottle::failed(const QString& login, const QString& address)
{
    std::lock_guard lock(mutex_);
    const std::int64_t t = now();
    note(logins_, loginKey(login), t);
    note(addresses_, address, t);
}

void LogonThrottle::succeeded(const QString& login, const QString&)
{
    std::lock_guard lock(mutex_);
    logins_.remove(loginKey(login));
}

}  // namespace vandrel::core
