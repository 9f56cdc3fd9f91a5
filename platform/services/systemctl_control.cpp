#include "systemctl_control.h"

#include <QProcess>
#include <QStandardPaths>

namespace vandrel::services {

namespace {

// systemctl waits on systemd for at most its own D-Bus timeout; a hung run
// must not hold a poll much longer than that.
constexpr int kRunTimeoutMs = 30000;

std::optional<quint32> activeState(const QByteArray& value)
{
    if (value == "inactive" || value == "failed")
        return kStopped;
    if (value == "activating")
        return kStartPending;
    if (value == "deactivating")
        return kStopPending;
    if (value == "active" || value == "reloading")
        return kRunning;
    return std::nullopt;
}

// Freezing is the pause of a running unit: its cgroup stops being scheduled.
quint32 freezerState(const QByteArray& value, quint32 state)
{
    if (state != kRunning)
        return state;
    if (value == "frozen")
        return kPaused;
    if (value == "freezing")
        return kPausePending;
    if (value == "thawing")
        return kContinuePending;
    return state;
}

}  // namespace

bool SystemctlControl::Reachable()
{
    program_ = QStandardPaths::findExecutable(QStringLiteral("systemctl"));
    return !program_.isEmpty();
}

std::optional<UnitStatus> SystemctlControl::ParseShow(const QByteArray& output)
{
    QByteArray load, active, freezer;
    quint32 mainPid = 0;
    for (const QByteArray& line : output.split('\n')) {
        const qsizetype eq = line.indexOf('=');
        if (eq < 0)
            continue;
        const QByteArray key = line.left(eq);
        const QByteArray value = line.mid(eq + 1).trimmed();
        if (key == "LoadState")
            load = value;
        else if (key == "ActiveState")
            active = value;
        else if (key == "FreezerState")
            freezer = value;
        else if (key == "MainPID")
            mainPid = value.toUInt();
    }
    const std::optional<quint32> state = activeState(active);
    if (!state)
        return std::nullopt;
    // An inactive unit that did not load (not found, masked, a bad file)
    // cannot be started: it is not there as far as its callers go. One that
    // still runs after its file went away is shown as it runs.
    if (load != "loaded" && *state == kStopped)
        return std::nullopt;
    return UnitStatus{freezerState(freezer, *state), mainPid};
}

std::optional<UnitStatus> SystemctlControl::Status(const QString& unit)
{
    QByteArray output;
    if (!run({QStringLiteral("show"), QStringLiteral("--property=LoadState,ActiveState,FreezerState,MainPID"),
              QStringLiteral("--"), unit},
             &output))
        return std::nullopt;
    return ParseShow(output);
}

bool SystemctlControl::Request(UnitRequest request, const QString& unit)
{
    switch (request) {
    case UnitRequest::Start:
        return run({QStringLiteral("start"), QStringLiteral("--no-block"), QStringLiteral("--"), unit}, nullptr);
    case UnitRequest::Stop:
        return run({QStringLiteral("stop"), QStringLiteral("--no-block"), QStringLiteral("--"), unit}, nullptr);
    case UnitRequest::Freeze:
        return run({QStringLiteral("freeze"), QStringLiteral("--"), unit}, nullptr);
    case UnitRequest::Thaw:
        return run({QStringLiteral("thaw"), QStringLiteral("--"), unit}, nullptr);
    }
    return false;
}

bool SystemctlControl::run(const QStringList& arguments, QByteArray* output)
{
    if (program_.isEmpty())
        return false;
    QProcess p;
    p.setStandardInputFile(QProcess::nullDevice());
    if (!output)
        p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    p.start(program_, arguments);
    if (!p.waitForFinished(kRunTimeoutMs)) {
        p.kill();
        p.waitForFinished();
        return false;
    }
    if (output)
        *output = p.readAllStandardOutput();
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

}  // namespace vandrel::services
