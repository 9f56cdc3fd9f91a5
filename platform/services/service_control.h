#pragma once

// What the service manager of this computer does for TServiceManager: tell a
// unit's state and take requests for it. systemd answers in an installation;
// tests use the fake.

#include <QString>

#include <optional>

namespace vandrel::services {

// Service states as the programs count them.
enum ServiceState : quint32 {
    kNoState = 0,  // the state cannot be asked
    kStopped = 1,
    kStartPending = 2,
    kStopPending = 3,
    kRunning = 4,
    kContinuePending = 5,
    kPausePending = 6,
    kPaused = 7,
};

struct UnitStatus {
    quint32 State = kStopped;  // never kNoState: a unit without a state has no status
    quint32 MainPid = 0;       // the unit's main process; 0 when it names none
};

enum class UnitRequest { Start, Stop, Freeze, Thaw };

class ServiceControl {
public:
    virtual ~ServiceControl() = default;

    // Whether the service manager can be reached at all.
    virtual bool Reachable() = 0;
    // The unit's status; none when there is no such unit or no answer.
    virtual std::optional<UnitStatus> Status(const QString& unit) = 0;
    // Hands the request over without waiting for the unit to get there;
    // true when the service manager accepted it.
    virtual bool Request(UnitRequest request, const QString& unit) = 0;
};

}  // namespace vandrel::services
