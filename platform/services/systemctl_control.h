#pragma once

#include "services/service_control.h"

#include <QStringList>

namespace vandrel::services {

// systemd through the systemctl found on PATH, run without a shell; each
// question is one short run, so nothing is held between them.
class SystemctlControl : public ServiceControl {
public:
    bool Reachable() override;
    std::optional<UnitStatus> Status(const QString& unit) override;
    bool Request(UnitRequest request, const QString& unit) override;

    // The status that `systemctl show` printed (Key=Value lines).
    static std::optional<UnitStatus> ParseShow(const QByteArray& output);

private:
    // Runs systemctl; false when it could not run, did not end in time or
    // failed. Its output goes to *output when given.
    bool run(const QStringList& arguments, QByteArray* output);
    QString program_;
};

}  // namespace vandrel::services
