#pragma once

// libpq under Qt's PostgreSQL driver, for what the driver does not offer.

#include <QSqlDatabase>

typedef struct pg_conn PGconn;

namespace vandrel::db {

// The libpq connection of an open PostgreSQL connection; null for any other.
PGconn* libpqConnection(const QSqlDatabase& db);

// Whether an idle PostgreSQL connection still reaches its server: what the
// server sent meanwhile is read without waiting, and a server that stopped
// or restarted has closed the connection. Costs no round trip, so a
// connection can be checked before every use. True for other engines.
bool connectionAlive(const QSqlDatabase& db);

// Whether a transaction is open on a PostgreSQL connection (false for other
// engines): a statement of it cannot be run again on another connection.
bool inTransaction(const QSqlDatabase& db);

}  // namespace vandrel::db
