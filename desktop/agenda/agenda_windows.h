#pragma once

#include "desktop_server.h"

#include <vector>

namespace vandrel::desktop {

// The four phonebook windows with their import and export, their contact
// dialogs, the search dialog, the import and export choosers and the
// duplicate dialog, by form name.
std::vector<WindowKind> agendaWindows();

}  // namespace vandrel::desktop
