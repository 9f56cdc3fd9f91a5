#pragma once

#include "db/thread_connections.h"

#include <QSqlDatabase>
#include <QString>

namespace vandrel {

// The local settings file "MainDatabase.dbe" in the data folder: an SQLite
// file shared by the web server and the desktop programs. The engine has no
// encryption of its own, so the file is created readable by its owner only.
class SettingsFile {
public:
    static constexpr const char* kFileName = "MainDatabase.dbe";

    explicit SettingsFile(QString path);

    // Creates the file (owner-only) and its folder when missing and opens the
    // calling thread's connection.
    bool open(QString* error = nullptr);
    QString path() const { return path_; }

    // The calling thread's connection (opened on first use).
    QSqlDatabase database(QString* error = nullptr) { return connections_.get(error); }
    void close() { connections_.invalidateAll(); }

    // Table definitions; each creates its table when it is missing.
    bool ensureParametersTable();
    bool ensureLinesTable();
    bool ensureTranslateTable();
    bool ensureAdministratorsTable();

    bool hasTable(const QString& name);

private:
    bool exec(const QString& sql);

    QString path_;
    db::ThreadConnections connections_;
};

}  // namespace vandrel
