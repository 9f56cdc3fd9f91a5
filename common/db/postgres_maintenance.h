#pragma once

#include "database_maintenance.h"

namespace vandrel::db {

// The phonebook database on a PostgreSQL server. What the server's own
// maintenance database ("postgres") does for the others, creating, renaming
// and dropping databases, runs on a connection to it.
class PostgresMaintenance : public DatabaseMaintenance {
public:
    explicit PostgresMaintenance(const PhonebookParams& params);

    QString databaseName() const override { return params_.database; }
    CreateResult createDatabase(QString* error = nullptr) override;

    bool compact(QString* error = nullptr) override;
    bool reindex(const QString& table, int fillFactor, QString* error = nullptr) override;
    bool backup(const QString& file, QString* error = nullptr) override;
    bool restore(const QString& file, QString* error = nullptr) override;

protected:
    bool mayConnect(QString*) override { return true; }
    bool runScript(QSqlDatabase& db, const QString& script, QString* error) override;
    QString tableListQuery() const override;
    QStringList checkProblems(QSqlDatabase& db, const QString& table) override;
    bool rebuildIndexes(QSqlDatabase& db, const QString& table, QString* error) override;

private:
    // The connection to the maintenance database, opened on first use.
    QSqlDatabase server(QString* error);
    // Runs the statements on the maintenance database.
    bool admin(const QStringList& statements, QString* error);
    // The number that sql, with name bound, counts on the maintenance database.
    bool count(const QString& sql, const QString& name, int* n, QString* error);
    bool databaseExists(const QString& name, bool* exists, QString* error);
    // False (error says so) while any session is connected to the database.
    bool notInUse(const QString& name, QString* error);
    std::unique_ptr<PhonebookDatabase> server_;
};

}  // namespace vandrel::db
