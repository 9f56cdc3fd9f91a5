/*
 * Carries the engine-independent half of administering the phonebook database and leaves the rest
 * to virtual calls that the SQLite or PostgreSQL class answers. Listing, checking and creating
 * tables fetch the connection through ensureConnection(), which opens it on demand once
 * mayConnect() agrees. live_ owns that connection, and connected_ says whether it may be handed
 * out. The last functions only derive file and database names from text.
 */
#include "database_maintenance.h"

#include "postgres_maintenance.h"
#include "sqlite_maintenance.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

namespace vandrel::db {

bool heldByAnotherProgram(const QString& error)
{
    // SQLite's words for SQLITE_BUSY and SQLITE_LOCKED, PostgreSQL's for a
    // database dropped or renamed while others are connected.
    for (const char* words : {"database is locked", "database table is locked", "database schema is locked",
                              "is being accessed by other users"})
        if (error.contains(QLatin1String(words)))
            return true;
    // The refusals end in this phrase, so anything appended to such a text makes it unrecognisable
    // here.
    return error.endsWith(QLatin1String(kStopTheServerFirst));
}

std::unique_ptr<DatabaseMaintenance> DatabaseMaintenance::create(const PhonebookParams& params)
{
    if (params.engine == DbEngine::SQLite)
        return std::make_unique<SqliteMaintenance>(params);
    return std::make_unique<PostgresMaintenance>(params);
}

// params_ is declared ahead of dialect_ and live_, so it is filled before both are built from it.
DatabaseMaintenance::DatabaseMaintenance(PhonebookParams params)
    : params_(std::move(params)), dialect_(params_.engine), live_(std::make_unique<PhonebookDatabase>(params_))
{
}

DatabaseMaintenance::~DatabaseMaintenance() = default;

bool DatabaseMaintenance::connect(QString* error)
{
    if (connected_ && live_->connection().isOpen())
        return true;
    // The flag can outlive the handle, so a connection that has dropped is closed before it is
    // opened anew.
    disconnect();
    if (!mayConnect(error))
        return false;
    connected_ = live_->connection(error).isOpen();
    if (!connected_)
        live_->closeAll();
    return connected_;
}

void DatabaseMaintenance::disconnect()
{
    connected_ = false;
    live_->closeAll();
}

// connect() opens the database through the same live_ call, so testing the flag first keeps a mere
// request from bypassing mayConnect().
QSqlDatabase DatabaseMaintenance::connection() { return connected_ ? live_->connection() : QSqlDatabase(); }

QSqlDatabase DatabaseMaintenance::ensureConnection(QString* error)
{
    if (!connect(error))
        return QSqlDatabase();
    return live_->connection(error);
}

void DatabaseMaintenance::setParams(const PhonebookParams& params)
{
    disconnect();
    params_ = params;
    live_ = std::make_unique<PhonebookDatabase>(params_);
}

QStringList DatabaseMaintenance::tables(QString* error)
{
    QSqlDatabase db = ensureConnection(error);
    if (!db.isOpen())
        return {};
    return listTables(db, error);
}

QStringList DatabaseMaintenance::listTables(QSqlDatabase& db, QString* error)
{
    QSqlQuery q(db);
    if (!q.exec(tableListQuery())) {
        if (error)
            *error = q.lastError().text();
        return {};
    }
    QStringList out;
    while (q.next())
        out << q.value(0).toString();
    return out;
}

bool DatabaseMaintenance::knownTable(const QString& table, QString* error)
{
    QString why;
    const QStringList all = tables(&why);
    if (all.contains(table))
        return true;
    // why is filled when the list itself could not be read; that reason takes precedence over the
    // missing-table text.
    if (error)
        *error = why.isEmpty() ? QStringLiteral("the database has no table named \"%1\"").arg(table) : why;
    return false;
}

// An empty table name means the whole database. True says only that the steps ran: problems left
// over are in report->remaining. After false, sound() says nothing, since a failed rebuild returns
// with remaining still empty.
bool DatabaseMaintenance::check(const QString& table, CheckReport* report, QString* error)
{
    *report = {};
    QSqlDatabase db = ensureConnection(error);
    if (!db.isOpen() || (!table.isEmpty() && !knownTable(table, error)))
        return false;
    report->found = checkProblems(db, table);
    if (!rebuildIndexes(db, table, error))
        return false;
    if (!report->found.isEmpty())
        report->remaining = checkProblems(db, table);
    return true;
}

bool DatabaseMaintenance::createTables(const QStringList& scripts,
                                       const std::function<void(int, const QString&)>& onScriptError, QString* error)
{
    QSqlDatabase db = ensureConnection(error);
    if (!db.isOpen())
        return false;
    if (!live_->createTables(error))
        return false;
    for (int i = 0; i < scripts.size(); ++i) {
        QString why;
        // runScript stands first so that a script runs even without a callback; its failure leaves
        // the result true.
        if (!runScript(db, scripts[i], &why) && onScriptError)
            onScriptError(i, why);
    }
    return true;
}

bool DatabaseMaintenance::notLocal(QString* error)
{
    if (error)
        *error = QStringLiteral("the database is not a file of this computer");
    return false;
}

bool DatabaseMaintenance::detach(QString* error) { return notLocal(error); }
bool DatabaseMaintenance::attach(const QString&, QString* error) { return notLocal(error); }
bool DatabaseMaintenance::deleteDatabase(QString* error) { return notLocal(error); }

bool DatabaseMaintenance::exec(QSqlDatabase& db, const QString& sql, QString* error)
{
    QSqlQuery q(db);
    if (q.exec(sql))
        return true;
    if (error)
        *error = q.lastError().text();
    return false;
}

// Works on the connection passed in, not on live_, so a file can be proved before it replaces the
// current database.
bool DatabaseMaintenance::provePhonebook(QSqlDatabase& db, QString* error)
{
    const QStringList problems = checkProblems(db, QString());
    if (!problems.isEmpty()) {
        if (error)
            *error = QStringLiteral("the file is not a sound database: %1").arg(problems.first());
        return false;
    }
    // Every column the programs read, by the unquoted names they use.
    auto columns = [](int last) {
        QStringList c;
        for (int i = 0; i <= last; ++i)
            c << QStringLiteral("C%1").arg(i);
        return (c << QStringLiteral("CNP")).join(QLatin1Char(','));
    };
    const struct {
        const char* table;
        int lastColumn;
    } tables[] = {{"CommonAgenda", 21}, {"InternalAgenda", 21}, {"PersonalAgenda", 21}, {"Users", 11}};
    for (const auto& t : tables) {
        QSqlQuery q(db);
        // The condition that is never true makes the engine resolve the table and its columns
        // without returning rows, so empty tables and extra columns pass. For Users the list is C0
        // to C11, then CNP.
        if (!q.exec(
                QStringLiteral("SELECT %1 FROM %2 WHERE 1 = 0").arg(columns(t.lastColumn), QLatin1String(t.table)))) {
            if (error)
                *error = QStringLiteral("not a phonebook database: %1").arg(q.lastError().text());
            return false;
        }
    }
    return true;
}

QString DatabaseMaintenance::backupFileName(const QDateTime& now)
{
    // Apostrophes mark literal text; without them letters such as the a of Backup would be read as
    // format codes.
    return now.toString(QStringLiteral("'Backup_'yyyyMMdd'_'HHmmss'.bak'"));
}

QString DatabaseMaintenance::backupPath(const QString& backupFolder, const QString& chosen)
{
    // Only the last path part counts: x/night becomes night.bak, while old.bak.1 stays as it is
    // because .bak may stand anywhere.
    QString name = QFileInfo(chosen).fileName();
    if (!name.contains(QLatin1String(".bak"), Qt::CaseInsensitive))
        name += QLatin1String(".bak");
    return QDir(backupFolder).filePath(name);
}

QString DatabaseMaintenance::attachName(const QString& chosen)
{
    const QString name = QFileInfo(chosen).fileName();
    const qsizetype dot = name.indexOf(QLatin1String(".db"), 0, Qt::CaseInsensitive);
    // Position 0 is refused like a missing .db, because the name before it would be empty. With N
    // for the phonebook name, N.db.old gives N.
    if (dot <= 0 || !name.contains(QLatin1String(kPhonebookDatabaseName), Qt::CaseInsensitive))
        return QString();
    return name.left(dot);
}

}  // namespace vandrel::db
