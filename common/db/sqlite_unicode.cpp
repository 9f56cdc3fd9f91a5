#include "sqlite_unicode.h"

#include <QCollator>
#include <QSqlDriver>
#include <QSqlResult>
#include <QVarLengthArray>
#include <QVariant>

#include <sqlite3.h>

#include <string>

namespace vandrel::db {

namespace {

QString textArg(sqlite3_value* v)
{
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return p ? QString::fromUtf8(p, sqlite3_value_bytes(v)) : QString();
}

bool isAscii(const unsigned char* p, int n)
{
    for (int i = 0; i < n; ++i)
        if (p[i] >= 0x80)
            return false;
    return true;
}

bool isUpperAscii(unsigned c) { return c >= 'A' && c <= 'Z'; }

// The functions take UTF-8, the database's own encoding: phone numbers and
// most names are plain ASCII and are folded in place without conversions;
// anything else goes through Qt's full Unicode case mapping.
void lowerFn(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    const auto* p = sqlite3_value_text(argv[0]);
    const int n = sqlite3_value_bytes(argv[0]);
    if (!p)
        return sqlite3_result_null(ctx);
    if (isAscii(p, n)) {
        int firstUpper = 0;
        while (firstUpper < n && !isUpperAscii(p[firstUpper]))
            ++firstUpper;
        if (firstUpper == n)
            return sqlite3_result_value(ctx, argv[0]);
        std::string out(reinterpret_cast<const char*>(p), size_t(n));
        for (int i = firstUpper; i < n; ++i)
            if (isUpperAscii(static_cast<unsigned char>(out[i])))
                out[i] = char(out[i] + 32);
        return sqlite3_result_text(ctx, out.data(), n, SQLITE_TRANSIENT);
    }
    const QByteArray lower = QString::fromUtf8(reinterpret_cast<const char*>(p), n).toLower().toUtf8();
    sqlite3_result_text(ctx, lower.constData(), int(lower.size()), SQLITE_TRANSIENT);
}

void upperFn(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const QByteArray upper = QString::fromUtf8(p, sqlite3_value_bytes(argv[0])).toUpper().toUtf8();
    sqlite3_result_text(ctx, upper.constData(), int(upper.size()), SQLITE_TRANSIENT);
}

// A text case-folded for matching, as UTF-16 code units.
std::u16string foldedUtf16(const QString& s)
{
    const QString f = s.toCaseFolded();
    return std::u16string(reinterpret_cast<const char16_t*>(f.utf16()), size_t(f.size()));
}

struct FoldedPattern {
    std::u16string text;
    char16_t escape = 0;
    bool hasEscape = false;
};

bool isHigh(unsigned c) { return c >= 0xD800 && c < 0xDC00; }

// LIKE over a folded pattern and a folded text of any code-unit type:
// '%' any run, '_' one character (a surrogate pair counts as one).
template <class Unit>
bool matchFolded(const FoldedPattern& pat, const Unit* t, size_t n)
{
    const std::u16string& p = pat.text;
    size_t pi = 0, ti = 0, starT = 0;
    size_t starP = std::u16string::npos;
    auto unitLen = [&](size_t i) { return (isHigh(unsigned(t[i])) && i + 1 < n) ? size_t(2) : size_t(1); };
    while (ti < n) {
        if (pi < p.size()) {
            const char16_t pc = p[pi];
            if (pat.hasEscape && pc == pat.escape && pi + 1 < p.size()) {
                if (unsigned(p[pi + 1]) == unsigned(t[ti])) {
                    pi += 2;
                    ++ti;
                    continue;
                }
            } else if (pc == u'%') {
                starP = pi++;
                starT = ti;
                continue;
            } else if (pc == u'_') {
                ++pi;
                ti += unitLen(ti);
                continue;
            } else if (unsigned(pc) == unsigned(t[ti])) {
                ++pi;
                ++ti;
                continue;
            }
        }
        if (starP == std::u16string::npos)
            return false;
        pi = starP + 1;
        starT += unitLen(starT);
        ti = starT;
    }
    while (pi < p.size() && p[pi] == u'%')
        ++pi;
    return pi == p.size();
}

bool matchText(const FoldedPattern& pat, const unsigned char* t, int n)
{
    if (isAscii(t, n)) {
        thread_local std::string buffer;
        buffer.assign(reinterpret_cast<const char*>(t), size_t(n));
        for (auto& c : buffer)
            if (isUpperAscii(static_cast<unsigned char>(c)))
                c = char(c + 32);
        return matchFolded(pat, reinterpret_cast<const unsigned char*>(buffer.data()), buffer.size());
    }
    const std::u16string f = foldedUtf16(QString::fromUtf8(reinterpret_cast<const char*>(t), n));
    return matchFolded(pat, f.data(), f.size());
}

FoldedPattern makePattern(const QString& pattern, QChar escape)
{
    FoldedPattern pat;
    pat.text = foldedUtf16(pattern);
    if (!escape.isNull()) {
        pat.escape = char16_t(QString(escape).toCaseFolded()[0].unicode());
        pat.hasEscape = true;
    }
    return pat;
}

// like(pattern, text [, escape]): SQLite passes the pattern first. The
// folded pattern is kept with the statement while the pattern stays the same.
void likeFn(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    auto* pat = static_cast<FoldedPattern*>(sqlite3_get_auxdata(ctx, 0));
    if (!pat) {
        QChar escape;
        if (argc == 3) {
            const QString e = textArg(argv[2]);
            if (e.size() != 1)
                return sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            escape = e[0];
        }
        pat = new FoldedPattern(makePattern(textArg(argv[0]), escape));
        sqlite3_set_auxdata(ctx, 0, pat, [](void* x) { delete static_cast<FoldedPattern*>(x); });
        pat = static_cast<FoldedPattern*>(sqlite3_get_auxdata(ctx, 0));
        if (!pat)
            return sqlite3_result_error_nomem(ctx);
    }
    sqlite3_result_int(ctx, matchText(*pat, sqlite3_value_text(argv[1]), sqlite3_value_bytes(argv[1])) ? 1 : 0);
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
    // Views, not copies: sorting and index building call this millions of times.
    const QStringView sa(static_cast<const char16_t*>(a), lenA / 2);
    const QStringView sb(static_cast<const char16_t*>(b), lenB / 2);
    const int r = collator().compare(sa, sb);
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

using Utf16Buffer = QVarLengthArray<char16_t, 128>;

// A UTF-8 text as the engine itself turns it into UTF-16 before a UTF-16
// collation sees it, whatever its bytes: a byte that starts no character
// stands for itself, continuation bytes are taken as long as they come, a
// result below 0x80 from several bytes, a surrogate, U+FFFE or U+FFFF stands
// as U+FFFD, and a character past U+FFFF is split by the engine's own
// arithmetic. Both encodings of the collation then order any text alike.
void engineUtf16(const unsigned char* z, int n, Utf16Buffer& out)
{
    out.resize(n);
    char16_t* o = out.data();
    const unsigned char* end = z + n;
    while (z < end) {
        quint32 c = *z++;
        if (c >= 0xC0) {
            c &= c < 0xE0 ? 0x1F : c < 0xF0 ? 0x0F : c < 0xF8 ? 0x07 : c < 0xFC ? 0x03 : c < 0xFE ? 0x01 : 0x00;
            while (z < end && (*z & 0xC0) == 0x80)
                c = (c << 6) + (*z++ & 0x3F);
            if (c < 0x80 || (c & 0xFFFFF800) == 0xD800 || (c & 0xFFFFFFFE) == 0xFFFE)
                c = 0xFFFD;
        }
        if (c <= 0xFFFF) {
            *o++ = char16_t(c);
        } else {
            const quint32 high = ((c >> 10) & 0x3F) + (((c - 0x10000) >> 10) & 0xC0);
            *o++ = char16_t(0xD800 + ((((c - 0x10000) >> 18) & 0x03) << 8) + (high & 0xFF));
            *o++ = char16_t(0xDC00 + (((c >> 8) & 0x03) << 8) + (c & 0xFF));
        }
    }
    out.resize(o - out.data());
}

// The collation on the engine's own encoding: otherwise the engine turns
// both texts into UTF-16 in memory it allocates for every comparison, which
// costs more than the comparison itself when an index is written.
int collateUtf8(void*, int lenA, const void* a, int lenB, const void* b)
{
    Utf16Buffer sa, sb;
    engineUtf16(static_cast<const unsigned char*>(a), lenA, sa);
    engineUtf16(static_cast<const unsigned char*>(b), lenB, sb);
    const int r = collator().compare(QStringView(sa.data(), sa.size()), QStringView(sb.data(), sb.size()));
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

}  // namespace

bool unicodeLike(const QString& pattern, const QString& text, QChar escape)
{
    const QByteArray t = text.toUtf8();
    return matchText(makePattern(pattern, escape), reinterpret_cast<const unsigned char*>(t.constData()),
                     int(t.size()));
}

sqlite3* sqliteHandle(const QSqlDatabase& db)
{
    if (!db.isOpen() || !db.driver())
        return nullptr;
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.data());
}

void readTextRows(QSqlQuery& q, int columns, const std::function<void(QStringList&& row)>& row)
{
    auto throughQt = [&] {
        QStringList data;
        data.reserve(columns);
        for (int i = 0; i < columns; ++i)
            data << q.value(i).toString();
        row(std::move(data));
    };
    if (!q.next())
        return;
    throughQt();
    sqlite3_stmt* st = nullptr;
    if (const QSqlResult* r = q.result()) {
        const QVariant h = r->handle();
        if (h.isValid() && qstrcmp(h.typeName(), "sqlite3_stmt*") == 0)
            st = *static_cast<sqlite3_stmt* const*>(h.data());
    }
    if (!st || sqlite3_column_count(st) < columns) {
        while (q.next())
            throughQt();
        return;
    }
    // The first row read through Qt leaves the statement on it, whether Qt
    // stepped to it when the query ran or when it was read.
    while (sqlite3_step(st) == SQLITE_ROW) {
        QStringList data;
        data.reserve(columns);
        for (int i = 0; i < columns; ++i) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
            data << (text ? QString::fromUtf8(text, sqlite3_column_bytes(st, i)) : QString());
        }
        row(std::move(data));
    }
}

bool registerUnicodeFunctions(QSqlDatabase& db)
{
    sqlite3* h = sqliteHandle(db);
    if (!h)
        return false;
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    bool ok = sqlite3_create_function(h, "lower", 1, flags, nullptr, lowerFn, nullptr, nullptr) == SQLITE_OK;
    ok &= sqlite3_create_function(h, "upper", 1, flags, nullptr, upperFn, nullptr, nullptr) == SQLITE_OK;
    ok &= sqlite3_create_function(h, "like", 2, flags, nullptr, likeFn, nullptr, nullptr) == SQLITE_OK;
    ok &= sqlite3_create_function(h, "like", 3, flags, nullptr, likeFn, nullptr, nullptr) == SQLITE_OK;
    ok &= sqlite3_create_collation(h, kSqliteCollation, SQLITE_UTF16, nullptr, collate) == SQLITE_OK;
    ok &= sqlite3_create_collation(h, kSqliteCollation, SQLITE_UTF8, nullptr, collateUtf8) == SQLITE_OK;
    return ok;
}

}  // namespace vandrel::db
