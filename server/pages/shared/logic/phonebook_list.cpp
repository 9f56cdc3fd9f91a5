#include "phonebook_list.h"

#include "data_connection.h"
#include "page_texts.h"
#include "user_session.h"

#include "contact_record.h"
#include "db/search_index.h"
#include "db/sql_dialect.h"
#include "db/sqlite_unicode.h"

#include <QHash>
#include <QSqlQuery>

#include <algorithm>
#include <atomic>
#include <functional>
#include <initializer_list>
#include <limits>
#include <list>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

namespace vandrel::pages {

using core::TIWUserSession;

QString PhonebookTable(int tipAgenda)
{
    switch (tipAgenda) {
    case kPersonalAgenda: return QStringLiteral("PersonalAgenda");
    case kInternalAgenda: return QStringLiteral("InternalAgenda");
    case kCommonAgenda: return QStringLiteral("CommonAgenda");
    default: return {};
    }
}

core::DbOperation OpenPhonebook(db::PhonebookDatabase* database)
{
    if (database)
        return core::DbOperation(database, true);
    if (core::DataConnection)
        return core::DataConnection->database();
    return core::DbOperation(nullptr, false);
}

core::DbOperation ReadPhonebook(db::PhonebookDatabase* database)
{
    if (database)
        return core::DbOperation(database, true, core::DbOperation::Reading{});
    if (core::DataConnection)
        return core::DataConnection->reading();
    return core::DbOperation(nullptr, false, core::DbOperation::Reading{});
}

// ---- The filter condition ----

ListFilter ListFilter::FromSession(const TIWUserSession& s)
{
    ListFilter f;
    f.extins = s.a_FiltruExtins;
    f.privat = s.a_FiltruPrivat;
    f.nume = s.a_FiltruNume;
    f.companie = s.a_FiltruCompanie;
    f.departament = s.a_FiltruDepartament;
    f.telefon = s.a_FiltruTelefon;
    f.telFix = s.a_FiltruTelFix;
    f.telMobil = s.a_FiltruTelMobil;
    f.fax = s.a_filtruFax;
    f.mail = s.a_FiltruMail;
    f.nota = s.a_FiltruNota;
    return f;
}

QString LowerAsciiLetters(const QString& v)
{
    QString out = v;
    for (QChar& c : out) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + ('a' - 'A'));
    }
    return out;
}

namespace {

// The characters a text must match, each '_' one of them and '%' none.
qsizetype matchedCharacters(const QString& v)
{
    qsizetype n = 0;
    for (qsizetype i = 0; i < v.size(); ++i) {
        if (v.at(i) == QLatin1Char('%') || (v.at(i).isLowSurrogate() && i > 0 && v.at(i - 1).isHighSurrogate()))
            continue;
        ++n;
    }
    return n;
}

// The longest a value of any of the columns can be once folded for a match:
// each character of the column's size folds to at most three.
qsizetype longestFolded(const QStringList& columns)
{
    int size = 0;
    for (const QString& c : columns) {
        const int k = c.mid(1).toInt();
        if (k >= 0 && k < kContactColumns)
            size = qMax(size, kContactSizes[size_t(k)]);
    }
    return qsizetype(size) * 3;
}

class ConditionBuilder {
public:
    ConditionBuilder(const db::SqlDialect& d, bool indexed, const db::LookupCount& count, double rows)
        : d_(d), lookup_(indexed && d.engine() == db::DbEngine::SQLite), count_(count), rows_(rows)
    {
    }

    // Any of the columns, taken as they are, contains v.
    void contains(std::initializer_list<const char*> columns, const QString& v, bool lowered)
    {
        if (v.isEmpty())
            return;
        QStringList names;
        for (const char* c : columns)
            names << QLatin1String(c);
        if (matchedCharacters(v) > longestFolded(names)) {
            // Longer than any value the columns hold: it finds nothing, at
            // once, and its text goes nowhere.
            add(QStringLiteral("1 = 0"));
            never_ = true;
            return;
        }
        const QString pattern = QLatin1Char('%') + (lowered ? LowerAsciiLetters(v) : v) + QLatin1Char('%');
        QStringList any;
        for (const QString& column : names) {
            any << d_.like(lowered ? d_.lower(column) : column, QStringLiteral("?"));
            out_.values << pattern;
        }
        add(QLatin1Char('(') + any.join(QStringLiteral(" OR ")) + QLatin1Char(')'));
        // PostgreSQL's trigram indexes serve the LIKE itself.
        if (lookup_)
            texts_.push_back({v, names, lowered});
    }
    void lowerContains(std::initializer_list<const char*> columns, const QString& v) { contains(columns, v, true); }
    void exactContains(std::initializer_list<const char*> columns, const QString& v) { contains(columns, v, false); }

    SqlCondition take()
    {
        if (!never_ && !texts_.empty()) {
            out_.lookups = db::searchLookups(texts_, count_, rows_).tries;
            out_.lookup = out_.lookups.value(0);
        }
        return std::move(out_);
    }

private:
    void add(const QString& condition)
    {
        out_.sql += (out_.sql.isEmpty() ? QString() : QStringLiteral(" AND ")) + condition;
    }

    const db::SqlDialect& d_;
    bool lookup_;
    const db::LookupCount& count_;
    double rows_;
    std::vector<db::SearchText> texts_;
    bool never_ = false;
    SqlCondition out_;
};

}  // namespace

