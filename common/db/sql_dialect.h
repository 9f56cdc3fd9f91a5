#pragma once

#include <QString>
#include <QStringList>

namespace vandrel::db {

enum class DbEngine { SQLite, PostgreSQL };

// Every difference between the database engines lives here; queries are
// otherwise written once, in the SQL both engines share, with bound values.
// Identifiers are left unquoted: PostgreSQL folds them to lower case and Qt
// finds record fields by name without regard to case.
class SqlDialect {
public:
    explicit SqlDialect(DbEngine engine) : engine_(engine) {}

    DbEngine engine() const { return engine_; }
    QString driverName() const;

    // " LIMIT n": the row limit appended to a SELECT.
    QString limit(int rows) const;
    // " LIMIT n OFFSET m": rows n of a SELECT after its first m.
    QString window(int rows, int offset) const;
    // The same with both bound (n, then m), so that the text stays one
    // statement whatever the window.
    QString boundWindow() const;

    // The engine's Unicode-aware lower-case function applied to expr.
    QString lower(const QString& expr) const;

    // expr LIKE pattern, matched without regard to case for every script, as
    // a case-insensitive server collation matches.
    QString like(const QString& expr, const QString& pattern) const;
    // What like() compares its pattern with: an index on this expression
    // serves the match.
    QString likeOperand(const QString& expr) const;

    // expr LIKE pattern as like() matches, with "\\" as the escape character:
    // paired with containsPattern, the typed text matches only itself.
    QString likeEscaped(const QString& expr, const QString& pattern) const;

    // The pattern of a LIKE that finds text anywhere in a value, with the
    // wildcards '%' and '_' and the escape character escaped. '[' needs no
    // escape on either engine.
    static QString containsPattern(const QString& text);

    // expr as an ORDER BY term in the lists' case-insensitive order.
    QString orderTerm(const QString& expr, bool descending = false) const;
    // expr under that order's collation, for comparisons that must agree
    // with it (a keyset over sorted rows).
    QString collated(const QString& expr) const;

    // How the catalog knows an unquoted identifier: PostgreSQL folds it to
    // lower case (for QSqlDatabase::record and tables()).
    QString catalogName(const QString& identifier) const;

    // Whether a statement the engine refuses spoils the transaction it ran
    // in (PostgreSQL: only a savepoint around it keeps the rest), rather
    // than being undone alone (SQLite).
    bool refusalSpoilsTransaction() const { return engine_ == DbEngine::PostgreSQL; }

    // The engine of a Qt Sql driver name.
    static SqlDialect forDriver(const QString& driverName);

    // CREATE statements for the four phonebook tables and their indexes.
    QStringList phonebookSchema() const;
    // CREATE statement of a table with the contact record's columns, every
    // text column NOT NULL DEFAULT '' and CNP its key.
    QString contactTable(const QString& table) const;

    // The substring index of a phonebook table: on SQLite a trigram
    // full-text table kept by triggers, on PostgreSQL trigram GIN indexes on
    // what the lists' filters compare (pg_trgm).
    QString searchTable(const QString& table) const { return table + QStringLiteral("_Search"); }
    // The columns the lists' filters search, those compared as they are
    // (also lowered: C0, C1) and those compared lowered.
    static QStringList searchedColumns();
    // The statements that add the index to one phonebook table; idempotent
    // on PostgreSQL. On SQLite the table and its triggers, the index still
    // to be filled (rebuildSearch).
    QStringList searchIndexSchema(const QString& table) const;
    // Fills a SQLite search table anew from its phonebook table.
    QString rebuildSearch(const QString& table) const;

    // The state of the lists (SQLite): per phonebook table, and for the
    // personal phonebook per owner (C20), its rows and a version that every
    // write sets anew (a random number, so that a database brought back
    // from a copy never repeats a version its data did not have). Triggers
    // keep it, so every program that writes the file keeps it in step.
    static QString listStateTable() { return QStringLiteral("PhonebookState"); }
    static QString listStateOwnerColumn(const QString& table);
    // The state table (idempotent) and the three triggers of one table.
    QStringList listStateSchema(const QString& table) const;
    // Counts one table's rows into the state anew.
    QStringList fillListState(const QString& table) const;

    // A table or index name, taken from the database's own list, as a quoted
    // identifier: the name exactly as the engine stores it.
    QString quotedName(const QString& name) const;

private:
    QString collate() const;
    // A Unicode text column of size characters.
    QString text(int size) const;

    DbEngine engine_;
};

}  // namespace vandrel::db
