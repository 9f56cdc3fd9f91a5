#include "search_index.h"

#include <QHash>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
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

// The list state's triggers of one table (see SqlDialect::listStateSchema).
QStringList stateObjects(const QString& table)
{
    return {table + QStringLiteral("_State_Insert"), table + QStringLiteral("_State_Delete"),
            table + QStringLiteral("_State_Update")};
}

bool sqliteHasState(QSqlDatabase& db, const SqlDialect& d, const QString& table)
{
    const QStringList objects = QStringList{SqlDialect::listStateTable()} + stateObjects(table);
    return count(db,
                 QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type IN ('table', 'trigger') AND "
                                "instr(',' || ? || ',', ',' || name || ',') > 0"),
                 objects) == objects.size() &&
           d.engine() == DbEngine::SQLite;
}

// The list state of one table, counted anew whenever a trigger of it is missing.
bool ensureSqliteState(QSqlDatabase& db, const SqlDialect& d, const QString& table, QString* error)
{
    if (sqliteHasState(db, d, table))
        return true;
    QSqlQuery q(db);
    if (!run(q, QStringLiteral("BEGIN IMMEDIATE"), error))
        return false;
    bool ok = true;
    if (!sqliteHasState(db, d, table)) {
        for (const QString& trigger : stateObjects(table))
            ok = ok && run(q, QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(trigger), error);
        for (const QString& sql : d.listStateSchema(table) + d.fillListState(table))
            ok = ok && run(q, sql, error);
    }
    return run(q, ok ? QStringLiteral("COMMIT") : QStringLiteral("ROLLBACK"), ok ? error : nullptr) && ok;
}

