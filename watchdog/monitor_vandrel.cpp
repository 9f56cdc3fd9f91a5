#include "monitor_vandrel.h"

#include "handler_guard.h"
#include "services/termination_signals.h"
#include "services/unit_file.h"

#include <stdexcept>

namespace vandrel::watchdog {

namespace {

// Each step, and the measurement of each process, fails on its own: what
// fails is dropped and the check goes on. A programming error is no failure
// to drop: it reaches tests, and the running watchdog reports it.
template <typename Step>
void guarded(const char* name, Step&& step)
{
    RunHandler(QLatin1String(name), [&] {
        try {
            step();
        } catch (const std::logic_error&) {
            throw;
        } catch (const std::exception&) {
        }
    });
}

}  // namespace

QString ServiceUnitText(const QString& program)
{
    return QStringLiteral(
               "[Unit]\n"
               "Description=%1\n"
               "After=vandrel.service\n"
               "\n"
               "[Service]\n"
               "Type=simple\n"
               "ExecStart=%2\n"
               "User=root\n"
               "KillSignal=SIGTERM\n"
               "TimeoutStopSec=10\n"
               "\n"
               "[Install]\n"
               "WantedBy=multi-user.target\n")
        .arg(QLatin1String(kDisplayName), services::UnitWord(program));
}

TMonitorVandrel::TMonitorVandrel(MonitorPlatform platform, QObject* parent)
    : QObject(parent),
      ServiceManager(std::move(platform.services)),
      processes_(platform.processes ? std::move(platform.processes) : std::make_unique<process::ProcessList>()),
      usage_(platform.usage),
      clock_(platform.clock ? std::move(platform.clock) : [] { return QTime::currentTime(); }),
      wait_(platform.wait ? std::move(platform.wait) : &services::TerminationSignals::Wait)
{
    connect(&TMCheck, &QTimer::timeout, this, &TMonitorVandrel::TMCheckTimer);
    ServiceCreate();
}

void TMonitorVandrel::ServiceCreate()
{
    // Without systemd every later service call fails and the checks only
    // measure.
    ServiceManager.Connect(QString(), QString(), services::SC_MANAGER_ALL_ACCESS);
    InWindow = false;
    Restarted = false;
    HighLoadCount = 0;
    TMCheck.setInterval(kCheckIntervalMs);
    TMCheck.start();
}

void TMonitorVandrel::TMCheckTimer()
{
    // A check never runs inside another (a wait that lets events through
    // would allow it); expiries meanwhile make one more check at its end.
    if (checking_) {
        expiredDuringCheck_ = true;
        return;
    }
    if (ending_)
        return;
    checking_ = true;
    do {
        expiredDuringCheck_ = false;
        check();
    } while (expiredDuringCheck_ && !ending_);
    checking_ = false;
}

void TMonitorVandrel::check()
{
    guarded("measureLoad", [this] { measureLoad(); });
    if (ending_)
        return;
    guarded("nightlyWindow", [this] { nightlyWindow(); });
    guarded("serviceStep", [this] { serviceStep(); });
}

void TMonitorVandrel::measureLoad()
{
    // The unit's own process; another program of the same name (a second
    // installation, a test server) is not ours to measure. A known unit that
    // names none (stopped, starting) has nothing to measure: the service step
    // starts it without waiting on strangers. Only where no unit is known
    // (no systemd, no unit installed) does the program's file name choose.
    if (ServiceManager.OpenServiceConnection(QLatin1String(kWatchedService))) {
        if (const quint32 mainPid = ServiceManager.MainProcessId())
            measure(mainPid);
        return;
    }
    processes_->Refresh();
    const int n = processes_->Count();
    for (int i = 0; i < n && !ending_; ++i) {
        guarded("measure", [&] {
            const QString file = processes_->ProgramFile(i).section(QLatin1Char('/'), -1).toUpper();
            if (file == QLatin1String(kWatchedProgram))
                measure(processes_->ProcessId(i));
        });
    }
}

void TMonitorVandrel::measure(quint32 pid)
{
    std::unique_ptr<TUsageCounter> counter = CreateUsageCounter(pid, *usage_);
    if (!wait_(kMeasureMs)) {
        ending_ = true;
        return;
    }
    // A process that could not be opened is skipped after the wait; the
    // count keeps its value.
    if (!counter)
        return;
    if (GetCpuUsage(*counter) > kLoadThreshold)
        ++HighLoadCount;
    else
        HighLoadCount = 0;
    DestroyUsageCounter(std::move(counter));
}

void TMonitorVandrel::nightlyWindow()
{
    const QString t = clock_().toString(QStringLiteral("hh:mm:ss")).left(4);
    const bool inWindowNow = t == QLatin1String(kNightlyWindow);
    if (!InWindow && inWindowNow)
        InWindow = true;
    if (InWindow && !inWindowNow) {
        InWindow = false;
        Restarted = false;
    }
}

void TMonitorVandrel::serviceStep()
{
    // A unit that cannot be found, or whose state cannot be read, is neither
    // started nor stopped.
    if (!ServiceManager.OpenServiceConnection(QLatin1String(kWatchedService)))
        return;
    const quint32 state = ServiceManager.GetStatus();
    if (state == services::kNoState)
        return;
    if (state == services::kStopped) {
        ServiceManager.StartService();
        setInterval(kCheckIntervalMs);
    } else if ((InWindow && !Restarted) || HighLoadCount > kCountLimit) {
        ServiceManager.StopService();
        setInterval(kRestartIntervalMs);
        Restarted = true;
    }
}

void TMonitorVandrel::setInterval(int ms)
{
    // A new interval restarts the timing from now, and an expiry of the old
    // one during this check no longer counts.
    if (TMCheck.interval() == ms)
        return;
    TMCheck.setInterval(ms);
    expiredDuringCheck_ = false;
}

}  // namespace vandrel::watchdog
