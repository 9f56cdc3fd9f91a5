#include "phonebook_list.h"

#include "data_connection.h"
#include "page_texts.h"
#include "user_session.h"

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

class ConditionBuilder {
public:
    ConditionBuilder(const db::SqlDialect& d, bool indexed, const db::CommonLookup& common)
        : d_(d), lookup_(indexed && d.engine() == db::DbEngine::SQLite), common_(common)
    {
    }

    // Any of the columns, taken as they are, contains v.
    void contains(std::initializer_list<const char*> columns, const QString& v, bool lowered)
    {
        if (v.isEmpty())
            return;
        const QString pattern = QLatin1Char('%') + (lowered ? LowerAsciiLetters(v) : v) + QLatin1Char('%');
        QStringList any;
        QStringList names;
        for (const char* c : columns) {
            const QString column = QLatin1String(c);
            any << d_.like(lowered ? d_.lower(column) : column, QStringLiteral("?"));
            out_.values << pattern;
            names << column;
        }
        out_.sql += (out_.sql.isEmpty() ? QString() : QStringLiteral(" AND ")) + QLatin1Char('(') +
                    any.join(QStringLiteral(" OR ")) + QLatin1Char(')');
        // PostgreSQL's trigram indexes serve the LIKE itself.
        const QString lookup = lookup_ ? db::searchLookup(v, names, lowered, common_) : QString();
        if (!lookup.isEmpty())
            out_.lookup += (out_.lookup.isEmpty() ? QString() : QStringLiteral(" AND ")) + lookup;
    }
    void lowerContains(std::initializer_list<const char*> columns, const QString& v) { contains(columns, v, true); }
    void exactContains(std::initializer_list<const char*> columns, const QString& v) { contains(columns, v, false); }

    SqlCondition take() { return std::move(out_); }

private:
    const db::SqlDialect& d_;
    bool lookup_;
    const db::CommonLookup& common_;
    SqlCondition out_;
};

}  // namespace

