#pragma once

#include "desktop_server.h"

#include <vector>

namespace vandrel::desktop {

// The windows both desktop programs show: logon, about, style schedule,
// texts, the phonebook users window and editor, and the phonebook windows.
std::vector<WindowKind> sharedWindows(const QString& programName);

// The windows of setupvandrel that are built, by form name.
std::vector<WindowKind> setupVandrelWindows();

}  // namespace vandrel::desktop
