/*
 * Plays a service manager from a map of units. Set fills the map, Request logs each call and moves
 * an accepted unit to its next state, and the test reads the outcome through State and
 * TakeRequests. Pending states stay until the test calls Set again.
 */
#include "fake_service_control.h"

namespace vandrel::services {

std::optional<UnitStatus> FakeServiceControl::Status(const QString& unit)
{
    const auto it = units_.find(unit);
    if (it == units_.end())
        return std::nullopt;
    return it->second;
}

bool FakeServiceControl::Request(UnitRequest request, const QString& unit)
{
    // Indexed by the request's value, so the order must follow the enumerators of UnitRequest.
    static const char* const names[] = {"start", "stop", "freeze", "thaw"};
    // Logged before the checks, so refused requests show up too.
    requests_ << QLatin1String(names[int(request)]) + QLatin1Char(' ') + unit;
    const auto it = units_.find(unit);
    if (!acceptRequests || it == units_.end())
        return false;
    switch (request) {
    case UnitRequest::Start:
        it->second.State = kStartPending;
        break;
    case UnitRequest::Stop:
        it->second.State = kStopPending;
        break;
    case UnitRequest::Freeze:
        it->second.State = kPaused;
        break;
    case UnitRequest::Thaw:
        it->second.State = kRunning;
        break;
    }
    return true;
}

void FakeServiceControl::Set(const QString& unit, quint32 state, quint32 mainPid)
{
    if (state == kNoState)
        units_.erase(unit);
    else
        units_[unit] = UnitStatus{state, mainPid};
}

quint32 FakeServiceControl::State(const QString& unit) const
{
    const auto it = units_.find(unit);
    return it == units_.end() ? quint32(kNoState) : it->second.State;
}

QStringList FakeServiceControl::TakeRequests()
{
    QStringList taken;
    // The swap hands the log over and leaves an empty one behind.
    taken.swap(requests_);
    return taken;
}

}  // namespace vandrel::services
