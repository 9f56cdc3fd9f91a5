#include "unit_file.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSaveFile>

#include <cstdio>

namespace vandrel::services {

namespace {

void systemctl(const QStringList& arguments) { QProcess::execute(QStringLiteral("systemctl"), arguments); }

bool inSystemFolder(const UnitInstall& unit) { return unit.folder == QLatin1String(kSystemUnitFolder); }

}  // namespace

QString UnitWord(QString word)
{
    word.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    word.replace(QLatin1Char('"'), QLatin1String("\\\""));
    word.replace(QLatin1Char('%'), QLatin1String("%%"));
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
    QSaveFile file(QDir(folder).filePath(fileName));
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit()) {
        if (error)
            *error = QStringLiteral("cannot write %1: %2").arg(file.fileName(), file.errorString());
        return false;
    }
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

int InstallUnit(const UnitInstall& unit, const QString& text)
{
    QString error;
    if (!WriteUnitFile(unit.folder, unit.fileName, text, &error)) {
        std::fprintf(stderr, "%s: %s\n", unit.program, qPrintable(error));
        return 1;
    }
    if (inSystemFolder(unit)) {
        systemctl({QStringLiteral("daemon-reload")});
        systemctl({QStringLiteral("enable"), unit.fileName});
    }
    std::printf("The %s service is installed: %s\n", unit.displayName,
                qPrintable(QDir(unit.folder).filePath(unit.fileName)));
    return 0;
}

int UninstallUnit(const UnitInstall& unit)
{
    if (inSystemFolder(unit))
        systemctl({QStringLiteral("disable"), QStringLiteral("--now"), unit.fileName});
    QString error;
    if (!RemoveUnitFile(unit.folder, unit.fileName, &error)) {
        std::fprintf(stderr, "%s: %s\n", unit.program, qPrintable(error));
        return 1;
    }
    if (inSystemFolder(unit))
        systemctl({QStringLiteral("daemon-reload")});
    std::printf("The %s service is removed.\n", unit.displayName);
    return 0;
}

}  // namespace vandrel::services
