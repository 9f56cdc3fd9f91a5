/*
 * Writes the SQL in which SQLite and PostgreSQL differ, as strings and lists of statements that
 * the caller runs. The engine, which forDriver() takes from the Qt driver's name, decides each
 * difference. Sorting, lower-casing and the ordered indexes all take their collation from
 * collate(), and the filters and PostgreSQL's trigram indexes share likeOperand(), so that an
 * index matches the expressions a query uses. The lists of statements must run in the order given,
 * since later ones refer to tables made by earlier ones.
 */
#include "sql_dialect.h"

#include "sqlite_unicode.h"

#include "contact_record.h"

namespace vandrel::db {

QString SqlDialect::driverName() const
{
    return engine_ == DbEngine::SQLite ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL");
}

// A negative count becomes 0, because SQLite reads a negative LIMIT as no limit and PostgreSQL
// refuses it.
QString SqlDialect::limit(int rows) const { return QStringLiteral(" LIMIT %1").arg(qMax(0, rows)); }

QString SqlDialect::boundWindow() const { return QStringLiteral(" LIMIT ? OFFSET ?"); }

QString SqlDialect::window(int rows, int offset) const
{
    return offset > 0 ? limit(rows) + QStringLiteral(" OFFSET %1").arg(offset) : limit(rows);
}

QString SqlDialect::collate() const
{
    // PostgreSQL: the ICU root collation, whatever locale the cluster was
    // made with. SQLite: our own collation, registered on every connection.
    return engine_ == DbEngine::SQLite ? QStringLiteral(" COLLATE %1").arg(QLatin1String(kSqliteCollation))
                                       : QStringLiteral(" COLLATE \"und-x-icu\"");
}

QString SqlDialect::lower(const QString& expr) const
{
    if (engine_ == DbEngine::SQLite)
        return QStringLiteral("lower(%1)").arg(expr);  // replaced by a Unicode-aware version
    // The inner parentheses make the collation apply to the whole expression, so that lower()
    // folds by it and not by the database's locale.
    return QStringLiteral("lower((%1)%2)").arg(expr, collate());
}

// On PostgreSQL, where LIKE minds case, both sides are lowered. On SQLite the operands stay as
// they are and the replaced LIKE does the folding.
QString SqlDialect::like(const QString& expr, const QString& pattern) const
{
    if (engine_ == DbEngine::SQLite)
        return QStringLiteral("%1 LIKE %2").arg(expr, pattern);  // LIKE is replaced as well
    return QStringLiteral("%1 LIKE %2").arg(likeOperand(expr), lower(pattern));
}

QString SqlDialect::likeOperand(const QString& expr) const
{
    return engine_ == DbEngine::SQLite ? expr : lower(expr);
}

// For patterns made by containsPattern(). SQLite has no escape character unless the clause names
// one.
QString SqlDialect::likeEscaped(const QString& expr, const QString& pattern) const
{
    return like(expr, pattern) + QStringLiteral(" ESCAPE '\\'");
}

// Makes the text match literally anywhere in a value: 50%_a becomes %50\%\_a%. The backslash is
// escaped too, or one typed by the user would change the meaning of the character after it.
QString SqlDialect::containsPattern(const QString& text)
{
    QString out;
    out.reserve(text.size() + 8);
    out += QLatin1Char('%');
    for (const QChar c : text) {
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\'))
            out += QLatin1Char('\\');
        out += c;
    }
    out += QLatin1Char('%');
    return out;
}

QString SqlDialect::orderTerm(const QString& expr, bool descending) const
{
    // The collation belongs to the expression, so it has to come before DESC.
    return collated(expr) + (descending ? QStringLiteral(" DESC") : QString());
}

QString SqlDialect::collated(const QString& expr) const { return expr + collate(); }

// PostgreSQL folds unquoted names to lower case, so its catalogs list CommonAgenda as
// commonagenda; SQLite keeps the name as written.
QString SqlDialect::catalogName(const QString& identifier) const
{
    return engine_ == DbEngine::PostgreSQL ? identifier.toLower() : identifier;
}

SqlDialect SqlDialect::forDriver(const QString& driverName)
{
    // Any driver name other than QPSQL gives the SQLite dialect.
    return SqlDialect(driverName == QLatin1String("QPSQL") ? DbEngine::PostgreSQL : DbEngine::SQLite);
}

QString SqlDialect::contactTable(const QString& table) const
{
    QStringList columns;
    for (int i = 0; i < kContactColumns; ++i)
        columns << QStringLiteral("%1 %2 NOT NULL DEFAULT ''").arg(contactColumn(i), text(kContactSizes[size_t(i)]));
    columns << QStringLiteral("CNP %1 NOT NULL PRIMARY KEY").arg(text(kRecordKeySize));
    return QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2)").arg(table, columns.join(QStringLiteral(", ")));
}

QString SqlDialect::text(int size) const
{
    // Unicode text sizes are characters on both engines.
    return engine_ == DbEngine::PostgreSQL ? QStringLiteral("VARCHAR(%1)").arg(size) : QStringLiteral("TEXT");
}

