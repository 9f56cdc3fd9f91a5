#pragma once

#include "desktop_server.h"

#include <vector>

namespace vandrel::desktop {

// The four phonebook windows, their contact dialogs, the search dialog and
// the duplicate dialog, by form name.
std::vector<WindowKind> agendaWindows();

}  // namespace vandrel::desktop
