#pragma once

#include "sql_dialect.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>

namespace vandrel::db {

// The substring index of the phonebook tables (see SqlDialect::searchIndexSchema).

// Adds the index to every phonebook table that lacks it and fills it, without
// touching a row of the tables; a database that has it is left as it is.
// Tables not made yet are skipped. On PostgreSQL without the pg_trgm
// extension the filters keep scanning: true, and notice says so. ready:
// whether every phonebook table has the index.
bool ensureSearchIndex(QSqlDatabase& db, const SqlDialect& dialect, QString* error = nullptr,
                       QString* notice = nullptr, bool* ready = nullptr);

// Fills the SQLite index anew from the tables: VACUUM may renumber their
// rows, which the index refers to. Nothing to do on PostgreSQL.
bool rebuildSearchIndex(QSqlDatabase& db, const SqlDialect& dialect, QString* error = nullptr);

// The SQLite index lookup (an FTS5 query) that every row matching
// `column LIKE '%text%'` on one of columns meets, with the filter's own LIKE
// and folding (lowered: the column's lower() is matched). Empty when the text
// holds no run of three characters the index can look up: the filter then
// scans. The lookup may find more rows than the LIKE; the LIKE still decides.
// common, when given, tells whether a lookup (of one trigram on the columns)
// finds many rows; each run is then looked up by its longest stretch of
// trigrams that are not common, which every row holding the run holds too.
using CommonLookup = std::function<bool(const QString& lookup)>;
QString searchLookup(const QString& text, const QStringList& columns, bool lowered,
                     const CommonLookup& common = {});

}  // namespace vandrel::db
