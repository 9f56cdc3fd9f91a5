#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

#include <atomic>
#include <functional>

namespace vandrel::db {

// Qt Sql connections may only be used on the thread that opened them. A
// ThreadConnections hands every thread its own connection, all opened with the
// same parameters, lazily on first use. A thread's connections are removed
// when the thread ends.
class ThreadConnections {
public:
    // configure sets driver options and credentials on a new, closed
    // connection; afterOpen runs once per opened connection (session set-up);
    // alive tells whether an open connection can still be used (a server
    // that restarted has closed it): one that cannot is opened anew before
    // anything is sent on it.
    using Configure = std::function<void(QSqlDatabase&)>;
    using AfterOpen = std::function<bool(QSqlDatabase&, QString* error)>;
    using Alive = std::function<bool(const QSqlDatabase&)>;

    ThreadConnections(QString driver, Configure configure, AfterOpen afterOpen = {}, Alive alive = {});
    ~ThreadConnections();
    ThreadConnections(const ThreadConnections&) = delete;
    ThreadConnections& operator=(const ThreadConnections&) = delete;

    // The calling thread's connection, opened when needed. An unopened
    // connection is returned when opening fails; error then says why.
    QSqlDatabase get(QString* error = nullptr);

    // A statement prepared once on the calling thread's open connection and
    // kept with it (dropped with the connection): statements that run over
    // and over skip their compilation. Null when it does not prepare; the
    // query stays valid until the next call on this thread.
    QSqlQuery* prepared(const QSqlDatabase& db, const QString& sql);

    // A number no other connection of this process had or will have, for
    // the calling thread's open connection db (0: not one of ours). What is
    // learnt on one connection (for example its view of the data) stays
    // with it, even when a new connection takes its place and address.
    quint64 identity(const QSqlDatabase& db) const;

    // Drops the calling thread's connection; the next get() opens a new one.
    void resetCurrentThread();

    // Makes every thread reopen its connection at its next get() (for example
    // after the parameters changed); the calling thread's is closed at once.
    void invalidateAll();

private:
    QString connectionName() const;

    QString driver_;
    Configure configure_;
    AfterOpen afterOpen_;
    Alive alive_;
    quint64 serial_;
    std::atomic<quint64> generation_{0};
};

}  // namespace vandrel::db
