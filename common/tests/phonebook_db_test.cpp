/*
 * Checks the Unicode LIKE and collation, the phonebook tables on SQLite and PostgreSQL, and the
 * reading of the server setting. exercise() holds the steps both engines must pass, and each
 * engine test builds a PhonebookDatabase and hands it over. Its order matters: tables first, then
 * rows, and the later queries count on exactly those rows.
 */
#include "db/phonebook_database.h"
#include "db/search_index.h"
#include "db/sqlite_unicode.h"
#include "test_support.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QSqlRecord>

#include <thread>

using namespace vandrel;
using namespace vandrel::db;

TEST(UnicodeLike, Matches)
{
    // An underscore stands for one character, not one byte, so a_c takes aȘc. Case is ignored
    // beyond ASCII, but diacritics count: stefan does not find Ștefan.
    struct Case {
        const char* pattern;
        const char* text;
        bool match;
    } cases[] = {
        {"%ștefan%", "Ion ȘTEFAN", true}, {"ȘTEFAN", "ștefan", true}, {"%stefan%", "Ștefan", false},
        {"a_c", "aȘc", true},             {"a_c", "ac", false},       {"%", "", true},
        {"%x%", "", false},               {"%o'b%", "O'Brien", true}, {"a%b%c", "aXXbYYc", true},
        {"a%b%c", "aXXcYYb", false},      {"%  %", "Ion  Pop", true}, {"%  %", "Ion Pop", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(unicodeLike(QString::fromUtf8(c.pattern), QString::fromUtf8(c.text)), c.match)
            << c.pattern << " / " << c.text;
    // With '!' as the escape, 100!% asks for a literal percent sign, so 1000 must fail.
    EXPECT_TRUE(unicodeLike("100!%", "100%", '!'));
    EXPECT_FALSE(unicodeLike("100!%", "1000", '!'));
}

// The collation has a variant on the file's own encoding (UTF-8), which the
// engine prefers; it must order any bytes exactly as the UTF-16 variant
// orders the engine's own UTF-16 form of them, or an index written by one
// would be out of order for the other.
TEST(UnicodeCollation, UTF8OrdersAsTheEngineUTF16Form)
{
    auto open = [](const QString& name, const char* encoding) {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", name);
        db.setDatabaseName(":memory:");
        EXPECT_TRUE(db.open());
        QSqlQuery(db).exec(QString("PRAGMA encoding = '%1'").arg(encoding));
        EXPECT_TRUE(registerUnicodeFunctions(db));
        return db;
    };
    {
        QSqlDatabase utf8 = open("collation-utf8", "UTF-8");
        QSqlDatabase utf16 = open("collation-utf16", "UTF-16le");
        // Some literals are split because a hex escape swallows the hex digits after it: the e of
        // erban would join \x98.
        const QByteArray texts[] = {
            "ana", "Ana", "ANA", "ana ", "a-b", "a b", "ab", "O'Brien", "", "zoe", "Zoë",
            "\xC8\x99tefan", "\xC5\x9Ftefan", "\xC8\x98" "erban", "\xE6\x97\xA5\xE6\x9C\xAC", "\xF0\x9F\x98\x80x",
            // Bytes no UTF-8 writer makes: the engine reads them its own way.
            "\x80" "abc", "a\xC3", "\xC3(", "\xE0\x80\x80", "\xED\xA0\x80", "\xEF\xBF\xBE", "\xF4\x90\x80\x80",
            "\xF8\x88\x80\x80\x80", "\xFE", "\xC0\xAF", "\xC3\xA9\x80\x80",
        };
        // The engine's UTF-16 form of each, as Qt reads text.
        QStringList forms;
        // A QByteArray is bound as a blob, and the cast takes its bytes as UTF-8 text. Reading
        // that as a QString makes SQLite convert it, malformed bytes included.
        QSqlQuery cast(utf8);
        ASSERT_TRUE(cast.prepare("SELECT CAST(? AS TEXT)"));
        for (const QByteArray& t : texts) {
            cast.addBindValue(t);
            ASSERT_TRUE(cast.exec() && cast.next());
            forms << cast.value(0).toString();
        }
        QSqlQuery on8(utf8), on16(utf16);
        // Gives 1 for a before b, -1 for a after b and 0 for equal; ana against zoe is 1 - 0 = 1.
        // arg() fills both %1 marks, so each statement has two placeholders.
        const QString compare =
            "SELECT (a < b COLLATE UNICODE_CI) - (a > b COLLATE UNICODE_CI) FROM (SELECT %1 AS a, %1 AS b)";
        ASSERT_TRUE(on8.prepare(compare.arg("CAST(? AS TEXT)")));
        ASSERT_TRUE(on16.prepare(compare.arg("?")));
        int unequal = 0;
        for (size_t a = 0; a < std::size(texts); ++a) {
            for (size_t b = 0; b < std::size(texts); ++b) {
                on8.bindValue(0, texts[a]);
                on8.bindValue(1, texts[b]);
                on16.bindValue(0, forms[a]);
                on16.bindValue(1, forms[b]);
                ASSERT_TRUE(on8.exec() && on8.next()) << on8.lastError().text().toStdString();
                ASSERT_TRUE(on16.exec() && on16.next()) << on16.lastError().text().toStdString();
                EXPECT_EQ(on8.value(0).toInt(), on16.value(0).toInt()) << a << " / " << b;
                unequal += on8.value(0).toInt() != 0;
            }
        }
        // Two collations that called everything equal would agree on each pair, so at least one
        // pair must differ.
        EXPECT_GT(unequal, 0);
    }
    // Qt wants no handle or query left on a connection when it is removed, so the block above ends
    // first.
    QSqlDatabase::removeDatabase("collation-utf8");
    QSqlDatabase::removeDatabase("collation-utf16");
}

// The same behaviour on every engine: tables, bound values, Unicode
// case-insensitive matching and ordering.
static void exercise(PhonebookDatabase& pb)
{
    // A failed ASSERT leaves only this function and not the calling test, so callers keep this
    // call as their last step.
    QString error;
    ASSERT_TRUE(pb.createTables(&error)) << error.toStdString();
    ASSERT_TRUE(pb.createTables(&error)) << "creating twice is harmless: " << error.toStdString();
    QSqlDatabase db = pb.connection();
    ASSERT_TRUE(db.isOpen());
    const SqlDialect& d = pb.dialect();

    QSqlQuery ins(db);
    ASSERT_TRUE(ins.prepare("INSERT INTO CommonAgenda (C0, C1, C5, C20, C21, CNP) VALUES (?, ?, ?, '0', '3', ?)"));
    const QStringList names = {"ștefan Pop", "Zoe", "ana", "Bogdan", "O'Brien'); DROP TABLE Users; --", "ȘTEFAN Ion"};
    int i = 0;
    // i goes up only in the last bind, so the values of a row share a number: the first gets Firma
    // 0, 072100000 and a key ending in 000. After exec(), addBindValue starts again at the first
    // placeholder.
    for (const QString& n : names) {
        ins.addBindValue(n);
        ins.addBindValue(QString("Firma %1").arg(i));
        ins.addBindValue(QString("07210000%1").arg(i));
        ins.addBindValue(QString("2024010100000000000000%1").arg(i++, 3, 10, QChar('0')));
        ASSERT_TRUE(ins.exec()) << ins.lastError().text().toStdString();
    }

    QSqlQuery q(db);
    ASSERT_TRUE(q.prepare("SELECT C0 FROM CommonAgenda WHERE " + d.like(d.lower("C0"), "?") + " ORDER BY " +
                          d.orderTerm("C0")));
    q.addBindValue(QString("%ștefan%"));
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    QStringList found;
    while (q.next())
        found << q.value(0).toString();
    EXPECT_EQ(found, QStringList({"ȘTEFAN Ion", "ștefan Pop"})) << found.join("|").toStdString();

    // The case-insensitive LIKE also takes an upper-case pattern.
    ASSERT_TRUE(q.prepare("SELECT count(*) FROM CommonAgenda WHERE " + d.like("C0", "?")));
    q.addBindValue(QString("%ȘTEFAN%"));
    ASSERT_TRUE(q.exec() && q.next());
    EXPECT_EQ(q.value(0).toInt(), 2);

    // Order: case never splits a letter; the limit applies.
    ASSERT_TRUE(q.exec("SELECT C0 FROM CommonAgenda ORDER BY " + d.orderTerm("C0") + d.limit(3)));
    QStringList ordered;
    while (q.next())
        ordered << q.value(0).toString();
    // By character codes Bogdan would come before ana, as capitals have lower codes.
    EXPECT_EQ(ordered, QStringList({"ana", "Bogdan", "O'Brien'); DROP TABLE Users; --"}));

    // The hostile name went in as a value.
    ASSERT_TRUE(q.exec("SELECT count(*) FROM Users"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 0);

    // Record fields are found whatever case the engine gives column names.
    ASSERT_TRUE(q.exec("SELECT C0, CNP FROM CommonAgenda" + d.limit(1)));
    ASSERT_TRUE(q.next());
    // PostgreSQL folds unquoted names to lower case, so C0 comes back as c0; indexOf ignores case
    // and gives -1 for a missing name.
    EXPECT_GE(q.record().indexOf("C0"), 0);
    EXPECT_GE(q.record().indexOf("CNP"), 0);
}

TEST(PhonebookDatabase, SQLite)
{
    test::TempAppFolder folder;
    const auto params = PhonebookParams::fromServerSetting("(local)", "sa", "", folder.dataFolder());
    ASSERT_EQ(params.engine, DbEngine::SQLite);
    PhonebookDatabase pb(params);
    exercise(pb);
}

TEST(PhonebookDatabase, PostgreSQL)
{
    VANDREL_REQUIRE_POSTGRES(server);
    test::TempPostgresDatabase temp(*server);
    ASSERT_TRUE(temp.ok()) << temp.error().toStdString();
    PhonebookDatabase pb(temp.params());
    exercise(pb);
}

TEST(PhonebookDatabase, WithoutTheTrigramExtensionTheFiltersScanAndTheSetUpSaysSo)
{
    VANDREL_REQUIRE_POSTGRES(server);
    // Roles belong to the whole server, not to one database, so the process id keeps parallel runs
    // apart.
    const QString role = QStringLiteral("vt_noext_%1").arg(QCoreApplication::applicationPid());
    {
        test::TempPostgresDatabase pg(*server);
        ASSERT_TRUE(pg.ok()) << pg.error().toStdString();
        // A user who may make tables but not add extensions to the database.
        ASSERT_TRUE(pg.admin(QStringLiteral("DROP ROLE IF EXISTS %1").arg(role)));
        ASSERT_TRUE(pg.admin(QStringLiteral("CREATE ROLE %1 LOGIN").arg(role)));
        {
            // Schema rights are kept in each database, so the grant needs a connection to this
            // one.
            PhonebookDatabase owner(pg.params());
            ASSERT_TRUE(QSqlQuery(owner.connection()).exec(QStringLiteral("GRANT CREATE ON SCHEMA public TO %1").arg(role)));
        }
        PhonebookParams params = pg.params();
        params.user = role;
        PhonebookDatabase pb(params);
        QString error;
        ASSERT_TRUE(pb.createTables(&error)) << error.toStdString();
        QSqlDatabase db = pb.connection();
        QString notice;
        // The call still returns true without the extension; the notice, not the result, tells
        // that searches read the whole table.
        EXPECT_TRUE(ensureSearchIndex(db, pb.dialect(), &error, &notice)) << error.toStdString();
        EXPECT_TRUE(notice.contains(QLatin1String("pg_trgm"))) << notice.toStdString();
        EXPECT_TRUE(notice.contains(QLatin1String("read every row"))) << notice.toStdString();

        QSqlQuery q(db);
        ASSERT_TRUE(q.exec("INSERT INTO CommonAgenda (C0, CNP) VALUES ('Ana Pop', 'K1'), ('Bogdan', 'K2')"));
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT C0 FROM CommonAgenda WHERE ") + pb.dialect().like("C0", "'%pop%'")));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), "Ana Pop");
        pb.closeAll();
    }
    // PostgreSQL refuses to drop a role that still owns tables or holds rights, so the drop waits
    // until pg is gone and runs through another database.
    test::TempPostgresDatabase other(*server);
    EXPECT_TRUE(other.admin(QStringLiteral("DROP ROLE IF EXISTS %1").arg(role)));
}

TEST(PhonebookDatabase, EachThreadHasItsOwnConnection)
{
    test::TempAppFolder folder;
    PhonebookDatabase pb(PhonebookParams::fromServerSetting("", "", "", folder.dataFolder()));
    ASSERT_TRUE(pb.createTables());
    const QString mainName = pb.connection().connectionName();
    QString otherName;
    // -1 stays if the query fails, which tells a failure from an empty table.
    int rows = -1;
    // Qt allows a connection to be used only in the thread that made it, so the worker asks pb for
    // its own. Its results are checked after join(), when the writes are complete.
    std::thread t([&] {
        QSqlDatabase db = pb.connection();
        otherName = db.connectionName();
        QSqlQuery q(db);
        if (q.exec("SELECT count(*) FROM Users") && q.next())
            rows = q.value(0).toInt();
    });
    t.join();
    EXPECT_NE(mainName, otherName);
    EXPECT_EQ(rows, 0);
}

TEST(PhonebookParams, ServerSetting)
{
    struct Case {
        const char* setting;
        DbEngine engine;
        const char* host;
        int port;
    } cases[] = {
        {"(local)", DbEngine::SQLite, "", 5432},    {"", DbEngine::SQLite, "", 5432},
        {"(LOCAL)", DbEngine::SQLite, "", 5432},    {"db.example", DbEngine::PostgreSQL, "db.example", 5432},
        {"10.0.0.5:5433", DbEngine::PostgreSQL, "10.0.0.5", 5433},
        {"10.0.0.5,6000", DbEngine::PostgreSQL, "10.0.0.5", 6000},
        {"host:notaport", DbEngine::PostgreSQL, "host:notaport", 5432},
    };
    for (const auto& c : cases) {
        const auto p = PhonebookParams::fromServerSetting(c.setting, "u", "p", "/data");
        EXPECT_EQ(p.engine, c.engine) << c.setting;
        EXPECT_EQ(p.host, QString(c.host)) << c.setting;
        EXPECT_EQ(p.port, c.port) << c.setting;
        if (p.engine == DbEngine::SQLite) {
            EXPECT_EQ(p.sqliteFile, "/data/TrovelDB_Vandrel.db");
        }
    }
}
