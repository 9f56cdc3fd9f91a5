/*
 * Drives one service through a ServiceControl. Connect must succeed before OpenServiceConnection,
 * which turns the name into a unit and keeps it in unit_ if the unit has a status. The operations
 * after that work on unit_, and while it is empty they fail without asking the service manager.
 */
#include "service_manager.h"

#include "systemctl_control.h"

namespace vandrel::services {

TServiceManager::TServiceManager(std::shared_ptr<ServiceControl> control)
    : control_(control ? std::move(control) : std::make_shared<SystemctlControl>())
{
}

bool TServiceManager::Connect(const QString& MachineName, const QString& DatabaseName, quint32 /*Access*/)
{
    // Reachable is asked only when both names are empty. For SystemctlControl that call also finds
    // the program to run, so without it every later request would fail.
    connected_ = MachineName.isEmpty() && DatabaseName.isEmpty() && control_->Reachable();
    return connected_;
}

QString TServiceManager::UnitName(const QString& serviceName)
{
    // The characters systemd allows in unit names; nothing that could read
    // as an option either.
    if (serviceName.isEmpty() || serviceName.startsWith(QLatin1Char('-')) || serviceName.size() > 255)
        return QString();
    // The limit of 128 keeps out letters and digits beyond ASCII, which isLetterOrNumber alone
    // would accept.
    for (const QChar c : serviceName)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && !QStringLiteral(":_.@\\-").contains(c))
            return QString();
    if (serviceName.endsWith(QLatin1String(".service")))
        return serviceName;
    // Service names are compared without regard to case; our units are
    // named in lower case.
    return serviceName.toLower() + QLatin1String(".service");
}

bool TServiceManager::OpenServiceConnection(const QString& ServiceName)
{
    // Dropped first, so that after a failed open no operation can reach the service opened before.
    unit_.clear();
    if (!connected_)
        return false;
    const QString unit = UnitName(ServiceName);
    if (unit.isEmpty() || !control_->Status(unit))
        return false;
    unit_ = unit;
    return true;
}

quint32 TServiceManager::GetStatus()
{
    if (unit_.isEmpty())
        return kNoState;
    // A unit that has gone since it was opened gives kNoState here.
    const std::optional<UnitStatus> status = control_->Status(unit_);
    return status ? status->State : quint32(kNoState);
}

quint32 TServiceManager::MainProcessId()
{
    if (unit_.isEmpty())
        return 0;
    const std::optional<UnitStatus> status = control_->Status(unit_);
    return status ? status->MainPid : 0;
}

bool TServiceManager::StartService() { return DoStartService(0, nullptr); }

bool TServiceManager::StartService(quint32 NumberOfArgument, const QString& ServiceArgVectors)
{
    return DoStartService(NumberOfArgument, &ServiceArgVectors);
}

bool TServiceManager::DoStartService(quint32 count, const QString* vector)
{
    // A count of 0 passes whatever the text holds; a count of 1 passes only without a text or with
    // an empty one.
    if (count > 1 || (count == 1 && vector && !vector->isEmpty()))
        return false;
    return GetStatus() == kStopped && request(UnitRequest::Start);
}

bool TServiceManager::StopService()
{
    switch (GetStatus()) {
    case kNoState:
    case kStopped:
    case kStopPending:
        return false;
    default:
        return request(UnitRequest::Stop);
    }
}

// These three send their request without looking at the state first, and their outcome is not
// reported.
void TServiceManager::PauseService() { request(UnitRequest::Freeze); }
void TServiceManager::ContinueService() { request(UnitRequest::Thaw); }
void TServiceManager::ShutdownService() { request(UnitRequest::Stop); }

bool TServiceManager::request(UnitRequest r) { return !unit_.isEmpty() && control_->Request(r, unit_); }

}  // namespace vandrel::services