SqlCondition SQLText(const ListFilter& f, const db::SqlDialect& dialect, bool indexed, const db::LookupCount& count,
                     double rows)
{
    ConditionBuilder b(dialect, indexed, count, rows);
    if (!f.extins) {
        b.lowerContains({"C0"}, f.nume);
        b.lowerContains({"C1"}, f.companie);
        if (f.privat)
            b.lowerContains({"C5", "C6", "C8", "C9", "C10", "C12", "C13", "C15", "C16", "C17"}, f.telefon);
        else
            b.lowerContains({"C5", "C6", "C8", "C9", "C10"}, f.telefon);
        return b.take();
    }
    b.exactContains({"C0"}, f.nume);
    b.exactContains({"C1"}, f.companie);
    b.exactContains({"C2"}, f.departament);
    if (f.privat) {
        b.lowerContains({"C5", "C8", "C12", "C15"}, f.telFix);
        b.lowerContains({"C6", "C9", "C13", "C16"}, f.telMobil);
        b.lowerContains({"C10", "C17"}, f.fax);
        b.lowerContains({"C4", "C7", "C11", "C14"}, f.mail);
    } else {
        b.lowerContains({"C5", "C8"}, f.telFix);
        b.lowerContains({"C6", "C9"}, f.telMobil);
        b.lowerContains({"C10"}, f.fax);
        b.lowerContains({"C4", "C7"}, f.mail);
    }
    b.lowerContains({"C18", "C19"}, f.nota);
    return b.take();
}

// ---- The window arithmetic ----

WindowPlan PlanWindow(int dirRec, int p2, int p3, int p4, WindowSizing sizing)
{
    WindowPlan plan;
    // The query reads 5 to 500 rows from the start; the window that places
    // it is that bound too, or the size as asked for.
    const int n = qBound(kMinWindow, p3, kMaxWindow);
    const int w = sizing == WindowSizing::Bounded ? n : qMax(p3, 1);
    // a_FromRec is one past the last window after a forward load and the
    // first row of the window after a load back; the start follows from it.
    qint64 s = 0;
    switch (dirRec) {
    case 0: s = p2; break;
    case 1: s = p4 == 2 ? qint64(p2) - 2 * qint64(w) : p2; break;
    case 2: s = p4 == 1 ? qint64(p2) + w : qint64(p2) - w; break;
    default: s = 0; break;
    }
    plan.size = w;
    plan.dirRec = p4;
    plan.start = int(qBound<qint64>(1, s, qint64(std::numeric_limits<int>::max())));
    plan.rows = int(qMin<qint64>(qint64(n) + plan.start - 1, std::numeric_limits<int>::max()));
    return plan;
}

WindowPlacement PlaceWindow(const WindowPlan& plan, int returned, int p4)
{
    WindowPlacement p;
    const int w = plan.size;
    const int r = returned;
    p.start = plan.start;
    if (r < plan.rows) {
        // The data ends inside this window: the window ends with the last row.
        p.start = qMax(r - w + 1, 1);
        p.next = false;
    } else {
        if (p.start >= r)
            p.start = qMax(r - w + 1, 1);
        p.next = true;
    }
    p.previous = r > w;
    p.fromRec = qMax(p4 == 1 ? r + 1 : r - w + 1, 1);
    return p;
}

// ---- The query ----

bool SortsByName(const TIWUserSession& s)
{
    return s.a_LastIndexSel != 1;
}

namespace {

// " FROM table [WHERE ...]" with its values.
ListQuery fromWhere(int tipAgenda, const QString& owner, const SqlCondition& filter)
{
    ListQuery q;
    QString where;
    const QString table = PhonebookTable(tipAgenda);
    if (!filter.rowids.isEmpty()) {
        where = QStringLiteral("rowid IN (SELECT value FROM json_each(?))");
        q.values << filter.rowids;
    } else if (!filter.lookup.isEmpty()) {
        where = QStringLiteral("rowid IN (SELECT rowid FROM %1_Search WHERE %1_Search MATCH ?)").arg(table);
        q.values << filter.lookup;
    }
    if (tipAgenda == kPersonalAgenda) {
        where += (where.isEmpty() ? QString() : QStringLiteral(" AND ")) + QStringLiteral("C20 = ?");
        q.values << (owner.isNull() ? QStringLiteral("") : owner);
    }
    if (!filter.sql.isEmpty()) {
        where += (where.isEmpty() ? QString() : QStringLiteral(" AND ")) + QLatin1Char('(') + filter.sql +
                 QLatin1Char(')');
        q.values << filter.values;
    }
    q.sql = QStringLiteral(" FROM ") + table;
    if (!where.isEmpty())
        q.sql += QStringLiteral(" WHERE ") + where;
    return q;
}

}  // namespace

ListQuery BuildCountQuery(int tipAgenda, const QString& owner, const SqlCondition& filter)
{
    ListQuery q = fromWhere(tipAgenda, owner, filter);
    q.sql.prepend(QStringLiteral("SELECT COUNT(*)"));
    return q;
}

