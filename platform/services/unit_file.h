#pragma once

// The programs run in the foreground under systemd; --install writes their
// unit file and --uninstall removes it.

#include <QString>

namespace vandrel::services {

inline constexpr const char* kSystemUnitFolder = "/etc/systemd/system";

// One word of a unit's command line: quoted when needed, with the characters
// that systemd would otherwise read as quotes, escapes or specifiers escaped.
QString UnitWord(QString word);

// Writes (replaces) folder/fileName, readable by everyone.
bool WriteUnitFile(const QString& folder, const QString& fileName, const QString& text, QString* error);
// Removes folder/fileName; a missing file is no error.
bool RemoveUnitFile(const QString& folder, const QString& fileName, QString* error);

// What --install and --uninstall of a program do: write or remove its unit
// and, in the system's own unit folder (not one named for a package build
// or a test), enable or disable it through systemctl. They report on the
// terminal and return the program's exit status.
struct UnitInstall {
    const char* program;      // "vandrel", for messages
    const char* displayName;  // "Vandrel"
    QString folder;
    QString fileName;  // "vandrel.service"
};
int InstallUnit(const UnitInstall& unit, const QString& text);
int UninstallUnit(const UnitInstall& unit);

}  // namespace vandrel::services
