#pragma once

// monitorvandrel keeps the web server running: once a minute it measures the
// server's processor use, starts the vandrel unit when it is stopped, and
// stops it, for the check that follows to start it again, at the first check
// of the night between 03:00 and 03:09 and after six measurements in a row
// above 80 % of one processor.

#include "cpu_usage.h"

#include "process/process_list.h"
#include "services/service_manager.h"

#include <QObject>
#include <QString>
#include <QTime>
#include <QTimer>

#include <functional>
#include <memory>

namespace vandrel::watchdog {

inline constexpr const char* kDisplayName = "Monitor Vandrel";
inline constexpr const char* kServiceUnitFileName = "monitorvandrel.service";

inline constexpr const char* kWatchedService = "Vandrel";
// A process of this file name (compared upper-cased) is measured when no
// unit of the web server is known.
inline constexpr const char* kWatchedProgram = "VANDREL";
inline constexpr int kMeasureMs = 5000;
inline constexpr double kLoadThreshold = 80.0;
inline constexpr int kCountLimit = 5;
inline constexpr const char* kNightlyWindow = "03:0";  // 03:00:00 to 03:09:59
inline constexpr int kCheckIntervalMs = 60000;
inline constexpr int kRestartIntervalMs = 5000;

// The unit that runs program as root after the web server's unit.
QString ServiceUnitText(const QString& program);

// What the checks read and wait on: the system's own unless given.
struct MonitorPlatform {
    std::shared_ptr<services::ServiceControl> services;  // systemd
    std::unique_ptr<process::ProcessList> processes;     // /proc
    UsageSystem* usage = &UsageSystem::Real();
    std::function<QTime()> clock;  // the local time
    // Blocks for ms; false when the program is ending (SIGTERM), which ends
    // the check at once.
    std::function<bool(int ms)> wait;
};

class TMonitorVandrel : public QObject {
    Q_OBJECT
public:
    explicit TMonitorVandrel(MonitorPlatform platform = {}, QObject* parent = nullptr);

    void TMCheckTimer();

    QTimer TMCheck;
    services::TServiceManager ServiceManager;
    int HighLoadCount = 0;   // measurements in a row above the threshold
    bool InWindow = false;   // the last check fell in the nightly window
    bool Restarted = false;  // a stop was requested since InWindow was last cleared

private:
    void ServiceCreate();
    void check();
    void measureLoad();
    void measure(quint32 pid);
    void nightlyWindow();
    void serviceStep();
    void setInterval(int ms);

    std::unique_ptr<process::ProcessList> processes_;
    UsageSystem* usage_;
    std::function<QTime()> clock_;
    std::function<bool(int)> wait_;
    bool checking_ = false;
    bool expiredDuringCheck_ = false;
    bool ending_ = false;
};

}  // namespace vandrel::watchdog
