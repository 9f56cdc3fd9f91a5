#pragma once

// How much processor time one process uses, in percent of one processor,
// between two samples. All state is in the counter the caller holds.

#include "process/process_times.h"

#include <QtGlobal>

#include <memory>

namespace vandrel::watchdog {

// What a counter asks of the system: the tick count, and a process opened
// for reading its times. Tests give stand-ins.
class UsageSystem {
public:
    virtual ~UsageSystem() = default;
    virtual quint32 TickCount();
    virtual std::unique_ptr<process::ProcessHandle> OpenProcess(quint32 pid);

    static UsageSystem& Real();
};

struct TUsageCounter {
    quint32 ProcessID = 0;
    std::unique_ptr<process::ProcessHandle> ProcessHandle;  // open for the counter's life
    qint64 LastUserTime = 0;    // 100-ns units
    qint64 LastKernelTime = 0;  // 100-ns units
    quint32 LastTick = 0;       // ms
    float LastUsage = 0.0f;     // percent of one processor
    UsageSystem* System = nullptr;
};

// Takes the first sample; none when the process is not there or its times
// cannot be read.
std::unique_ptr<TUsageCounter> CreateUsageCounter(quint32 pid, UsageSystem& system = UsageSystem::Real());

// The usage since the last sample. Within 250 ms of it the last value comes
// back and no sample is taken. A process that has ended and is gone gives
// 0.0 and leaves the counter as it was.
float GetCpuUsage(TUsageCounter& counter);

// Closes the process; the counter is gone.
void DestroyUsageCounter(std::unique_ptr<TUsageCounter> counter);

}  // namespace vandrel::watchdog
