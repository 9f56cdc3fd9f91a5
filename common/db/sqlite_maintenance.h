#pragma once

#include "database_maintenance.h"

namespace vandrel::db {

// The embedded database: one SQLite file in the data folder, which the web
// server keeps open in WAL mode while it runs.
class SqliteMaintenance : public DatabaseMaintenance {
public:
    explicit SqliteMaintenance(const PhonebookParams& params);

    QString databaseName() const override;
    CreateResult createDatabase(QString* error = nullptr) override;

    bool hasFile() const override { return true; }
    bool detach(QString* error = nullptr) override;
    bool attach(const QString& name, QString* error = nullptr) override;
    bool deleteDatabase(QString* error = nullptr) override;

    bool compact(QString* error = nullptr) override;
    bool reindex(const QString& table, int fillFactor, QString* error = nullptr) override;
    bool backup(const QString& file, QString* error = nullptr) override;
    bool restore(const QString& file, QString* error = nullptr) override;

protected:
    bool mayConnect(QString* error) override;
    bool runScript(QSqlDatabase& db, const QString& script, QString* error) override;
    QString tableListQuery() const override;
    QStringList checkProblems(QSqlDatabase& db, const QString& table) override;
    bool rebuildIndexes(QSqlDatabase& db, const QString& table, QString* error) override;

private:
    QString file() const { return params_.sqliteFile; }
    QString dataFolder() const;
    // Takes the file out of WAL mode, which SQLite refuses while another
    // connection has it open: afterwards it stands alone and unused.
    bool takeAlone(bool* inUse, QString* error);
};

}  // namespace vandrel::db
