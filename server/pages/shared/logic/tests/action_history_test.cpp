#include "shared/tests/page_fixture.h"

#include "shared/logic/action_history.h"

using namespace vandrel;
using namespace vandrel::pages;
using namespace vandrel::pages::test;

namespace {

HistoryEntry entry(const QString& number, const QString& key, const QString& name = QStringLiteral("N"))
{
    return {number, key, name, QStringLiteral("Co"), QStringLiteral("2026-01-02 03:04:05"), QStringLiteral("3")};
}

QString column(const QList<HistoryEntry>& entries)
{
    QString out;
    for (const HistoryEntry& e : entries)
        out += HistoryLine(e) + "\r\n";
    return out;
}

QStringList numbers(const QString& col)
{
    QStringList out;
    for (const QString& l : HistoryLines(col))
        out << ReadHistoryLine(l).number;
    return out;
}

}  // namespace

TEST(ActionHistoryLines, LineFormatAndColumns)
{
    const HistoryEntry e{"0123456-12", "2026121419300512345678901", "Alpha", "Beta", "2026-12-14 19:30:05", "3"};
    EXPECT_EQ(HistoryLine(e), "[1]0123456-12[2]2026121419300512345678901[3]Alpha[4]Beta[5]2026-12-14 19:30:05[6]3[7]");
    const HistoryEntry back = ReadHistoryLine(HistoryLine(e));
    EXPECT_EQ(back.number, e.number);
    EXPECT_EQ(back.key, e.key);
    EXPECT_EQ(back.company, e.company);
    EXPECT_EQ(back.phonebook, "3");
    EXPECT_EQ(HistoryColumn(1), "C6");
    EXPECT_EQ(HistoryColumn(6), "C11");
    EXPECT_EQ(HistoryColumn(0), "");
    EXPECT_EQ(HistoryColumn(7), "");
    EXPECT_EQ(HistoryLines("a\r\nb\rc\nd\r\n"), (QStringList{"a", "b", "c", "d"}));
    EXPECT_EQ(HistoryLines("a\r\n\r\nb"), (QStringList{"a", "", "b"}));
    EXPECT_TRUE(HistoryLines("").isEmpty());
}

TEST(ActionHistoryLines, HostileValuesCannotBreakTheLine)
{
    const HistoryEntry e{"07[6]22\r\n", "K", "Ann\r\n[1]evil[2]X[3]", "Co[4]rp\nLtd", "2026-01-02 03:04:05", "2"};
    const QString col = RecordInColumn(QString(), e);
    ASSERT_EQ(HistoryLines(col).size(), 1);
    const HistoryEntry back = ReadHistoryLine(HistoryLines(col).first());
    EXPECT_EQ(back.number, "0722  ");
    EXPECT_EQ(back.key, "K");
    EXPECT_EQ(back.name, "Ann  evilX");
    EXPECT_EQ(back.company, "Corp Ltd");
    EXPECT_EQ(back.dateTime, "2026-01-02 03:04:05");
    EXPECT_EQ(back.phonebook, "2");
}

