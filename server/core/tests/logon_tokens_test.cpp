/*
 * Checks the tokens that let a user log on again without a password. LogonTokens keeps them in the
 * settings file and compares them with the Users table of the phonebook, so a token holds as long
 * as its user exists with the same password hash and its time has not run out. Resolving a token
 * that no longer holds also deletes it. The fixture puts both databases in a temporary folder and
 * supplies the clock; one test repeats the central rule on PostgreSQL.
 */
#include "logon_tokens.h"

#include "db/phonebook_database.h"
#include "settings_file.h"
#include "test_support.h"

#include <QSqlQuery>
#include <QVariant>

#include <memory>

using namespace vandrel;
using vandrel::core::LogonTokens;

namespace {

class LogonTokensTest : public ::testing::Test {
public:
    // The members are public because the lambdas in the Row table below reach them through a
    // LogonTokensTest&, which protected access would not allow from a derived test class.
    void SetUp() override
    {
        test::ensureApp();
        db::PhonebookParams p;
        p.sqliteFile = folder.dataFolder() + "/Phonebook.db";
        phonebook = std::make_unique<db::PhonebookDatabase>(p);
        QString error;
        ASSERT_TRUE(phonebook->createTables(&error)) << error.toStdString();
        addUser("u1", "ana", "HASH-A");
        addUser("u2", "bob", "HASH-B");
        reopen();
    }

    // A new store on the same files, as after a restart of the service.
    void reopen()
    {
        // The token store was built on the current settings object, so it goes first, before that
        // object is replaced.
        tokens.reset();
        settings = std::make_unique<SettingsFile>(folder.dataFolder() + "/MainDatabase.dbe");
        ASSERT_TRUE(settings->open());
        tokens = std::make_unique<LogonTokens>(*settings, *phonebook, [this] { return clock; });
    }

    // C0 is the login and C1 the password hash that a token is later compared with; CNP is the key
    // a token is issued for. A failed assertion here leaves this helper but not the test that
    // called it.
    void addUser(const QString& cnp, const QString& login, const QString& hash)
    {
        QSqlQuery q(phonebook->connection());
        q.prepare("INSERT INTO Users (C0, C1, C2, C3, CNP) VALUES (?, ?, 'Name', 'User', ?)");
        q.addBindValue(login);
        q.addBindValue(hash);
        q.addBindValue(cnp);
        ASSERT_TRUE(q.exec());
    }

    void exec(const QString& sql)
    {
        QSqlQuery q(phonebook->connection());
        ASSERT_TRUE(q.exec(sql));
    }

    // Members are destroyed in reverse order, so the folder goes last, after the stores that have
    // files open in it.
    test::TempAppFolder folder;
    std::unique_ptr<db::PhonebookDatabase> phonebook;
    std::unique_ptr<SettingsFile> settings;
    std::unique_ptr<LogonTokens> tokens;
    // Read by the token store through its lambda, so tests let tokens age by moving it.
    QDateTime clock = QDateTime(QDate(2024, 5, 1), QTime(12, 0), Qt::UTC);
};

}  // namespace

TEST_F(LogonTokensTest, IssuedTokenResolvesToItsUserAcrossARestart)
{
    const QString token = tokens->issue("u1", "HASH-A");
    ASSERT_EQ(token.size(), 32);
    EXPECT_EQ(token, token.toUpper());
    EXPECT_NE(tokens->issue("u1", "HASH-A"), token) << "every token is new";

    // From here the token can come from the file alone, as the store that issued it is gone.
    reopen();
    const auto user = tokens->resolve(token, "ana");
    ASSERT_TRUE(user);
    EXPECT_EQ(user->cnp, "u1");
    EXPECT_EQ(user->login, "ana");
    EXPECT_EQ(user->passwordHash, "HASH-A");
    EXPECT_TRUE(tokens->resolve(token, "ANA")) << "the login compares as the logon does";

    // Only a digest is on disk.
    QSqlQuery q(settings->database());
    // Reads the table itself. The stored value is put in upper case before comparing, so that a
    // token kept in lower case would be noticed too.
    ASSERT_TRUE(q.exec("SELECT TokenDigest FROM LogonTokens"));
    while (q.next())
        EXPECT_NE(q.value(0).toString().toUpper(), token);
}

TEST_F(LogonTokensTest, TokensThatNoLongerHoldAreForgotten)
{
    struct Row {
        const char* name;
        // Makes the token invalid, or does nothing where the login passed to resolve is already
        // the wrong one.
        std::function<void(LogonTokensTest&)> change;
        const char* login;
    };
    const Row rows[] = {
        {"password changed", [](LogonTokensTest& t) { t.exec("UPDATE Users SET C1 = 'NEW' WHERE CNP = 'u1'"); },
         "ana"},
        {"user deleted", [](LogonTokensTest& t) { t.exec("DELETE FROM Users WHERE CNP = 'u1'"); }, "ana"},
        {"another user's login", [](LogonTokensTest&) {}, "bob"},
        {"expired", [](LogonTokensTest& t) { t.clock = t.clock.addDays(3601); }, "ana"},
    };
    // Users and clock are put back for each row, so that a row does not depend on what the one
    // before changed.
    const QDateTime start = clock;
    for (const Row& r : rows) {
        exec("DELETE FROM Users");
        addUser("u1", "ana", "HASH-A");
        addUser("u2", "bob", "HASH-B");
        clock = start;
        const QString token = tokens->issue("u1", "HASH-A");
        // The token must work first; otherwise the refusal after the change would prove nothing.
        ASSERT_TRUE(tokens->resolve(token, "ana")) << r.name;
        const int before = tokens->count();
        r.change(*this);
        // The failed resolve does the deleting itself, which the count below shows: there is no
        // call to forget or prune.
        EXPECT_FALSE(tokens->resolve(token, QString::fromLatin1(r.login))) << r.name;
        EXPECT_EQ(tokens->count(), before - 1) << r.name << ": the invalid token is forgotten";
    }
}

