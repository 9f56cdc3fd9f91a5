#pragma once

#include "desktop_server.h"

#include <vector>

namespace vandrel::desktop {

// The windows of setupvandrel that are built, by form name.
std::vector<WindowKind> setupVandrelWindows();

}  // namespace vandrel::desktop
