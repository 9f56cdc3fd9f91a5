#include "postgres_maintenance.h"

#include "pending_file.h"
#include "pg_connection.h"
#include "pg_tools.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

#include <libpq-fe.h>

namespace vandrel::db {

namespace {

// The database of the server that is there for connections which create,
// rename or drop the others.
const QString kMaintenanceDatabase = QStringLiteral("postgres");

// Names beside the phonebook's own while a restore runs.
const QString kRestoreSuffix = QStringLiteral("_restore");
const QString kReplacedSuffix = QStringLiteral("_replaced");

}  // namespace

PostgresMaintenance::PostgresMaintenance(const PhonebookParams& params) : DatabaseMaintenance(params) {}

QString PostgresMaintenance::tableListQuery() const
{
    return QStringLiteral("SELECT tablename FROM pg_tables WHERE schemaname = current_schema() ORDER BY tablename");
}

bool PostgresMaintenance::runScript(QSqlDatabase& db, const QString& script, QString* error)
{
    // Sent as one simple query, which the server runs as one transaction.
    // Straight through libpq: Qt's driver reads only the first statement's
    // result and reports a batch that failed later on as done.
    PGconn* conn = libpqConnection(db);
    if (!conn) {
        if (error)
            *error = QStringLiteral("the connection is not open");
        return false;
    }
    PGresult* result = PQexec(conn, script.toUtf8().constData());
    const ExecStatusType status = PQresultStatus(result);
    const bool ok = status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK || status == PGRES_EMPTY_QUERY;
    if (!ok && error)
        *error = QString::fromUtf8(result ? PQresultErrorMessage(result) : PQerrorMessage(conn)).trimmed();
    PQclear(result);
    return ok;
}

QSqlDatabase PostgresMaintenance::server(QString* error)
{
    if (!server_) {
        PhonebookParams p = params_;
        p.database = kMaintenanceDatabase;
        server_ = std::make_unique<PhonebookDatabase>(p);
    }
    return server_->connection(error);
}

bool PostgresMaintenance::admin(const QStringList& statements, QString* error)
{
    QSqlDatabase db = server(error);
    if (!db.isOpen())
        return false;
    for (const QString& sql : statements)
        if (!exec(db, sql, error))
            return false;
    return true;
}

bool PostgresMaintenance::count(const QString& sql, const QString& name, int* n, QString* error)
{
    QSqlDatabase db = server(error);
    if (!db.isOpen())
        return false;
    QSqlQuery q(db);
    q.prepare(sql);
    q.addBindValue(name);
    if (!q.exec() || !q.next()) {
        if (error)
            *error = q.lastError().text();
        return false;
    }
    *n = q.value(0).toInt();
    return true;
}

bool PostgresMaintenance::databaseExists(const QString& name, bool* exists, QString* error)
{
    int n = 0;
    if (!count(QStringLiteral("SELECT count(*) FROM pg_database WHERE datname = ?"), name, &n, error))
        return false;
    *exists = n > 0;
    return true;
}

bool PostgresMaintenance::notInUse(const QString& name, QString* error)
{
    // The rename that swaps a restored database in waits seconds for the
    // sessions on the old one before it gives up; asked first, it need not.
    // A session whose client just left is listed until its process ends, a
    // moment later.
    int n = 0;
    for (int tries = 0; tries < 20; ++tries) {
        if (!count(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE datname = ?"), name, &n, error))
            return false;
        if (n == 0)
            return true;
        QThread::msleep(50);
    }
    if (error)
        *error = QStringLiteral("the database is in use by %1 other connection(s) ").arg(n) +
                 QLatin1String(kStopTheServerFirst);
    return false;
}

CreateResult PostgresMaintenance::createDatabase(QString* error)
{
    bool exists = false;
    if (!databaseExists(params_.database, &exists, error))
        return CreateResult::Failed;
    if (exists)
        return CreateResult::Exists;
    // Quoted: the programs connect by the exact name, which an unquoted
    // name would not keep. template0, as only it takes another encoding.
    return admin({QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8'")
                      .arg(dialect().quotedName(params_.database))},
                 error)
               ? CreateResult::Created
               : CreateResult::Failed;
}

QStringList PostgresMaintenance::checkProblems(QSqlDatabase& db, const QString& table)
{
    QString why;
    const QStringList list = table.isEmpty() ? listTables(db, &why) : QStringList{table};
    if (!why.isEmpty())
        return {why};
    QSqlQuery q(db);
    const bool amcheck = q.exec(QStringLiteral("SELECT 1 FROM pg_extension WHERE extname = 'amcheck'")) && q.next();
    QStringList out;
    for (const QString& t : list) {
        const QString quoted = dialect().quotedName(t);
        // Turning every row into text reads each value, also those kept apart
        // from their rows.
        bool ok = q.exec(QStringLiteral("SELECT sum(length(t::text)) FROM %1 AS t").arg(quoted));
        if (ok && amcheck) {
            q.prepare(QStringLiteral("SELECT bt_index_check(i.indexrelid, true) FROM pg_index i "
                                     "JOIN pg_class c ON c.oid = i.indexrelid JOIN pg_am a ON a.oid = c.relam "
                                     "WHERE i.indrelid = ?::regclass AND a.amname = 'btree'"));
            q.addBindValue(quoted);
            ok = q.exec();
        }
        if (!ok)
            out << t + QLatin1String(": ") + q.lastError().text();
    }
    return out;
}

bool PostgresMaintenance::rebuildIndexes(QSqlDatabase& db, const QString& table, QString* error)
{
    const QStringList list = table.isEmpty() ? listTables(db, error) : QStringList{table};
    for (const QString& t : list)
        if (!exec(db, QStringLiteral("REINDEX TABLE ") + dialect().quotedName(t), error))
            return false;
    return true;
}

bool PostgresMaintenance::compact(QString* error)
{
    // A plain VACUUM: the tables stay in use; VACUUM FULL would lock them.
    QSqlDatabase db = ensureConnection(error);
    return db.isOpen() && exec(db, QStringLiteral("VACUUM"), error);
}

bool PostgresMaintenance::reindex(const QString& table, int fillFactor, QString* error)
{
    QSqlDatabase db = ensureConnection(error);
    if (!db.isOpen() || !knownTable(table, error))
        return false;
    const QString quoted = dialect().quotedName(table);
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT c.relname FROM pg_index i "
                             "JOIN pg_class c ON c.oid = i.indexrelid JOIN pg_am a ON a.oid = c.relam "
                             "WHERE i.indrelid = ?::regclass AND a.amname = 'btree' ORDER BY c.relname"));
    q.addBindValue(quoted);
    if (!q.exec()) {
        if (error)
            *error = q.lastError().text();
        return false;
    }
    QStringList indexes;
    while (q.next())
        indexes << q.value(0).toString();
    for (const QString& index : indexes)
        if (!exec(db,
                  QStringLiteral("ALTER INDEX %1 SET (fillfactor = %2)")
                      .arg(dialect().quotedName(index))
                      .arg(clampFillFactor(fillFactor)),
                  error))
            return false;
    return exec(db, QStringLiteral("REINDEX TABLE ") + quoted, error);
}

bool PostgresMaintenance::backup(const QString& target, QString* error)
{
    PendingFile dump(target);
    return dump.create(error) &&
           PgTools::run(QStringLiteral("pg_dump"), params_, params_.database,
                        {QStringLiteral("--format=custom"), QStringLiteral("--file=") + dump.path()}, error) &&
           dump.commit(error);
}

bool PostgresMaintenance::restore(const QString& file, QString* error)
{
    if (!QFileInfo(file).isFile()) {
        if (error)
            *error = QStringLiteral("the backup file %1 does not exist").arg(file);
        return false;
    }
    const QString live = params_.database;
    const QString fresh = live + kRestoreSuffix;
    const QString replaced = live + kReplacedSuffix;
    const QString qLive = dialect().quotedName(live);
    const QString qFresh = dialect().quotedName(fresh);
    const QString qReplaced = dialect().quotedName(replaced);
    const QString dropFresh = QStringLiteral("DROP DATABASE IF EXISTS %1").arg(qFresh);

    // A restore stopped between its two renames left the live data under
    // the other name: it comes back before anything else.
    bool liveExists = false, replacedExists = false;
    if (!databaseExists(live, &liveExists, error) || !databaseExists(replaced, &replacedExists, error))
        return false;
    if (!liveExists && replacedExists) {
        if (!admin({QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(qReplaced, qLive)}, error))
            return false;
        liveExists = true;
    }
    const bool wasConnected = isConnected();
    disconnect();
    auto reconnect = [&] {
        if (wasConnected)
            connect();
    };
    if (liveExists && !notInUse(live, error)) {
        reconnect();
        return false;
    }
    // Into a database of its own first: the live one stays as it is until
    // the backup proved whole.
    auto discard = [&] {
        admin({dropFresh}, nullptr);
        reconnect();
        return false;
    };
    if (!admin({dropFresh, QStringLiteral("DROP DATABASE IF EXISTS %1").arg(qReplaced),
                QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8'").arg(qFresh)},
               error))
        return discard();
    if (!PgTools::run(QStringLiteral("pg_restore"), params_, fresh,
                      {QStringLiteral("--no-owner"), QStringLiteral("--no-privileges"),
                       QStringLiteral("--exit-on-error"), QStringLiteral("--single-transaction"),
                       QFileInfo(file).absoluteFilePath()},
                      error))
        return discard();
    // Proven on a connection that is gone before the database is dropped or
    // renamed: the server waits for a database's sessions to end.
    const bool proven = [&] {
        PhonebookParams p = params_;
        p.database = fresh;
        PhonebookDatabase restored(p);
        QSqlDatabase db = restored.connection(error);
        return db.isOpen() && provePhonebook(db, error);
    }();
    if (!proven)
        return discard();

    // The swap: a database in use cannot be renamed, so the server's
    // connections keep the old one whole until they are gone.
    if (liveExists && !admin({QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(qLive, qReplaced)}, error))
        return discard();
    if (!admin({QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(qFresh, qLive)}, error)) {
        if (liveExists)
            admin({QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(qReplaced, qLive)}, nullptr);
        return discard();
    }
    // Replaced only now; a failure here leaves it for the next restore to drop.
    if (liveExists)
        admin({QStringLiteral("DROP DATABASE %1").arg(qReplaced)}, nullptr);
    reconnect();
    return true;
}

}  // namespace vandrel::db
