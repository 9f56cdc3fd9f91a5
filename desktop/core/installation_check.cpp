/*
 * Decides whether a folder can be used as an installation and words the refusal when it cannot.
 * The check runs from cheap to costly: the folder's existence, its type, the presence of the
 * settings file, and only then a query that counts the rows of Users. The resulting enum value is
 * handed back by the caller to get the message, which ends in a command with the folder quoted for
 * a shell.
 */
#include "installation_check.h"

#include "settings_file.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>

namespace vandrel::desktop {

namespace {

// The folder as a shell takes it back.
QString shellWord(const QString& text)
{
    // The + needs at least one character, so an empty text fails the match and comes out as two
    // single quotes.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_./:@%+=,-]+$"));
    if (plain.match(text).hasMatch())
        return text;
    // A quote inside closes the quoting, adds an escaped quote and opens it again: it's becomes
    // 'it'\''s'.
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QLatin1String("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

bool hasAdministrator(const QString& settingsPath)
{
    // Qt keeps connections by name for the whole process, so a fresh name cannot replace one
    // already in use.
    const QString name = QStringLiteral("vandrel_installation_") + QUuid::createUuid().toString(QUuid::Id128);
    // The inner block destroys the query and the database handle before removeDatabase, which
    // otherwise warns that the connection is still in use.
    bool found = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(settingsPath);
        // Without this option SQLite would create a missing file on open.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery q(db);
            // A file that is no database, a missing Users table and an empty one all leave found
            // false.
            found = q.exec(QStringLiteral("SELECT count(*) FROM Users")) && q.next() && q.value(0).toInt() > 0;
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return found;
}

}  // namespace

Installation findInstallation(const QString& appFolder)
{
    const QFileInfo folder(appFolder);
    if (!folder.exists())
        return Installation::NoFolder;
    if (!folder.isDir())
        return Installation::NotAFolder;
    const QString settings =
        QDir(appFolder).filePath(QStringLiteral("Data/") + QLatin1String(SettingsFile::kFileName));
    if (!QFileInfo(settings).isFile() || !hasAdministrator(settings))
        return Installation::NoInstallation;
    return Installation::Present;
}

QString installationRefusal(const QString& program, const QString& appFolder, Installation found)
{
    const QString folder = QDir::toNativeSeparators(appFolder);
    QString why;
    switch (found) {
    case Installation::Present:
        return QString();
    case Installation::NoFolder:
        why = QStringLiteral("the application folder %1 does not exist.").arg(folder);
        break;
    case Installation::NotAFolder:
        // vandrel-init cannot make an installation in place of a file.
        return QStringLiteral("%1: the application folder %2 is a file, not a folder.\nName the folder of an "
                              "installation, or make one in a new folder with:\n    vandrel-init --app-folder DIR")
            .arg(program, folder);
    case Installation::NoInstallation:
        why = QStringLiteral("the application folder %1 holds no Vandrel installation (no Data/%2 with an "
                             "administrator).")
                  .arg(folder, QLatin1String(SettingsFile::kFileName));
        break;
    }
    // This form of arg fills all places in one pass, so a %1 inside the folder's name is not
    // replaced.
    return QStringLiteral("%1: %2\nMake one with:\n    vandrel-init --app-folder %3")
        .arg(program, why, shellWord(folder));
}

}  // namespace vandrel::desktop
