#include "process_times.h"

#include <QList>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace vandrel::process {

namespace {

constexpr qint64 kUnitsPerSecond = 10'000'000;

qint64 toUnits(qint64 ticks, long ticksPerSecond)
{
    return ticks / ticksPerSecond * kUnitsPerSecond + ticks % ticksPerSecond * kUnitsPerSecond / ticksPerSecond;
}

// The process's folder in /proc, held open: files opened through it belong
// to that process only (the kernel refuses them once it is gone).
class ProcHandle : public ProcessHandle {
public:
    explicit ProcHandle(int dirFd) : dirFd_(dirFd) {}
    ~ProcHandle() override { ::close(dirFd_); }
    ProcHandle(const ProcHandle&) = delete;
    ProcHandle& operator=(const ProcHandle&) = delete;

    std::optional<ProcessTimes> Times() const override
    {
        const int fd = ::openat(dirFd_, "stat", O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return std::nullopt;
        QByteArray text;
        char buffer[1024];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n > 0) {
                text.append(buffer, int(n));
                continue;
            }
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                text.clear();
            break;
        }
        ::close(fd);
        static const long ticksPerSecond = ::sysconf(_SC_CLK_TCK);
        return ParseProcessStat(text, ticksPerSecond);
    }

private:
    int dirFd_;
};

}  // namespace

std::unique_ptr<ProcessHandle> OpenProcess(quint32 pid)
{
    if (pid == 0)
        return nullptr;
    const QByteArray path = "/proc/" + QByteArray::number(pid);
    const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    return std::make_unique<ProcHandle>(fd);
}

std::optional<ProcessTimes> ParseProcessStat(const QByteArray& stat, long ticksPerSecond)
{
    // The program name in parentheses may hold blanks and parentheses of its
    // own; the fields after the last ")" are plain: state is the first,
    // utime the 12th and stime the 13th.
    const qsizetype close = stat.lastIndexOf(')');
    if (close < 0 || ticksPerSecond <= 0)
        return std::nullopt;
    const QList<QByteArray> fields = stat.mid(close + 1).simplified().split(' ');
    if (fields.size() < 13)
        return std::nullopt;
    bool userOk = false;
    bool kernelOk = false;
    const qint64 user = fields[11].toLongLong(&userOk);
    const qint64 kernel = fields[12].toLongLong(&kernelOk);
    if (!userOk || !kernelOk || user < 0 || kernel < 0)
        return std::nullopt;
    return ProcessTimes{toUnits(kernel, ticksPerSecond), toUnits(user, ticksPerSecond)};
}

}  // namespace vandrel::process
