#include "sqlite_maintenance.h"

#include "search_index.h"

#include "pending_file.h"
#include "sqlite_unicode.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace vandrel::db {

namespace {

// The server's writes hold the file for moments; a restore waits that long.
constexpr int kBusyTimeoutMs = 10000;
// Another program that has the file open holds it for good: asking whether
// it is in use needs no long wait.
constexpr int kInUseTimeoutMs = 100;

const QString kInUse =
    QStringLiteral("the database file is in use by another program ") + QLatin1String(kStopTheServerFirst);

// A connection of the engine's own, for what Qt Sql does not offer: the
// online backup and opening without creating.
class RawDb {
public:
    RawDb() = default;
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;
    ~RawDb()
    {
        if (h_)
            sqlite3_close_v2(h_);
    }

    bool open(const QString& path, int flags, int busyTimeoutMs, QString* error)
    {
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &h_, flags | SQLITE_OPEN_NOMUTEX, nullptr) !=
            SQLITE_OK)
            return fail(error);
        sqlite3_busy_timeout(h_, busyTimeoutMs);
        return true;
    }

    // The first column of the statement's first row.
    bool text(const char* sql, QString* value, int* code, QString* error)
    {
        sqlite3_stmt* stmt = nullptr;
        int rc = sqlite3_prepare_v2(h_, sql, -1, &stmt, nullptr);
        if (rc == SQLITE_OK) {
            rc = sqlite3_step(stmt);
            if (rc == SQLITE_ROW)
                *value = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        }
        sqlite3_finalize(stmt);
        if (code)
            *code = rc;
        return rc == SQLITE_ROW || rc == SQLITE_DONE || fail(error);
    }

    bool fail(QString* error) const
    {
        if (error)
            *error = h_ ? QString::fromUtf8(sqlite3_errmsg(h_)) : QStringLiteral("out of memory");
        return false;
    }

    sqlite3* handle() const { return h_; }

private:
    sqlite3* h_ = nullptr;
};

bool copyFile(const QString& from, const QString& to, QString* error)
{
    QFile in(from);
    QFile out(to);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        if (error)
            *error = in.isOpen() ? out.errorString() : in.errorString();
        return false;
    }
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(1 << 20);
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError) {
            if (error)
                *error = in.errorString();
            return false;
        }
        if (out.write(chunk) != chunk.size()) {
            if (error)
                *error = out.errorString();
            return false;
        }
    }
    return out.flush();
}

// Copies the whole of src into dest in one step: dest's readers see either
// all of the old or all of the new data, and its other connections stay.
bool onlineCopy(RawDb& dest, RawDb& src, QString* error)
{
    sqlite3_backup* b = sqlite3_backup_init(dest.handle(), "main", src.handle(), "main");
    if (!b)
        return dest.fail(error);
    int rc;
    int busyTries = 0;
    while ((rc = sqlite3_backup_step(b, -1)) == SQLITE_BUSY || rc == SQLITE_LOCKED) {
        if (++busyTries > kBusyTimeoutMs / 50)
            break;
        sqlite3_sleep(50);
    }
    const bool done = rc == SQLITE_DONE;
    rc = sqlite3_backup_finish(b);
    if (done && rc == SQLITE_OK)
        return true;
    return dest.fail(error);
}

// Owner-only from the start: the file holds every contact.
CreateResult createOwnerOnly(const QString& path, QString* error)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (errno == EEXIST)
            return CreateResult::Exists;
        if (error)
            *error = QStringLiteral("cannot create %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
        return CreateResult::Failed;
    }
    ::close(fd);
    return CreateResult::Created;
}

// Opens path on a connection of its own, with the functions and collation
// that the phonebook's indexes need, and runs work on it.
template <typename Work>
bool withConnection(const QString& path, Work work, QString* error)
{
    const QString name = QStringLiteral("vandrel-maintenance-") + QUuid::createUuid().toString(QUuid::Id128);
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs));
        if (!db.open()) {
            if (error)
                *error = db.lastError().text();
        } else if (!registerUnicodeFunctions(db)) {
            if (error)
                *error = QStringLiteral("cannot register the text functions");
        } else {
            ok = work(db);
        }
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

}  // namespace

SqliteMaintenance::SqliteMaintenance(const PhonebookParams& params) : DatabaseMaintenance(params) {}

QString SqliteMaintenance::databaseName() const { return QFileInfo(file()).completeBaseName(); }

QString SqliteMaintenance::dataFolder() const { return QFileInfo(file()).absolutePath(); }