SqlCondition SQLText(const ListFilter& f, const db::SqlDialect& dialect, bool indexed, const db::CommonLookup& common)
{
    ConditionBuilder b(dialect, indexed, common);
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

WindowPlan PlanWindow(int dirRec, int p2, int p3, int p4)
{
    WindowPlan plan;
    const int w = qBound(kMinWindow, p3, kMaxWindow);
    // a_FromRec is one past the last window after a forward load and the
    // first row of the window after a load back; the start follows from it.
    int s = 0;
    switch (dirRec) {
    case 0: s = p2; break;
    case 1: s = p4 == 2 ? p2 - 2 * w : p2; break;
    case 2: s = p4 == 1 ? p2 + w : p2 - w; break;
    default: s = 0; break;
    }
    plan.size = w;
    plan.dirRec = p4;
    plan.start = qMax(s, 1);
    plan.rows = int(qMin<qint64>(qint64(w) + plan.start - 1, std::numeric_limits<int>::max()));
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
    if (!filter.lookup.isEmpty()) {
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

ListQuery selectRows(int tipAgenda, const QString& owner, const SqlCondition& filter)
{
    ListQuery q = fromWhere(tipAgenda, owner, filter);
    q.sql.prepend(QStringLiteral("SELECT C0, C1, C2, C3, C4, C5, C6, C7, C8, C9, C10, C11, C12, C13, C14, C15, C16, "
                                 "C17, C18, C19, C21, CNP"));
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
                   int rows, const QStringList& key, bool back, const db::SqlDialect& d, int skip, Past part)
{
    ListQuery q = selectRows(tipAgenda, owner, pastKey(filter, byName, ascending, back, key, d, part));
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
                          plan.size, plan.start - 1, dialect);
}

namespace {

// The list queries repeat (each sort, filter and phonebook is one text), so
// they stay prepared on the connection. The statement is left reset: its
// results must not hold the database's read snapshot.
QSqlQuery* runQuery(core::DbOperation& op, const ListQuery& lq)
{
    return op.execPrepared(lq.sql, lq.values);
}

// How many rows of the phonebook the lookup finds, counted up to limit.
int lookupCount(core::DbOperation& op, int tipAgenda, const QString& lookup, int limit)
{
    const QString search = PhonebookTable(tipAgenda) + QStringLiteral("_Search");
    QSqlQuery* q = runQuery(
        op, {QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM %1 WHERE %1 MATCH ? LIMIT ?)").arg(search),
             {lookup, limit}});
    const int n = q && q->next() ? q->value(0).toInt() : limit;
    if (q)
        q->finish();
    return n;
}

// Up to this many rows found in the substring index, reading them all and
// sorting them costs less than a few milliseconds.
constexpr int kFewRows = 2000;

// Whether the lookup finds fewer than kFewRows rows of the phonebook.
bool findsFew(core::DbOperation& op, int tipAgenda, const QString& lookup)
{
    return lookupCount(op, tipAgenda, lookup, kFewRows) < kFewRows;
}

// A trigram found in this many rows is common: a phone prefix every number
// shares, a frequent syllable. Which ones are is learnt once per phonebook
// and trigram: it changes slowly, and a stale answer only costs time, since
// the lookup is narrowed by what stays and the filter's own LIKE decides.
constexpr int kCommonRows = 20000;

bool commonLookup(core::DbOperation& op, int tipAgenda, const QString& lookup)
{
    static std::mutex mutex;
    static QHash<QString, bool> known;
    const QString key = QString::number(tipAgenda) + QChar(0x1e) + lookup;
    {
        std::lock_guard lock(mutex);
        if (const auto it = known.constFind(key); it != known.cend())
            return *it;
    }
    const bool common = lookupCount(op, tipAgenda, lookup, kCommonRows) >= kCommonRows;
    std::lock_guard lock(mutex);
    if (known.size() >= 10000)
        known.clear();
    known.insert(key, common);
    return common;
}

// What a window belongs to: rows shown in one list are neighbours only in it.
QString listIdentity(const ListRequest& request, bool ascending, const QString& owner, const SqlCondition& filter)
{
    QStringList parts{QString::number(request.tipAgenda), QString::number(int(request.byName)),
                      QString::number(int(ascending)), owner, filter.sql, filter.lookup};
    for (const QVariant& v : filter.values)
        parts << v.toString();
    return parts.join(QChar(0x1f));
}

// Runs a list query; its rows are appended to rows. False when it failed.
bool readRows(core::DbOperation& op, const ListQuery& lq, std::vector<QStringList>& rows)
{
    QSqlQuery* q = runQuery(op, lq);
    if (!q)
        return false;
    db::readTextRows(*q, kContactDataSize, [&](QStringList&& data) { rows.push_back(std::move(data)); });
    q->finish();
    return true;
}

// ---- Landmarks ----

// Each step between landmarks costs a few seeks in the index, each seek a
// few dozen collated comparisons: about what walking 2 000 rows costs.
std::atomic<int> landmarkSpacing{16384};

// What a connection has seen of the data: its own changes and the commits
// of every other connection. Equal before and after a series of reads, the
// reads saw one and the same data.
struct DataVersion {
    qint64 ownChanges = -1;
    qint64 others = -1;
    bool operator==(const DataVersion&) const = default;
};

std::optional<DataVersion> dataVersion(core::DbOperation& op)
{
    QSqlQuery* q = runQuery(op, {QStringLiteral("SELECT total_changes(), data_version FROM pragma_data_version"), {}});
    std::optional<DataVersion> v;
    if (q && q->next())
        v = DataVersion{q->value(0).toLongLong(), q->value(1).toLongLong()};
    if (q)
        q->finish();
    return v;
}

// The sort keys by row number of one list, as one connection saw it at one version.
struct Landmarks {
    DataVersion version;
    std::map<int, QStringList> keys;
};

// A thread's landmarks, the lists used last first; a list's row numbers
// shift with every change, so a few recent lists are all worth keeping.
class LandmarkCache {
public:
    Landmarks& of(const QString& id)
    {
        const auto it = std::find_if(lists_.begin(), lists_.end(), [&](const auto& e) { return e.first == id; });
        if (it != lists_.end())
            lists_.splice(lists_.begin(), lists_, it);
        else
            lists_.emplace_front(id, Landmarks{});
        if (lists_.size() > kLists)
            lists_.pop_back();
        return lists_.front().second;
    }
    void clear() { lists_.clear(); }

private:
    static constexpr std::size_t kLists = 16;
    std::list<std::pair<QString, Landmarks>> lists_;
};

thread_local LandmarkCache tlsLandmarks;

// One list as a load reads it.
struct ListSource {
    int tipAgenda;
    bool byName;
    bool ascending;
    QString owner;
    SqlCondition filter;
    const db::SqlDialect& d;

    ListQuery rows(int count, const QStringList& key, bool back, int skip = 0, Past part = Past::All) const
    {
        return seekRows(tipAgenda, byName, ascending, owner, filter, count, key, back, d, skip, part);
    }
};

// Rows skip + 1 on (at most count) after the boundary key in the list order,
// or from the top without one. The ties of the key's first column are read
// on their own: the rows past them are then a range of the index, walked
// without a comparison per row however many are skipped.
bool readAfter(core::DbOperation& op, const ListSource& list, const QStringList& key, int skip, int count,
               std::vector<QStringList>& rows)
{
    if (key.isEmpty())
        return readRows(op, list.rows(count, {}, false, skip), rows);
    const size_t before = rows.size();
    if (!readRows(op, list.rows(count, key, false, skip, Past::Ties), rows))
        return false;
    const int found = int(rows.size() - before);
    if (found == count)
        return true;
    int ties = skip + found;
    if (found == 0 && skip > 0) {
        const SqlCondition where = pastKey(list.filter, list.byName, list.ascending, false, key, list.d, Past::Ties);
        QSqlQuery* q = runQuery(op, BuildCountQuery(list.tipAgenda, list.owner, where));
        if (!q || !q->next())
            return false;
        ties = q->value(0).toInt();
        q->finish();
    }
    return readRows(op, list.rows(count - found, key, false, qMax(skip - ties, 0), Past::FirstColumn), rows);
}

// Rows offset + 1 on (at most count) of the list: read past the rows before
// them from the nearest landmark, walking on to set new ones on the way.
// The landmarks hold only while the data is as they saw it; a change in
// between makes the read fall back to counting from the top.
bool readFromLandmark(core::DbOperation& op, const ListSource& list, const QString& identity, int offset, int count,
                      std::vector<QStringList>& rows)
{
    const int spacing = landmarkSpacing.load();
    const quint64 connection = op.connectionIdentity();
    std::optional<DataVersion> before;
    if (offset >= spacing && connection && op.dialect().engine() == db::DbEngine::SQLite)
        before = dataVersion(op);
    if (!before)
        return readAfter(op, list, {}, offset, count, rows);

    Landmarks& marks = tlsLandmarks.of(QString::number(connection) + QChar(0x1e) + identity);
    if (!(marks.version == *before))
        marks = {*before, {}};
    int at = 0;
    QStringList key;
    if (auto it = marks.keys.upper_bound(offset); it != marks.keys.begin()) {
        --it;
        at = it->first;
        key = it->second;
    }
    std::map<int, QStringList> found;
    while (offset - at >= spacing) {
        std::vector<QStringList> step;
        if (!readAfter(op, list, key, spacing - 1, 1, step))
            return false;
        if (step.empty())
            break;
        at += spacing;
        key = SortKey(step.front(), list.byName);
        found.emplace(at, key);
    }
    if (!readAfter(op, list, key, offset - at, count, rows))
        return false;
    if (dataVersion(op) == before) {
        marks.keys.merge(found);
        return true;
    }
    marks = {};
    rows.clear();
    return readAfter(op, list, {}, offset, count, rows);
}

}  // namespace

void SetLandmarkSpacing(int rows)
{
    landmarkSpacing = qMax(rows, 1);
    ForgetLandmarks();
}

void ForgetLandmarks()
{
    tlsLandmarks.clear();
}

namespace {

// Whether the lookup drives the query: what findsFew said, remembered for
// the connection's view of unchanged data, so that paging a filtered list
// does not look every row up twice per window.
bool lookupDrives(core::DbOperation& op, int tipAgenda, const QString& lookup)
{
    const quint64 connection = op.connectionIdentity();
    const std::optional<DataVersion> version = connection ? dataVersion(op) : std::nullopt;
    if (!version)
        return findsFew(op, tipAgenda, lookup);
    struct Decision {
        DataVersion version;
        bool few = false;
    };
    thread_local QHash<QString, Decision> decisions;
    const QString key = QString::number(connection) + QChar(0x1e) + QString::number(tipAgenda) + QChar(0x1e) + lookup;
    if (const auto it = decisions.constFind(key); it != decisions.cend() && it->version == *version)
        return it->few;
    const bool few = findsFew(op, tipAgenda, lookup);
    if (decisions.size() >= 256)
        decisions.clear();
    decisions.insert(key, {*version, few});
    return few;
}

}  // namespace

SqlCondition WindowFilter(core::DbOperation& op, const TIWUserSession& s, int tipAgenda)
{
    SqlCondition filter =
        SQLText(ListFilter::FromSession(s), op.dialect(), op.searchIndexed(),
                [&](const QString& lookup) { return commonLookup(op, tipAgenda, lookup); });
    if (!filter.lookup.isEmpty() && !lookupDrives(op, tipAgenda, filter.lookup))
        filter.lookup.clear();
    return filter;
}

void LoadWindow(TIWUserSession& s, const ListRequest& request, ContactListView& view, const ListTexts& texts,
                db::PhonebookDatabase* database)
{
    const QString table = PhonebookTable(request.tipAgenda);
    if (table.isEmpty())
        return;
    const WindowPlan plan = PlanWindow(s.a_DirRec, request.p2, request.p3, request.p4);
    s.a_DirRec = plan.dirRec;

    // The window is rows S to N when the list reaches row N; otherwise it
    // ends with the list's last row R (the same rows a read of the first N
    // would end with). Only the window's rows are read: the first query
    // asks for rows S to N, and a list that ends before N takes one more
    // query (and a count when it ends before S). A window next to the last
    // one shown seeks from that window's boundary row; any other reads past
    // the rows before it, from the nearest landmark.
    std::vector<QStringList> rows;
    int returned = 0;
    int firstRow = plan.start;
    const bool ascending = ascendingFor(s, request.byName);
    QString list;
    view.ClearList();
    // The flags, a_FromRec and the window shown keep what the last load left.
    auto failed = [&] { view.AddNoContact(texts.databaseFailed); };
    {
        core::DbOperation op = ReadPhonebook(database);
        if (!op.ok())
            return failed();
        const SqlCondition filter = WindowFilter(op, s, request.tipAgenda);
        list = listIdentity(request, ascending, s.a_UserCNP, filter);
        const TIWUserSession::ShownWindow& shown = s.shownWindow;
        auto seek = [&](int count, const QStringList& key, bool back) {
            return BuildSeekQuery(request.tipAgenda, request.byName, ascending, s.a_UserCNP, filter, count, key, back,
                                  op.dialect());
        };
        bool read = false;
        if (shown.list == list && plan.start == shown.lastRow + 1) {
            if (!readRows(op, seek(plan.size, shown.lastKey, false), rows))
                return failed();
            read = true;
        } else if (shown.list == list && plan.start + plan.size == shown.firstRow) {
            if (!readRows(op, seek(plan.size, shown.firstKey, true), rows))
                return failed();
            std::reverse(rows.begin(), rows.end());
            // Fewer rows before it than its number says: the list changed.
            read = int(rows.size()) == plan.size;
            if (!read)
                rows.clear();
        }
        if (!read && !readFromLandmark(op, {request.tipAgenda, request.byName, ascending, s.a_UserCNP, filter,
                                            op.dialect()},
                                       list, plan.start - 1, plan.size, rows))
            return failed();
        returned = plan.start - 1 + int(rows.size());
        if (int(rows.size()) < plan.size) {
            if (rows.empty() && plan.start > 1) {
                QSqlQuery* q = runQuery(op, BuildCountQuery(request.tipAgenda, s.a_UserCNP, filter));
                if (!q || !q->next())
                    return failed();
                returned = int(qMin<qint64>(q->value(0).toLongLong(), plan.rows));
                q->finish();
            }
            firstRow = qMax(returned - plan.size + 1, 1);
            if (firstRow < plan.start) {
                // The list ends at row R: its last rows, read from its end.
                rows.clear();
                if (!readRows(op, seek(returned - firstRow + 1, {}, true), rows))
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
    const int last = qMin(placement.start + plan.size - 1, returned);
    SectionHeaders headers(request.byName, texts.department);
    for (int row = first; row <= last; ++row) {
        const QStringList& data = rows[size_t(row - firstRow)];
        for (const QString& h : headers.Before(data))
            view.AddSection(h);
        view.AddContact(data, row);
    }
    if (first <= last)
        s.shownWindow = {list, first, last, SortKey(rows[size_t(first - firstRow)], request.byName),
                         SortKey(rows[size_t(last - firstRow)], request.byName)};
    s.a_FromRec = placement.fromRec;
    view.ShowFirstContact();
}

void ReloadFromTop(TIWUserSession& s, ContactListView& view, const ListTexts& texts, db::PhonebookDatabase* database)
{
    s.a_DirRec = 0;
    LoadWindow(s, {s.a_TipAgenda, SortsByName(s), 1, s.a_MaxLine, 1}, view, texts, database);
}

void LoadNextWindow(TIWUserSession& s, ContactListView& view, const ListTexts& texts, db::PhonebookDatabase* database)
{
    LoadWindow(s, {s.a_TipAgenda, SortsByName(s), s.a_FromRec, s.a_MaxLine, 1}, view, texts, database);
}

void LoadPreviousWindow(TIWUserSession& s, ContactListView& view, const ListTexts& texts,
                        db::PhonebookDatabase* database)
{
    LoadWindow(s, {s.a_TipAgenda, SortsByName(s), s.a_FromRec, s.a_MaxLine, 2}, view, texts, database);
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
