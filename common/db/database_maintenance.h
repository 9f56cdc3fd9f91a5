#pragma once

#include "phonebook_database.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace vandrel::db {

// What a check of the database found: the engine's complaints before the
// repair and those still there after it. Both empty: the database is sound.
struct CheckReport {
    QStringList found;
    QStringList remaining;
    bool sound() const { return remaining.isEmpty(); }
};

enum class CreateResult { Created, Exists, Failed };

// Administration of the phonebook database: creating it and its tables,
// backup and restore, check, compaction and re-indexing, and for the
// embedded engine its file. One implementation per engine. The object keeps
// its own connection to the database, apart from every other program's.
//
// Table names are taken only from the database's own list; values are bound;
// paths never enter a statement. Operations report failure through their
// result, with the engine's own message in error.
class DatabaseMaintenance {
public:
    // For the database that params name (PhonebookParams::fromServerSetting).
    static std::unique_ptr<DatabaseMaintenance> create(const PhonebookParams& params);
    virtual ~DatabaseMaintenance();

    DbEngine engine() const { return params_.engine; }
    const SqlDialect& dialect() const { return dialect_; }
    // The database the object works on: its name on the server, or the file's
    // base name for the embedded engine.
    virtual QString databaseName() const = 0;

    // The object's own connection to the database; it does not create one.
    bool connect(QString* error = nullptr);
    void disconnect();
    bool isConnected() const { return connected_; }
    // The open connection, for browsing and editing the tables; invalid while
    // not connected. Callers drop their copies before disconnect().
    QSqlDatabase connection();

    // The database's tables (user tables, without schema) in the engine's
    // order, as the engine names them.
    QStringList tables(QString* error = nullptr);

    // An empty database; Exists when there is one already.
    virtual CreateResult createDatabase(QString* error = nullptr) = 0;
    // The program's own tables, then each script as one batch, all or
    // nothing; a failing script goes to onScriptError and the next one runs.
    // False (error set) when the program's tables cannot be made.
    bool createTables(const QStringList& scripts,
                      const std::function<void(int index, const QString& error)>& onScriptError,
                      QString* error = nullptr);

    // Whether the database is a file of this computer that can be detached,
    // attached and deleted.
    virtual bool hasFile() const { return false; }
    // Leaves the file standing alone (no journal beside it), unused.
    virtual bool detach(QString* error = nullptr);
    // Works from now on with the file of the data folder named name (without
    // extension), once it proves to be a phonebook database.
    virtual bool attach(const QString& name, QString* error = nullptr);
    virtual bool deleteDatabase(QString* error = nullptr);

    // Checks the whole database or one table, rebuilds the indexes and, when
    // the check found anything, checks again.
    bool check(const QString& table, CheckReport* report, QString* error = nullptr);
    // Gives the space of deleted rows back.
    virtual bool compact(QString* error = nullptr) = 0;
    // Rebuilds the table's indexes, leaving fillFactor per cent of each index
    // page filled where the engine has the notion (clamped to 60..100).
    virtual bool reindex(const QString& table, int fillFactor, QString* error = nullptr) = 0;

    // A consistent copy taken while other programs write, readable by its
    // owner only; a file already there is replaced only once the copy is whole.
    virtual bool backup(const QString& file, QString* error = nullptr) = 0;
    // Replaces the database by the backup file, only once the file proved to
    // be a sound phonebook database; else nothing changes.
    virtual bool restore(const QString& file, QString* error = nullptr) = 0;

    // "Backup_yyyyMMdd_HHmmss.bak" for the given moment.
    static QString backupFileName(const QDateTime& now);
    // The backup file for the name a person chose: its name without folder,
    // in backupFolder, with ".bak" appended unless it holds ".bak" in any case.
    static QString backupPath(const QString& backupFolder, const QString& chosen);
    // The database name of a chosen file to attach: the file name up to its
    // first ".db" when it holds both ".db" and the phonebook database's name
    // (in any case); empty otherwise. The folder is not used.
    static QString attachName(const QString& chosen);
    static int clampFillFactor(int fillFactor) { return qBound(60, fillFactor, 100); }

protected:
    explicit DatabaseMaintenance(PhonebookParams params);

    // Whether connect() may open the database (the file must exist).
    virtual bool mayConnect(QString* error) = 0;
    // Runs one script as a single batch on the open connection.
    virtual bool runScript(QSqlDatabase& db, const QString& script, QString* error) = 0;
    // The statement that lists the user tables.
    virtual QString tableListQuery() const = 0;
    // What the engine's check finds wrong with the database or one table.
    virtual QStringList checkProblems(QSqlDatabase& db, const QString& table) = 0;
    virtual bool rebuildIndexes(QSqlDatabase& db, const QString& table, QString* error) = 0;

    // Connects when not connected; the open connection or an invalid one.
    QSqlDatabase ensureConnection(QString* error);
    // Whether table is one of the database's tables.
    bool knownTable(const QString& table, QString* error);
    // Points the object at other parameters; the connection is closed.
    void setParams(const PhonebookParams& params);
    // Whether db (a connection of its own) passes the engine's check and
    // holds the four phonebook tables with the columns the programs read.
    bool provePhonebook(QSqlDatabase& db, QString* error);
    QStringList listTables(QSqlDatabase& db, QString* error);
    static bool exec(QSqlDatabase& db, const QString& sql, QString* error);
    static bool notLocal(QString* error);

    PhonebookParams params_;

private:
    SqlDialect dialect_;
    std::unique_ptr<PhonebookDatabase> live_;
    bool connected_ = false;
};

// How the steps that need the database to themselves end their refusal
// when another program holds it.
inline constexpr char kStopTheServerFirst[] = "(stop the web server first)";

// Whether an error says that another program holds the database (the web
// server, mostly): the engines' busy and locked errors and those refusals.
// The desktop programs say so in the interface language.
bool heldByAnotherProgram(const QString& error);

}  // namespace vandrel::db
