#include "pg_connection.h"

#include <QSqlDriver>
#include <QVariant>

#include <libpq-fe.h>

namespace vandrel::db {

PGconn* libpqConnection(const QSqlDatabase& db)
{
    const QVariant handle = db.isOpen() && db.driver() ? db.driver()->handle() : QVariant();
    // The driver names the type by libpq's struct: "pg_conn*".
    const bool isConn = handle.isValid() && (qstrcmp(handle.typeName(), "pg_conn*") == 0 ||
                                             qstrcmp(handle.typeName(), "PGconn*") == 0);
    return isConn ? *static_cast<PGconn* const*>(handle.data()) : nullptr;
}

bool connectionAlive(const QSqlDatabase& db)
{
    PGconn* conn = libpqConnection(db);
    if (!conn)
        return true;
    // A stopping server may send its last error before it closes: the first
    // read takes that, the second meets the end of the connection.
    for (int reads = 0; reads < 2 && PQstatus(conn) == CONNECTION_OK; ++reads)
        if (!PQconsumeInput(conn))
            break;
    return PQstatus(conn) == CONNECTION_OK;
}

bool inTransaction(const QSqlDatabase& db)
{
    PGconn* conn = libpqConnection(db);
    return conn && PQtransactionStatus(conn) != PQTRANS_IDLE;
}

}  // namespace vandrel::db
