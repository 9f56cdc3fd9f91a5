#pragma once

#include "logon_throttle.h"

#include <QString>

#include <cstdint>
#include <functional>

namespace vandrel::core {

// Gives the logon throttle the addresses it knew before a restart, from the
// settings file at settingsPath (table "LogonKnownAddresses": login, address
// and the time of the last logon from there, so that the age goes on across
// the restart), and keeps in it every address the throttle learns or drops
// from now on. A write that fails loses only that address's memory over a
// restart. wallClock: milliseconds since the epoch (tests replace it).
void keepKnownAddresses(LogonThrottle& throttle, const QString& settingsPath,
                        std::function<std::int64_t()> wallClock = {});

}  // namespace vandrel::core