namespace {

// The sort columns of each order before the record key, and their places in a contact item's data.
QStringList orderColumns(bool byName)
{
    return byName ? QStringList{QStringLiteral("C0"), QStringLiteral("C1"), QStringLiteral("C2")}
                  : QStringList{QStringLiteral("C1"), QStringLiteral("C2"), QStringLiteral("C0")};
}

// The list order: the first column in the given direction and the others
// ascending, the record key last; reversed turns every term round.
QString orderBy(bool byName, bool ascending, bool reversed, const db::SqlDialect& d)
{
    const QStringList order = orderColumns(byName);
    return QStringLiteral(" ORDER BY ") + d.orderTerm(order[0], ascending == reversed) + QStringLiteral(", ") +
           d.orderTerm(order[1], reversed) + QStringLiteral(", ") + d.orderTerm(order[2], reversed) +
           (reversed ? QStringLiteral(", CNP DESC") : QStringLiteral(", CNP"));
}

// What a read takes of each row: the whole contact item, or only its sort
// key (as SortKey gives it), which the sort index holds without the row.
enum class Take { Items, Keys };

ListQuery selectRows(int tipAgenda, const QString& owner, const SqlCondition& filter, bool byName = true,
                     Take take = Take::Items)
{
    ListQuery q = fromWhere(tipAgenda, owner, filter);
    if (take == Take::Keys)
        q.sql.prepend(QStringLiteral("SELECT ") + orderColumns(byName).join(QStringLiteral(", ")) +
                      QStringLiteral(", CNP"));
    else
        q.sql.prepend(QStringLiteral("SELECT C0, C1, C2, C3, C4, C5, C6, C7, C8, C9, C10, C11, C12, C13, C14, C15, "
                                     "C16, C17, C18, C19, C21, CNP"));
    return q;
}

// Which rows past a boundary key: all of them; only those whose first sort
// column equals the key's (its ties); or only those past it in that column,
// which the index range alone finds, without a comparison per row.
enum class Past { All, Ties, FirstColumn };

// The rows after (or with back, before) the boundary key in the list order:
// the first column's range bounds the index scan, the rest settles ties.
SqlCondition beyond(bool byName, bool ascending, bool back, const QStringList& key, const db::SqlDialect& d,
                    Past part = Past::All)
{
    const QStringList order = orderColumns(byName);
    const QStringList columns{d.collated(order[0]), d.collated(order[1]), d.collated(order[2]), QStringLiteral("CNP")};
    // Whether column i grows away from the boundary.
    auto grows = [&](int i) { return i == 0 ? ascending != back : !back; };
    const QString past0 = grows(0) ? QStringLiteral(">") : QStringLiteral("<");
    SqlCondition c;
    if (part == Past::FirstColumn) {
        c.sql = QStringLiteral("%1 %2 ?").arg(columns[0], past0);
        c.values = {key.value(0)};
        return c;
    }
    QString ties = columns[3] + (grows(3) ? QStringLiteral(" > ?") : QStringLiteral(" < ?"));
    QVariantList values{key.value(3)};
    for (int i = 2; i >= 1; --i) {
        ties = QStringLiteral("%1 %2 ? OR (%1 = ? AND (%3))")
                   .arg(columns[i], grows(i) ? QStringLiteral(">") : QStringLiteral("<"), ties);
        values = QVariantList{key.value(i), key.value(i)} + values;
    }
    if (part == Past::Ties) {
        c.sql = QStringLiteral("%1 = ? AND (%2)").arg(columns[0], ties);
        c.values = QVariantList{key.value(0)} + values;
        return c;
    }
    c.sql = QStringLiteral("%1 %2= ? AND (%1 %2 ? OR (%1 = ? AND (%3)))").arg(columns[0], past0, ties);
    c.values = QVariantList{key.value(0), key.value(0), key.value(0)} + values;
    return c;
}

// The filter and, with a key, the rows past it.
SqlCondition pastKey(const SqlCondition& filter, bool byName, bool ascending, bool back, const QStringList& key,
                     const db::SqlDialect& d, Past part)
{
    if (key.isEmpty())
        return filter;
    const SqlCondition boundary = beyond(byName, ascending, back, key, d, part);
    SqlCondition where = filter;
    where.sql = filter.sql.isEmpty() ? boundary.sql : QStringLiteral("(%1) AND (%2)").arg(boundary.sql, filter.sql);
    where.values = boundary.values + filter.values;
    return where;
}

ListQuery seekRows(int tipAgenda, bool byName, bool ascending, const QString& owner, const SqlCondition& filter,
                   int rows, const QStringList& key, bool back, const db::SqlDialect& d, int skip, Past part,
                   Take take = Take::Items)
{
    ListQuery q = selectRows(tipAgenda, owner, pastKey(filter, byName, ascending, back, key, d, part), byName, take);
    q.sql += orderBy(byName, ascending, back, d) + d.boundWindow();
    q.values << qMax(rows, 0) << qMax(skip, 0);
    return q;
}

}  // namespace

ListQuery BuildListQuery(int tipAgenda, bool byName, bool ascending, const QString& owner,
                         const SqlCondition& filter, int rows, int offset, const db::SqlDialect& d)
{
    ListQuery q = selectRows(tipAgenda, owner, filter);
    q.sql += orderBy(byName, ascending, false, d) + d.boundWindow();
    q.values << qMax(rows, 0) << qMax(offset, 0);
    return q;
}

ListQuery BuildSeekQuery(int tipAgenda, bool byName, bool ascending, const QString& owner, const SqlCondition& filter,
                         int rows, const QStringList& key, bool back, const db::SqlDialect& d)
{
    return seekRows(tipAgenda, byName, ascending, owner, filter, rows, key, back, d, 0, Past::All);
}

QStringList SortKey(const QStringList& data, bool byName)
{
    return byName ? QStringList{data.value(0), data.value(1), data.value(2), data.value(kDataKey)}
                  : QStringList{data.value(1), data.value(2), data.value(0), data.value(kDataKey)};
}

// ---- Section headers ----

SectionHeaders::SectionHeaders(bool byName, const QString& departmentLabel)
    : byName_(byName), departmentLabel_(departmentLabel)
{
}

QString SectionHeaders::Initial(const QString& name)
{
    if (name.isEmpty())
        return {};
    // A character outside the basic plane is one initial, not half of one.
    const qsizetype n = name.at(0).isHighSurrogate() && name.size() > 1 && name.at(1).isLowSurrogate() ? 2 : 1;
    QString initial = name.left(n);
    const QChar c = initial.at(0);
    if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
        initial[0] = QChar(c.unicode() - ('a' - 'A'));
    return initial;
}

QStringList SectionHeaders::Before(const QStringList& data)
{
    QStringList headers;
    if (byName_) {
        const QString initial = Initial(data.value(0));
        if (initial != lastName_) {
            headers << initial;
            lastName_ = initial;
        }
        return headers;
    }
    const QString company = data.value(1);
    const QString department = data.value(2);
    if (company != lastCompany_) {
        headers << company;
        lastCompany_ = company;
        lastDepartment_.clear();
    }
    if (department != lastDepartment_) {
        headers << departmentLabel_ + QStringLiteral(": ") + department;
        lastDepartment_ = department;
    }
    return headers;
}

