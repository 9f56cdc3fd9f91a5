#include "search_index.h"

#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <sqlite3.h>

#include <map>
#include <mutex>

namespace vandrel::db {

namespace {

const QStringList& phonebookTables()
{
    static const QStringList tables{QStringLiteral("CommonAgenda"), QStringLiteral("InternalAgenda"),
                                    QStringLiteral("PersonalAgenda")};
    return tables;
}

bool run(QSqlQuery& q, const QString& sql, QString* error)
{
    if (q.exec(sql))
        return true;
    if (error)
        *error = q.lastError().text();
    return false;
}

int count(QSqlDatabase& db, const QString& sql, const QStringList& names)
{
    QSqlQuery q(db);
    q.prepare(sql);
    q.addBindValue(names.join(QLatin1Char(',')));
    return q.exec() && q.next() ? q.value(0).toInt() : -1;
}

// What the SQLite index needs of one table: the search table and its three triggers.
QStringList sqliteObjects(const SqlDialect& d, const QString& table)
{
    const QString s = d.searchTable(table);
    return {s, s + QStringLiteral("_Insert"), s + QStringLiteral("_Delete"), s + QStringLiteral("_Update")};
}

bool sqliteHasTable(QSqlDatabase& db, const QString& table)
{
    return count(db, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?"), {table}) == 1;
}

bool sqliteIndexed(QSqlDatabase& db, const SqlDialect& d, const QString& table)
{
    const QStringList objects = sqliteObjects(d, table);
    return count(db,
                 QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type IN ('table', 'trigger') AND "
                                "instr(',' || ? || ',', ',' || name || ',') > 0"),
                 objects) == objects.size();
}

bool ensureSqlite(QSqlDatabase& db, const SqlDialect& d, QString* error, bool* ready)
{
    for (const QString& table : phonebookTables()) {
        if (!sqliteHasTable(db, table)) {
            *ready = false;
            continue;
        }
        if (sqliteIndexed(db, d, table))
            continue;
        // The write lock first, then the check again: another program may
        // have added the index meanwhile.
        QSqlQuery q(db);
        if (!run(q, QStringLiteral("BEGIN IMMEDIATE"), error))
            return false;
        bool ok = true;
        if (!sqliteIndexed(db, d, table)) {
            // A half-made index (an older layout, a lost trigger) is made anew.
            const QStringList objects = sqliteObjects(d, table);
            for (int i = 1; ok && i < objects.size(); ++i)
                ok = run(q, QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(objects[i]), error);
            ok = ok && run(q, QStringLiteral("DROP TABLE IF EXISTS %1").arg(objects[0]), error);
            for (const QString& sql : d.searchIndexSchema(table))
                ok = ok && run(q, sql, error);
            ok = ok && run(q, d.rebuildSearch(table), error);
        }
        if (!run(q, ok ? QStringLiteral("COMMIT") : QStringLiteral("ROLLBACK"), ok ? error : nullptr) || !ok) {
            *ready = false;
            return false;
        }
    }
    return true;
}

bool ensurePostgres(QSqlDatabase& db, const SqlDialect& d, QString* error, QString* notice)
{
    int tables = 0;
    int wanted = 0;
    QStringList names;
    for (const QString& table : phonebookTables()) {
        if (count(db, QStringLiteral("SELECT count(*) FROM pg_tables WHERE schemaname = current_schema() AND tablename = ?"),
                  {d.catalogName(table)}) != 1)
            continue;
        ++tables;
        for (const QString& sql : d.searchIndexSchema(table)) {
            ++wanted;
            names << d.catalogName(sql.section(QLatin1Char(' '), 5, 5));
        }
    }
    if (tables == 0)
        return true;
    if (count(db,
              QStringLiteral("SELECT count(*) FROM pg_indexes WHERE schemaname = current_schema() AND "
                             "position(',' || indexname || ',' IN ',' || ? || ',') > 0"),
              names) == wanted)
        return true;
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("CREATE EXTENSION IF NOT EXISTS pg_trgm"))) {
        if (notice)
            *notice = QStringLiteral(
                          "the PostgreSQL extension pg_trgm cannot be added (%1): the phonebook filters read "
                          "every row. Install the server's contrib package, or have an administrator run "
                          "CREATE EXTENSION pg_trgm in the database.")
                          .arg(q.lastError().databaseText().simplified());
        return true;
    }
    for (const QString& table : phonebookTables()) {
        if (count(db, QStringLiteral("SELECT count(*) FROM pg_tables WHERE schemaname = current_schema() AND tablename = ?"),
                  {d.catalogName(table)}) != 1)
            continue;
        for (const QString& sql : d.searchIndexSchema(table))
            if (!run(q, sql, error))
                return false;
    }
    return true;
}

