// The phonebook lists and the contact writes on both engines: the window
// arithmetic, the sort orders with their headers, the quick and advanced
// filters, the owner's rows of the personal phonebook, and the rows that
// add, save and delete write.

#include "qstring_print.h"
#include "shared/logic/contact_editing.h"
#include "shared/logic/phonebook_list.h"

#include "data_connection.h"
#include "test_support.h"
#include "user_session.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <tuple>

using namespace vandrel;
using namespace vandrel::pages;

namespace {

// ---- The window arithmetic, without a database ----

// Pages through `total` rows as the loaders do and describes each window.
struct Shown {
    int first = 0, last = 0;
    bool next = false, previous = false;
    int fromRec = 0;
};

class PagingModel {
public:
    PagingModel(int total, int p3, WindowSizing sizing = WindowSizing::Bounded)
        : total_(total), p3_(p3), sizing_(sizing)
    {
    }

    Shown move(int p4, bool fromTop = false)
    {
        if (fromTop) {
            dirRec_ = 0;
            fromRec_ = 1;
        }
        const WindowPlan plan = PlanWindow(dirRec_, fromRec_, p3_, p4, sizing_);
        dirRec_ = plan.dirRec;
        const int returned = qMin(total_, plan.rows);
        const WindowPlacement p = PlaceWindow(plan, returned, p4);
        fromRec_ = p.fromRec;
        return {p.start, qMin(p.start + qMin(plan.size, kMaxWindow) - 1, returned), p.next, p.previous, p.fromRec};
    }

private:
    int total_;
    int p3_;
    WindowSizing sizing_;
    int dirRec_ = 0;
    int fromRec_ = 1;
};

// The list loaders' arithmetic as the families' lists are designed, step
// by step: W is p3, n the rows the query reads (p3 bounded to 5 .. 500); the
// bounded families take W = n everywhere, the tablets W as asked. The start
// S from a_FromRec and the last direction, T = n + S - 1 rows asked for, R
// of them returned; the window starts at S, or ends with row R when the
// data end inside it; at most W rows and at most 500 shown.
struct PartModel {
    bool asAsked;
    int total, p3;
    int dirRec = 0, fromRec = 1;

