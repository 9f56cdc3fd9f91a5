/*
 * Works out processor usage from two readings of a process's accumulated times, divided by the
 * ticks between them. CreateUsageCounter opens the process and stores the first reading;
 * GetCpuUsage measures against the stored reading and then replaces it. Clock and process both
 * come from the UsageSystem, to which the counter keeps a plain pointer, so that object must
 * outlive the counter.
 */
#include "cpu_usage.h"

#include "process/tick_count.h"

namespace vandrel::watchdog {

namespace {

// Being above zero, this also keeps a delta of 0 from reaching the division in GetCpuUsage.
constexpr quint32 kMinSampleMs = 250;

}  // namespace

quint32 UsageSystem::TickCount() { return process::TickCount(); }

std::unique_ptr<process::ProcessHandle> UsageSystem::OpenProcess(quint32 pid) { return process::OpenProcess(pid); }

UsageSystem& UsageSystem::Real()
{
    static UsageSystem real;
    return real;
}

std::unique_ptr<TUsageCounter> CreateUsageCounter(quint32 pid, UsageSystem& system)
{
    std::unique_ptr<process::ProcessHandle> handle = system.OpenProcess(pid);
    if (!handle)
        return nullptr;
    auto counter = std::make_unique<TUsageCounter>();
    counter->ProcessID = pid;
    counter->ProcessHandle = std::move(handle);
    counter->LastTick = system.TickCount();
    counter->System = &system;
    const std::optional<process::ProcessTimes> times = counter->ProcessHandle->Times();
    if (!times)
        return nullptr;
    counter->LastKernelTime = times->KernelTime;
    counter->LastUserTime = times->UserTime;
    return counter;
}

float GetCpuUsage(TUsageCounter& counter)
{
    const quint32 now = counter.System->TickCount();
    const quint32 delta = now - counter.LastTick;  // modulo 2^32: right across the wrap
    if (delta < kMinSampleMs)
        return counter.LastUsage;
    const std::optional<process::ProcessTimes> times = counter.ProcessHandle->Times();
    if (!times)
        return 0.0f;
    counter.LastTick = now;
    // Half a second of work is 5,000,000 units; over 1000 ms that gives 5000000 / 1000 / 100 = 50
    // percent. Two processors kept fully busy give 200.
    const qint64 busy = (times->KernelTime + times->UserTime) - counter.LastKernelTime - counter.LastUserTime;
    counter.LastKernelTime = times->KernelTime;
    counter.LastUserTime = times->UserTime;
    // busy in 100 ns, delta in ms: busy / delta / 100 is the percentage.
    counter.LastUsage = float(double(busy) / double(delta) / 100.0);
    return counter.LastUsage;
}

void DestroyUsageCounter(std::unique_ptr<TUsageCounter> counter) { counter.reset(); }

}  // namespace vandrel::watchdog
