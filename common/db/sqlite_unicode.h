#pragma once

#include <QSqlDatabase>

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

// The LIKE match used on SQLite: '%' any run, '_' one character, optional
// escape character, case folded on both sides. Exposed for tests.
bool unicodeLike(const QString& pattern, const QString& text, QChar escape = QChar());

}  // namespace vandrel::db
