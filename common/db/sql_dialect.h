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

    // The engine's Unicode-aware lower-case function applied to expr.
    QString lower(const QString& expr) const;

    // expr LIKE pattern, matched without regard to case for every script, as
    // a case-insensitive server collation matches.
    QString like(const QString& expr, const QString& pattern) const;

    // expr as an ORDER BY term in the lists' case-insensitive order.
    QString orderTerm(const QString& expr, bool descending = false) const;

    // CREATE statements for the four phonebook tables and their indexes.
    QStringList phonebookSchema() const;

    // A table or index name, taken from the database's own list, as a quoted
    // identifier: the name exactly as the engine stores it.
    QString quotedName(const QString& name) const;

private:
    QString collate() const;

    DbEngine engine_;
};

}  // namespace vandrel::db
