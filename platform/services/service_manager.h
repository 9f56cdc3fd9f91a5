#pragma once

// Control of one service of this computer: its state, start and stop, pause
// and continue. Every operation asks the service manager afresh and reports
// failure through its result; nothing is held between calls but the name of
// the service opened last.

#include "services/service_control.h"

#include <QString>

#include <memory>

namespace vandrel::services {

// Full access, as the callers ask for it; systemd checks the caller's rights
// at each request instead (root, or a polkit rule for the unit).
inline constexpr quint32 SC_MANAGER_ALL_ACCESS = 0xF003F;

class TServiceManager {
public:
    // systemd through systemctl unless another service manager is given.
    explicit TServiceManager(std::shared_ptr<ServiceControl> control = nullptr);

    // The service manager of this computer (no machine name) and its active
    // services (no database name); another computer or database is refused.
    bool Connect(const QString& MachineName = QString(), const QString& DatabaseName = QString(),
                 quint32 Access = SC_MANAGER_ALL_ACCESS);
    // Takes serviceName ("Vandrel": the unit vandrel.service) for the
    // operations that follow; false when not connected or there is no such
    // service, and then they all fail.
    bool OpenServiceConnection(const QString& ServiceName);

    // Accepted only for a stopped service.
    bool StartService();
    // systemd passes no arguments to a unit: only a count of 0, or 1 with an
    // empty text, starts it.
    bool StartService(quint32 NumberOfArgument, const QString& ServiceArgVectors);
    // Accepted for a service that runs, starts or is paused; a stopped or
    // stopping one, or one whose unit refuses a manual stop, gives false.
    bool StopService();
    void PauseService();     // freezes the unit
    void ContinueService();  // thaws it
    void ShutdownService();  // stops it, as the shutdown of the system would
    void DisableService() {}

    quint32 GetStatus();  // ServiceState; kNoState when it cannot be asked
    bool ServiceRunning() { return GetStatus() == kRunning; }
    bool ServiceStopped() { return GetStatus() == kStopped; }
    // The process the service runs as; 0 when it names none.
    quint32 MainProcessId();

    // "Vandrel" -> "vandrel.service"; a name with a unit suffix is taken as
    // it stands. Empty for a name that is no unit name.
    static QString UnitName(const QString& serviceName);

private:
    bool DoStartService(quint32 count, const QString* vector);
    bool request(UnitRequest r);

    std::shared_ptr<ServiceControl> control_;
    bool connected_ = false;
    QString unit_;
};

}  // namespace vandrel::services
