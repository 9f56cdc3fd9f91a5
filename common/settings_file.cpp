/*
 * Keeps an SQLite settings file ready for use through one connection per thread. The constructor
 * only states how a connection is set up; open makes a missing folder and file first, then fetches
 * the calling thread's connection. The table helpers go through exec, and hasTable runs its own
 * query; both fetch the connection again and give false when it is not open.
 */
#include "settings_file.h"

#include "db/sqlite_unicode.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

#include <fcntl.h>
#include <unistd.h>

namespace vandrel {

SettingsFile::SettingsFile(QString path)
    : path_(std::move(path)),
      connections_(
          QStringLiteral("QSQLITE"),
          [p = path_](QSqlDatabase& db) {
              db.setDatabaseName(p);
              // Other programs use the same file, so a statement that meets their lock waits up to
              // 5000 ms before it fails as busy.
              db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
          },
          [](QSqlDatabase& db, QString*) {
              db::registerUnicodeFunctions(db);
              return true;
          })
{
}

bool SettingsFile::open(QString* error)
{
    const QFileInfo info(path_);
    // Only a missing file is made here; one that exists keeps the mode it has.
    if (!info.exists()) {
        if (!QDir().mkpath(info.absolutePath())) {
            if (error)
                *error = QStringLiteral("cannot create the folder %1").arg(info.absolutePath());
            return false;
        }
        // An empty file is an empty SQLite database; making it here fixes its
        // mode before the engine writes anything into it.
        const int fd = ::open(QFile::encodeName(path_).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        if (fd >= 0)
            ::close(fd);
    }
    QSqlDatabase db = database(error);
    return db.isOpen();
}

bool SettingsFile::exec(const QString& sql)
{
    QSqlDatabase db = database();
    if (!db.isOpen())
        return false;
    QSqlQuery q(db);
    return q.exec(sql);
}

bool SettingsFile::hasTable(const QString& name)
{
    QSqlDatabase db = database();
    if (!db.isOpen())
        return false;
    QSqlQuery q(db);
    // SQLite compares texts by case unless told otherwise, so both sides are lowered: "parameters"
    // finds the table Parameters.
    q.prepare(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND lower(name) = lower(?)"));
    q.addBindValue(name);
    return q.exec() && q.next();
}

bool SettingsFile::ensureParametersTable()
{
    return exec(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS Parameters (cxn VARCHAR(250), cx1 VARCHAR(250), cx2 INTEGER, cx3 REAL, "
        "cx4 BOOLEAN, cx5 DATE, cx6 TIME, cx7 DATETIME, cx8 TEXT)"));
}

bool SettingsFile::ensureLinesTable()
{
    return exec(QStringLiteral("CREATE TABLE IF NOT EXISTS LinesCTI (C0 VARCHAR(100), C1 VARCHAR(32), "
                               "C2 VARCHAR(32), C3 INTEGER, CNP VARCHAR(25))"));
}

bool SettingsFile::ensureTranslateTable()
{
    return exec(QStringLiteral("CREATE TABLE IF NOT EXISTS Translate (C0 VARCHAR(10), C1 TEXT)"));
}

bool SettingsFile::ensureAdministratorsTable()
{
    return exec(QStringLiteral("CREATE TABLE IF NOT EXISTS Users (C0 VARCHAR(50), C1 VARCHAR(50), "
                               "C2 VARCHAR(20), C3 VARCHAR(50), CNP VARCHAR(25))"));
}

}  // namespace vandrel