TEST(ActionHistoryLines, RepeatMovesToTheTopAndOnlyTheOldestTwinGoes)
{
    struct Case {
        const char* name;
        QList<HistoryEntry> before;
        HistoryEntry added;
        QStringList after;  // numbers, newest first
    };
    const Case cases[] = {
        {"repeat moves up", {entry("1", "A"), entry("2", "A"), entry("3", "A")}, entry("3", "A"), {"3", "1", "2"}},
        {"other contact is another entry", {entry("1", "A")}, entry("1", "B"), {"1", "1"}},
        {"with and without extension", {entry("12-3", "A")}, entry("12", "A"), {"12", "12-3"}},
        {"two twins: the oldest goes", {entry("1", "A", "new"), entry("2", "A"), entry("1", "A", "old")},
         entry("1", "A"), {"1", "1", "2"}},
        {"no contact shown", {entry("1", ""), entry("1", "K")}, entry("1", ""), {"1", "1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString col = RecordInColumn(column(c.before), c.added);
        EXPECT_EQ(numbers(col), c.after);
        EXPECT_TRUE(col.endsWith("\r\n"));
    }
    // Of two twins the newer one stays.
    const QString col =
        RecordInColumn(column({entry("1", "A", "new"), entry("2", "A"), entry("1", "A", "old")}), entry("1", "A"));
    EXPECT_EQ(ReadHistoryLine(HistoryLines(col).at(1)).name, "new");
}

TEST(ActionHistoryLines, KeepsTheNewestHundredAndCutsAtMostAThousandAtOnce)
{
    QList<HistoryEntry> full;
    for (int i = 0; i < 100; ++i)
        full << entry(QString::number(i), "K");
    QString col = RecordInColumn(column(full), entry("new", "K"));
    QStringList n = numbers(col);
    ASSERT_EQ(n.size(), 100);
    EXPECT_EQ(n.first(), "new");
    EXPECT_EQ(n.last(), "98");  // "99", the oldest, is gone

    QList<HistoryEntry> huge;
    for (int i = 0; i < 1500; ++i)
        huge << entry(QString::number(i), "K");
    col = RecordInColumn(column(huge), entry("new", "K"));
    EXPECT_EQ(HistoryLines(col).size(), 501);
    col = RecordInColumn(col, entry("newer", "K"));
    EXPECT_EQ(HistoryLines(col).size(), 100);
}

class ActionHistoryWriter : public PageTest {
protected:
    QString userColumn(const QString& cnp, const QString& col)
    {
        core::DbOperation op = data.database();
        QSqlQuery q = op.query();
        q.prepare(QStringLiteral("SELECT %1 FROM Users WHERE CNP = ?").arg(col));
        q.addBindValue(cnp);
        return op.exec(q) && q.next() ? q.value(0).toString() : QStringLiteral("<no row>");
    }
};

TEST_F(ActionHistoryWriter, WritesTheKindsColumnOnlyAndSkipsAMissingRow)
{
    const QString user = addUser("ana", "pw");
    sql("UPDATE Users SET C7 = ?, C6 = ? WHERE CNP = ?", {QStringLiteral("[1]old[2]K[3]A[4]B[5]x[6]1[7]\r\n"),
                                                           QStringLiteral("gsm line\r\n"), user});
    const HistoryContact contact{"K", "Alpha", "Beta", "2"};
    const QDateTime at(QDate(2026, 12, 14), QTime(19, 30, 5));
    ASSERT_TRUE(SalvareActiuneUtilizator(user, kHistorySms, "0722", contact, at));
    EXPECT_EQ(userColumn(user, "C7"),
              "[1]0722[2]K[3]Alpha[4]Beta[5]2026-12-14 19:30:05[6]2[7]\r\n[1]old[2]K[3]A[4]B[5]x[6]1[7]\r\n");
    EXPECT_EQ(userColumn(user, "C6"), "gsm line\r\n");
    for (const char* col : {"C8", "C9", "C10", "C11"})
        EXPECT_EQ(userColumn(user, col), "") << col;

    EXPECT_FALSE(SalvareActiuneUtilizator(user, 0, "0722", contact, at));
    EXPECT_FALSE(SalvareActiuneUtilizator(user, 7, "0722", contact, at));
    EXPECT_FALSE(SalvareActiuneUtilizator("no such user", kHistorySms, "0722", contact, at));
    EXPECT_EQ(HistoryLines(userColumn(user, "C7")).size(), 2);
}

TEST(ActionHistoryPostgres, OneReadChangeWriteOnPostgreSQL)
{
    VANDREL_REQUIRE_POSTGRES(server);
    PostgresPhonebook pg(*server);
    ASSERT_TRUE(pg.ok()) << pg.error().toStdString();
    ASSERT_TRUE(pg.exec("INSERT INTO Users (C0, C1, C2, C3, CNP) VALUES ('u', 'x', 'U', 'User', '42')"));
    PostgresDataModule module(pg);
    ASSERT_TRUE(module.started());

    const HistoryContact contact{"K", QString::fromUtf8("Ștefan"), "Co", "1"};
    for (int i = 0; i < 102; ++i)
        ASSERT_TRUE(SalvareActiuneUtilizator("42", kHistorySkype, QStringLiteral("n%1").arg(i), contact));
    ASSERT_TRUE(SalvareActiuneUtilizator("42", kHistorySkype, "n50", contact));
    QString c11;
    {
        core::DbOperation op = module.data().database();
        QSqlQuery q = op.query();
        ASSERT_TRUE(op.exec(q, "SELECT C11 FROM Users WHERE CNP = '42'"));
        ASSERT_TRUE(q.next());
        c11 = q.value(0).toString();
    }
    const QStringList n = numbers(c11);
    ASSERT_EQ(n.size(), 100);
    EXPECT_EQ(n.first(), "n50");
    EXPECT_EQ(n.count("n50"), 1);
    EXPECT_EQ(n.last(), "n2");
    EXPECT_EQ(ReadHistoryLine(HistoryLines(c11).first()).name, QString::fromUtf8("Ștefan"));
    module.data().Shutdown();
}