TEST_F(LogonTokensTest, ForgetAndUnknownTokens)
{
    const QString a = tokens->issue("u1", "HASH-A");
    const QString b = tokens->issue("u1", "HASH-A");
    const QString c = tokens->issue("u2", "HASH-B");
    tokens->forget(a);
    EXPECT_FALSE(tokens->resolve(a, "ana"));
    EXPECT_TRUE(tokens->resolve(b, "ana"));
    // Removes what is left of u1, which is token b, and must leave bob's token alone.
    tokens->forgetUser("u1");
    EXPECT_FALSE(tokens->resolve(b, "ana"));
    EXPECT_TRUE(tokens->resolve(c, "bob"));

    // None of these may match or remove bob's live token, neither through resolve nor through
    // forget. The one with a quote would change the SQL if it were pasted into the statement.
    for (const char* junk : {"", "EMPTY", "0123456789abcdef0123456789abcdef", "' OR 1=1 --"}) {
        EXPECT_FALSE(tokens->resolve(QString::fromLatin1(junk), "bob")) << junk;
        tokens->forget(QString::fromLatin1(junk));
    }
    EXPECT_EQ(tokens->count(), 1);
}

TEST_F(LogonTokensTest, UnreadableDatabaseForgetsNothing)
{
    const QString token = tokens->issue("u1", "HASH-A");
    // Makes the lookup of the user fail with an SQL error, which is not the same as finding no
    // user. The logon is refused, but the token stays and works again once the table is back.
    exec("ALTER TABLE Users RENAME TO UsersGone");
    EXPECT_FALSE(tokens->resolve(token, "ana"));
    EXPECT_EQ(tokens->count(), 1);
    exec("ALTER TABLE UsersGone RENAME TO Users");
    EXPECT_TRUE(tokens->resolve(token, "ana"));
}

TEST_F(LogonTokensTest, ExpiredTokensArePurgedAndAUserKeepsFewTokens)
{
    tokens->issue("u1", "HASH-A");
    clock = clock.addDays(3601);
    // Issuing a token for u2 clears away the expired one of u1, so a single token is left.
    const QString fresh = tokens->issue("u2", "HASH-B");
    EXPECT_EQ(tokens->count(), 1);
    EXPECT_TRUE(tokens->resolve(fresh, "bob"));
    tokens->issue("u1", "HASH-A");
    clock = clock.addDays(3601);
    tokens->prune();
    EXPECT_EQ(tokens->count(), 0) << "pruned without an issue";

    // A user logging on from ever new browsers keeps only his newest tokens.
    QStringList issued;
    for (int i = 0; i < LogonTokens::kMaxPerUser + 5; ++i) {
        // One second apart, so that the tokens have a clear order of age when the limit drops the
        // oldest.
        clock = clock.addSecs(1);
        issued << tokens->issue("u1", "HASH-A");
    }
    tokens->issue("u2", "HASH-B");
    // The limit counts per user: u1 is at his maximum and the token of u2 comes on top.
    EXPECT_EQ(tokens->count(), LogonTokens::kMaxPerUser + 1);
    EXPECT_FALSE(tokens->resolve(issued.first(), "ana")) << "the oldest went";
    EXPECT_TRUE(tokens->resolve(issued.last(), "ana"));
}

TEST(LogonTokensPostgres, ValidityFollowsTheUsersTable)
{
    VANDREL_REQUIRE_POSTGRES(server);
    test::ensureApp();
    test::TempPostgresDatabase pg(*server);
    ASSERT_TRUE(pg.ok()) << pg.error().toStdString();
    db::PhonebookDatabase phonebook(pg.params());
    QString error;
    ASSERT_TRUE(phonebook.createTables(&error)) << error.toStdString();
    {
        QSqlQuery q(phonebook.connection());
        ASSERT_TRUE(q.exec("INSERT INTO Users (C0, C1, C2, C3, CNP) VALUES ('ana', 'HASH-A', 'Ana', 'User', 'u1')"));
    }
    test::TempAppFolder folder;
    SettingsFile settings(folder.dataFolder() + "/MainDatabase.dbe");
    ASSERT_TRUE(settings.open());
    // No clock is passed, so the store uses its default one.
    LogonTokens tokens(settings, phonebook);
    const QString token = tokens.issue("u1", "HASH-A");
    EXPECT_TRUE(tokens.resolve(token, "Ana"));
    {
        QSqlQuery q(phonebook.connection());
        ASSERT_TRUE(q.exec("UPDATE Users SET C1 = 'HASH-B' WHERE CNP = 'u1'"));
    }
    EXPECT_FALSE(tokens.resolve(token, "ana"));
    EXPECT_EQ(tokens.count(), 0);
    // PostgreSQL does not drop a database that still has connections, so they are closed before pg
    // goes out of scope.
    phonebook.closeAll();
}