// ---- Which characters the SQLite index can look up ----

// FTS5 folds case with its own tables, the filter's LIKE with Qt's. Where
// the two disagree on a character, its folded form cannot be looked up: it
// ends a run (split), or, when it begins a longer folded form, it cannot end
// one (the next character of that form must follow it).
struct Unsafe {
    QSet<char32_t> split;
    QSet<char32_t> atEnd;
};

// FTS5's case folding of each character: the trigram of "ccc" is its
// folded form three times.
std::map<char32_t, char32_t> fts5Folding(const QList<char32_t>& chars)
{
    std::map<char32_t, char32_t> out;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return out;
    }
    QString text;
    for (char32_t c : chars)
        for (int i = 0; i < 3; ++i)
            text += QString::fromUcs4(&c, 1);
    const QByteArray utf8 = text.toUtf8();
    sqlite3_stmt* ins = nullptr;
    sqlite3_stmt* terms = nullptr;
    if (sqlite3_exec(db,
                     "CREATE VIRTUAL TABLE f USING fts5(a, tokenize='trigram');"
                     "CREATE VIRTUAL TABLE v USING fts5vocab(f, 'instance');",
                     nullptr, nullptr, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "INSERT INTO f(a) VALUES (?)", -1, &ins, nullptr) == SQLITE_OK &&
        sqlite3_bind_text(ins, 1, utf8.constData(), int(utf8.size()), SQLITE_STATIC) == SQLITE_OK &&
        sqlite3_step(ins) == SQLITE_DONE &&
        sqlite3_prepare_v2(db, "SELECT offset, term FROM v WHERE offset % 3 = 0", -1, &terms, nullptr) == SQLITE_OK) {
        while (sqlite3_step(terms) == SQLITE_ROW) {
            const qsizetype at = sqlite3_column_int(terms, 0) / 3;
            const QList<uint> term =
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(terms, 1))).toUcs4();
            if (at < chars.size() && !term.isEmpty())
                out[chars[at]] = term.first();
        }
    }
    sqlite3_finalize(ins);
    sqlite3_finalize(terms);
    sqlite3_close(db);
    return out;
}

const Unsafe& unsafe(bool lowered)
{
    static Unsafe sets[2];
    static std::once_flag once;
    std::call_once(once, [] {
        // Only characters Qt changes can disagree, with the forms Qt makes of them.
        struct Forms {
            QList<uint> exact, lowered;
        };
        std::map<char32_t, Forms> changed;
        QSet<char32_t> probe;
        for (char32_t c = 1; c <= 0x10FFFF; ++c) {
            if (c >= 0xD800 && c <= 0xDFFF)
                continue;
            // The string forms may differ where the character's own do not
            // (the dotted capital I lowers to two characters).
            if (QChar::toCaseFolded(c) == c && QChar::toLower(c) == c && !QChar::isUpper(c) && !QChar::isTitleCase(c))
                continue;
            const QString s = QString::fromUcs4(&c, 1);
            Forms f{s.toCaseFolded().toUcs4(), s.toLower().toCaseFolded().toUcs4()};
            probe.insert(c);
            for (uint x : f.exact + f.lowered)
                probe.insert(x);
            changed.emplace(c, std::move(f));
        }
        const QList<char32_t> chars(probe.begin(), probe.end());
        const std::map<char32_t, char32_t> fold = fts5Folding(chars);
        auto folded = [&](char32_t c) {
            const auto it = fold.find(c);
            return it == fold.end() ? char32_t(0) : it->second;
        };
        for (const auto& [c, forms] : changed) {
            for (int mode = 0; mode < 2; ++mode) {
                const QList<uint>& form = mode ? forms.lowered : forms.exact;
                if (form.size() == 1 && folded(c) != 0 && folded(c) == folded(form.first()))
                    continue;
                for (qsizetype i = 0; i < form.size(); ++i)
                    (i == 0 && form.size() > 1 ? sets[mode].atEnd : sets[mode].split).insert(form[i]);
            }
        }
    });
    return sets[lowered ? 1 : 0];
}