QString SqliteMaintenance::tableListQuery() const
{
    // The substring index's tables (virtual and shadow) and the lists'
    // state are the engine's and the triggers' business, not tables a
    // person works with.
    return QStringLiteral(
               "SELECT m.name FROM sqlite_master m JOIN pragma_table_list t ON t.schema = 'main' AND t.name = m.name "
               "WHERE m.type = 'table' AND t.type = 'table' AND substr(m.name, 1, 7) <> 'sqlite_' AND m.name <> '%1' "
               "ORDER BY m.rowid")
        .arg(SqlDialect::listStateTable());
}

bool SqliteMaintenance::mayConnect(QString* error)
{
    if (QFileInfo(file()).isFile())
        return true;
    if (error)
        *error = QStringLiteral("the database file %1 does not exist").arg(file());
    return false;
}

CreateResult SqliteMaintenance::createDatabase(QString* error)
{
    // A journal left beside a vanished file would be played into the new one.
    for (const QString& f : {file(), file() + QLatin1String("-wal"), file() + QLatin1String("-journal")})
        if (QFileInfo::exists(f))
            return CreateResult::Exists;
    disconnect();
    QDir().mkpath(dataFolder());
    // An empty file is an empty database.
    return createOwnerOnly(file(), error);
}

bool SqliteMaintenance::runScript(QSqlDatabase& db, const QString& script, QString* error)
{
    // sqlite3_exec runs every statement of the text; the savepoint makes the
    // batch all or nothing.
    sqlite3* h = sqliteHandle(db);
    if (!h) {
        if (error)
            *error = QStringLiteral("the connection is not open");
        return false;
    }
    if (sqlite3_exec(h, "SAVEPOINT vandrel_script", nullptr, nullptr, nullptr) != SQLITE_OK) {
        if (error)
            *error = QString::fromUtf8(sqlite3_errmsg(h));
        return false;
    }
    char* message = nullptr;
    const bool ok = sqlite3_exec(h, script.toUtf8().constData(), nullptr, nullptr, &message) == SQLITE_OK;
    if (!ok) {
        if (error)
            *error = QString::fromUtf8(message ? message : sqlite3_errmsg(h));
        sqlite3_exec(h, "ROLLBACK TO vandrel_script", nullptr, nullptr, nullptr);
    }
    sqlite3_free(message);
    sqlite3_exec(h, "RELEASE vandrel_script", nullptr, nullptr, nullptr);
    return ok;
}

bool SqliteMaintenance::takeAlone(bool* inUse, QString* error)
{
    *inUse = false;
    disconnect();
    if (!mayConnect(error))
        return false;
    RawDb raw;
    if (!raw.open(file(), SQLITE_OPEN_READWRITE, kInUseTimeoutMs, error))
        return false;
    QString mode;
    int rc = SQLITE_OK;
    if (!raw.text("PRAGMA journal_mode=DELETE", &mode, &rc, error)) {
        *inUse = rc == SQLITE_BUSY || rc == SQLITE_LOCKED;
        if (*inUse && error)
            *error = kInUse;
        return false;
    }
    if (mode.compare(QLatin1String("delete"), Qt::CaseInsensitive) != 0) {
        *inUse = true;
        if (error)
            *error = kInUse;
        return false;
    }
    return true;
}

bool SqliteMaintenance::detach(QString* error)
{
    bool inUse = false;
    return takeAlone(&inUse, error);
}

bool SqliteMaintenance::deleteDatabase(QString* error)
{
    bool inUse = false;
    QString why;
    // A file that is no database at all cannot be in use as one.
    if (!takeAlone(&inUse, &why) && (inUse || !QFileInfo::exists(file()))) {
        if (error)
            *error = why;
        return false;
    }
    for (const char* suffix : {"-wal", "-shm", "-journal"})
        QFile::remove(file() + QLatin1String(suffix));
    if (!QFile::remove(file())) {
        if (error)
            *error = QStringLiteral("cannot delete %1").arg(file());
        return false;
    }
    return true;
}

bool SqliteMaintenance::attach(const QString& name, QString* error)
{
    const QString path = QDir(dataFolder()).filePath(name + QLatin1String(".db"));
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || !QFileInfo(path).isFile()) {
        if (error)
            *error = QStringLiteral("the database file %1 does not exist").arg(path);
        return false;
    }
    const bool proven = withConnection(
        path, [&](QSqlDatabase& db) { return provePhonebook(db, error); }, error);
    if (!proven)
        return false;
    PhonebookParams p = params_;
    p.sqliteFile = path;
    setParams(p);
    return connect(error);
}

QStringList SqliteMaintenance::checkProblems(QSqlDatabase& db, const QString& table)
{
    QSqlQuery q(db);
    const QString sql = table.isEmpty() ? QStringLiteral("PRAGMA integrity_check")
                                        : QStringLiteral("PRAGMA integrity_check(%1)").arg(dialect().quotedName(table));
    // A check that cannot run at all is a complaint of its own.
    if (!q.exec(sql))
        return {q.lastError().text()};
    QStringList out;
    while (q.next())
        out << q.value(0).toString();
    if (out == QStringList{QStringLiteral("ok")})
        out.clear();
    return out;
}

