// The phonebook windows' statements on both engines: the search condition,
// delete all, the owner restriction and the blocks of a large phonebook.

#include "contact_fields.h"
#include "contact_filter.h"
#include "data_set.h"
#include "phonebook_query.h"

#include "phonebook_fixture.h"

#include <QSet>

using namespace vandrel;
using namespace vandrel::desktop;
using vandrel::desktop::test::PhonebookEngineTest;

namespace {

// Binds one data set, and the query that lists into it, to the database the base fixture makes for
// the engine under test. The tests go through the query to list, sort and delete, then compare the
// data set with what plain SQL on the same connection reports.
class PhonebookQueryTest : public PhonebookEngineTest {
protected:
    void SetUp() override
    {
        PhonebookEngineTest::SetUp();
        // A failed ASSERT or a skip in the base SetUp leaves that function alone, not this one.
        // Without this check the set-up would go on with no database behind connection().
        if (IsSkipped() || HasFatalFailure())
            return;
        setContactTable(ds, "InternalAgenda");
        ds.setConnection([this] { return connection(); });
    }
    // Runs while the base fixture still holds its database, so the data set lets go of the
    // connection first. Google Test calls TearDown after a skipped SetUp too, when the set has
    // been given neither table nor connection.
    void TearDown() override { ds.close(); }

    // The contact names of the whole listing, blocks not yet read included. They are sorted here
    // by character code, so expected lists don't depend on an engine's collation but must be
    // written in that order: "Ion ' OR" stands before "Ion Pop" because the quote has the lower
    // code.
    QStringList names()
    {
        QStringList out;
        ds.fetchAll();
        for (int r = 0; r < ds.rowCount(); ++r)
            out << ds.value(r, ds.fieldIndex("C0")).toString();
        out.sort();
        return out;
    }

    // Counts the rows whose contents have arrived. rowCount() also covers places still unread, so
    // the two differ until the last block is in.
    int readRows() const
    {
        int read = 0;
        for (int r = 0; r < ds.rowCount(); ++r)
            read += ds.isRead(r) ? 1 : 0;
        return read;
    }

    DataSet ds;
    // Declared after ds because it is built on it; members are initialised in the order they are
    // declared.
    PhonebookQuery query{ds};
    ContactFilter filter;
};

}  // namespace