QString SqlDialect::quotedName(const QString& name) const
{
    // Both engines take the standard double-quoted identifier.
    QString n = name;
    return QLatin1Char('"') + n.replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

// Tables first, then the indexes on them. Each statement has IF NOT EXISTS, so running the list on
// a finished database changes nothing; it does not alter a table whose columns differ either.
QStringList SqlDialect::phonebookSchema() const
{
    const QString memo = QStringLiteral("TEXT");
    QStringList out;
    for (const char* table : {"CommonAgenda", "InternalAgenda", "PersonalAgenda"})
        out << contactTable(QLatin1String(table));

    QStringList user;
    const int userSizes[] = {50, 50, 30, 30};
    for (int i = 0; i < 4; ++i)
        user << QStringLiteral("C%1 %2 NOT NULL DEFAULT ''").arg(i).arg(text(userSizes[i]));
    for (int i = 4; i <= 11; ++i)
        user << QStringLiteral("C%1 %2 NOT NULL DEFAULT ''").arg(i).arg(memo);
    user << QStringLiteral("CNP %1 NOT NULL PRIMARY KEY").arg(text(25));
    out << QStringLiteral("CREATE TABLE IF NOT EXISTS Users (%1)").arg(user.join(QStringLiteral(", ")));

    // The lists read the first rows in name or company order, the record key
    // last so that equal rows keep one order between windows; without these a
    // window of a large phonebook sorts the whole table.
    auto ordered = [&](QStringList cols) {
        // The collation must be the one orderTerm() writes, or the engine cannot read the rows in
        // order from the index.
        for (QString& c : cols)
            c += collate();
        return cols.join(QStringLiteral(", "));
    };
    for (const char* table : {"CommonAgenda", "InternalAgenda"}) {
        const QString t = QLatin1String(table);
        out << QStringLiteral("CREATE INDEX IF NOT EXISTS %1_ByName ON %1 (%2, CNP)").arg(t, ordered({"C0", "C1", "C2"}));
        out << QStringLiteral("CREATE INDEX IF NOT EXISTS %1_ByCompany ON %1 (%2, CNP)").arg(t, ordered({"C1", "C2", "C0"}));
    }
    // C20 comes first, so that one owner's rows lie together in the index, already in name order.
    out << QStringLiteral("CREATE INDEX IF NOT EXISTS PersonalAgenda_ByName ON PersonalAgenda (C20, %1, CNP)")
               .arg(ordered({"C0", "C1", "C2"}));
    out << QStringLiteral("CREATE INDEX IF NOT EXISTS PersonalAgenda_ByCompany ON PersonalAgenda (C20, %1, CNP)")
               .arg(ordered({"C1", "C2", "C0"}));
    out << QStringLiteral("CREATE INDEX IF NOT EXISTS Users_ByLogin ON Users (C0)");
    return out;
}

// C0 to C2 and C4 to C19, 19 columns in all; C3 is not searched. The SQLite search table and its
// triggers both take their column order from this list, so a change here needs the index made
// anew.
QStringList SqlDialect::searchedColumns()
{
    QStringList out{QStringLiteral("C0"), QStringLiteral("C1"), QStringLiteral("C2")};
    for (int i = 4; i <= 19; ++i)
        out << QStringLiteral("C%1").arg(i);
    return out;
}

QStringList SqlDialect::searchIndexSchema(const QString& table) const
{
    const QStringList columns = searchedColumns();
    if (engine_ == DbEngine::PostgreSQL) {
        // One index per expression the filters compare: the name and company
        // are matched as they are (advanced filter) and lowered (quick
        // filter), the department as it is, the rest lowered.
        QStringList out;
        // The name must stay the sixth word of the statement: ensurePostgres() cuts it out there
        // to see which indexes exist. The expression passes through likeOperand() as in like(), so
        // a lowered column is lowered twice here just as it is in the filter; PostgreSQL uses an
        // expression index only for the same expression. One table gets 3 Exact and 18 Lower
        // indexes.
        auto index = [&](const QString& column, const QString& kind, const QString& expr) {
            out << QStringLiteral("CREATE INDEX IF NOT EXISTS %1_Trgm%2%3 ON %1 USING gin ((%4) gin_trgm_ops)")
                       .arg(table, kind, column, likeOperand(expr));
        };
        for (const QString& c : columns) {
            if (c == QLatin1String("C0") || c == QLatin1String("C1") || c == QLatin1String("C2"))
                index(c, QStringLiteral("Exact"), c);
            if (c != QLatin1String("C2"))
                index(c, QStringLiteral("Lower"), lower(c));
        }
        return out;
    }
    // External content: the text stays in the phonebook table only. The
    // triggers use nothing but the engine's own statements, so any program
    // that writes the file keeps the index in step. FTS5's own case folding
    // serves the lookup; the filter's LIKE still decides.
    const QString search = searchTable(table);
    const QString cols = columns.join(QStringLiteral(", "));
    auto values = [&](const QString& row) {
        QStringList v;
        for (const QString& c : columns)
            v << row + QLatin1Char('.') + c;
        return v.join(QStringLiteral(", "));
    };
    const QString insertNew = QStringLiteral("INSERT INTO %1(rowid, %2) VALUES (new.rowid, %3);").arg(search, cols, values(QStringLiteral("new")));
    // FTS5 removes an entry by the text it was made from, and the phonebook row no longer holds
    // that text once the trigger runs. So the old values are passed along, and they must equal
    // what was indexed.
    const QString deleteOld = QStringLiteral("INSERT INTO %1(%1, rowid, %2) VALUES ('delete', old.rowid, %3);")
                                  .arg(search, cols, values(QStringLiteral("old")));
    // The update trigger takes the old entry out before adding the new one under the rowid. These
    // statements have no IF NOT EXISTS, so leftovers must be dropped first, and rows already in
    // the table are found only after rebuildSearch(). sqliteObjects() in search_index.cpp spells
    // the same trigger names.
    return {
        QStringLiteral("CREATE VIRTUAL TABLE %1 USING fts5(%2, content='%3', tokenize='trigram')").arg(search, cols, table),
        QStringLiteral("CREATE TRIGGER %1_Insert AFTER INSERT ON %2 BEGIN %3 END").arg(search, table, insertNew),
        QStringLiteral("CREATE TRIGGER %1_Delete AFTER DELETE ON %2 BEGIN %3 END").arg(search, table, deleteOld),
        QStringLiteral("CREATE TRIGGER %1_Update AFTER UPDATE ON %2 BEGIN %3 %4 END").arg(search, table, deleteOld, insertNew),
    };
}

QString SqlDialect::rebuildSearch(const QString& table) const
{
    // FTS5 takes commands as inserts into the column named like the table; this one discards the
    // index and reads the content table again.
    return QStringLiteral("INSERT INTO %1(%1) VALUES ('rebuild')").arg(searchTable(table));
}

// Gives an SQL expression: a column, or the empty literal where all rows count under one owner.
// The callers compare against that literal to tell the two apart.
QString SqlDialect::listStateOwnerColumn(const QString& table)
{
    // Only the personal phonebook's lists are one owner's rows.
    return table == QLatin1String("PersonalAgenda") ? QStringLiteral("C20") : QStringLiteral("''");
}

QStringList SqlDialect::listStateSchema(const QString& table) const
{
    const QString state = listStateTable();
    const QString owner = listStateOwnerColumn(table);
    const bool owned = owner != QLatin1String("''");
    // Adds rows to the count of one table and owner, or starts the count with it when there is
    // none yet, and gives it a new random Version. An update runs this for the old row and then
    // the new: with the same owner a count of 5 goes to 4 and back to 5, yet Version has changed;
    // with another owner, one loses a row and the other gains it.
    auto change = [&](const QString& row, int rows) {
        return QStringLiteral("INSERT INTO %1 (TableName, Owner, RowCount, Version) VALUES ('%2', %3, %4, random()) "
                              "ON CONFLICT (TableName, Owner) DO UPDATE SET RowCount = RowCount + %4, "
                              "Version = excluded.Version;")
            .arg(state, table, owned ? row + QLatin1Char('.') + owner : owner, QString::number(rows));
    };
    return {
        QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (TableName TEXT NOT NULL, Owner TEXT NOT NULL, RowCount INTEGER "
                       "NOT NULL, Version INTEGER NOT NULL, PRIMARY KEY (TableName, Owner)) WITHOUT ROWID")
            .arg(state),
        QStringLiteral("CREATE TRIGGER %1_State_Insert AFTER INSERT ON %1 BEGIN %2 END")
            .arg(table, change(QStringLiteral("new"), 1)),
        QStringLiteral("CREATE TRIGGER %1_State_Delete AFTER DELETE ON %1 BEGIN %2 END")
            .arg(table, change(QStringLiteral("old"), -1)),
        QStringLiteral("CREATE TRIGGER %1_State_Update AFTER UPDATE ON %1 BEGIN %2 %3 END")
            .arg(table, change(QStringLiteral("old"), -1), change(QStringLiteral("new"), 1)),
    };
}

// The old counts go first, or the insert would meet their primary keys and owners without rows
// would linger. Both belong in one transaction with the triggers' creation, as ensureSqliteState()
// does, so that no write goes uncounted. An empty table gets a row with count 0, but an empty
// PersonalAgenda gets none, since GROUP BY has no owner to group.
QStringList SqlDialect::fillListState(const QString& table) const
{
    const QString owner = listStateOwnerColumn(table);
    const bool owned = owner != QLatin1String("''");
    return {QStringLiteral("DELETE FROM %1 WHERE TableName = '%2'").arg(listStateTable(), table),
            QStringLiteral("INSERT INTO %1 (TableName, Owner, RowCount, Version) SELECT '%2', %3, count(*), random() "
                           "FROM %2%4")
                .arg(listStateTable(), table, owner, owned ? QStringLiteral(" GROUP BY C20") : QString())};
}

}  // namespace vandrel::db
