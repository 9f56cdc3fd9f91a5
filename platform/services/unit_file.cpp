/*
 * Carries out --install and --uninstall: puts a systemd unit file in a folder or takes it away
 * and, for the system's own folder, has systemctl act on the change. UnitOptions adds its options
 * to a parser and later reads them from the same one, so the command line must be processed before
 * Run, and the parser must outlive the object. The file functions give false and a reason, which
 * Run prints and turns into exit status 1. UnitWord is for the unit text, which the caller of Run
 * supplies.
 */
#include "unit_file.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSaveFile>

#include <cstdio>

namespace vandrel::services {

namespace {

// Waits for systemctl to end and drops its exit status, so Run's result depends on the unit file
// alone.
void systemctl(const QStringList& arguments) { QProcess::execute(QStringLiteral("systemctl"), arguments); }

}  // namespace

QString UnitWord(QString word)
{
    // Backslashes go first; otherwise the ones put before quotes would be doubled again. C:\x
    // becomes C:\\x and is then quoted.
    word.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    word.replace(QLatin1Char('"'), QLatin1String("\\\""));
    word.replace(QLatin1Char('%'), QLatin1String("%%"));
    // Looks at the escaped word, where an escaped quote or backslash still shows. An empty word is
    // quoted too, or it would vanish from the command line.
    const bool plain = !word.isEmpty() && !word.contains(QLatin1Char(' ')) && !word.contains(QLatin1Char('\t')) &&
                       !word.contains(QLatin1Char('\\')) && !word.contains(QLatin1Char('"'));
    return plain ? word : QLatin1Char('"') + word + QLatin1Char('"');
}

bool WriteUnitFile(const QString& folder, const QString& fileName, const QString& text, QString* error)
{
    if (!QDir().mkpath(folder)) {
        if (error)
            *error = QStringLiteral("cannot create %1").arg(folder);
        return false;
    }
    // QSaveFile writes to a temporary file and replaces the target on commit, so a failed write
    // leaves an earlier unit as it was.
    QSaveFile file(QDir(folder).filePath(fileName));
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit()) {
        if (error)
            *error = QStringLiteral("cannot write %1: %2").arg(file.fileName(), file.errorString());
        return false;
    }
    // Sets mode 0644 whatever the umask or a replaced file's permissions were.
    QFile::setPermissions(file.fileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                               QFileDevice::ReadGroup | QFileDevice::ReadOther);
    return true;
}

bool RemoveUnitFile(const QString& folder, const QString& fileName, QString* error)
{
    const QString path = QDir(folder).filePath(fileName);
    if (QFile::exists(path) && !QFile::remove(path)) {
        if (error)
            *error = QStringLiteral("cannot remove %1").arg(path);
        return false;
    }
    return true;
}

UnitOptions::UnitOptions(QCommandLineParser& parser)
    : parser_(parser),
      install_(QStringLiteral("install"), QStringLiteral("Install the systemd service.")),
      uninstall_(QStringLiteral("uninstall"), QStringLiteral("Remove the systemd service.")),
      unitFolder_(QStringLiteral("unit-folder"), QStringLiteral("Folder of the systemd unit (%1).").arg(kSystemUnitFolder),
                  QStringLiteral("DIR"), QLatin1String(kSystemUnitFolder))
{
    parser.addOptions({install_, uninstall_, unitFolder_});
}

std::optional<int> UnitOptions::Run(const char* program, const char* displayName, const QString& fileName,
                                    const std::function<QString()>& unitText) const
{
    // When both options are given, --install wins.
    const bool install = parser_.isSet(install_);
    if (!install && !parser_.isSet(uninstall_))
        return std::nullopt;
    // Cleaning drops a trailing slash, so "/etc/systemd/system/" still compares equal to the
    // system folder.
    const QString folder = QDir::cleanPath(parser_.value(unitFolder_));
    const bool systemFolder = folder == QLatin1String(kSystemUnitFolder);
    QString error;
    if (install) {
        if (!WriteUnitFile(folder, fileName, unitText(), &error)) {
            std::fprintf(stderr, "%s: %s\n", program, qPrintable(error));
            return 1;
        }
        // The reload lets systemd see the new file before it is enabled. Enabling without --now
        // takes effect at the next boot and starts nothing yet.
        if (systemFolder) {
            systemctl({QStringLiteral("daemon-reload")});
            systemctl({QStringLiteral("enable"), fileName});
        }
        std::printf("The %s service is installed: %s\n", displayName, qPrintable(QDir(folder).filePath(fileName)));
        return 0;
    }
    // Done while the unit file still exists: it stops the service and removes the links that
    // enabling made.
    if (systemFolder)
        systemctl({QStringLiteral("disable"), QStringLiteral("--now"), fileName});
    if (!RemoveUnitFile(folder, fileName, &error)) {
        std::fprintf(stderr, "%s: %s\n", program, qPrintable(error));
        return 1;
    }
    // Makes systemd forget the unit whose file is now gone.
    if (systemFolder)
        systemctl({QStringLiteral("daemon-reload")});
    std::printf("The %s service is removed.\n", displayName);
    return 0;
}

}  // namespace vandrel::services