TEST_P(PhonebookQueryTest, SearchMatchesTypedTextLiterallyInItsColumns)
{
    // Several rows are decoys for wildcards: "Reducere 500" would match "50%" and "axb" would
    // match "a_b" if the typed text reached LIKE unescaped. The last row has "ion" in C19, which
    // no search may find.
    const QString t = "InternalAgenda";
    add(t, {{0, "Ion Pop"}, {1, "Acme"}, {5, "0722 123"}, {4, "ion.pop@acme.ro"}});
    add(t, {{0, "Ștefan Marin"}, {1, "Beta"}, {17, "0744 555"}, {14, "stefan@beta.ro"}});
    add(t, {{0, "O'Brien"}, {1, "Acme Irl"}, {10, "0722999"}});
    add(t, {{0, "Reducere 50%"}, {1, "Gamma"}, {7, "oferte@gamma.ro"}});
    add(t, {{0, "Reducere 500"}, {1, "Gamma"}});
    add(t, {{0, "a_b"}, {1, "Delta"}});
    add(t, {{0, "axb"}, {1, "Delta"}});
    add(t, {{0, "[x] Radu"}, {1, "Epsilon"}});
    add(t, {{0, "Ana   Maria"}, {1, "Acme"}});
    add(t, {{0, "Maria Ionescu"}, {1, "ACME"}, {13, "0723"}, {11, "maria@ACME.ro"}});
    add(t, {{0, "C:\\Temp"}, {1, "Zeta"}, {19, "ion"}});

    // The four values of a search are name, company, phone and e-mail, in that order. An empty one
    // sets no condition, while three blanks do and find just the name with three blanks in a row.
    // The "ȘTEFAN" case needs more than SQLite's own LIKE, which folds the case of ASCII letters
    // only.
    struct Case {
        const char* what;
        ContactSearch search;
        QStringList found;
    } cases[] = {
        {"name", {"ion", "", "", ""}, {"Ion Pop", "Maria Ionescu"}},
        {"company, any case", {"", "acme", "", ""}, {"Ana   Maria", "Ion Pop", "Maria Ionescu", "O'Brien"}},
        {"phone in C5 and C10", {"", "", "0722", ""}, {"Ion Pop", "O'Brien"}},
        {"phone with its blank, in C17", {"", "", "0744 555", ""}, {"Ștefan Marin"}},
        {"phone in C13", {"", "", "0723", ""}, {"Maria Ionescu"}},
        {"e-mail in C4 and C11", {"", "", "", "acme"}, {"Ion Pop", "Maria Ionescu"}},
        {"e-mail in C7 and C14", {"", "", "", "gamma"}, {"Reducere 50%"}},
        {"e-mail in C14", {"", "", "", "beta.ro"}, {"Ștefan Marin"}},
        {"a quote", {"o'brien", "", "", ""}, {"O'Brien"}},
        {"percent", {"50%", "", "", ""}, {"Reducere 50%"}},
        {"underscore", {"a_b", "", "", ""}, {"a_b"}},
        {"bracket", {"[x]", "", "", ""}, {"[x] Radu"}},
        {"backslash", {"\\t", "", "", ""}, {"C:\\Temp"}},
        {"capitals of any script", {"ȘTEFAN", "", "", ""}, {"Ștefan Marin"}},
        {"blanks are a value", {"   ", "", "", ""}, {"Ana   Maria"}},
        {"every value must hold", {"ion", "acme", "", ""}, {"Ion Pop", "Maria Ionescu"}},
        {"name and phone", {"pop", "", "0722", ""}, {"Ion Pop"}},
        {"the note is not searched", {"", "", "", "ion"}, {"Ion Pop"}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(filter.Cauta(c.search)) << c.what;
        ASSERT_TRUE(query.list(std::nullopt, filter)) << c.what << ": " << ds.lastError().toStdString();
        EXPECT_EQ(names(), c.found) << c.what;
    }

    // With the search dropped, the next list() brings back the 11 contacts added above.
    filter.Renunta();
    EXPECT_TRUE(SQLText(ContactSearch{}, query.dialect()).isEmpty()) << "nothing typed, no condition";
    EXPECT_TRUE(filter.GetFiltru(query.dialect()).isEmpty());
    ASSERT_TRUE(query.list(std::nullopt, filter));
    EXPECT_EQ(ds.recordCount(), 11);
    EXPECT_FALSE(filter.Cauta(ContactSearch{})) << "\"Caută\" with nothing typed cancels";
    EXPECT_FALSE(filter.FiltruActiv);
}

TEST_P(PhonebookQueryTest, DeleteAllDeletesExactlyWhatIsListed)
{
    // i % 15 is 0 for 0, 15 and 30, so 3 of the 40 contacts are a Popescu and 37 remain after the
    // first deletion.
    for (int i = 0; i < 40; ++i)
        add("InternalAgenda", {{0, QString(i % 15 == 0 ? "Popescu %1" : "Ionescu %1").arg(i)}, {1, "Firma"}});
    ASSERT_TRUE(filter.Cauta({"popescu", "", "", ""}));
    ASSERT_TRUE(query.list(std::nullopt, filter));
    ASSERT_EQ(ds.recordCount(), 3);
    ASSERT_TRUE(query.deleteAll()) << ds.lastError().toStdString();
    EXPECT_EQ(count("InternalAgenda"), 37);
    EXPECT_EQ(ds.recordCount(), 0) << "the data set reads again";

    // Dropping the search changes the listing only through the next list(). The second deleteAll()
    // then has no condition left and empties the table.
    filter.Renunta();
    ASSERT_TRUE(query.list(std::nullopt, filter));
    EXPECT_EQ(ds.recordCount(), 37);
    ASSERT_TRUE(query.deleteAll());
    EXPECT_EQ(count("InternalAgenda"), 0);
}

TEST_P(PhonebookQueryTest, AnOwnerAndASearchKeepTwoOwnersApart)
{
    setContactTable(ds, "PersonalAgenda");
    for (const QString owner : {"owner-A", "owner-B"})
        for (const char* name : {"Ion Pop", "Ion Rusu", "Ana Pop", "Radu Stan"})
            add("PersonalAgenda", {{0, name}, {21, "1"}}, owner);
    // Put into the statement as text, this owner key would turn the condition into C20 = 'owner-A'
    // OR '1'='1' and list the contacts of all owners. Bound as a value it finds its single row.
    add("PersonalAgenda", {{0, "Ion ' OR '1'='1"}, {21, "1"}}, "owner-A' OR '1'='1");

    ASSERT_TRUE(filter.Cauta({"ion", "", "", ""}));
    ASSERT_TRUE(query.list(QString("owner-A"), filter));
    EXPECT_EQ(names(), QStringList({"Ion Pop", "Ion Rusu"}));
    ASSERT_TRUE(query.list(QString("owner-A' OR '1'='1"), filter));
    EXPECT_EQ(names(), QStringList({"Ion ' OR '1'='1"})) << "the owner key is a value";

    // The search for "ion" is still active, so owner and search both limit the deletion: Ion Pop
    // and Ion Rusu go, Ana Pop and Radu Stan stay.
    ASSERT_TRUE(query.list(QString("owner-A"), filter));
    ASSERT_TRUE(query.deleteAll());
    EXPECT_EQ(count("PersonalAgenda", "C20 = 'owner-A'"), 2) << "only owner A's matches went";
    EXPECT_EQ(count("PersonalAgenda", "C20 = 'owner-B'"), 4);

    // No owner means no owner condition, which is different from an empty owner key.
    ASSERT_TRUE(query.list(std::nullopt, filter));
    EXPECT_EQ(names(), QStringList({"Ion ' OR '1'='1", "Ion Pop", "Ion Rusu"})) << "every owner within the search";
    filter.Renunta();
    ASSERT_TRUE(query.list(QString("owner-B"), filter));
    EXPECT_EQ(ds.recordCount(), 4);
    ASSERT_TRUE(query.sortBy("C0"));
    EXPECT_EQ(ds.fieldValue("C0"), "Ana Pop") << "sorting keeps the owner";
    EXPECT_EQ(ds.recordCount(), 4);
}

TEST_P(PhonebookQueryTest, OneHundredThousandContactsAreReadInBlocks)
{
    constexpr int kRows = 100000;
    // Names in another order than the keys, half of them in lower case.
    const QString name = "CASE WHEN i % 2 = 0 THEN 'contact ' ELSE 'Contact ' END || ((i * 7919) % 100000)";
    // Multiplying by 7919, which shares no factor with 100000, gives each row a different number:
    // row 1 is "Contact 7919", row 2 "contact 15838". Keys are padded with zeros to 25 digits so
    // that their order as text is also their order as numbers.
    QSqlQuery q(connection());
    if (GetParam() == db::DbEngine::SQLite)
        ASSERT_TRUE(q.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
                           "INSERT INTO InternalAgenda (C0, C21, CNP) SELECT " +
                           name + ", '2', printf('%025d', i) FROM n"))
            << q.lastError().text().toStdString();
    else
        ASSERT_TRUE(q.exec("INSERT INTO InternalAgenda (C0, C21, CNP) SELECT " + name +
                           ", '2', lpad(i::text, 25, '0') FROM generate_series(1, 100000) AS i"))
            << q.lastError().text().toStdString();
    ASSERT_EQ(count("InternalAgenda"), kRows);

    ASSERT_TRUE(query.list(std::nullopt, filter));
    EXPECT_EQ(ds.rowCount(), kRows) << "a place for every row";
    EXPECT_EQ(readRows(), DataSet::kBlockSize) << "the first block read";
    EXPECT_EQ(ds.recordCount(), kRows);
    ASSERT_TRUE(ds.fetchAll());
    // Strictly rising keys, together with the full count, prove that no row is missing or read
    // twice where two blocks meet.
    ASSERT_EQ(readRows(), kRows) << "every block, each row once";
    for (int r = 1; r < ds.rowCount(); ++r)
        ASSERT_LT(ds.value(r - 1, ds.fieldIndex("CNP")).toString(), ds.value(r, ds.fieldIndex("CNP")).toString());

    // Sorted by the server, descending: the blocks follow one another
    // exactly as the engine's own ordering of the whole table.
    ASSERT_TRUE(query.sortBy("C0"));
    // The second call with the same field turns the order round; the first one sorted ascending.
    ASSERT_TRUE(query.sortBy("C0"));
    ASSERT_EQ(ds.sortOrder(), Qt::DescendingOrder);
    EXPECT_EQ(readRows(), DataSet::kBlockSize);
    // Sorting has read one block, so nine more make the ten that the LIMIT below asks for.
    for (int block = 1; block < 10; ++block)
        ASSERT_TRUE(ds.fetchMore());
    const db::SqlDialect d = query.dialect();
    // The key follows as a second term in the same direction, which makes the order total. Blocks
    // fetched by separate statements could otherwise overlap or leave gaps among equal values.
    const QString order = " ORDER BY " + d.orderTerm("C0", true) + ", CNP DESC";
    ASSERT_TRUE(q.exec("SELECT CNP FROM InternalAgenda" + order + d.limit(10 * DataSet::kBlockSize)));
    int r = 0;
    while (q.next()) {
        ASSERT_EQ(ds.value(r, ds.fieldIndex("CNP")), q.value(0)) << "row " << r;
        ++r;
    }
    EXPECT_EQ(r, readRows());

    // A jump reads the block shown there at once: the last rows from the
    // end, the rows before them backwards from the last read, a place far
    // from any read row by its offset; each row where the engine puts it.
    const int middle = kRows / 2 + 7;
    // The first jump fills the last block. The second place lies three rows before that block's
    // start, so its block ends where the last one begins. The third is far from both.
    for (const int place : {kRows - 1, kRows - DataSet::kBlockSize - 3, middle}) {
        const int before = readRows();
        ASSERT_TRUE(ds.ensureRead(place)) << place;
        EXPECT_EQ(readRows(), before + DataSet::kBlockSize) << place << ": one block read";
    }
    EXPECT_FALSE(ds.isRead(kRows - 3 * DataSet::kBlockSize)) << "nothing read between";
    // The row at kRows - 2 * kBlockSize is the first of the block read backwards, so it shows that
    // the block was filled right down to its start and in the right direction.
    for (const int place : {kRows - 1, kRows - 2 * DataSet::kBlockSize, kRows - DataSet::kBlockSize - 3, middle}) {
        ASSERT_TRUE(q.exec("SELECT CNP FROM InternalAgenda" + order + d.window(1, place)) && q.next());
        EXPECT_EQ(ds.value(place, ds.fieldIndex("CNP")), q.value(0)) << "row " << place;
    }

    // Reading again keeps the current row, and reads where it stands.
    ASSERT_TRUE(query.sortBy("C1"));
    // No row here has a C1, so only the key tells the rows apart, and row 1200 can be found again
    // only if the order is repeatable.
    ASSERT_TRUE(ds.setCurrentRow(1200));
    const QVariant key = ds.currentKey();
    ASSERT_TRUE(ds.refresh());
    EXPECT_EQ(ds.currentKey(), key);
    EXPECT_EQ(ds.currentRow(), 1200);
}

