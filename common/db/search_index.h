#pragma once

#include "sql_dialect.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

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

// Up to this many rows found in the SQLite index, reading them all and
// sorting them costs a few milliseconds: a lookup that finds more leaves the
// list to be read in its order.
inline constexpr int kFewSearchRows = 2000;

// One filter text as the SQLite index looks it up: `column LIKE '%text%'`
// on any of columns, with the filter's own LIKE and folding (lowered: the
// column's lower() is matched).
struct SearchText {
    QString text;
    QStringList columns;
    bool lowered = false;
};

// How many rows a lookup of one trigram on its columns finds, as far as
// cheap counts tell.
using LookupCount = std::function<double(const QString& lookup)>;

// The index lookups (FTS5 queries) that every row matching all the texts
// meets; the LIKE still decides, since a lookup may find more rows. A text
// is looked up by its runs of three characters or more that the index can
// find; both are empty when no text holds one (the filter then scans).
struct SearchLookups {
    // Every run of every text whole: the fewest rows the index can find.
    QString whole;
    // The lookups to try in turn, the one the counts expect to cost least
    // first (the index entries it reads, and the rows it finds, each read
    // afterwards): the rarest trigrams of the texts, each further one apart
    // from the others while it spares more row reads than it reads of the
    // index; the stretch around the rarest trigram that reads few index
    // entries, as a phrase; every run whole. Without counts: every run whole.
    QStringList tries;
};
// count is asked about each trigram; rows: how many rows the table holds.
SearchLookups searchLookups(const std::vector<SearchText>& texts, const LookupCount& count = {}, double rows = 0);

// Builds the tables of the characters the index folds otherwise than the
// filters do (a few hundred milliseconds): at start, so that no filter
// waits for them.
void prepareSearchLookups();

}  // namespace vandrel::db
