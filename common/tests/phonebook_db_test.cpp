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
    EXPECT_TRUE(unicodeLike("100!%", "100%", '!'));
    EXPECT_FALSE(unicodeLike("100!%", "1000", '!'));
}

// The same behaviour on every engine: tables, bound values, Unicode
// case-insensitive matching and ordering.
static void exercise(PhonebookDatabase& pb)
{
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
    EXPECT_EQ(ordered, QStringList({"ana", "Bogdan", "O'Brien'); DROP TABLE Users; --"}));

    // The hostile name went in as a value.
    ASSERT_TRUE(q.exec("SELECT count(*) FROM Users"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 0);

    // Record fields are found whatever case the engine gives column names.
    ASSERT_TRUE(q.exec("SELECT C0, CNP FROM CommonAgenda" + d.limit(1)));
    ASSERT_TRUE(q.next());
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
    const QString role = QStringLiteral("vt_noext_%1").arg(QCoreApplication::applicationPid());
    {
        test::TempPostgresDatabase pg(*server);
        ASSERT_TRUE(pg.ok()) << pg.error().toStdString();
        // A user who may make tables but not add extensions to the database.
        ASSERT_TRUE(pg.admin(QStringLiteral("DROP ROLE IF EXISTS %1").arg(role)));
        ASSERT_TRUE(pg.admin(QStringLiteral("CREATE ROLE %1 LOGIN").arg(role)));
        {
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
    int rows = -1;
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
