#pragma once

#include <QString>

namespace vandrel::desktop {

// A desktop program that cannot start says why on stderr and, where
// somebody sees the screen, in a box as well: started from a menu, nobody
// reads its stderr. The exit code for main.
int refuseStart(const QString& text);

}  // namespace vandrel::desktop