bool ensureSqlite(QSqlDatabase& db, const SqlDialect& d, QString* error, bool* ready)
{
    for (const QString& table : phonebookTables()) {
        if (!sqliteHasTable(db, table)) {
            *ready = false;
            continue;
        }
        if (!ensureSqliteState(db, d, table, error)) {
            *ready = false;
            return false;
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

void prepareSearchLookups()
{
    unsafe(false);
}

namespace {

// The trigram index finds runs of three characters or more.
constexpr qsizetype kRun = 3;

// Reading one row the index found costs about as much as reading this many
// entries of the index: a trigram joins a lookup when the rows it spares
// outweigh its entries.
constexpr double kEntriesPerRow = 80;

// A lookup narrows with at most this many trigrams: each one more reads
// its entries for ever less.
constexpr int kMostTrigrams = 6;

// A stretch of a run is looked up as a phrase while it reads at most this
// many index entries: a couple of milliseconds.
constexpr double kStretchEntries = 100000;

// Each trigram a phrase holds beyond its first finds about this share of
// the rows the shorter phrase finds (a rough guess that only orders the
// lookups tried; what each finds is counted before it is used).
constexpr double kPhraseNarrowing = 0.1;

// One filter text as the index sees it: its scope and the runs it can look up.
struct Runs {
    QString scope;
    std::vector<QList<uint>> runs;
};

Runs runsOf(const SearchText& t)
{
    const Unsafe& u = unsafe(t.lowered);
    Runs out{QStringLiteral("{%1} : ").arg(t.columns.join(QLatin1Char(' '))), {}};
    QList<uint> run;
    auto endRun = [&] {
        while (!run.isEmpty() && u.atEnd.contains(run.last()))
            run.removeLast();
        if (run.size() >= kRun)
            out.runs.push_back(run);
        run.clear();
    };
    for (uint c : t.text.toCaseFolded().toUcs4()) {
        if (c == '%' || c == '_' || u.split.contains(c))
            endRun();
        else
            run << c;
    }
    endRun();
    return out;
}

// The lookup of each text's phrases, the texts joined by AND.
QString joined(const std::vector<Runs>& texts, const std::vector<QStringList>& phrases)
{
    QStringList parts;
    for (size_t i = 0; i < texts.size(); ++i)
        if (!phrases[i].isEmpty())
            parts << texts[i].scope + QLatin1Char('(') + phrases[i].join(QStringLiteral(" AND ")) + QLatin1Char(')');
    return parts.join(QStringLiteral(" AND "));
}

}  // namespace

SearchLookups searchLookups(const std::vector<SearchText>& texts, const LookupCount& count, double rows)
{
    std::vector<Runs> all;
    std::vector<QStringList> whole(texts.size());
    for (const SearchText& t : texts) {
        all.push_back(runsOf(t));
        for (const QList<uint>& run : all.back().runs)
            whole[all.size() - 1] << phrase(run);
    }
    SearchLookups out;
    out.whole = joined(all, whole);
    if (out.whole.isEmpty())
        return out;
    if (!count || rows <= 0) {
        out.tries = QStringList{out.whole};
        return out;
    }

    // Every trigram with the rows it finds.
    struct Trigram {
        size_t text, run;
        qsizetype at;
        double rows;
    };
    std::vector<Trigram> trigrams;
    std::vector<std::vector<std::vector<double>>> counts(all.size());
    QHash<QString, double> counted;
    for (size_t i = 0; i < all.size(); ++i) {
        counts[i].resize(all[i].runs.size());
        for (size_t r = 0; r < all[i].runs.size(); ++r) {
            const QList<uint>& run = all[i].runs[r];
            for (qsizetype at = 0; at + kRun <= run.size(); ++at) {
                const QString lookup = all[i].scope + QLatin1Char('(') + phrase(run.mid(at, kRun)) + QLatin1Char(')');
                auto it = counted.find(lookup);
                if (it == counted.end())
                    it = counted.insert(lookup, count(lookup));
                trigrams.push_back({i, r, at, *it});
                counts[i][r].push_back(*it);
            }
        }
    }
    std::stable_sort(trigrams.begin(), trigrams.end(), [](const Trigram& a, const Trigram& b) { return a.rows < b.rows; });

    // What a lookup is expected to cost: the index entries it reads, and
    // the rows it finds, each read and matched afterwards.
    struct Try {
        QString lookup;
        double cost;
    };
    std::vector<Try> tries;
    auto phraseRows = [](double rarest, qsizetype trigrams) {
        return rarest * std::pow(kPhraseNarrowing, double(trigrams - 1));
    };

    // The rarest trigrams: two of one run that share a character find
    // nearly the same rows, so only trigrams apart from those taken join,
    // each while the rows found are many or it spares more row reads than
    // it reads of the index.
    {
        std::vector<Trigram> taken;
        double found = 0, entries = 0;
        for (const Trigram& t : trigrams) {
            const bool near = std::any_of(taken.begin(), taken.end(), [&](const Trigram& o) {
                return o.text == t.text && o.run == t.run && std::abs(o.at - t.at) < kRun;
            });
            if (near)
                continue;
            if (!taken.empty()) {
                // A row or none needs no more narrowing.
                if (found <= 1)
                    break;
                // Found apart from the others' rows, as far as the counts tell.
                const double both = found * std::min(1.0, t.rows / rows);
                if (found < kFewSearchRows && (found - both) * kEntriesPerRow < t.rows)
                    break;
                found = both;
            } else {
                found = t.rows;
            }
            taken.push_back(t);
            entries += t.rows;
            if (int(taken.size()) == kMostTrigrams)
                break;
        }
        std::vector<QStringList> narrow(texts.size());
        for (const Trigram& t : taken)
            narrow[t.text] << phrase(all[t.text].runs[t.run].mid(t.at, kRun));
        tries.push_back({joined(all, narrow), entries + found * kEntriesPerRow});
    }

    // The stretch of the rarest trigram's run around it, each side's next
    // trigram taken while the stretch reads few index entries: a phrase
    // finds far fewer rows than its rarest trigram.
    {
        const Trigram& rarest = trigrams.front();
        const std::vector<double>& c = counts[rarest.text][rarest.run];
        qsizetype from = rarest.at, to = rarest.at;
        double entries = rarest.rows;
        for (;;) {
            const double left = from > 0 ? c[size_t(from - 1)] : -1;
            const double right = to + 1 < qsizetype(c.size()) ? c[size_t(to + 1)] : -1;
            const bool takeLeft = left >= 0 && (right < 0 || left <= right);
            const double next = takeLeft ? left : right;
            if (next < 0 || entries + next > kStretchEntries)
                break;
            entries += next;
            (takeLeft ? from : to) += takeLeft ? -1 : 1;
        }
        std::vector<QStringList> stretch(texts.size());
        stretch[rarest.text] << phrase(all[rarest.text].runs[rarest.run].mid(from, to - from + kRun));
        tries.push_back({joined(all, stretch), entries + phraseRows(rarest.rows, to - from + 1) * kEntriesPerRow});
    }

    // Every run whole.
    {
        double entries = 0, found = rows;
        for (size_t i = 0; i < counts.size(); ++i) {
            for (const std::vector<double>& c : counts[i]) {
                for (double n : c)
                    entries += n;
                found = std::min(found, phraseRows(*std::min_element(c.begin(), c.end()), qsizetype(c.size())));
            }
        }
        tries.push_back({out.whole, entries + found * kEntriesPerRow});
    }

    std::stable_sort(tries.begin(), tries.end(), [](const Try& a, const Try& b) { return a.cost < b.cost; });
    for (const Try& t : tries)
        if (!out.tries.contains(t.lookup))
            out.tries << t.lookup;
    return out;
}

}  // namespace vandrel::db
