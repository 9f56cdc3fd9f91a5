#include "install_config.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

namespace vandrel {

std::optional<InstallConfig> InstallConfig::loadFile(const QString& path, QString* error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        if (error)
            *error = QStringLiteral("cannot read %1: %2").arg(path, f.errorString());
        return std::nullopt;
    }
    QHash<QString, QString> values;
    while (!f.atEnd()) {
        const QString line = QString::fromUtf8(f.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0)
            continue;
        values.insert(line.left(eq).trimmed().toLower(), line.mid(eq + 1).trimmed());
    }
    InstallConfig c;
    c.settingsFilePassword = values.value(QStringLiteral("settings-file-password"));
    c.certificatePassword = values.value(QStringLiteral("certificate-password"));
    c.protocolKey = values.value(QStringLiteral("protocol-key"));
    if (c.protocolKey.isEmpty()) {
        if (error)
            *error = QStringLiteral("%1 names no protocol-key").arg(path);
        return std::nullopt;
    }
    return c;
}

std::optional<InstallConfig> InstallConfig::load(const QString& appFolder, QString* error)
{
    QStringList candidates;
    if (!appFolder.isEmpty())
        candidates << QDir(appFolder).filePath(QLatin1String(kFileName));
    if (QCoreApplication::instance())
        candidates << QDir(QCoreApplication::applicationDirPath()).filePath(QLatin1String(kFileName));
    for (const QString& path : candidates)
        if (QFileInfo::exists(path))
            return loadFile(path, error);
    if (error)
        *error = QStringLiteral("no %1 found in %2").arg(QLatin1String(kFileName), candidates.join(QLatin1String(", ")));
    return std::nullopt;
}

}  // namespace vandrel