bool SqliteMaintenance::rebuildIndexes(QSqlDatabase& db, const QString& table, QString* error)
{
    return exec(db,
                table.isEmpty() ? QStringLiteral("REINDEX") : QStringLiteral("REINDEX ") + dialect().quotedName(table),
                error);
}

bool SqliteMaintenance::compact(QString* error)
{
    QSqlDatabase db = ensureConnection(error);
    // VACUUM may renumber the rows the substring index refers to. In WAL
    // mode the file shrinks only once the log is written back.
    return db.isOpen() && exec(db, QStringLiteral("VACUUM"), error) && rebuildSearchIndex(db, dialect(), error) &&
           exec(db, QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"), error);
}

bool SqliteMaintenance::reindex(const QString& table, int /*fillFactor: SQLite fills its pages itself*/, QString* error)
{
    QSqlDatabase db = ensureConnection(error);
    return db.isOpen() && knownTable(table, error) &&
           exec(db, QStringLiteral("REINDEX ") + dialect().quotedName(table), error);
}

bool SqliteMaintenance::backup(const QString& target, QString* error)
{
    if (!mayConnect(error))
        return false;
    PendingFile copy(target);
    if (!copy.create(error))
        return false;
    {
        RawDb src, dest;
        if (!src.open(file(), SQLITE_OPEN_READWRITE, kBusyTimeoutMs, error) ||
            !dest.open(copy.path(), SQLITE_OPEN_READWRITE, kBusyTimeoutMs, error) || !onlineCopy(dest, src, error))
            return false;
    }
    {
        // The copy carries the live file's WAL mark; it must stand alone.
        RawDb dest;
        QString mode;
        if (!dest.open(copy.path(), SQLITE_OPEN_READWRITE, kBusyTimeoutMs, error) ||
            !dest.text("PRAGMA journal_mode=DELETE", &mode, nullptr, error))
            return false;
    }
    return copy.commit(error);
}

bool SqliteMaintenance::restore(const QString& backupFile, QString* error)
{
    if (!QFileInfo(backupFile).isFile()) {
        if (error)
            *error = QStringLiteral("the backup file %1 does not exist").arg(backupFile);
        return false;
    }
    // The proof and the copy work on a private copy: the chosen file can
    // neither change in between nor be touched by opening it.
    PendingFile copy(QDir(dataFolder()).filePath(QStringLiteral("restore.db")));
    if (!copy.create(error) || !copyFile(backupFile, copy.path(), error))
        return false;

    // A WAL database keeps its page size: the copy takes the live one.
    QString pageSize, journal;
    if (QFileInfo::exists(file())) {
        RawDb live;
        if (!live.open(file(), SQLITE_OPEN_READWRITE, kBusyTimeoutMs, error) ||
            !live.text("PRAGMA page_size", &pageSize, nullptr, error) ||
            !live.text("PRAGMA journal_mode", &journal, nullptr, error))
            return false;
    }

    const bool proven = withConnection(
        copy.path(),
        [&](QSqlDatabase& db) {
            QSqlQuery q(db);
            if (!q.exec(QStringLiteral("PRAGMA journal_mode=DELETE"))) {
                if (error)
                    *error = QStringLiteral("the file is not a database: %1").arg(q.lastError().text());
                return false;
            }
            if (!provePhonebook(db, error))
                return false;
            if (journal.compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0 ||
                !q.exec(QStringLiteral("PRAGMA page_size")) || !q.next() || q.value(0).toString() == pageSize)
                return true;
            q.finish();
            return exec(db, QStringLiteral("PRAGMA page_size = %1").arg(pageSize.toInt()), error) &&
                   exec(db, QStringLiteral("VACUUM"), error);
        },
        error);
    if (!proven)
        return false;

    // Only now may a database that was deleted come back.
    if (!QFileInfo::exists(file()) && createOwnerOnly(file(), error) == CreateResult::Failed)
        return false;
    {
        RawDb live, src;
        if (!live.open(file(), SQLITE_OPEN_READWRITE, kBusyTimeoutMs, error) ||
            !src.open(copy.path(), SQLITE_OPEN_READONLY, kBusyTimeoutMs, error) || !onlineCopy(live, src, error))
            return false;
    }
    // A backup of an earlier version has no substring index, and one that
    // was compacted above refers to renumbered rows.
    return withConnection(
        file(),
        [&](QSqlDatabase& db) { return ensureSearchIndex(db, dialect(), error) && rebuildSearchIndex(db, dialect(), error); },
        error);
}

}  // namespace vandrel::db
