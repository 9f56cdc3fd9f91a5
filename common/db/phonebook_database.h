#pragma once

#include "sql_dialect.h"
#include "thread_connections.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

#include <atomic>
#include <mutex>

namespace vandrel::db {

inline constexpr const char* kPhonebookDatabaseName = "TrovelDB_Vandrel";

struct PhonebookParams {
    DbEngine engine = DbEngine::SQLite;
    QString sqliteFile;  // the embedded database file
    QString host;
    int port = 5432;
    QString user;
    QString password;
    QString database = QLatin1String(kPhonebookDatabaseName);

    // From the database server setting: "(local)" or empty names the
    // embedded file in the data folder; anything else a PostgreSQL server,
    // "host", "host:port" or "host,port".
    static PhonebookParams fromServerSetting(const QString& server, const QString& user, const QString& password,
                                             const QString& dataFolder);
    bool isEmbedded() const { return engine == DbEngine::SQLite; }
};

// The phonebook database "TrovelDB_Vandrel" on SQLite or PostgreSQL. Every
// thread gets its own connection with the same parameters.
class PhonebookDatabase {
public:
    explicit PhonebookDatabase(PhonebookParams params = {});

    // New connection parameters for every thread's next connection; false
    // (and nothing changed) when they name another engine.
    bool setParams(PhonebookParams params);
    PhonebookParams params() const;
    const SqlDialect& dialect() const { return dialect_; }

    // The calling thread's connection, opened on first use; not open when
    // the server cannot be reached (error says why).
    QSqlDatabase connection(QString* error = nullptr) { return connections_.get(error); }
    // Drops the calling thread's connection so that the next use reconnects.
    void resetConnection() { connections_.resetCurrentThread(); }
    // A statement kept prepared on this thread's connection (see ThreadConnections).
    QSqlQuery* prepared(const QSqlDatabase& db, const QString& sql) { return connections_.prepared(db, sql); }
    // The identity of this thread's open connection (see ThreadConnections).
    quint64 connectionIdentity(const QSqlDatabase& db) const { return connections_.identity(db); }
    void closeAll() { connections_.invalidateAll(); }

    // Creates the four tables and their indexes when missing.
    bool createTables(QString* error = nullptr);
    // Whether every phonebook table has its substring index (SQLite: the
    // filters may look rows up in it). A database made by an earlier version
    // gets it when the first connection opens.
    bool searchIndexed() const { return searchIndexed_; }

    // True for errors that mean the connection itself is gone.
    static bool isConnectionError(const QSqlError& error);

private:
    bool addSearchIndex(QSqlDatabase& db, QString* error = nullptr);

    mutable std::mutex mutex_;
    PhonebookParams params_;
    SqlDialect dialect_;
    std::atomic<bool> searchIndexed_{false};
    std::atomic<bool> noticed_{false};  // the set-up's notice is given once
    ThreadConnections connections_;
};

}  // namespace vandrel::db
