#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <memory>
#include <optional>

namespace vandrel::process {

// Processor time a process has used, in 100-nanosecond units.
struct ProcessTimes {
    qint64 KernelTime = 0;
    qint64 UserTime = 0;
};

// A process held open for querying. Reads always reach the process that was
// opened: once it has ended and is gone they fail, also when its identifier
// has been given to a new process.
class ProcessHandle {
public:
    virtual ~ProcessHandle() = default;
    virtual std::optional<ProcessTimes> Times() const = 0;
};

// Opens process pid; none when there is no such process.
std::unique_ptr<ProcessHandle> OpenProcess(quint32 pid);

// The kernel (stime) and user (utime) times of a /proc/<pid>/stat text,
// counted there in clock ticks of ticksPerSecond.
std::optional<ProcessTimes> ParseProcessStat(const QByteArray& stat, long ticksPerSecond);

}  // namespace vandrel::process