// ---- The loader ----

ListTexts ListTexts::FromSession(const TIWUserSession& s)
{
    ListTexts t;
    t.department = s.a_px[3];
    if (!s.a_px[41].isEmpty())
        t.noContact = s.a_px[41];
    t.databaseFailed = DatabaseFailedText(s);
    return t;
}

namespace {

bool ascendingFor(const TIWUserSession& s, bool byName)
{
    return byName ? s.a_FultruAsc : s.a_FultruAscComp;
}

}  // namespace

ListQuery WindowQuery(const TIWUserSession& s, const ListRequest& request, const WindowPlan& plan,
                      const SqlCondition& filter, const db::SqlDialect& dialect)
{
    return BuildListQuery(request.tipAgenda, request.byName, ascendingFor(s, request.byName), s.a_UserCNP, filter,
                          plan.read(), plan.start - 1, dialect);
}

namespace {

// The list queries repeat (each sort, filter and phonebook is one text), so
// they stay prepared on the connection. The statement is left reset: its
// results must not hold the database's read snapshot beyond the load's.
QSqlQuery* runQuery(core::DbOperation& op, const ListQuery& lq)
{
    return op.execPrepared(lq.sql, lq.values);
}

// The first column of a query's first row; invalid when it found none or failed.
QVariant firstValue(core::DbOperation& op, const ListQuery& lq)
{
    QSqlQuery* q = runQuery(op, lq);
    QVariant v;
    if (q && q->next())
        v = q->value(0);
    if (q)
        q->finish();
    return v;
}

// One load's reads see one state of the data, however many queries it
// takes: the list's version, the lookup, the walk past the rows before the
// window and the window itself agree.
class ReadSnapshot {
public:
    // Statements that PostgreSQL does not prepare: run as they are.
    explicit ReadSnapshot(core::DbOperation& op) : op_(op), q_(op.query())
    {
        ok_ = op_.exec(q_, op_.dialect().engine() == db::DbEngine::SQLite
                               ? QStringLiteral("BEGIN")
                               : QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY"));
    }
    ~ReadSnapshot()
    {
        // A read that failed inside the transaction has spoilt it on PostgreSQL.
        if (ok_ && !op_.exec(q_, QStringLiteral("COMMIT")))
            op_.exec(q_, QStringLiteral("ROLLBACK"));
    }
    ReadSnapshot(const ReadSnapshot&) = delete;
    ReadSnapshot& operator=(const ReadSnapshot&) = delete;

private:
    core::DbOperation& op_;
    QSqlQuery q_;
    bool ok_ = false;
};

// A list's version as the load's snapshot sees it: equal tokens, equal
// rows, whichever connection, thread or program read them. SQLite: the
// lists' state, which every write sets anew, and the list's rows without a
// filter; PostgreSQL: the snapshot itself. An empty token is unknown and
// equals none.
struct ListVersion {
    QString token;
    qint64 rows = -1;
};

ListVersion listVersion(core::DbOperation& op, int tipAgenda, const QString& owner)
{
    if (op.dialect().engine() == db::DbEngine::PostgreSQL) {
        const QVariant v = firstValue(op, {QStringLiteral("SELECT CAST(txid_current_snapshot() AS TEXT)"), {}});
        return {v.isValid() ? QStringLiteral("pg ") + v.toString() : QString(), -1};
    }
    if (!op.searchIndexed())
        return {};
    const QString table = PhonebookTable(tipAgenda);
    QSqlQuery* q = runQuery(op, {QStringLiteral("SELECT RowCount, Version FROM %1 WHERE TableName = ? AND Owner = ?")
                                     .arg(db::SqlDialect::listStateTable()),
                                 {table, tipAgenda == kPersonalAgenda ? owner : QString(QLatin1String(""))}});
    if (!q)
        return {};
    // No state for an owner: none of his rows was ever counted.
    ListVersion v{QStringLiteral("0"), 0};
    if (q->next())
        v = {q->value(1).toString(), q->value(0).toLongLong()};
    q->finish();
    return v;
}

// The database a connection reads, among the process's databases.
QString databaseKey(core::DbOperation& op)
{
    const QSqlDatabase& d = op.db();
    return d.driverName() + QChar(0x1f) + d.hostName() + QChar(0x1f) + QString::number(d.port()) + QChar(0x1f) +
           d.databaseName() + QChar(0x1e);
}

// ---- The substring index's counts and lookups ----

// What the index is known to find, for the whole process: the estimated
// rows of each trigram lookup (they change slowly, and a stale estimate only
// costs time: the LIKE decides), and the rows a filter's lookup found at a
// version of its list.
class SearchKnowledge {
public:
    std::optional<double> estimate(const QString& key)
    {
        std::lock_guard lock(mutex_);
        const auto it = estimates_.constFind(key);
        return it == estimates_.cend() ? std::nullopt : std::optional<double>(*it);
    }
    void setEstimate(const QString& key, double rows)
    {
        std::lock_guard lock(mutex_);
        if (estimates_.size() >= 100000)
            estimates_.clear();
        estimates_.insert(key, rows);
    }

    // The rows a lookup found (a JSON array; empty: too many), when its list
    // is still at the version it was looked up at.
    std::optional<QString> found(const QString& key, const QString& token)
    {
        std::lock_guard lock(mutex_);
        const auto it = std::find_if(found_.begin(), found_.end(), [&](const auto& e) { return e.key == key; });
        if (it == found_.end() || it->token != token)
            return std::nullopt;
        found_.splice(found_.begin(), found_, it);
        return found_.front().rowids;
    }
    void setFound(const QString& key, const QString& token, const QString& rowids)
    {
        std::lock_guard lock(mutex_);
        found_.remove_if([&](const auto& e) { return e.key == key; });
        found_.push_front({key, token, rowids});
        if (found_.size() > kFoundLists)
            found_.pop_back();
    }

