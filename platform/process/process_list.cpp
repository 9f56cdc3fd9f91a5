/*
 * Lists processes by walking /proc. Refresh collects the exe link of each numeric entry, falls
 * back to its command line, and lets ProgramFileFrom turn either into a file name. The result
 * replaces entries_, which the index-based accessors read.
 */
#include "process_list.h"

#include <QFile>

#include <algorithm>
#include <climits>
#include <dirent.h>
#include <unistd.h>

namespace vandrel::process {

namespace {

QByteArray readLink(const QByteArray& path)
{
    char target[PATH_MAX];
    // readlink writes no terminating NUL, so the returned length bounds the copy; failure gives an
    // empty array.
    const ssize_t n = ::readlink(path.constData(), target, sizeof target);
    return n > 0 ? QByteArray(target, int(n)) : QByteArray();
}

}  // namespace

QString ProgramFileFrom(const QByteArray& exeLink, const QByteArray& cmdline)
{
    QByteArray file = exeLink;
    if (file.isEmpty())
        file = cmdline.left(cmdline.indexOf('\0'));
    static const QByteArray deleted(" (deleted)");
    if (file.endsWith(deleted))
        file.chop(deleted.size());
    return QFile::decodeName(file);
}

void ProcessList::Refresh()
{
    // Cleared first, so the list is empty, not stale, if /proc cannot be opened.
    entries_.clear();
    DIR* proc = ::opendir("/proc");
    if (!proc)
        return;
    while (const dirent* e = ::readdir(proc)) {
        bool numeric = false;
        const quint32 pid = QByteArray(e->d_name).toUInt(&numeric);
        // Entries such as "self" or "meminfo" are no processes.
        if (!numeric || pid == 0)
            continue;
        const QByteArray dir = "/proc/" + QByteArray(e->d_name);
        const QByteArray exe = readLink(dir + "/exe");
        QByteArray cmdline;
        if (exe.isEmpty()) {
            QFile f(QFile::decodeName(dir + "/cmdline"));
            if (!f.open(QIODevice::ReadOnly))
                continue;  // it ended meanwhile
            cmdline = f.readAll();
        }
        entries_.push_back({pid, ProgramFileFrom(exe, cmdline)});
    }
    ::closedir(proc);
    // readdir promises no order.
    std::sort(entries_.begin(), entries_.end(),
              [](const ProcessEntry& a, const ProcessEntry& b) { return a.ProcessId < b.ProcessId; });
}

}  // namespace vandrel::process