INSTANTIATE_TEST_SUITE_P(Engines, PhonebookQueryTest,
                         ::testing::Values(db::DbEngine::SQLite, db::DbEngine::PostgreSQL),
                         vandrel::desktop::test::engineName);

// Needs no connection, since choosing the sort field and direction runs no statement here. Going
// from C1 to C11 and back starts ascending each time, so a field's earlier direction is not
// remembered.
TEST(SortToggle, AscendingThenDescendingByTheSameTitleOnly)
{
    DataSet ds;
    setContactTable(ds, "InternalAgenda");
    struct Step {
        const char* click;
        const char* field;
        Qt::SortOrder order;
    } steps[] = {
        {"C0", "C0", Qt::AscendingOrder},  {"C0", "C0", Qt::DescendingOrder}, {"C0", "C0", Qt::AscendingOrder},
        {"C1", "C1", Qt::AscendingOrder},  {"C11", "C11", Qt::AscendingOrder}, {"C1", "C1", Qt::AscendingOrder},
        {"C1", "C1", Qt::DescendingOrder}, {"C21", "C21", Qt::AscendingOrder}, {"C1", "C1", Qt::AscendingOrder},
    };
    for (const Step& s : steps) {
        ASSERT_TRUE(ds.toggleSort(s.click));
        EXPECT_EQ(ds.sortField(), s.field) << s.click;
        EXPECT_EQ(ds.sortOrder(), s.order) << s.click;
    }
    // Text that is no field name is refused and leaves the previous sort as it was, which keeps it
    // out of the ORDER BY.
    EXPECT_FALSE(ds.toggleSort("C1 DESC; --"));
    EXPECT_EQ(ds.sortField(), "C1");
}