    void clear()
    {
        std::lock_guard lock(mutex_);
        estimates_.clear();
        found_.clear();
    }

private:
    // A filter's rows are a few thousand numbers at most.
    static constexpr std::size_t kFoundLists = 64;
    struct Found {
        QString key, token, rowids;
    };
    std::mutex mutex_;
    QHash<QString, double> estimates_;
    std::list<Found> found_;
};

SearchKnowledge& searchKnowledge()
{
    static SearchKnowledge k;
    return k;
}

// Each estimate reads this many of a trigram's rows from two places of the
// table: a few dozen microseconds, however common the trigram.
constexpr int kSampleRows = 500;

// The rowids a phonebook table spans, for the estimates.
struct RowidSpan {
    qint64 first = 0, last = -1;
    double size() const { return double(last - first + 1); }
};

RowidSpan rowidSpan(core::DbOperation& op, const QString& table)
{
    // Each on its own: together they would read every row.
    QSqlQuery* q =
        runQuery(op, {QStringLiteral("SELECT (SELECT min(rowid) FROM %1), (SELECT max(rowid) FROM %1)").arg(table), {}});
    RowidSpan span;
    if (q && q->next() && !q->value(0).isNull())
        span = {q->value(0).toLongLong(), q->value(1).toLongLong()};
    if (q)
        q->finish();
    return span;
}

// How many rows a trigram lookup finds: counted exactly while it finds few
// from the table's start, otherwise from how densely it finds rows there and
// from the middle on.
double estimateRows(core::DbOperation& op, const QString& search, const QString& lookup, const RowidSpan& span)
{
    const QString sql = QStringLiteral("SELECT count(*), max(rowid) FROM (SELECT rowid FROM %1 WHERE %1 MATCH ? AND "
                                       "rowid >= ? ORDER BY rowid LIMIT ?)")
                            .arg(search);
    double found = 0, spanned = 0;
    for (const qint64 from : {span.first, span.first + (span.last - span.first) / 2}) {
        QSqlQuery* q = runQuery(op, {sql, {lookup, from, kSampleRows}});
        if (!q || !q->next()) {
            if (q)
                q->finish();
            return span.size();
        }
        const qint64 n = q->value(0).toLongLong();
        const qint64 reached = q->value(1).isNull() ? span.last : q->value(1).toLongLong();
        q->finish();
        if (from == span.first && n < kSampleRows)
            return double(n);
        found += double(n);
        spanned += double((n < kSampleRows ? span.last : reached) - from + 1);
    }
    return spanned > 0 ? found / spanned * span.size() : span.size();
}

// The rowids of the phonebook's rows (the owner's, for the personal
// phonebook) that a lookup finds, as a JSON array; empty when it finds more
// than a few. Null: the lookup failed.
std::optional<QString> lookUp(core::DbOperation& op, int tipAgenda, const QString& owner, const QString& lookup)
{
    const QString table = PhonebookTable(tipAgenda);
    const QString search = table + QStringLiteral("_Search");
    ListQuery lq{QStringLiteral("SELECT rowid FROM %1 WHERE %1 MATCH ? LIMIT ?").arg(search),
                 {lookup, db::kFewSearchRows + 1}};
    if (tipAgenda == kPersonalAgenda)
        lq = {QStringLiteral("SELECT s.rowid FROM %1 s JOIN %2 t ON t.rowid = s.rowid WHERE %1 MATCH ? AND t.C20 = ? "
                             "LIMIT ?")
                  .arg(search, table),
              {lookup, owner, db::kFewSearchRows + 1}};
    QSqlQuery* q = runQuery(op, lq);
    if (!q)
        return std::nullopt;
    QByteArray json("[");
    int n = 0;
    while (q->next()) {
        if (++n > db::kFewSearchRows)
            break;
        if (n > 1)
            json += ',';
        json += QByteArray::number(q->value(0).toLongLong());
    }
    q->finish();
    if (n > db::kFewSearchRows)
        return QString();
    // No row at all is a list of none, not "too many".
    return QString::fromLatin1(json + ']');
}

// The session's filter for a load of the list at `version`: looked up in
// the substring index when the database has one and some lookup of the
// texts finds few rows, their rowids then taken in place of the lookup.
SqlCondition windowFilter(core::DbOperation& op, const TIWUserSession& s, int tipAgenda, const ListVersion& version)
{
    const ListFilter f = ListFilter::FromSession(s);
    const bool indexed = op.searchIndexed() && op.dialect().engine() == db::DbEngine::SQLite;
    if (!indexed)
        return SQLText(f, op.dialect());
    const QString table = PhonebookTable(tipAgenda);
    const QString search = table + QStringLiteral("_Search");
    const QString db = databaseKey(op);
    SearchKnowledge& known = searchKnowledge();
    // The estimates scale to the rowids the table spans (all owners' rows).
    std::optional<RowidSpan> span;
    auto rows = [&]() -> const RowidSpan& {
        if (!span)
            span = rowidSpan(op, table);
        return *span;
    };
    const db::LookupCount count = [&](const QString& lookup) {
        const QString key = db + table + QChar(0x1e) + lookup;
        if (const std::optional<double> e = known.estimate(key))
            return *e;
        const double e = estimateRows(op, search, lookup, rows());
        known.setEstimate(key, e);
        return e;
    };
    const bool anyText = !(f.nume + f.companie + f.departament + f.telefon + f.telFix + f.telMobil + f.fax + f.mail +
                           f.nota)
                              .isEmpty();
    SqlCondition filter = SQLText(f, op.dialect(), true, count, anyText ? rows().size() : 0);
    const QString owner = tipAgenda == kPersonalAgenda ? s.a_UserCNP : QString();
    for (const QString& lookup : std::as_const(filter.lookups)) {
        const QString key = db + table + QChar(0x1e) + owner + QChar(0x1e) + lookup;
        std::optional<QString> rowids =
            version.token.isEmpty() ? std::nullopt : known.found(key, version.token);
        if (!rowids) {
            rowids = lookUp(op, tipAgenda, owner, lookup);
            if (!rowids)
                break;
            if (!version.token.isEmpty())
                known.setFound(key, version.token, *rowids);
        }
        if (!rowids->isEmpty()) {
            filter.lookup = lookup;
            filter.rowids = *rowids;
            return filter;
        }
    }
    // Every lookup finds many rows: reading the list in its order meets a
    // window's worth of matches soon, where they would all be read and sorted.
    filter.lookup.clear();
    return filter;
}

// What a window belongs to: rows shown in one list are neighbours only in
// it. The lookup only narrows what the condition finds, so it is no part of
// the list.
QString listIdentity(const ListRequest& request, bool ascending, const QString& owner, const SqlCondition& filter)
{
    QStringList parts{QString::number(request.tipAgenda), QString::number(int(request.byName)),
                      QString::number(int(ascending)), owner, filter.sql};
    for (const QVariant& v : filter.values)
        parts << v.toString();
    return parts.join(QChar(0x1f));
}

// Runs a list query; its rows (contact items, or sort keys) are appended
// to rows. False when it failed.
bool readRows(core::DbOperation& op, const ListQuery& lq, std::vector<QStringList>& rows, int columns = kContactDataSize)
{
    QSqlQuery* q = runQuery(op, lq);
    if (!q)
        return false;
    db::readTextRows(*q, columns, [&](QStringList&& data) { rows.push_back(std::move(data)); });
    q->finish();
    return true;
}

// ---- Landmarks ----

// Each step between landmarks is a few seeks in the sort index and a walk
// along it; the landmarks of a million rows are sixty keys.
std::atomic<int> landmarkSpacing{16384};

// The sort keys by row number of the lists the process walked, each at the
// version it was walked at: shared by every thread, since a list's rows are
// the same for every reader of one version. The lists used last first; a
// list's landmarks go when it is read at another version.
class LandmarkRegistry {
public:
    struct Near {
        std::optional<std::pair<int, QStringList>> below, above;  // at or before a row; after it
    };
    Near near(const QString& list, const QString& token, int row)
    {
        std::lock_guard lock(mutex_);
        Near n;
        const auto it = find(list);
        if (it == lists_.end() || it->token != token)
            return n;
        lists_.splice(lists_.begin(), lists_, it);
        const std::map<int, QStringList>& keys = lists_.front().keys;
        auto above = keys.upper_bound(row);
        if (above != keys.end())
            n.above = *above;
        if (above != keys.begin())
            n.below = *std::prev(above);
        return n;
    }
    void add(const QString& list, const QString& token, std::map<int, QStringList>&& found)
    {
        if (found.empty())
            return;
        std::lock_guard lock(mutex_);
        auto it = find(list);
        if (it == lists_.end())
            it = lists_.insert(lists_.begin(), {list, token, {}});
        else
            lists_.splice(lists_.begin(), lists_, it);
        Landmarks& marks = lists_.front();
        if (marks.token != token)
            marks = {list, token, {}};
        marks.keys.merge(found);
        if (lists_.size() > kLists)
            lists_.pop_back();
    }
    void clear()
    {
        std::lock_guard lock(mutex_);
        lists_.clear();
    }

private:
    static constexpr std::size_t kLists = 64;
    struct Landmarks {
        QString list, token;
        std::map<int, QStringList> keys;
    };
    std::list<Landmarks>::iterator find(const QString& list)
    {
        return std::find_if(lists_.begin(), lists_.end(), [&](const Landmarks& l) { return l.list == list; });
    }

