#pragma once

// The programs run in the foreground under systemd; --install writes their
// unit file and --uninstall removes it.

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>

#include <functional>
#include <optional>

namespace vandrel::services {

inline constexpr const char* kSystemUnitFolder = "/etc/systemd/system";

// One word of a unit's command line: quoted when needed, with the characters
// that systemd would otherwise read as quotes, escapes or specifiers escaped.
QString UnitWord(QString word);

// Writes (replaces) folder/fileName, readable by everyone.
bool WriteUnitFile(const QString& folder, const QString& fileName, const QString& text, QString* error);
// Removes folder/fileName; a missing file is no error.
bool RemoveUnitFile(const QString& folder, const QString& fileName, QString* error);

// The --install, --uninstall and --unit-folder options of a service
// program. --install writes the program's unit and --uninstall removes it;
// in the system's own unit folder (not one named for a package build or a
// test) they also enable or disable it through systemctl.
class UnitOptions {
public:
    explicit UnitOptions(QCommandLineParser& parser);  // adds the options

    // After the parser has processed the command line: does what --install
    // or --uninstall asks, reporting on the terminal, and gives the
    // program's exit status; none when neither was given.
    std::optional<int> Run(const char* program, const char* displayName, const QString& fileName,
                           const std::function<QString()>& unitText) const;

private:
    const QCommandLineParser& parser_;
    QCommandLineOption install_;
    QCommandLineOption uninstall_;
    QCommandLineOption unitFolder_;
};

}  // namespace vandrel::services