    Shown move(int d)
    {
        const int n = std::clamp(p3, 5, 500);
        const int w = asAsked ? p3 : n;
        int start = 0;
        if (dirRec == 0)
            start = fromRec;
        else if (dirRec == 1)
            start = d == 1 ? fromRec : fromRec - 2 * w;
        else
            start = d == 1 ? fromRec + w : fromRec - w;
        dirRec = d;
        start = std::max(start, 1);
        const int t = n + start - 1;
        const int r = std::min(total, t);
        Shown out;
        if (r < t) {
            start = std::max(r - w + 1, 1);
            out.next = false;
        } else {
            if (start >= r)
                start = std::max(r - w + 1, 1);
            out.next = true;
        }
        out.previous = r > w;
        out.first = start;
        out.last = std::min({r, start + w - 1, start + 499});
        fromRec = std::max(d == 1 ? r + 1 : r - w + 1, 1);
        out.fromRec = fromRec;
        return out;
    }
};

std::string describe(const Shown& s)
{
    return std::to_string(s.first) + "-" + std::to_string(s.last) + (s.previous ? " P" : " -") +
           (s.next ? "N" : "-") + " from " + std::to_string(s.fromRec);
}

// Every window size from 1 to 500, in both arithmetics, over lists shorter
// than, as long as and longer than the window, paging forward to the end
// and back to the start and through a mixed walk: each window, its buttons
// and a_FromRec are the design's.
TEST(ListWindow, EverySizeFrom1To500PagesAsItsFamilysDesignSays)
{
    const int walk[] = {0, 1, 1, 1, 2, 2, 2, 1, 2, 1, 1, 1, 1, 2, 0, 2, 1};
    for (const WindowSizing sizing : {WindowSizing::Bounded, WindowSizing::AsAsked}) {
        for (int p3 = 1; p3 <= 500; ++p3) {
            const int n = std::clamp(p3, 5, 500);
            for (const int total : {1, n - 1, n, n + 1, 3 * n + 2, 1000}) {
                if (total < 1)
                    continue;
                PagingModel loader(total, p3, sizing);
                PartModel part{sizing == WindowSizing::AsAsked, total, p3};
                for (size_t i = 0; i < std::size(walk); ++i) {
                    const int d = walk[i] == 0 ? 1 : walk[i];
                    if (walk[i] == 0)
                        part.dirRec = 0, part.fromRec = 1;
                    const Shown want = part.move(d);
                    const Shown got = loader.move(d, walk[i] == 0);
                    ASSERT_EQ(describe(got), describe(want))
                        << (sizing == WindowSizing::AsAsked ? "as asked" : "bounded") << ", W " << p3 << ", "
                        << total << " rows, move " << i;
                }
            }
        }
    }
}

// The windows the designs name: a window of 3 reads 5 rows and shows rows 1-3
// with both buttons on the tablets, rows 1-5 with Previous hidden elsewhere.
TEST(ListWindow, AWindowOf3ShowsWhatItsFamilysDesignSays)
{
    struct Row {
        const char* name;
        WindowSizing sizing;
        int total, p3;
        std::vector<Shown> steps;  // from the top, then Next each
    };
    const Row rows[] = {
        {"tablets, 10 rows", WindowSizing::AsAsked, 10, 3, {{1, 3, true, true, 6}, {6, 8, true, true, 11}}},
        {"tablets, 4 rows", WindowSizing::AsAsked, 4, 3, {{2, 4, false, true, 5}}},
        {"tablets, 1000 asked", WindowSizing::AsAsked, 600, 1000, {{1, 500, true, false, 501}}},
        {"bounded, 10 rows", WindowSizing::Bounded, 10, 3, {{1, 5, true, false, 6}, {6, 10, true, true, 11}}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        PagingModel m(r.total, r.p3, r.sizing);
        bool top = true;
        for (const Shown& want : r.steps) {
            EXPECT_EQ(describe(m.move(1, top)), describe(want));
            top = false;
        }
    }
    const WindowPlan plan = PlanWindow(0, 1, 3, 1, WindowSizing::AsAsked);
    EXPECT_EQ(plan.read(), 5) << "the query still reads 5 rows";
    EXPECT_EQ(plan.size, 3);
    EXPECT_EQ(PlanWindow(0, 1, 0, 1, WindowSizing::AsAsked).size, 1) << "a window of none is one row";
}

TEST(ListWindow, PagesForwardAndBackAsTheDesignSays)
{
    struct Step {
        int p4;  // 0: reload from the top
        Shown expect;
    };
    struct Row {
        const char* name;
        int total, p3;
        std::vector<Step> steps;
    };
    const Row rows[] = {
        {"45 rows, W 30: the last window ends with the last row",
         45, 30, {{0, {1, 30, true, false, 31}}, {1, {16, 45, false, true, 46}}, {2, {1, 30, true, false, 1}},
                  {1, {16, 45, false, true, 46}}}},
        {"100 rows, W 30",
         100, 30, {{0, {1, 30, true, false, 31}}, {1, {31, 60, true, true, 61}}, {1, {61, 90, true, true, 91}},
                   {1, {71, 100, false, true, 101}}, {2, {41, 70, true, true, 41}}, {2, {11, 40, true, true, 11}}}},
        {"exactly W rows: next shows them again", 30, 30, {{0, {1, 30, true, false, 31}}, {1, {1, 30, false, false, 31}}}},
        {"fewer rows than the window", 10, 30, {{0, {1, 10, false, false, 11}}}},
        {"a window below 5 is 5", 12, 3, {{0, {1, 5, true, false, 6}}, {1, {6, 10, true, true, 11}}}},
        {"a window above 500 is 500", 600, 1000, {{0, {1, 500, true, false, 501}}}},
        {"no row beyond 50000", 60000, 100, {{0, {1, 100, true, false, 101}}}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        PagingModel m(r.total, r.p3);
        int i = 0;
        for (const Step& step : r.steps) {
            SCOPED_TRACE(i++);
            const Shown s = m.move(step.p4 == 0 ? 1 : step.p4, step.p4 == 0);
            EXPECT_EQ(s.first, step.expect.first);
            EXPECT_EQ(s.last, step.expect.last);
            EXPECT_EQ(s.next, step.expect.next);
            EXPECT_EQ(s.previous, step.expect.previous);
            EXPECT_EQ(s.fromRec, step.expect.fromRec);
        }
    }
}

TEST(ListWindow, PagesOnPastRow50000)
{
    const WindowPlan plan = PlanWindow(1, 50001, 100, 1);
    EXPECT_EQ(plan.start, 50001);
    EXPECT_EQ(plan.rows, 50100);
    const WindowPlacement p = PlaceWindow(plan, plan.rows, 1);
    EXPECT_EQ(p.start, 50001);
    EXPECT_TRUE(p.next);
    EXPECT_EQ(p.fromRec, 50101);
    EXPECT_EQ(PlanWindow(1, std::numeric_limits<int>::max(), 500, 1).rows, std::numeric_limits<int>::max());
    EXPECT_EQ(PlanWindow(7, 40, 30, 1).start, 1) << "an unknown last direction starts from the top";
}

TEST(ListHeaders, InitialsUpperCaseOnlyAToZ)
{
    const std::pair<const char*, const char*> rows[] = {
        {"anna", "A"}, {"Andrei", "A"}, {"ștefan", "ș"}, {"Ștefan", "Ș"}, {"émile", "é"}, {"", ""}, {"1st", "1"},
        {"\xF0\x9F\x98\x80 smile", "\xF0\x9F\x98\x80"},
    };
    for (const auto& [name, initial] : rows)
        EXPECT_EQ(SectionHeaders::Initial(QString::fromUtf8(name)), QString::fromUtf8(initial)) << name;
}

// ---- On a database ----

enum class Engine { SQLite, PostgreSQL };

// Records what a load puts into a list: "[header]" and contact names, the
// flags, the selection step and the empty list's line.
class RecordingView : public ContactListView {
public:
    void ClearList() override
    {
        items.clear();
        tags.clear();
        data.clear();
        shownFirst = false;
        ++clears;
    }
    void SetWindowFlags(bool n, bool p) override
    {
        next = n;
        previous = p;
        flagsSet = true;
    }
    void AddSection(const QString& caption) override { items << QLatin1Char('[') + caption + QLatin1Char(']'); }
    void AddContact(const QStringList& d, int tag) override
    {
        items << d.value(0);
        tags.push_back(tag);
        data.push_back(d);
    }
    void ShowFirstContact() override { shownFirst = true; }
    void AddNoContact(const QString& caption) override { items << QStringLiteral("<") + caption + QLatin1Char('>'); }

    QStringList contacts() const
    {
        QStringList out;
        for (const QString& i : items)
            if (!i.startsWith(QLatin1Char('[')) && !i.startsWith(QLatin1Char('<')))
                out << i;
        return out;
    }

    QStringList items;
    std::vector<int> tags;
    std::vector<QStringList> data;
    bool next = false, previous = false, flagsSet = false, shownFirst = false;
    int clears = 0;
};

class Phonebook : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override
    {
        test::ensureApp();
        if (GetParam() == Engine::PostgreSQL) {
            VANDREL_REQUIRE_POSTGRES(server);
            pg_ = std::make_unique<test::TempPostgresDatabase>(*server);
            ASSERT_TRUE(pg_->ok()) << pg_->error().toStdString();
            db_ = std::make_unique<db::PhonebookDatabase>(pg_->params());
        } else {
            db_ = std::make_unique<db::PhonebookDatabase>(
                db::PhonebookParams::fromServerSetting(QStringLiteral("(local)"), {}, {}, dir_.path()));
        }
        QString error;
        ASSERT_TRUE(db_->createTables(&error)) << error.toStdString();
        session.a_UserCNP = kOwner;
        session.a_TipAgenda = kCommonAgenda;
        session.a_MaxLine = 100;
        texts.department = QStringLiteral("Department");
    }

    static constexpr const char* kOwner = "2024010112000000012345678";

    // One contact: columns C0, C1, C2 and any others by number.
    void add(int book, const QString& name, const QString& company = {}, const QString& department = {},
             const std::map<int, QString>& more = {}, const QString& owner = QString::fromLatin1(kOwner))
    {
        QStringList values{name, company, department};
        for (int k = 3; k < 20; ++k)
            values << (more.count(k) ? more.at(k) : QString());
        values << (book == kPersonalAgenda ? owner : QStringLiteral("0")) << QString::number(book)
               << QStringLiteral("%1").arg(++keys_, 25, 10, QLatin1Char('0'));
        QStringList columns, marks;
        for (int k = 0; k < 22; ++k)
            columns << QStringLiteral("C%1").arg(k);
        columns << QStringLiteral("CNP");
        for (int i = 0; i < columns.size(); ++i)
            marks << QStringLiteral("?");
        QSqlQuery q(db_->connection());
        q.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(PhonebookTable(book), columns.join(','), marks.join(',')));
        for (const QString& v : values)
            q.addBindValue(v.isNull() ? QStringLiteral("") : v);
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }

    void addNumbered(int book, int count)
    {
        QSqlDatabase c = db_->connection();
        c.transaction();
        for (int i = 1; i <= count; ++i)
            add(book, QStringLiteral("Row %1").arg(i, 3, 10, QLatin1Char('0')));
        c.commit();
    }

    RecordingView& reload()
    {
        ReloadFromTop(session, view, texts, db_.get());
        return view;
    }

    QStringList column(int book, const QString& key, const QString& columns)
    {
        QSqlQuery q(db_->connection());
        q.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE CNP = ?").arg(columns, PhonebookTable(book)));
        q.addBindValue(key);
        QStringList out;
        if (q.exec() && q.next())
            for (int i = 0; i < q.record().count(); ++i)
                out << q.value(i).toString();
        return out;
    }

    // A list query's rows, as the loader hands them to the view.
    std::vector<QStringList> readRows(const ListQuery& lq)
    {
        std::vector<QStringList> out;
        QSqlQuery q(db_->connection());
        q.prepare(lq.sql);
        for (const QVariant& v : lq.values)
            q.addBindValue(v);
        if (!q.exec())
            ADD_FAILURE() << q.lastError().text().toStdString();
        while (q.next()) {
            QStringList row;
            for (int k = 0; k < kContactDataSize; ++k)
                row << q.value(k).toString();
            out.push_back(row);
        }
        return out;
    }

    int count(int book)
    {
        QSqlQuery q(db_->connection());
        q.exec(QStringLiteral("SELECT COUNT(*) FROM ") + PhonebookTable(book));
        return q.next() ? q.value(0).toInt() : -1;
    }

    QTemporaryDir dir_;
    std::unique_ptr<test::TempPostgresDatabase> pg_;
    std::unique_ptr<db::PhonebookDatabase> db_;
    core::TIWUserSession session{true, 1};
    RecordingView view;
    ListTexts texts;
    int keys_ = 0;
};

QString rowName(int i)
{
    return QStringLiteral("Row %1").arg(i, 3, 10, QLatin1Char('0'));
}

QStringList rowNames(int first, int last)
{
    QStringList out;
    for (int i = first; i <= last; ++i)
        out << rowName(i);
    return out;
}

TEST_P(Phonebook, PagesThroughAWindowAtATime)
{
    addNumbered(kCommonAgenda, 45);
    session.a_MaxLine = 30;

    reload();
    EXPECT_EQ(view.contacts(), rowNames(1, 30));
    EXPECT_TRUE(view.next);
    EXPECT_FALSE(view.previous);
    EXPECT_EQ(session.a_FromRec, 31);
    EXPECT_TRUE(view.shownFirst);
    EXPECT_EQ(view.tags.front(), 1);

    LoadNextWindow(session, view, texts, db_.get());
    EXPECT_EQ(view.contacts(), rowNames(16, 45)) << "the last row is always reachable";
    EXPECT_FALSE(view.next);
    EXPECT_TRUE(view.previous);
    EXPECT_EQ(session.a_FromRec, 46);
    EXPECT_EQ(view.tags.front(), 16) << "the tag is the row's number in the result";

    LoadPreviousWindow(session, view, texts, db_.get());
    EXPECT_EQ(view.contacts(), rowNames(1, 30));
    EXPECT_EQ(session.a_FromRec, 1);
    EXPECT_EQ(session.a_DirRec, 2);

    LoadNextWindow(session, view, texts, db_.get());
    EXPECT_EQ(view.contacts(), rowNames(16, 45));

    session.a_MaxLine = 3;
    reload();
    EXPECT_EQ(view.contacts(), rowNames(1, 5)) << "a window below 5 is 5";
    session.a_MaxLine = 100;
    reload();
    EXPECT_EQ(view.contacts().size(), 45);
    EXPECT_FALSE(view.next);
    EXPECT_FALSE(view.previous);
    const QStringList first = view.data.front();
    ASSERT_EQ(first.size(), kContactDataSize);
    EXPECT_EQ(first.at(kDataPhonebook), "3");
    EXPECT_EQ(first.at(kDataKey), QStringLiteral("%1").arg(1, 25, 10, QLatin1Char('0')));
}

// The loader reads only the window's rows; what it shows must be what the
// arithmetic places over the whole list, wherever the list ends.
TEST_P(Phonebook, LoadsTheWindowsTheArithmeticPlaces)
{
    const std::tuple<int, int, WindowSizing> lists[] = {
        {10, 30, WindowSizing::Bounded}, {30, 30, WindowSizing::Bounded},  {45, 30, WindowSizing::Bounded},
        {100, 30, WindowSizing::Bounded}, {12, 3, WindowSizing::Bounded},  {61, 20, WindowSizing::Bounded},
        {12, 3, WindowSizing::AsAsked},   {61, 4, WindowSizing::AsAsked},  {45, 30, WindowSizing::AsAsked},
        {7, 1, WindowSizing::AsAsked}};
    const int moves[] = {0, 1, 1, 1, 1, 2, 2, 2, 2, 1, 2, 1, 1, 0, 2, 1};
    for (const auto& [total, p3, sizing] : lists) {
        SCOPED_TRACE(testing::Message() << total << " rows, W " << p3 << (sizing == WindowSizing::AsAsked ? " as asked" : ""));
        QSqlQuery(db_->connection()).exec(QStringLiteral("DELETE FROM CommonAgenda"));
        addNumbered(kCommonAgenda, total);
        session.a_MaxLine = p3;
        PagingModel model(total, p3, sizing);
        int step = 0;
        for (const int move : moves) {
            SCOPED_TRACE(step++);
            const Shown expect = model.move(move == 0 ? 1 : move, move == 0);
            if (move == 0)
                ReloadFromTop(session, view, texts, db_.get(), sizing);
            else if (move == 1)
                LoadNextWindow(session, view, texts, db_.get(), sizing);
            else
                LoadPreviousWindow(session, view, texts, db_.get(), sizing);
            EXPECT_EQ(view.contacts(), rowNames(expect.first, expect.last));
            EXPECT_EQ(view.tags.front(), expect.first);
            EXPECT_EQ(view.next, expect.next);
            EXPECT_EQ(view.previous, expect.previous);
            EXPECT_EQ(session.a_FromRec, expect.fromRec);
        }
    }
}

// Every row's neighbours found from its sort key are the rows an offset
// finds, in each order, with names and companies equal but for case.
TEST_P(Phonebook, SeeksFromABoundaryRowToTheRowsAnOffsetFinds)
{
    const char* names[] = {"ana", "ANA", "Ana", "bogdan", "Ștefan", "ștefan", "Zoe", "", "ana"};
    const char* companies[] = {"Acme", "acme", "ACME", "", "Beta", "beta"};
    for (int i = 0; i < 27; ++i)
        add(kCommonAgenda, names[i % 9], companies[i % 6], i % 4 ? "Dept" : "dept");

    const db::SqlDialect& d = db_->dialect();
    auto read = [&](const ListQuery& lq) { return readRows(lq); };
    const int w = 5;
    for (const bool byName : {true, false}) {
        for (const bool ascending : {true, false}) {
            SCOPED_TRACE(testing::Message() << (byName ? "by name" : "by company") << (ascending ? " up" : " down"));
            const auto all = read(BuildListQuery(kCommonAgenda, byName, ascending, {}, {}, 100, 0, d));
            ASSERT_EQ(all.size(), 27u);
            const int n = int(all.size());
            for (int i = 0; i < n; ++i) {
                SCOPED_TRACE(i);
                const QStringList key = SortKey(all[size_t(i)], byName);
                const auto after = read(BuildSeekQuery(kCommonAgenda, byName, ascending, {}, {}, w, key, false, d));
                EXPECT_EQ(after, std::vector<QStringList>(all.begin() + i + 1, all.begin() + qMin(n, i + 1 + w)));
                auto before = read(BuildSeekQuery(kCommonAgenda, byName, ascending, {}, {}, w, key, true, d));
                std::reverse(before.begin(), before.end());
                EXPECT_EQ(before, std::vector<QStringList>(all.begin() + qMax(0, i - w), all.begin() + i));
            }
            auto last = read(BuildSeekQuery(kCommonAgenda, byName, ascending, {}, {}, w, {}, true, d));
            std::reverse(last.begin(), last.end());
            EXPECT_EQ(last, std::vector<QStringList>(all.end() - w, all.end())) << "the list's last rows";
        }
    }
}

// A jump to any record shows the rows an offset finds, though it is found
// from the landmarks of earlier jumps: in every order over a list full of
// ties, and again after this connection and another one changed the list.
TEST_P(Phonebook, JumpsFromLandmarksToTheRowsAnOffsetFinds)
{
    struct Spacing {
        Spacing() { SetLandmarkSpacing(3); }
        ~Spacing() { SetLandmarkSpacing(16384); }
    } spacing;
    const char* names[] = {"ana", "ANA", "Ana", "bogdan", "Ștefan", "ștefan", "Zoe", "", "ana"};
    const char* companies[] = {"Acme", "acme", "ACME", "", "Beta", "beta"};
    for (int i = 0; i < 40; ++i)
        add(kCommonAgenda, names[i % 9], companies[i % 6], i % 4 ? "Dept" : "dept");
    const int w = 5;
    const int starts[] = {37, 9, 22, 5, 30, 1, 14, 44, 18, 26, 3, 33, 36, 10};
    auto jumps = [&] {
        for (const bool byName : {true, false}) {
            for (const bool ascending : {true, false}) {
                SCOPED_TRACE(testing::Message() << (byName ? "by name" : "by company") << (ascending ? " up" : " down"));
                (byName ? session.a_FultruAsc : session.a_FultruAscComp) = ascending;
                const auto all =
                    readRows(BuildListQuery(kCommonAgenda, byName, ascending, {}, {}, 1000, 0, db_->dialect()));
                for (const int start : starts) {
                    SCOPED_TRACE(start);
                    session.a_DirRec = 0;
                    LoadWindow(session, {kCommonAgenda, byName, start, w, 1}, view, texts, db_.get());
                    const WindowPlan plan = PlanWindow(0, start, w, 1);
                    const int returned = qMin(int(all.size()), plan.rows);
                    const WindowPlacement p = PlaceWindow(plan, returned, 1);
                    EXPECT_EQ(view.data, std::vector<QStringList>(all.begin() + p.start - 1,
                                                                  all.begin() + qMin(p.start + w - 1, returned)));
                    EXPECT_EQ(view.tags.front(), p.start);
                }
            }
        }
    };
    jumps();
    jumps();

    add(kCommonAgenda, "ANA", "Acme", "Dept");
    QSqlQuery(db_->connection()).exec(QStringLiteral("DELETE FROM CommonAgenda WHERE C0 = 'bogdan'"));
    jumps();

    db::PhonebookDatabase other(db_->params());
    QSqlQuery q(other.connection());
    ASSERT_TRUE(q.exec(QStringLiteral("UPDATE CommonAgenda SET C0 = 'Aaron' WHERE C0 = 'Zoe'")))
        << q.lastError().text().toStdString();
    ASSERT_TRUE(q.exec(QStringLiteral("DELETE FROM CommonAgenda WHERE C0 = ''"))) << q.lastError().text().toStdString();
    jumps();
}

// A move next to the last window continues from its rows only while the
// list is as that load saw it: any change since, by this connection or
// another, before the window or inside it, is seen by the next move, and a
// move to the start reads from the start.
TEST_P(Phonebook, EveryWindowMoveSeesTheChangesSinceTheLastWindow)
{
    struct Row {
        const char* name;
        std::vector<int> before;  // 0: from the top, 1 Next, 2 Previous
        std::function<void(QSqlQuery&)> change;
        int move;
        QStringList shown;
        bool next, previous;
    };
    auto exec = [](const char* sql) {
        return [=](QSqlQuery& q) { ASSERT_TRUE(q.exec(QString::fromUtf8(sql))) << q.lastError().text().toStdString(); };
    };
    auto rows = [](int first, int last, QStringList with = {}, int at = 0) {
        QStringList out = rowNames(first, last);
        for (const QString& w : with)
            out.insert(at++, w);
        return out;
    };
    const Row table[] = {
        {"a contact that sorts first, then back to the start", {0, 1},
         exec("INSERT INTO CommonAgenda (C0, C20, C21, CNP) VALUES ('Aaron', '0', '3', 'A1')"), 2,
         rows(1, 29, {"Aaron"}), true, false},
        {"a contact deleted before the window, then on", {0},
         exec("DELETE FROM CommonAgenda WHERE C0 = 'Row 005'"), 1, rows(32, 61), true, true},
        {"a contact added inside the window before, then back", {0, 1, 1},
         exec("INSERT INTO CommonAgenda (C0, C20, C21, CNP) VALUES ('Row 045a', '0', '3', 'A1')"), 2,
         rows(31, 59, {"Row 045a"}, 15), true, true},
        {"a contact renamed to sort first, then back", {0, 1},
         exec("UPDATE CommonAgenda SET C0 = 'Aaron' WHERE C0 = 'Row 090'"), 2, rows(1, 29, {"Aaron"}), true, false},
        {"nothing changed: back from the boundary", {0, 1}, [](QSqlQuery&) {}, 2, rows(1, 30), true, false},
    };
    for (const bool another : {false, true}) {
        for (const Row& r : table) {
            SCOPED_TRACE(testing::Message() << r.name << (another ? ", by another connection" : ", by this one"));
            QSqlQuery(db_->connection()).exec(QStringLiteral("DELETE FROM CommonAgenda"));
            addNumbered(kCommonAgenda, 100);
            session.a_MaxLine = 30;
            for (const int m : r.before)
                m == 0 ? (void)reload() : m == 1 ? LoadNextWindow(session, view, texts, db_.get())
                                                 : LoadPreviousWindow(session, view, texts, db_.get());
            std::unique_ptr<db::PhonebookDatabase> other;
            if (another)
                other = std::make_unique<db::PhonebookDatabase>(db_->params());
            QSqlQuery q(another ? other->connection() : db_->connection());
            r.change(q);
            if (r.move == 1)
                LoadNextWindow(session, view, texts, db_.get());
            else
                LoadPreviousWindow(session, view, texts, db_.get());
            EXPECT_EQ(view.contacts(), r.shown);
            EXPECT_EQ(view.next, r.next);
            EXPECT_EQ(view.previous, r.previous);
        }
    }
}

// A jump from the nearest known row - the top, a landmark on either side or
// the list's end - finds the rows an offset finds, in the personal
// phonebook too, where the list's length is the owner's.
TEST_P(Phonebook, JumpsFromTheNearestKnownRowOfTheOwnersList)
{
    struct Spacing {
        Spacing() { SetLandmarkSpacing(4); }
        ~Spacing() { SetLandmarkSpacing(16384); }
    } spacing;
    const QString other = QStringLiteral("2024010112000000099999999");
    for (int i = 0; i < 60; ++i) {
        add(kPersonalAgenda, QStringLiteral("Row %1").arg(i % 23, 3, 10, QLatin1Char('0')), i % 3 ? "B" : "a");
        if (i % 2)
            add(kPersonalAgenda, QStringLiteral("Row %1").arg(i, 3, 10, QLatin1Char('0')), {}, {}, {}, other);
    }
    session.a_TipAgenda = kPersonalAgenda;
    const int w = 5;
    for (const bool byName : {true, false}) {
        SCOPED_TRACE(byName ? "by name" : "by company");
        const auto all =
            readRows(BuildListQuery(kPersonalAgenda, byName, true, QString::fromLatin1(kOwner), {}, 1000, 0, db_->dialect()));
        ASSERT_EQ(all.size(), 60u);
        for (const int start : {56, 1, 40, 52, 9, 31, 55, 18, 44, 3, 27}) {
            SCOPED_TRACE(start);
            session.a_DirRec = 0;
            LoadWindow(session, {kPersonalAgenda, byName, start, w, 1}, view, texts, db_.get());
            ASSERT_EQ(view.data.size(), size_t(w));
            EXPECT_EQ(view.data, std::vector<QStringList>(all.begin() + start - 1, all.begin() + start - 1 + w));
        }
    }
}

// A filter text longer than any value of its columns can be finds nothing
// at once: no pattern is bound and the index is not asked.
TEST_P(Phonebook, AFilterLongerThanAnyValueFindsNothingAtOnce)
{
    add(kCommonAgenda, QString(50, QLatin1Char('a')), QString(50, QLatin1Char('b')));
    struct Row {
        const char* name;
        QString nume, telefon;
        bool cut;
        int found;
    };
    const Row rows[] = {
        {"a name as long as the column", QString(50, QLatin1Char('a')), {}, false, 1},
        {"three times the name column, with wildcards", QString(150, QLatin1Char('_')) + "%%", {}, false, 0},
        {"longer than any name", QString(151, QLatin1Char('a')), {}, true, 0},
        {"a megabyte of name", QString(1 << 20, QLatin1Char('a')), {}, true, 0},
        {"longer than any phone", {}, QString(97, QLatin1Char('1')), true, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        SetQuickFilter(session, r.nume, {}, r.telefon);
        const SqlCondition c = SQLText(ListFilter::FromSession(session), db_->dialect(), true);
        EXPECT_EQ(c.sql == "1 = 0", r.cut);
        if (r.cut) {
            EXPECT_TRUE(c.values.isEmpty());
            EXPECT_TRUE(c.lookup.isEmpty());
        }
        reload();
        EXPECT_EQ(view.contacts().size(), r.found);
    }
}

// The lists' state counts every write, by any connection, per table and
// for the personal phonebook per owner, and takes a new version with each.
TEST_P(Phonebook, TheListsStateFollowsEveryWrite)
{
    if (GetParam() != Engine::SQLite)
        GTEST_SKIP() << "PostgreSQL lists take their version from the read's snapshot";
    const QString other = QStringLiteral("2024010112000000099999999");
    auto state = [&](const QString& table, const QString& owner) {
        QSqlQuery q(db_->connection());
        q.prepare("SELECT RowCount, Version FROM PhonebookState WHERE TableName = ? AND Owner = ?");
        q.addBindValue(table);
        q.addBindValue(owner);
        return q.exec() && q.next() ? std::make_pair(q.value(0).toLongLong(), q.value(1).toString())
                                    : std::make_pair(qint64(-1), QString());
    };
    db::PhonebookDatabase second(db_->params());
    QSqlQuery mine(db_->connection());
    QSqlQuery theirs(second.connection());
    struct Step {
        const char* name;
        QSqlQuery* by;
        const char* sql;
        qint64 common, personal, others;
    };
    add(kCommonAgenda, "Ana");
    add(kPersonalAgenda, "Mine");
    const Step steps[] = {
        {"insert", &theirs, "INSERT INTO CommonAgenda (C0, CNP) VALUES ('Bob', 'B1')", 2, 1, -1},
        {"update", &mine, "UPDATE CommonAgenda SET C0 = 'Bobby' WHERE CNP = 'B1'", 2, 1, -1},
        {"another owner's row", &theirs,
         "INSERT INTO PersonalAgenda (C0, C20, CNP) VALUES ('Theirs', '2024010112000000099999999', 'T1')", 2, 1, 1},
        {"a row given to the other owner", &mine,
         "UPDATE PersonalAgenda SET C20 = '2024010112000000099999999' WHERE C0 = 'Mine'", 2, 0, 2},
        {"delete", &theirs, "DELETE FROM CommonAgenda", 0, 0, 2},
    };
    auto before = std::make_tuple(state("CommonAgenda", ""), state("PersonalAgenda", kOwner),
                                  state("PersonalAgenda", other));
    EXPECT_EQ(std::get<0>(before).first, 1);
    EXPECT_EQ(std::get<1>(before).first, 1);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        ASSERT_TRUE(step.by->exec(QString::fromUtf8(step.sql))) << step.by->lastError().text().toStdString();
        const auto now = std::make_tuple(state("CommonAgenda", ""), state("PersonalAgenda", kOwner),
                                         state("PersonalAgenda", other));
        EXPECT_EQ(std::get<0>(now).first, step.common);
        EXPECT_EQ(std::get<1>(now).first, step.personal);
        EXPECT_EQ(std::get<2>(now).first, step.others);
        const bool common = QString::fromUtf8(step.sql).contains("CommonAgenda");
        EXPECT_EQ(std::get<0>(now).second != std::get<0>(before).second, common) << "a new version where it wrote";
        before = now;
    }
}

TEST_P(Phonebook, PagesPastRow50000)
{
    QSqlQuery q(db_->connection());
    ASSERT_TRUE(q.exec(QStringLiteral(
        "WITH RECURSIVE seq(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM seq WHERE n < 50040) "
        "INSERT INTO CommonAgenda (C0, C20, C21, CNP) "
        "SELECT 'Row ' || substr(CAST(1000000 + n AS VARCHAR(7)), 2), '0', '3', "
        "'K' || substr(CAST(1000000 + n AS VARCHAR(7)), 2) FROM seq")))
        << q.lastError().text().toStdString();
    auto name = [](int i) { return QStringLiteral("Row %1").arg(i, 6, 10, QLatin1Char('0')); };
    session.a_MaxLine = 30;
    session.a_DirRec = 1;
    session.a_FromRec = 50001;
    LoadNextWindow(session, view, texts, db_.get());
    ASSERT_EQ(view.contacts().size(), 30);
    EXPECT_EQ(view.contacts().front(), name(50001));
    EXPECT_EQ(view.contacts().back(), name(50030));
    EXPECT_TRUE(view.next);
    EXPECT_EQ(session.a_FromRec, 50031);

    LoadNextWindow(session, view, texts, db_.get());
    EXPECT_EQ(view.contacts().front(), name(50011)) << "the last window ends with the last row";
    EXPECT_EQ(view.contacts().back(), name(50040));
    EXPECT_FALSE(view.next);
    EXPECT_EQ(view.tags.front(), 50011);

    LoadPreviousWindow(session, view, texts, db_.get());
    EXPECT_EQ(view.contacts().front(), name(49981));
    EXPECT_TRUE(view.next);
    EXPECT_TRUE(view.previous);
}

TEST_P(Phonebook, AListReadDoesNotWaitForTheCoreLock)
{
    addNumbered(kCommonAgenda, 3);
    // Taking the lock twice on one thread throws: a read that took it would.
    core::CoreLock::Guard held;
    reload();
    EXPECT_EQ(view.contacts(), rowNames(1, 3));
}

TEST_P(Phonebook, AWindowIsAtMost500Rows)
{
    addNumbered(kCommonAgenda, 501);
    session.a_MaxLine = 1000;
    reload();
    EXPECT_EQ(view.contacts().size(), 500);
    EXPECT_TRUE(view.next);
}

TEST_P(Phonebook, SortsWithTheirSectionHeaders)
{
    add(kCommonAgenda, "Andrei", "Beta", "Sales");
    add(kCommonAgenda, "anna");
    add(kCommonAgenda, "Bogdan", "Alfa", "IT");
    add(kCommonAgenda, QString::fromUtf8("ștefan"), "Alfa", "IT");
    add(kCommonAgenda, QString::fromUtf8("Ștefania"), "Alfa");
    add(kCommonAgenda, "", "Beta", "Sales");

    struct Row {
        const char* name;
        bool byName, ascending;
        QStringList items;
    };
    const Row rows[] = {
        {"by name", true, true,
         {"", "[A]", "Andrei", "anna", "[B]", "Bogdan", QString::fromUtf8("[ș]"), QString::fromUtf8("ștefan"),
          QString::fromUtf8("[Ș]"), QString::fromUtf8("Ștefania")}},
        {"by name, descending: the empty name last under an empty header", true, false,
         {QString::fromUtf8("[Ș]"), QString::fromUtf8("Ștefania"), QString::fromUtf8("[ș]"), QString::fromUtf8("ștefan"),
          "[B]", "Bogdan", "[A]", "anna", "Andrei", "[]", ""}},
        {"by company: no header for an empty company before the first one", false, true,
         {"anna", "[Alfa]", QString::fromUtf8("Ștefania"), "[Department: IT]", "Bogdan", QString::fromUtf8("ștefan"),
          "[Beta]", "[Department: Sales]", "", "Andrei"}},
        {"by company, descending: an empty company after a group gets an empty header", false, false,
         {"[Beta]", "[Department: Sales]", "", "Andrei", "[Alfa]", QString::fromUtf8("Ștefania"), "[Department: IT]",
          "Bogdan", QString::fromUtf8("ștefan"), "[]", "anna"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        session.a_FultruAsc = session.a_FultruAscComp = r.ascending;
        session.a_DirRec = 0;
        LoadWindow(session, {kCommonAgenda, r.byName, 1, 100, 1}, view, texts, db_.get());
        EXPECT_EQ(view.items, r.items);
    }
}

TEST_P(Phonebook, QuickAndAdvancedFilters)
{
    add(kCommonAgenda, "Ana Pop", "Acme", "", {{5, "021 555"}});
    add(kCommonAgenda, "ANA MARIA", "Other");
    add(kCommonAgenda, "O'Brien");
    add(kCommonAgenda, "Ion  Ion");
    add(kCommonAgenda, "Ion Ionescu");
    add(kCommonAgenda, "Radu", "", "", {{13, "0744 999"}, {14, "radu@home.example"}});
    add(kCommonAgenda, "Dan", "", "", {{18, "dan.skype"}, {19, "met at 50% off"}});
    add(kCommonAgenda, QString::fromUtf8("ștefan"));

    struct Row {
        const char* name;
        std::function<void(core::TIWUserSession&)> filter;
        QStringList found;
    };
    auto quick = [](const char* n, const char* c, const char* p) {
        return [=](core::TIWUserSession& s) {
            SetQuickFilter(s, QString::fromUtf8(n), QString::fromUtf8(c), QString::fromUtf8(p));
        };
    };
    auto advanced = [](bool privat, QString core::TIWUserSession::*field, const char* v) {
        return [=](core::TIWUserSession& s) {
            ClearFilter(s, true);
            s.a_FiltruPrivat = privat;
            s.*field = QString::fromUtf8(v);
        };
    };
    using S = core::TIWUserSession;
    const Row rows[] = {
        {"quick name, lower case", quick("ana", "", ""), {"ANA MARIA", "Ana Pop"}},
        {"quick name, upper case", quick("ANA", "", ""), {"ANA MARIA", "Ana Pop"}},
        {"quick name and company", quick("ana", "acm", ""), {"Ana Pop"}},
        {"quick name outside A to Z", quick("ȘTEF", "", ""), {QString::fromUtf8("ștefan")}},
        {"quick phone searches the private columns too", quick("", "", "0744"), {"Radu"}},
        {"quick phone in a company column", quick("", "", "555"), {"Ana Pop"}},
        {"an apostrophe is a value", quick("o'b", "", ""), {"O'Brien"}},
        {"blanks only count and match blanks", quick("  ", "", ""), {"Ion  Ion"}},
        {"a percent sign keeps its meaning", quick("a%p", "", ""), {"Ana Pop"}},
        {"advanced name, any case", advanced(true, &S::a_FiltruNume, "ana"), {"ANA MARIA", "Ana Pop"}},
        {"advanced mobile without private columns", advanced(false, &S::a_FiltruTelMobil, "0744"), {}},
        {"advanced mobile with private columns", advanced(true, &S::a_FiltruTelMobil, "0744"), {"Radu"}},
        {"advanced e-mail without private columns", advanced(false, &S::a_FiltruMail, "radu@"), {}},
        {"advanced Skype or note ignores the private flag", advanced(false, &S::a_FiltruNota, "DAN.SK"), {"Dan"}},
        {"advanced note", advanced(false, &S::a_FiltruNota, "50% off"), {"Dan"}},
        {"advanced filter ignores the quick phone", [](S& s) { ClearFilter(s, true); s.a_FiltruTelefon = "0744"; },
         {"ANA MARIA", "Ana Pop", "Dan", "Ion  Ion", "Ion Ionescu", "O'Brien", "Radu", QString::fromUtf8("ștefan")}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        r.filter(session);
        reload();
        QStringList found = view.contacts();
        found.sort();
        QStringList expected = r.found;
        expected.sort();
        EXPECT_EQ(found, expected);
    }

    SetQuickFilter(session, QStringLiteral("nobody"), {}, {});
    view.next = view.previous = true;
    session.a_FromRec = 7;
    reload();
    EXPECT_EQ(view.items, QStringList{"<No contact>"});
    EXPECT_TRUE(view.next) << "an empty result keeps the flags";
    EXPECT_EQ(session.a_FromRec, 7);
    EXPECT_FALSE(view.shownFirst);
}

// Runs work with PostgreSQL's trigram indexes as the only way to the rows:
// the sort indexes dropped and the table scan shunned, in a transaction that
// is rolled back. SQLite: work as it is.
template <typename Work>
void withTrigramIndexesOnly(db::PhonebookDatabase& db, Work work)
{
    QSqlDatabase c = db.connection();
    if (db.dialect().engine() != db::DbEngine::PostgreSQL)
        return work();
    c.transaction();
    QSqlQuery q(c);
    q.exec("DROP INDEX CommonAgenda_ByName, CommonAgenda_ByCompany");
    q.exec("SET LOCAL enable_seqscan = off");
    work();
    c.rollback();
}

// The rows of a filter in name order, looked up through the substring index
// or found by reading every row.
QStringList filtered(db::PhonebookDatabase& db, const core::TIWUserSession& s, bool indexed,
                     const db::LookupCount& count = {})
{
    const SqlCondition c = SQLText(ListFilter::FromSession(s), db.dialect(), indexed, count, 1e6);
    const ListQuery lq = BuildListQuery(kCommonAgenda, true, true, s.a_UserCNP, c, 1000, 0, db.dialect());
    QStringList out;
    auto read = [&] {
        QSqlQuery q(db.connection());
        q.prepare(lq.sql);
        for (const QVariant& v : lq.values)
            q.addBindValue(v);
        if (!q.exec())
            out << QStringLiteral("error: ") + q.lastError().text();
        while (q.next())
            out << q.value(0).toString();
    };
    if (indexed)
        withTrigramIndexesOnly(db, read);
    else
        read();
    return out;
}

// FTS5's own check of the SQLite index against its table.
bool searchIndexSound(db::PhonebookDatabase& db)
{
    if (db.dialect().engine() != db::DbEngine::SQLite)
        return true;
    QSqlQuery q(db.connection());
    for (const char* t : {"CommonAgenda", "InternalAgenda", "PersonalAgenda"})
        if (!q.exec(QStringLiteral("INSERT INTO %1_Search(%1_Search, rank) VALUES ('integrity-check', 1)").arg(t)))
            return false;
    return true;
}

TEST_P(Phonebook, FiltersThroughTheIndexFindWhatTheScanFinds)
{
    add(kCommonAgenda, "Ana Pop", "Acme", "Sales", {{5, "021 555 0100"}});
    add(kCommonAgenda, "ANA MARIA", "Other");
    add(kCommonAgenda, "O'Brien");
    add(kCommonAgenda, QString::fromUtf8("ȘTEFĂNESCU"));
    add(kCommonAgenda, QString::fromUtf8("ștefan"));
    add(kCommonAgenda, QString::fromUtf8("XabİY"));
    // Georgian capitals that Qt folds and older FTS5 tables do not.
    add(kCommonAgenda, QString::fromUtf8("ᲐᲑᲒᲓ"));
    add(kCommonAgenda, QString::fromUtf8("\u212Aelvin"));
    add(kCommonAgenda, "Radu", "", "", {{13, "0744 999"}, {14, "radu@home.example"}});
    add(kCommonAgenda, "Dan", "", "", {{18, "dan.skype"}, {19, "met at 50% off"}});
    // Enough rows that PostgreSQL's planner reads through an index.
    QSqlQuery q(db_->connection());
    ASSERT_TRUE(q.exec("INSERT INTO CommonAgenda (C0, C5, CNP) WITH RECURSIVE g(n) AS (SELECT 1 UNION ALL "
                       "SELECT n + 1 FROM g WHERE n < 3000) SELECT 'Row ' || n, '07' || n, 'K' || n FROM g"))
        << q.lastError().text().toStdString();
    if (GetParam() == Engine::PostgreSQL)
        q.exec("ANALYZE CommonAgenda");

    struct Row {
        const char* name;
        std::function<void(core::TIWUserSession&)> filter;
        bool looksUp;  // SQLite: through the index
    };
    auto quick = [](const char* n, const char* c, const char* p) {
        return [=](core::TIWUserSession& s) {
            SetQuickFilter(s, QString::fromUtf8(n), QString::fromUtf8(c), QString::fromUtf8(p));
        };
    };
    auto advanced = [](QString core::TIWUserSession::*field, const char* v) {
        return [=](core::TIWUserSession& s) {
            ClearFilter(s, true);
            s.*field = QString::fromUtf8(v);
        };
    };
    using S = core::TIWUserSession;
    const Row rows[] = {
        {"quick name", quick("ana", "", ""), true},
        {"quick name, upper case", quick("ANA MAR", "", ""), true},
        {"quick name and company", quick("ana", "acm", ""), true},
        {"outside A to Z, other case", quick("ȘTEFĂ", "", ""), true},
        {"a lowered dotted capital I", quick("xabi", "", ""), true},
        {"a form the index folds otherwise", quick("აბგ", "", ""), false},
        {"the Kelvin sign", quick("kel", "", ""), true},
        {"an apostrophe", quick("o'bri", "", ""), true},
        {"a percent sign between short runs", quick("a%p", "", ""), false},
        {"a percent sign beside a long run", quick("ana%p", "", ""), true},
        {"an underscore", quick("an_ m", "", ""), false},
        {"two characters scan", quick("an", "", ""), false},
        {"phone in any column", quick("", "", "555 01"), true},
        {"phone of many rows", quick("", "", "0712"), true},
        {"advanced name as it is", advanced(&S::a_FiltruNume, "ANA"), true},
        {"advanced department", advanced(&S::a_FiltruDepartament, "sal"), true},
        {"advanced mobile", advanced(&S::a_FiltruTelMobil, "0744"), true},
        {"advanced e-mail", advanced(&S::a_FiltruMail, "radu@"), true},
        {"advanced note with a percent sign", advanced(&S::a_FiltruNota, "50% off"), true},
        {"nothing matches", quick("zzz", "", ""), true},
    };
    // Trigrams with an "a", an "n" or a "0" taken as common: runs are looked up
    // by what lies between them.
    const db::LookupCount commonTrigrams = [](const QString& lookup) {
        const QString trigram = lookup.section(QStringLiteral(" : "), 1);
        return trigram.contains(QLatin1Char('a')) || trigram.contains(QLatin1Char('n')) ||
                       trigram.contains(QLatin1Char('0'))
                   ? 1e6
                   : 1.0;
    };
    auto compare = [&] {
        for (const Row& r : rows) {
            SCOPED_TRACE(r.name);
            r.filter(session);
            if (GetParam() == Engine::SQLite) {
                EXPECT_EQ(!SQLText(ListFilter::FromSession(session), db_->dialect(), true).lookup.isEmpty(), r.looksUp);
            }
            const QStringList scan = filtered(*db_, session, false);
            EXPECT_EQ(filtered(*db_, session, true), scan);
            EXPECT_EQ(filtered(*db_, session, true, commonTrigrams), scan) << "looked up by parts of its runs";
        }
    };
    ASSERT_TRUE(db_->searchIndexed() || GetParam() == Engine::PostgreSQL);
    compare();
    SetQuickFilter(session, QStringLiteral("ana"), {}, {});
    EXPECT_EQ(filtered(*db_, session, true), QStringList({"ANA MARIA", "Ana Pop"}));

    // Inserts, edits and deletes keep the index in step.
    ASSERT_TRUE(q.exec("UPDATE CommonAgenda SET C0 = 'Zoe Pop', C5 = '' WHERE C0 = 'Ana Pop'"));
    ASSERT_TRUE(q.exec("DELETE FROM CommonAgenda WHERE C0 = 'O''Brien'"));
    add(kCommonAgenda, "Anabela", "Acme");
    compare();
    SetQuickFilter(session, QStringLiteral("ana"), {}, {});
    EXPECT_EQ(filtered(*db_, session, true), QStringList({"ANA MARIA", "Anabela"}));
    EXPECT_TRUE(searchIndexSound(*db_));

    if (GetParam() == Engine::PostgreSQL) {
        SetQuickFilter(session, QStringLiteral("mari"), {}, {});
        const SqlCondition c = SQLText(ListFilter::FromSession(session), db_->dialect());
        QString text;
        withTrigramIndexesOnly(*db_, [&] {
            // EXPLAIN takes no bound values; the one pattern is written in.
            QString sql = QStringLiteral("EXPLAIN SELECT C0 FROM CommonAgenda WHERE ") + c.sql;
            sql.replace(QLatin1Char('?'), QStringLiteral("'%mari%'"));
            QSqlQuery plan(db_->connection());
            if (!plan.exec(sql))
                text = plan.lastError().text();
            while (plan.next())
                text += plan.value(0).toString() + QLatin1Char('\n');
        });
        EXPECT_TRUE(text.contains(QLatin1String("commonagenda_trgmlowerc0"))) << text.toStdString();
    }
}

// Every trigram of a filter finds thousands of rows, while the texts
// together find a few: the index still narrows, by a few of those trigrams,
// to what the scan finds.
TEST_P(Phonebook, ATextOfCommonTrigramsIsStillLookedUpWhenItFindsFew)
{
    QSqlQuery q(db_->connection());
    ASSERT_TRUE(q.exec(
        "INSERT INTO CommonAgenda (C0, C20, C21, CNP) WITH RECURSIVE g(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM g "
        "WHERE n < 2500) SELECT 'Popescu Ion ' || n, '0', '3', 'P' || n FROM g UNION ALL SELECT 'Stan Ana ' || n, '0', "
        "'3', 'S' || n FROM g UNION ALL SELECT 'Rusu Anton ' || n, '0', '3', 'R' || n FROM g UNION ALL SELECT "
        "'Popescu Ana ' || n, '0', '3', 'A' || n FROM g WHERE n <= 12"))
        << q.lastError().text().toStdString();
    if (GetParam() == Engine::PostgreSQL)
        q.exec("ANALYZE CommonAgenda");
    for (const char* text : {"popescu ana", "escu ana 1", "popescu ana 12"}) {
        SCOPED_TRACE(text);
        SetQuickFilter(session, QString::fromUtf8(text), {}, {});
        const QStringList scan = filtered(*db_, session, false);
        ASSERT_FALSE(scan.isEmpty());
        reload();
        EXPECT_EQ(view.contacts(), scan);
        if (GetParam() == Engine::SQLite) {
            core::DbOperation op = ReadPhonebook(db_.get());
            const SqlCondition c = WindowFilter(op, session, kCommonAgenda);
            EXPECT_FALSE(c.rowids.isEmpty()) << "looked up, not scanned";
        }
    }
}

TEST_P(Phonebook, ADatabaseOfTheEarlierVersionGetsTheIndexOnFirstStart)
{
    add(kCommonAgenda, "Ana Pop", "Acme");
    // The earlier layout: the tables and their sort indexes only.
    QSqlQuery q(db_->connection());
    for (const char* t : {"CommonAgenda", "InternalAgenda", "PersonalAgenda"}) {
        if (GetParam() == Engine::SQLite) {
            for (const char* what : {"Insert", "Delete", "Update"}) {
                ASSERT_TRUE(q.exec(QStringLiteral("DROP TRIGGER %1_Search_%2").arg(t, what)));
                ASSERT_TRUE(q.exec(QStringLiteral("DROP TRIGGER %1_State_%2").arg(t, what)));
            }
            ASSERT_TRUE(q.exec(QStringLiteral("DROP TABLE %1_Search").arg(t)));
        } else {
            for (const QString& sql : db_->dialect().searchIndexSchema(t))
                ASSERT_TRUE(q.exec(QStringLiteral("DROP INDEX ") + sql.section(' ', 5, 5)));
        }
    }
    if (GetParam() == Engine::SQLite) {
        ASSERT_TRUE(q.exec(QStringLiteral("DROP TABLE PhonebookState")));
    }
    add(kCommonAgenda, "Ana Maria", "Other");
    db_->closeAll();
    const db::PhonebookParams params = db_->params();
    db_.reset();

    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        db_ = std::make_unique<db::PhonebookDatabase>(params);
        ASSERT_TRUE(db_->connection().isOpen());
        EXPECT_EQ(count(kCommonAgenda), 2);
        QSqlQuery c(db_->connection());
        const QString objects = GetParam() == Engine::SQLite
                                    ? "SELECT count(*) FROM sqlite_master WHERE (type = 'trigger' OR "
                                      "sql LIKE 'CREATE VIRTUAL TABLE%') AND name LIKE '%_Search%'"
                                    : "SELECT count(*) FROM pg_indexes WHERE indexname LIKE '%_trgm%'";
        ASSERT_TRUE(c.exec(objects) && c.next());
        EXPECT_EQ(c.value(0).toInt(), GetParam() == Engine::SQLite ? 3 * 4 : 3 * 21)
            << "the index on every phonebook table, made once";
        if (GetParam() == Engine::SQLite) {
            ASSERT_TRUE(c.exec("SELECT (SELECT count(*) FROM sqlite_master WHERE type = 'trigger' AND name LIKE "
                               "'%_State_%'), (SELECT RowCount FROM PhonebookState WHERE TableName = 'CommonAgenda')") &&
                        c.next());
            EXPECT_EQ(c.value(0).toInt(), 3 * 3) << "the lists' state on every phonebook table, made once";
            EXPECT_EQ(c.value(1).toInt(), 2) << "the rows counted when it is made";
        }
        SetQuickFilter(session, QStringLiteral("ana"), {}, {});
        EXPECT_EQ(filtered(*db_, session, true), QStringList({"Ana Maria", "Ana Pop"}));
        EXPECT_TRUE(searchIndexSound(*db_));
        db_.reset();
    }
    db_ = std::make_unique<db::PhonebookDatabase>(params);
}

TEST_P(Phonebook, ThePersonalPhonebookShowsTheOwnersRowsOnly)
{
    const QString other = QStringLiteral("2024010112000000099999999");
    add(kPersonalAgenda, "Mine");
    add(kPersonalAgenda, "Theirs", {}, {}, {}, other);
    add(kCommonAgenda, "Common");
    session.a_TipAgenda = kPersonalAgenda;
    reload();
    EXPECT_EQ(view.contacts(), QStringList{"Mine"});
    SetQuickFilter(session, QStringLiteral("Theirs"), {}, {});
    reload();
    EXPECT_EQ(view.contacts(), QStringList{});

    ClearFilter(session, false);
    session.a_UserCNP = QStringLiteral("' OR '1'='1");
    reload();
    EXPECT_EQ(view.items, QStringList{"<No contact>"}) << "the owner is a value";
}

TEST_P(Phonebook, AddWritesOneRowPerChosenPhonebookWithItsRight)
{
    session.a_ModifPersonal = session.a_ModifComun = true;
    session.a_ModifIntern = false;
    ContactFields fields;
    fields[0] = QStringLiteral("50% O'Neil");
    fields[6] = QStringLiteral("0744 123");
    const AddResult r = AddContact(session, fields, {true, true, true}, db_.get());
    EXPECT_FALSE(r.failed);
    ASSERT_FALSE(r.keys[0].isEmpty());
    EXPECT_TRUE(r.keys[1].isEmpty()) << "a chosen phonebook without the right is skipped";
    ASSERT_FALSE(r.keys[2].isEmpty());
    EXPECT_NE(r.keys[0], r.keys[2]);
    EXPECT_EQ(column(kPersonalAgenda, r.keys[0], "C0, C6, C20, C21"),
              (QStringList{"50% O'Neil", "0744 123", kOwner, "1"}));
    EXPECT_EQ(column(kCommonAgenda, r.keys[2], "C0, C20, C21"), (QStringList{"50% O'Neil", "0", "3"}));
    EXPECT_EQ(count(kInternalAgenda), 0);
    EXPECT_TRUE(AllEmpty(ContactFields{}));
    EXPECT_FALSE(AllEmpty(fields));
}

TEST_P(Phonebook, SaveSetsTheChangedColumnsOnly)
{
    add(kCommonAgenda, "Ana", "Acme", "Sales");
    reload();
    const QStringList item = view.data.front();
    const QString key = item.at(kDataKey);
    ContactFields fields;
    for (int k = 0; k < 20; ++k)
        fields[size_t(k)] = item.at(k);
    fields[0] = QStringLiteral("ANA");
    fields[2].clear();
    const std::vector<int> changed = ChangedColumns(item, fields);
    EXPECT_EQ(changed, (std::vector<int>{0, 2})) << "a change of case is a change; an emptied field too";
    EXPECT_TRUE(ChangedColumns(QStringList{"header"}, fields).empty());

    // Another user changes the company meanwhile: that change survives.
    QSqlQuery(db_->connection()).exec(QStringLiteral("UPDATE CommonAgenda SET C1 = 'Other' WHERE CNP = '") + key + "'");
    session.a_ModifComun = true;
    EXPECT_EQ(UpdateContact(session, kCommonAgenda, key, fields, changed, db_.get()), WriteResult::Written);
    EXPECT_EQ(column(kCommonAgenda, key, "C0, C1, C2"), (QStringList{"ANA", "Other", ""}));

    session.a_ModifComun = false;
    fields[0] = QStringLiteral("Refused");
    EXPECT_EQ(UpdateContact(session, kCommonAgenda, key, fields, {0}, db_.get()), WriteResult::Refused);
    EXPECT_EQ(DeleteContact(session, kCommonAgenda, key, db_.get()), WriteResult::Refused);
    EXPECT_EQ(column(kCommonAgenda, key, "C0"), QStringList{"ANA"});
}

TEST_P(Phonebook, APersonalContactChangesOnlyForItsOwner)
{
    const QString other = QStringLiteral("2024010112000000099999999");
    add(kPersonalAgenda, "Theirs", {}, {}, {}, other);
    add(kCommonAgenda, "Theirs");
    const QString theirs = QStringLiteral("%1").arg(1, 25, 10, QLatin1Char('0'));
    const QString common = QStringLiteral("%1").arg(2, 25, 10, QLatin1Char('0'));
    session.a_ModifPersonal = session.a_ModifComun = true;
    ContactFields fields;
    fields[0] = QStringLiteral("Changed");
    EXPECT_EQ(UpdateContact(session, kPersonalAgenda, theirs, fields, {0}, db_.get()), WriteResult::Written);
    EXPECT_EQ(DeleteContact(session, kPersonalAgenda, theirs, db_.get()), WriteResult::Written);
    EXPECT_EQ(column(kPersonalAgenda, theirs, "C0"), QStringList{"Theirs"}) << "not the user's row";

    EXPECT_EQ(DeleteContact(session, kCommonAgenda, common, db_.get()), WriteResult::Written);
    EXPECT_EQ(count(kCommonAgenda), 0);
    EXPECT_EQ(count(kPersonalAgenda), 1) << "a copy in another phonebook stays";
}

INSTANTIATE_TEST_SUITE_P(Engines, Phonebook, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return info.param == Engine::SQLite ? "SQLite" : "PostgreSQL"; });

TEST(PhonebookFailure, AFailedQueryShowsTheDatabaseLineInPlaceOfTheList)
{
    test::ensureApp();
    QTemporaryDir dir;
    db::PhonebookDatabase empty(db::PhonebookParams::fromServerSetting(QStringLiteral("(local)"), {}, {}, dir.path()));
    core::TIWUserSession s(true, 1);
    s.a_DirRec = 0;
    RecordingView view;
    ReloadFromTop(s, view, {}, &empty);
    EXPECT_EQ(view.clears, 1);
    EXPECT_EQ(view.items, QStringList{"<The database does not answer. Try again.>"});
    EXPECT_FALSE(view.flagsSet);
    EXPECT_EQ(s.a_DirRec, 1) << "the direction is taken before the query";

    s.a_ModifComun = true;
    ContactFields fields;
    fields[0] = QStringLiteral("Ana");
    EXPECT_TRUE(AddContact(s, fields, {false, false, true}, &empty).failed);
    EXPECT_EQ(DeleteContact(s, kCommonAgenda, QStringLiteral("1"), &empty), WriteResult::Failed);
}

// A filter's lookups are tried the cheapest first, as the counts tell: its
// rarest trigram, with more trigrams apart from those taken while they find
// many rows or spare more row reads than they read of the index; the
// stretch around the rarest trigram that reads few index entries, as a
// phrase; every run whole. Without counts: every run whole.
TEST(PhonebookFilter, ALookupIsTriedTheCheapestFirstAsTheCountsTell)
{
    struct Row {
        const char* name;
        std::vector<db::SearchText> texts;
        std::map<QString, double> rows;  // by trigram; 1 unless given
        QStringList tries;
    };
    const QStringList name{QStringLiteral("C0")}, phone{QStringLiteral("C5"), QStringLiteral("C6")};
    const Row table[] = {
        {"a stretch of uncommon trigrams before the rarest alone",
         {{"ana 4821", name, true}},
         {{"ana", 2e5}, {"na ", 3e5}, {"a 4", 55e3}, {" 48", 11e3}, {"482", 5500}, {"821", 5500}},
         {"{C0} : (\"a 4821\")", "{C0} : (\"482\" AND \"ana\")", "{C0} : (\"ana 4821\")"}},
        {"common trigrams apart from each other until few rows",
         {{"popescu ana 12", name, true}},
         {{"pop", 125e3}, {"ope", 125e3}, {"pes", 125e3}, {"esc", 250e3}, {"scu", 250e3}, {"cu ", 250e3},
          {"u a", 100e3}, {" an", 200e3}, {"ana", 200e3}, {"na ", 300e3}, {"a 1", 580e3}, {" 12", 113e3}},
         {"{C0} : (\"u a\" AND \" 12\" AND \"pop\")", "{C0} : (\"popescu ana 12\")", "{C0} : (\"u a\")"}},
        {"the rarest trigram of two texts", {{"ana", name, true}, {"0744", phone, true}},
         {{"ana", 2e5}, {"074", 5e4}, {"744", 800}},
         {"{C5 C6} : (\"0744\")", "{C5 C6} : (\"744\")", "{C0} : (\"ana\") AND {C5 C6} : (\"0744\")"}},
        {"nothing to look up", {{"a_bc", {"C5"}, true}}, {}, {}},
    };
    for (const Row& r : table) {
        SCOPED_TRACE(r.name);
        QStringList asked;
        const db::SearchLookups l = db::searchLookups(r.texts, [&](const QString& lookup) {
            asked << lookup;
            const QString trigram = lookup.section(QStringLiteral("\""), 1, 1);
            return r.rows.count(trigram) ? r.rows.at(trigram) : 1.0;
        }, 1e6);
        EXPECT_EQ(l.tries, r.tries) << asked.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(db::searchLookups(r.texts).tries, r.tries.isEmpty() ? QStringList() : QStringList{l.whole})
            << "without counts";
    }
}

TEST(PhonebookFilter, CountsTheTextsOfTheFilterInForce)
{
    core::TIWUserSession s(true, 1);
    SetQuickFilter(s, QStringLiteral("a"), {}, QStringLiteral("1"));
    s.a_FiltruNota = QStringLiteral("ignored by the quick filter");
    EXPECT_EQ(FilterCount(s), 2);
    s.a_FiltruExtins = true;
    EXPECT_EQ(FilterCount(s), 2) << "name and note; the quick phone is not the advanced filter's";
    ResetPhonebookState(s, true);
    EXPECT_EQ(FilterCount(s), 0);
    EXPECT_TRUE(s.a_FiltruExtins);
    EXPECT_EQ(s.a_TipAgenda, kPersonalAgenda);
}

}  // namespace
