#pragma once

#include <QString>

#include <memory>

class QCoreApplication;

namespace vandrel::desktop {

// A desktop program that cannot start says why on stderr and, where
// somebody sees the screen, in a box as well: started from a menu, nobody
// reads its stderr. The exit code for main.
int refuseStart(const QString& text);

// The program's application: a plain one when the command line asks only
// for the help or the version, which need no display; else the widgets'
// application on its display. Where no display can be opened (neither
// DISPLAY nor WAYLAND_DISPLAY set, or one that does not answer) Qt would
// abort with lines about its plugins: instead one line on stderr names the
// program and the display, and the process ends with exit code 1.
std::unique_ptr<QCoreApplication> startApplication(int& argc, char** argv, const char* program);

}  // namespace vandrel::desktop
