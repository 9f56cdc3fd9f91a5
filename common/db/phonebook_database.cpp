#include "phonebook_database.h"

#include "pg_connection.h"
#include "search_index.h"
#include "sqlite_unicode.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

#include <fcntl.h>
#include <unistd.h>

namespace vandrel::db {

namespace {

// The page cache and the mapping of every SQLite phonebook connection.
constexpr int kSqliteCacheKiB = 8 * 1024;
constexpr qint64 kSqliteMapBytes = qint64(512) << 20;

}  // namespace

PhonebookParams PhonebookParams::fromServerSetting(const QString& server, const QString& user,
                                                   const QString& password, const QString& dataFolder)
{
    PhonebookParams p;
    const QString s = server.trimmed();
    if (s.isEmpty() || s.compare(QLatin1String("(local)"), Qt::CaseInsensitive) == 0) {
        p.engine = DbEngine::SQLite;
        p.sqliteFile = QDir(dataFolder).filePath(QLatin1String(kPhonebookDatabaseName) + QLatin1String(".db"));
        return p;
    }
    p.engine = DbEngine::PostgreSQL;
    p.host = s;
    const qsizetype sep = qMax(s.lastIndexOf(QLatin1Char(',')), s.lastIndexOf(QLatin1Char(':')));
    if (sep > 0) {
        bool ok = false;
        const int port = s.mid(sep + 1).trimmed().toInt(&ok);
        if (ok && port > 0 && port < 65536) {
            p.host = s.left(sep).trimmed();
            p.port = port;
        }
    }
    p.user = user;
    p.password = password;
    return p;
}

PhonebookDatabase::PhonebookDatabase(PhonebookParams params)
    : params_(std::move(params)), dialect_(params_.engine),
      connections_(
          dialect_.driverName(),
          [this](QSqlDatabase& db) {
              const PhonebookParams p = this->params();
              if (p.engine == DbEngine::SQLite) {
                  if (!QFileInfo::exists(p.sqliteFile)) {
                      QDir().mkpath(QFileInfo(p.sqliteFile).absolutePath());
                      // Owner-only from the start: the file holds every contact.
                      const int fd = ::open(QFile::encodeName(p.sqliteFile).constData(),
                                            O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
                      if (fd >= 0)
                          ::close(fd);
                  }
                  db.setDatabaseName(p.sqliteFile);
                  db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
              } else {
                  db.setHostName(p.host);
                  db.setPort(p.port);
                  db.setUserName(p.user);
                  db.setPassword(p.password);
                  db.setDatabaseName(p.database);
                  db.setConnectOptions(QStringLiteral("connect_timeout=5"));
              }
          },
          [this](QSqlDatabase& db, QString* error) {
              if (db.driverName() != QLatin1String("QSQLITE")) {
                  addSearchIndex(db);
                  return true;
              }
              // Functions can only be replaced while no statement is active,
              // so they come first.
              if (!registerUnicodeFunctions(db)) {
                  if (error)
                      *error = QStringLiteral("cannot register the text functions");
                  return false;
              }
              // WAL lets the desktop programs and the server's own readers
              // read while the server writes.
              QSqlQuery q(db);
              q.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
              // Every thread has its own connection, so its page cache stays
              // modest; the file is mapped instead, and the mapped pages are
              // the system's, shared by all connections.
              q.exec(QStringLiteral("PRAGMA cache_size = -%1").arg(kSqliteCacheKiB));
              q.exec(QStringLiteral("PRAGMA mmap_size = %1").arg(kSqliteMapBytes));
              addSearchIndex(db);
              return true;
          },
          connectionAlive)
{
}

bool PhonebookDatabase::setParams(PhonebookParams params)
{
    {
        std::lock_guard lock(mutex_);
        // The dialect follows the engine, which queries already built on
        // other threads rely on: a switch of engine takes a restart.
        if (params.engine != params_.engine)
            return false;
        params_ = std::move(params);
    }
    connections_.invalidateAll();
    return true;
}

PhonebookParams PhonebookDatabase::params() const
{
    std::lock_guard lock(mutex_);
    return params_;
}

bool PhonebookDatabase::createTables(QString* error)
{
    QSqlDatabase db = connection(error);
    if (!db.isOpen())
        return false;
    QSqlQuery q(db);
    for (const QString& sql : dialect_.phonebookSchema()) {
        if (!q.exec(sql)) {
            if (error)
                *error = q.lastError().text();
            return false;
        }
    }
    return addSearchIndex(db, error);
}

bool PhonebookDatabase::addSearchIndex(QSqlDatabase& db, QString* error)
{
    QString why, notice;
    bool ready = false;
    const bool ok = ensureSearchIndex(db, dialect_, &why, &notice, &ready);
    searchIndexed_ = ready;
    // Without the index the filters still work, by reading every row.
    if (!ok)
        qWarning("phonebook database: the substring index cannot be added: %s", qPrintable(why));
    if (!notice.isEmpty() && !noticed_.exchange(true))
        qWarning("phonebook database: %s", qPrintable(notice));
    if (!ok && error)
        *error = why;
    return ok;
}

bool PhonebookDatabase::isConnectionError(const QSqlError& error)
{
    if (error.type() == QSqlError::ConnectionError)
        return true;
    // The PostgreSQL driver reports a dropped server as a statement error
    // with SQLSTATE class 08 (connection exception) or 57P (operator
    // intervention, e.g. the server shut down).
    const QString code = error.nativeErrorCode();
    return code.startsWith(QLatin1String("08")) || code.startsWith(QLatin1String("57P"));
}

}  // namespace vandrel::db
