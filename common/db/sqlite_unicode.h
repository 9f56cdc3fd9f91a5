#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>

#include <functional>

struct sqlite3;

namespace vandrel::db {

// Name of the case-insensitive, Unicode-aware collation that the phonebook
// lists sort by on SQLite.
inline constexpr const char* kSqliteCollation = "UNICODE_CI";

// SQLite's own lower(), upper() and LIKE fold only A-Z. This registers
// Unicode-aware versions of the three and the collation on an open SQLite
// connection, so that "ȘTEFAN" and "ștefan" match and sort together as they
// do under a case-insensitive server collation. False when the connection is
// not an open SQLite connection.
bool registerUnicodeFunctions(QSqlDatabase& db);

// The engine's own handle of an open SQLite connection; null for any other.
sqlite3* sqliteHandle(const QSqlDatabase& db);

// Hands each row of a query that has just run (nothing read yet) to row, as
// the texts of its first `columns` columns; null values give null texts. On
// SQLite the rows after the first are read straight from the engine's
// statement, without a value conversion per column.
void readTextRows(QSqlQuery& q, int columns, const std::function<void(QStringList&& row)>& row);

// The LIKE match used on SQLite: '%' any run, '_' one character, optional
// escape character, case folded on both sides. Exposed for tests.
bool unicodeLike(const QString& pattern, const QString& text, QChar escape = QChar());

}  // namespace vandrel::db