QString phrase(const QList<uint>& run)
{
    QString p = QString::fromUcs4(reinterpret_cast<const char32_t*>(run.constData()), run.size());
    return QLatin1Char('"') + p.replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

}  // namespace

bool ensureSearchIndex(QSqlDatabase& db, const SqlDialect& dialect, QString* error, QString* notice, bool* ready)
{
    bool all = true;
    const bool ok = dialect.engine() == DbEngine::SQLite ? ensureSqlite(db, dialect, error, &all)
                                                         : ensurePostgres(db, dialect, error, notice);
    if (ready)
        *ready = ok && all;
    return ok;
}

bool rebuildSearchIndex(QSqlDatabase& db, const SqlDialect& dialect, QString* error)
{
    if (dialect.engine() != DbEngine::SQLite)
        return true;
    QSqlQuery q(db);
    for (const QString& table : phonebookTables())
        if (sqliteIndexed(db, dialect, table) && !run(q, dialect.rebuildSearch(table), error))
            return false;
    return true;
}

QString searchLookup(const QString& text, const QStringList& columns, bool lowered, const CommonLookup& common)
{
    // The trigram index finds runs of three characters or more.
    constexpr qsizetype kRun = 3;
    const Unsafe& u = unsafe(lowered);
    const QString scope = QStringLiteral("{%1} : ").arg(columns.join(QLatin1Char(' ')));
    auto trimEnd = [&](QList<uint> r) {
        while (!r.isEmpty() && u.atEnd.contains(r.last()))
            r.removeLast();
        return r;
    };
    // Any row holding the run holds each part of it: the longest stretch of
    // trigrams the index finds in few rows narrows as well as the whole run
    // and reads far less of the index.
    auto rarest = [&](const QList<uint>& r) {
        if (!common)
            return r;
        qsizetype best = 0, bestLength = 0, start = 0;
        for (qsizetype i = 0; i + kRun <= r.size(); ++i) {
            if (common(scope + QLatin1Char('(') + phrase(r.mid(i, kRun)) + QLatin1Char(')'))) {
                start = i + 1;
                continue;
            }
            if (i - start + 1 > bestLength) {
                best = start;
                bestLength = i - start + 1;
            }
        }
        const QList<uint> part = trimEnd(r.mid(best, bestLength + kRun - 1));
        return bestLength == 0 || part.size() < kRun ? r : part;
    };
    QStringList phrases;
    QList<uint> run;
    auto endRun = [&] {
        run = trimEnd(run);
        if (run.size() >= kRun)
            phrases << phrase(rarest(run));
        run.clear();
    };
    for (uint c : text.toCaseFolded().toUcs4()) {
        if (c == '%' || c == '_' || u.split.contains(c))
            endRun();
        else
            run << c;
    }
    endRun();
    if (phrases.isEmpty())
        return {};
    return scope + QLatin1Char('(') + phrases.join(QStringLiteral(" AND ")) + QLatin1Char(')');
}

}  // namespace vandrel::db
