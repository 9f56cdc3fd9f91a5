#pragma once

#include "db/phonebook_database.h"
#include "qstring_print.h"

#include <QCoreApplication>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

namespace vandrel::test {

// A Qt application object for tests that need an event loop, timers or
// sockets; made once per process.
QCoreApplication* ensureApp();

// Runs the event loop until done() holds or the (generous) time is up.
bool waitFor(const std::function<bool()>& done, int timeoutMs = 60000);

// Whether process pid has a handler for signal (it is ready to be stopped
// in order).
bool catchesSignal(qint64 pid, int signal);

// A temporary application folder with its "Data" subfolder.
class TempAppFolder {
public:
    TempAppFolder();
    QString appFolder() const { return dir_.path(); }
    QString dataFolder() const { return dir_.path() + QStringLiteral("/Data"); }
    QString path(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
};

// The throw-away PostgreSQL server that the test command starts, if any:
// its address comes from VANDREL_PG_HOST / VANDREL_PG_PORT / VANDREL_PG_USER;
// VANDREL_PG_UNAVAILABLE says why there is none.
struct PostgresServer {
    QString host;
    int port = 5432;
    QString user;
};
std::optional<PostgresServer> postgresServer(QString* whyNot);

// A database of its own on that server for one test, dropped afterwards.
class TempPostgresDatabase {
public:
    explicit TempPostgresDatabase(const PostgresServer& server);
    ~TempPostgresDatabase();
    bool ok() const { return ok_; }
    QString error() const { return error_; }
    db::PhonebookParams params() const;
    // Runs sql on the server's maintenance database.
    bool admin(const QString& sql);

private:
    PostgresServer server_;
    QString name_;
    bool ok_ = false;
    QString error_;
};

// A PostgreSQL server of one test's own, made by scripts/pg-temp.sh as the
// test command makes the shared one, for a test that kills it and starts it
// again; stopped and removed with the object.
class PrivatePostgresServer {
public:
    PrivatePostgresServer();
    ~PrivatePostgresServer();
    PrivatePostgresServer(const PrivatePostgresServer&) = delete;
    PrivatePostgresServer& operator=(const PrivatePostgresServer&) = delete;

    bool ok() const { return port_ > 0; }
    QString error() const { return error_; }
    PostgresServer server() const { return {QStringLiteral("127.0.0.1"), port_, QStringLiteral("postgres")}; }
    // Stops it as a crash would: every connection drops at once.
    bool kill();
    // Starts it again on the same port.
    bool start();

private:
    // Runs a line of bash with the script's functions, as this server's.
    bool script(const QString& line, QString* out = nullptr);

    int port_ = 0;
    QString dir_, user_, bin_, error_;
};

}  // namespace vandrel::test

// Skips the current test, visibly, when no PostgreSQL server was started.
#define VANDREL_REQUIRE_POSTGRES(var)                                         \
    QString var##_why;                                                        \
    const auto var = ::vandrel::test::postgresServer(&var##_why);             \
    if (!var)                                                                 \
    GTEST_SKIP() << "PostgreSQL not available: " << var##_why.toStdString()
