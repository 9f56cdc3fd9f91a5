#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace vandrel::process {

struct ProcessEntry {
    quint32 ProcessId = 0;
    QString ProgramFile;  // a path, a bare file name, or empty (a kernel thread)
};

// The processes of this computer as they run at the last refresh, in the
// order of their identifiers.
class ProcessList {
public:
    virtual ~ProcessList() = default;

    virtual void Refresh();
    int Count() const { return int(entries_.size()); }
    quint32 ProcessId(int index) const { return entries_.at(size_t(index)).ProcessId; }
    QString ProgramFile(int index) const { return entries_.at(size_t(index)).ProgramFile; }

protected:
    std::vector<ProcessEntry> entries_;
};

// A process's program file from its /proc entry: the target of its "exe"
// link, else the first argument of its command line (the link of another
// user's process may not be readable). The " (deleted)" that the kernel
// appends once the file was replaced or removed, as an upgrade does, is
// dropped.
QString ProgramFileFrom(const QByteArray& exeLink, const QByteArray& cmdline);

}  // namespace vandrel::process
