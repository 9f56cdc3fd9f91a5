#pragma once

#include "services/service_control.h"

#include <QStringList>

#include <map>

namespace vandrel::services {

// A service manager in memory for tests: units and their states as the test
// sets them; an accepted request moves its unit on as systemd would begin
// to (a start to start pending, a stop to stop pending, a freeze to paused,
// a thaw to running), and every request is recorded as "start vandrel.service".
class FakeServiceControl : public ServiceControl {
public:
    bool Reachable() override { return reachable; }
    std::optional<UnitStatus> Status(const QString& unit) override;
    bool Request(UnitRequest request, const QString& unit) override;

    // Sets a unit's state (adding the unit); kNoState removes it.
    void Set(const QString& unit, quint32 state, quint32 mainPid = 0);
    quint32 State(const QString& unit) const;
    // The requests made since the last call.
    QStringList TakeRequests();

    bool reachable = true;
    bool acceptRequests = true;

private:
    std::map<QString, UnitStatus> units_;
    QStringList requests_;
};

}  // namespace vandrel::services
