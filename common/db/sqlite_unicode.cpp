#include "sqlite_unicode.h"

#include <QCollator>
#include <QSqlDriver>
#include <QVariant>

#include <sqlite3.h>

namespace vandrel::db {

namespace {

QString textArg(sqlite3_value* v)
{
    const auto* p = static_cast<const char16_t*>(sqlite3_value_text16(v));
    const int bytes = sqlite3_value_bytes16(v);
    return p ? QString::fromUtf16(p, bytes / 2) : QString();
}

void resultText(sqlite3_context* ctx, const QString& s)
{
    sqlite3_result_text16(ctx, s.utf16(), int(s.size() * 2), SQLITE_TRANSIENT);
}

void lowerFn(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    resultText(ctx, textArg(argv[0]).toLower());
}

void upperFn(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    resultText(ctx, textArg(argv[0]).toUpper());
}

// like(pattern, text [, escape]): SQLite passes the pattern first.
void likeFn(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    QChar escape;
    if (argc == 3) {
        const QString e = textArg(argv[2]);
        if (e.size() != 1)
            return sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
        escape = e[0];
    }
    sqlite3_result_int(ctx, unicodeLike(textArg(argv[0]), textArg(argv[1]), escape) ? 1 : 0);
}

QCollator& collator()
{
    thread_local QCollator c = [] {
        QCollator x{QLocale(QLocale::English, QLocale::UnitedStates)};
        x.setCaseSensitivity(Qt::CaseInsensitive);
        return x;
    }();
    return c;
}

int collate(void*, int lenA, const void* a, int lenB, const void* b)
{
    const QString sa = QString::fromUtf16(static_cast<const char16_t*>(a), lenA / 2);
    const QString sb = QString::fromUtf16(static_cast<const char16_t*>(b), lenB / 2);
    const int r = collator().compare(sa, sb);
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

}  // namespace

bool unicodeLike(const QString& pattern, const QString& text, QChar escape)
{
    // Work on case-folded code points so that '_' takes one whole character.
    const QList<uint> p = pattern.toCaseFolded().toUcs4();
    const QList<uint> t = text.toCaseFolded().toUcs4();
    const uint esc = escape.isNull() ? 0xFFFFFFFFu : QString(escape).toCaseFolded().toUcs4().value(0);

    qsizetype pi = 0, ti = 0, starP = -1, starT = 0;
    while (ti < t.size()) {
        if (pi < p.size()) {
            uint pc = p[pi];
            if (pc == esc && pi + 1 < p.size()) {
                if (p[pi + 1] == t[ti]) {
                    pi += 2;
                    ++ti;
                    continue;
                }
            } else if (pc == '%') {
                starP = pi++;
                starT = ti;
                continue;
            } else if (pc == '_' || pc == t[ti]) {
                ++pi;
                ++ti;
                continue;
            }
        }
        if (starP < 0)
            return false;
        pi = starP + 1;
        ti = ++starT;
    }
    while (pi < p.size() && p[pi] == '%')
        ++pi;
    return pi == p.size();
}

bool registerUnicodeFunctions(QSqlDatabase& db)
{
    if (!db.isOpen() || !db.driver())
        return false;
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return false;
    sqlite3* h = *static_cast<sqlite3* const*>(handle.data());
    if (!h)
        return false;
    const int flags = SQLITE_UTF16 | SQLITE_DETERMINISTIC;
    bool ok = sqlite3_create_function(h, "lower", 1, flags, nullptr, lowerFn, nullptr, nullptr) == SQLITE_OK;
    ok &= sqlite3_create_function(h, "upper", 1, flags, nullptr, upperFn, nullptr, nullptr) == SQLITE_OK;
    ok &= sqlite3_create_function(h, "like", 2, flags, nullptr, likeFn, nullptr, nullptr) == SQLITE_OK;
    ok &= sqlite3_create_function(h, "like", 3, flags, nullptr, likeFn, nullptr, nullptr) == SQLITE_OK;
    ok &= sqlite3_create_collation(h, kSqliteCollation, SQLITE_UTF16, nullptr, collate) == SQLITE_OK;
    return ok;
}

}  // namespace vandrel::db