    std::mutex mutex_;
    std::list<Landmarks> lists_;
};

LandmarkRegistry& landmarks()
{
    static LandmarkRegistry r;
    return r;
}

// One list as a load reads it.
struct ListSource {
    int tipAgenda;
    bool byName;
    bool ascending;
    QString owner;
    SqlCondition filter;
    const db::SqlDialect& d;

    ListQuery rows(int count, const QStringList& key, bool back, int skip = 0, Past part = Past::All,
                   Take take = Take::Items) const
    {
        return seekRows(tipAgenda, byName, ascending, owner, filter, count, key, back, d, skip, part, take);
    }
};

// Rows skip + 1 on (at most count) past the boundary key in the list order
// (with back: before it, in reverse order), or from the top (the end)
// without one. The ties of the key's first column are read on their own:
// the rows past them are then a range of the index, walked without a
// comparison per row however many are skipped.
bool readPast(core::DbOperation& op, const ListSource& list, const QStringList& key, bool back, int skip, int count,
              std::vector<QStringList>& rows, Take take = Take::Items)
{
    const int columns = take == Take::Keys ? 4 : kContactDataSize;
    if (key.isEmpty())
        return readRows(op, list.rows(count, {}, back, skip, Past::All, take), rows, columns);
    const size_t before = rows.size();
    if (!readRows(op, list.rows(count, key, back, skip, Past::Ties, take), rows, columns))
        return false;
    const int found = int(rows.size() - before);
    if (found == count)
        return true;
    int ties = skip + found;
    if (found == 0 && skip > 0) {
        const SqlCondition where = pastKey(list.filter, list.byName, list.ascending, back, key, list.d, Past::Ties);
        const QVariant n = firstValue(op, BuildCountQuery(list.tipAgenda, list.owner, where));
        if (!n.isValid())
            return false;
        ties = n.toInt();
    }
    return readRows(op, list.rows(count - found, key, back, qMax(skip - ties, 0), Past::FirstColumn, take), rows,
                    columns);
}

// Rows offset + 1 to offset + count of the list (fewer where it ends), in
// list order: read past the rows before them from the nearest known row -
// the top, a landmark on either side, or the end when the list's length is
// known - walking in steps of the spacing that leave landmarks behind.
bool readAt(core::DbOperation& op, const ListSource& list, const QString& identity, const ListVersion& version,
            int offset, int count, std::vector<QStringList>& rows)
{
    const int spacing = landmarkSpacing.load();
    const bool marks = op.dialect().engine() == db::DbEngine::SQLite && !version.token.isEmpty() &&
                       list.filter.rowids.isEmpty();
    // Without a filter the list's length is the phonebook's (the owner's).
    const qint64 length = list.filter.sql.isEmpty() ? version.rows : -1;
    // Near the top the rows before the window are read and passed over:
    // fewer than this cost less than a walk over their keys would save.
    const int direct = qMin(spacing, 1024);
    if (!marks || (offset < direct && (length < 0 || length - offset - count >= offset)))
        return readPast(op, list, {}, false, offset, count, rows);

    // The rows wanted are rows first to last; a known row k with its key.
    const qint64 first = qint64(offset) + 1, last = first + count - 1;
    struct Origin {
        qint64 row;
        QStringList key;
        bool back;
        qint64 distance;
    };
    std::vector<Origin> origins{{0, {}, false, first - 1}};
    const LandmarkRegistry::Near near = landmarks().near(identity, version.token, int(first - 1));
    if (near.below)
        origins.push_back({near.below->first, near.below->second, false, first - 1 - near.below->first});
    if (near.above && near.above->first > last)
        origins.push_back({near.above->first, near.above->second, true, near.above->first - 1 - last});
    if (length >= 0 && length >= last)
        origins.push_back({length + 1, {}, true, length - last});
    const Origin from =
        *std::min_element(origins.begin(), origins.end(), [](const Origin& a, const Origin& b) { return a.distance < b.distance; });

    std::map<int, QStringList> found;
    qint64 at = from.row;
    QStringList key = from.key;
    while ((from.back ? at - 1 - last : first - 1 - at) >= spacing) {
        std::vector<QStringList> step;
        if (!readPast(op, list, key, from.back, spacing - 1, 1, step, Take::Keys))
            return false;
        if (step.empty())
            break;
        at += from.back ? -spacing : spacing;
        key = step.front();
        found.emplace(int(at), key);
    }
    // The rest of the way over the keys alone: the rows the window skips
    // would otherwise each be read whole.
    qint64 skip = from.back ? at - 1 - last : first - 1 - at;
    if (skip > 0) {
        std::vector<QStringList> step;
        if (!readPast(op, list, key, from.back, int(skip - 1), 1, step, Take::Keys))
            return false;
        if (step.empty())
            return true;
        key = step.front();
        skip = 0;
    }
    const size_t before = rows.size();
    if (!readPast(op, list, key, from.back, 0, count, rows))
        return false;
    // Rows read backwards come nearest first.
    if (from.back)
        std::reverse(rows.begin() + qsizetype(before), rows.end());
    landmarks().add(identity, version.token, std::move(found));
    return true;
}

}  // namespace

void SetLandmarkSpacing(int rows)
{
    landmarkSpacing = qMax(rows, 1);
    ForgetLandmarks();
}

void ForgetLandmarks()
{
    landmarks().clear();
}

void ForgetListCaches()
{
    ForgetLandmarks();
    searchKnowledge().clear();
}

SqlCondition WindowFilter(core::DbOperation& op, const TIWUserSession& s, int tipAgenda)
{
    return windowFilter(op, s, tipAgenda, listVersion(op, tipAgenda, s.a_UserCNP));
}

void LoadWindow(TIWUserSession& s, const ListRequest& request, ContactListView& view, const ListTexts& texts,
                db::PhonebookDatabase* database)
{
    const QString table = PhonebookTable(request.tipAgenda);
    if (table.isEmpty())
        return;
    const WindowPlan plan = PlanWindow(s.a_DirRec, request.p2, request.p3, request.p4, request.sizing);
    s.a_DirRec = plan.dirRec;

    // The query reads rows S to N when the list reaches row N; otherwise the
    // window ends with the list's last row R (the same rows a read of the
    // first N would end with). Only those rows are read: the first query
    // asks for rows S to N, and a list that ends before N takes one more
    // query (and a count when it ends before S). A move next to the rows
    // the last load read seeks from its boundary row while the list is as
    // that load saw it; any other load reads past the rows before it, from
    // the nearest known row.
    const int wanted = plan.read();
    std::vector<QStringList> rows;
    int returned = 0;
    int firstRow = plan.start;
    const bool ascending = ascendingFor(s, request.byName);
    QString list;
    ListVersion version;
    view.ClearList();
    // The flags, a_FromRec and the window shown keep what the last load left.
    auto failed = [&] { view.AddNoContact(texts.databaseFailed); };
    {
        core::DbOperation op = ReadPhonebook(database);
        if (!op.ok())
            return failed();
        const ReadSnapshot snapshot(op);
        version = listVersion(op, request.tipAgenda, s.a_UserCNP);
        const SqlCondition filter = windowFilter(op, s, request.tipAgenda, version);
        list = listIdentity(request, ascending, s.a_UserCNP, filter);
        const ListSource source{request.tipAgenda, request.byName, ascending, s.a_UserCNP, filter, op.dialect()};
        const TIWUserSession::ShownWindow& shown = s.shownWindow;
        // Any change since the last load, by anyone, moves the rows: only a
        // list as it was may be continued from the rows it showed.
        const bool unchanged = plan.start > 1 && !version.token.isEmpty() && shown.list == list &&
                               shown.version == version.token;
        bool read = false;
        if (unchanged && plan.start == shown.lastRow + 1) {
            if (!readPast(op, source, shown.lastKey, false, 0, wanted, rows))
                return failed();
            read = true;
        } else if (unchanged && plan.start + wanted == shown.firstRow) {
            if (!readPast(op, source, shown.firstKey, true, 0, wanted, rows))
                return failed();
            std::reverse(rows.begin(), rows.end());
            read = int(rows.size()) == wanted;
            if (!read)
                rows.clear();
        }
        if (!read && !readAt(op, source, databaseKey(op) + list, version, plan.start - 1, wanted, rows))
            return failed();
        returned = plan.start - 1 + int(rows.size());
        if (int(rows.size()) < wanted) {
            if (rows.empty() && plan.start > 1) {
                qint64 length = filter.sql.isEmpty() ? version.rows : -1;
                if (length < 0) {
                    const QVariant n = firstValue(op, BuildCountQuery(request.tipAgenda, s.a_UserCNP, filter));
                    if (!n.isValid())
                        return failed();
                    length = n.toLongLong();
                }
                returned = int(qMin<qint64>(length, plan.rows));
            }
            // The window ends with the list's last row R; where it starts
            // before the rows read, its rows are read from the list's end.
            const int windowStart = qMax(returned - plan.size + 1, 1);
            if (windowStart < plan.start) {
                firstRow = windowStart;
                rows.clear();
                if (!readPast(op, source, {}, true, 0, returned - firstRow + 1, rows))
                    return failed();
                std::reverse(rows.begin(), rows.end());
            }
            // The list changed between the queries: what the last read holds.
            returned = qMin(returned, firstRow - 1 + int(rows.size()));
        }
    }

    if (returned == 0) {
        s.shownWindow = {};
        // The flags and a_FromRec keep what the last load with rows left.
        view.AddNoContact(texts.noContact);
        return;
    }
    const WindowPlacement placement = PlaceWindow(plan, returned, request.p4);
    view.SetWindowFlags(placement.next, placement.previous);
    const int first = qMax(placement.start, firstRow);
    const int last = qMin(placement.start + qMin(plan.size, kMaxWindow) - 1, returned);
    SectionHeaders headers(request.byName, texts.department);
    for (int row = first; row <= last; ++row) {
        const QStringList& data = rows[size_t(row - firstRow)];
        for (const QString& h : headers.Before(data))
            view.AddSection(h);
        view.AddContact(data, row);
    }
    if (!rows.empty())
        s.shownWindow = {list,
                         version.token,
                         firstRow,
                         firstRow + int(rows.size()) - 1,
                         SortKey(rows.front(), request.byName),
                         SortKey(rows.back(), request.byName)};
    s.a_FromRec = placement.fromRec;
    view.ShowFirstContact();
}

void ReloadFromTop(TIWUserSession& s, ContactListView& view, const ListTexts& texts, db::PhonebookDatabase* database,
                   WindowSizing sizing)
{
    s.a_DirRec = 0;
    LoadWindow(s, {s.a_TipAgenda, SortsByName(s), 1, s.a_MaxLine, 1, sizing}, view, texts, database);
}

void LoadNextWindow(TIWUserSession& s, ContactListView& view, const ListTexts& texts, db::PhonebookDatabase* database,
                    WindowSizing sizing)
{
    LoadWindow(s, {s.a_TipAgenda, SortsByName(s), s.a_FromRec, s.a_MaxLine, 1, sizing}, view, texts, database);
}

void LoadPreviousWindow(TIWUserSession& s, ContactListView& view, const ListTexts& texts,
                        db::PhonebookDatabase* database, WindowSizing sizing)
{
    LoadWindow(s, {s.a_TipAgenda, SortsByName(s), s.a_FromRec, s.a_MaxLine, 2, sizing}, view, texts, database);
}

// ---- The session's filter ----

int FilterCount(const TIWUserSession& s)
{
    int n = 0;
    auto count = [&n](std::initializer_list<const QString*> texts) {
        for (const QString* t : texts)
            n += t->isEmpty() ? 0 : 1;
    };
    if (s.a_FiltruExtins)
        count({&s.a_FiltruNume, &s.a_FiltruCompanie, &s.a_FiltruDepartament, &s.a_FiltruTelFix, &s.a_FiltruTelMobil,
               &s.a_filtruFax, &s.a_FiltruMail, &s.a_FiltruNota});
    else
        count({&s.a_FiltruNume, &s.a_FiltruCompanie, &s.a_FiltruTelefon});
    return n;
}

void SetQuickFilter(TIWUserSession& s, const QString& name, const QString& company, const QString& phone)
{
    ClearFilter(s, false);
    s.a_FiltruNume = name;
    s.a_FiltruCompanie = company;
    s.a_FiltruTelefon = phone;
}

void ClearFilter(TIWUserSession& s, bool extins)
{
    for (QString* t : {&s.a_FiltruNume, &s.a_FiltruCompanie, &s.a_FiltruDepartament, &s.a_FiltruTelefon,
                       &s.a_FiltruTelFix, &s.a_FiltruTelMobil, &s.a_filtruFax, &s.a_FiltruMail, &s.a_FiltruNota})
        t->clear();
    s.a_FiltruPrivat = true;
    s.a_FiltruExtins = extins;
}

void ResetPhonebookState(TIWUserSession& s, bool extins)
{
    s.a_TipOperatie = 0;
    s.a_TipAgenda = kPersonalAgenda;
    s.a_DirRec = 0;
    ClearFilter(s, extins);
    s.a_FultruAsc = true;
    s.a_FultruAscComp = true;
}

}  // namespace vandrel::pages
