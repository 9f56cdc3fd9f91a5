#include "service_unit.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace vandrel::core {

namespace {

// One word of a unit's command line: quoted, with the characters that
// systemd would otherwise read as quotes, escapes or specifiers escaped.
QString unitWord(QString word)
{
    word.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    word.replace(QLatin1Char('"'), QLatin1String("\\\""));
    word.replace(QLatin1Char('%'), QLatin1String("%%"));
    const bool plain = !word.isEmpty() && !word.contains(QLatin1Char(' ')) && !word.contains(QLatin1Char('\t')) &&
                       !word.contains(QLatin1Char('\\')) && !word.contains(QLatin1Char('"'));
    return plain ? word : QLatin1Char('"') + word + QLatin1Char('"');
}

}  // namespace

QString ServiceUnitText(const QString& program, const QString& appFolder)
{
    QString exec = unitWord(program);
    if (!appFolder.isEmpty())
        exec += QStringLiteral(" --app-folder ") + unitWord(appFolder);
    return QStringLiteral(
               "[Unit]\n"
               "Description=Vandrel\n"
               "After=network-online.target postgresql.service\n"
               "Wants=network-online.target\n"
               "\n"
               "[Service]\n"
               "Type=simple\n"
               "ExecStart=%1\n"
               "KillSignal=SIGTERM\n"
               "TimeoutStopSec=30\n"
               "\n"
               "[Install]\n"
               "WantedBy=multi-user.target\n")
        .arg(exec);
}

bool InstallServiceUnit(const QString& unitFolder, const QString& program, const QString& appFolder,
                        QString* error)
{
    if (!QDir().mkpath(unitFolder)) {
        if (error)
            *error = QStringLiteral("cannot create %1").arg(unitFolder);
        return false;
    }
    QSaveFile file(QDir(unitFolder).filePath(QLatin1String(kServiceUnitFileName)));
    if (!file.open(QIODevice::WriteOnly) || file.write(ServiceUnitText(program, appFolder).toUtf8()) < 0 ||
        !file.commit()) {
        if (error)
            *error = QStringLiteral("cannot write %1: %2").arg(file.fileName(), file.errorString());
        return false;
    }
    QFile::setPermissions(file.fileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                               QFileDevice::ReadGroup | QFileDevice::ReadOther);
    return true;
}

bool RemoveServiceUnit(const QString& unitFolder, QString* error)
{
    const QString path = QDir(unitFolder).filePath(QLatin1String(kServiceUnitFileName));
    if (QFile::exists(path) && !QFile::remove(path)) {
        if (error)
            *error = QStringLiteral("cannot remove %1").arg(path);
        return false;
    }
    return true;
}

}  // namespace vandrel::core
