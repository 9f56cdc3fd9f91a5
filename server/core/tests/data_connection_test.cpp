/*
 * Takes the data module from reading its settings through connecting to the phonebook, loading
 * texts, looking up names, parsing rights and reporting connection problems. A test writes
 * settings into a temporary folder before StartApp, because that call reads them. Connection
 * attempts then come either from the timer, with short intervals and a wait, or from direct calls
 * to TMstartTimer, which make the number of attempts exact. Once AppStarted is set, queries go
 * through a scoped operation obtained from dc.database(). The embedded phonebook serves most
 * cases, and the PostgreSQL ones work on a server the test requires.
 */
#include "core_test_support.h"

#include "ascii_conversion.h"

#include <QSqlError>

using namespace vandrel;
using namespace vandrel::core;
using vandrel::test::CoreFolder;
using vandrel::test::waitFor;

namespace {

class DataModuleTest : public ::testing::Test {
protected:
    // The module's timers and sockets depend on a Qt application object, so it has to exist before
    // a test builds the module.
    void SetUp() override { test::ensureApp(); }
};

// The folder's settings name the PostgreSQL server at address with the
// server's user; the options name the database.
DataModuleOptions onServer(CoreFolder& folder, const QString& address, const test::PostgresServer& server,
                           const QString& database = QLatin1String(db::kPhonebookDatabaseName))
{
    // The address is separate from the server so that a test can name a port where nothing answers
    // and still keep a valid user and database.
    folder.store().SetParam_String("IP SQL Server", address);
    folder.store().SetParam_String("Username SQL Server", server.user);
    DataModuleOptions options = test::fastOptions();
    options.databaseName = database;
    return options;
}

QString addressOf(const test::PostgresServer& server)
{
    return QStringLiteral("%1:%2").arg(server.host).arg(server.port);
}

bool withTables(const test::TempPostgresDatabase& pg)
{
    // The tables are made through a phonebook object that is gone on return, before the module
    // under test connects. The result is false when either the temporary database or its tables
    // could not be made.
    db::PhonebookDatabase setup(pg.params());
    return pg.ok() && setup.createTables();
}

void touch(const QString& path)
{
    // Opening for writing creates an empty file, enough where only its presence counts. A failed
    // ASSERT here leaves this helper, not the test that called it.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

}  // namespace

TEST_F(DataModuleTest, FreshFolderGivesEveryDefault)
{
    test::TempAppFolder folder;  // no settings file at all
    TDataConnection dc;
    dc.StartApp(folder.appFolder());
    EXPECT_EQ(dc.AppFolder, folder.appFolder() + "/");
    EXPECT_EQ(dc.DataFolder, folder.appFolder() + "/Data/");
    // StartApp makes the settings file and its tables itself when the folder has none.
    EXPECT_TRUE(dc.settingsFile().hasTable("LinesCTI"));
    EXPECT_TRUE(dc.settingsFile().hasTable("Parameters"));
    EXPECT_EQ(dc.DefaultLanguage, 1);
    EXPECT_EQ(dc.UnicodeChars, kDefaultUnicodeChars);
    EXPECT_EQ(dc.AsciiChars, kDefaultAsciiChars);
    EXPECT_EQ(dc.TrunkAccessCode, "0");
    EXPECT_EQ(dc.ExtensionsLength, 6);
    EXPECT_EQ(dc.HTTPPort, 8080);
    EXPECT_EQ(dc.HTTPSPort, 8090);
    EXPECT_EQ(dc.SMSServerPort, "3000");
    EXPECT_FALSE(dc.ForceSSL);
    EXPECT_FALSE(dc.UseOwnCertificate);
    EXPECT_EQ(dc.CertificatePassword, "");
    EXPECT_FALSE(dc.HTTPSAvailable);
    EXPECT_EQ(dc.WebListener.httpPort, 8080);
    // HTTPSPort keeps the configured default 8090, but the listener gets 0, meaning no HTTPS,
    // because the folder holds no PEM files.
    EXPECT_EQ(dc.WebListener.httpsPort, 0);
    EXPECT_EQ(dc.phonebook().params().engine, db::DbEngine::SQLite);
    EXPECT_TRUE(dc.TMstart.isActive());
    // With the default timings the first attempt is due after 1000 ms. The test does not wait for
    // it, so the module is still unconnected below.
    EXPECT_EQ(dc.TMstart.interval(), 1000);
    EXPECT_FALSE(dc.AppStarted);
    EXPECT_FALSE(dc.database().ok());
    dc.Shutdown();
}

TEST_F(DataModuleTest, SettingsAreReadWhateverTheCaseOfTheirKeys)
{
    CoreFolder folder;
    auto& s = folder.store();
    s.SetParam_Integer("LANGUAGE", 2);
    // The two character lists pair up by position, so "ț" becomes "t". "ă" is not in the list and
    // stays, which turns "țară" into "tară" below.
    s.SetParam_Memo("unicode CHARACTERS", QString::fromUtf8("ț"));
    s.SetParam_Memo("Ascii Characters", "t");
    s.SetParam_String("trunk access code", "9");
    s.SetParam_Integer("http port", 8181);
    s.SetParam_Integer("HTTPS PORT", 8443);
    s.SetParam_String("sms server PORT", "3100");
    s.SetParam_Boolean("force ssl", true);
    TDataConnection dc;
    dc.StartApp(folder.appFolder());
    EXPECT_EQ(dc.DefaultLanguage, 2);
    EXPECT_EQ(dc.ConvertToString(QString::fromUtf8("țară")), QString::fromUtf8("tară"));
    EXPECT_EQ(dc.TrunkAccessCode, "9");
    EXPECT_EQ(dc.HTTPPort, 8181);
    EXPECT_EQ(dc.HTTPSPort, 8443);
    EXPECT_EQ(dc.SMSServerPort, "3100");
    EXPECT_TRUE(dc.ForceSSL);
    EXPECT_EQ(dc.GetParam_String("Trunk Access Code", "x"), "9");
    EXPECT_EQ(dc.GetParam_String("No such key", "x"), "x");
    dc.Shutdown();

    // Text that is not a number, and an empty value, fall back to the default length 6; "4" and
    // "12" are taken as they are.
    struct Case {
        const char* stored;
        int length;
    } cases[] = {{"abc", 6}, {"4", 4}, {"", 6}, {"12", 12}};
    for (const Case& c : cases) {
        s.SetParam_String("EXTENSIONS LENGTH NUMBER", c.stored);
        // Settings are read at the start, so each stored value needs a new module to be seen.
        TDataConnection again;
        again.StartApp(folder.appFolder());
        EXPECT_EQ(again.ExtensionsLength, c.length) << c.stored;
    }
}

TEST_F(DataModuleTest, HttpsNeedsAllThreePemFiles)
{
    // httpsSetting, force and own are written as settings; httpsPort, block and password are what
    // the listener must end up with. "no root" asks for 8443 but gets 0, as one of the three files
    // is absent.
    struct Case {
        const char* name;
        QStringList files;
        int httpsSetting;
        bool force;
        bool own;
        int httpsPort;
        // Plain HTTP is blocked where SSL is forced and HTTPS really has a port. "no root" and
        // "forced without a port" both force SSL with port 0, and blocking there would leave no
        // way to reach the server.
        bool block;
        // The listener gets the installation's certificate password unless own is set and HTTPS is
        // in use: "no root" has own set and still gets the installation's.
        QString password;
    } cases[] = {
        {"no root", {"Cert.pem", "Key.pem"}, 8443, true, true, 0, false, CoreFolder::kCertificatePassword},
        {"all three", {"Cert.pem", "Key.pem", "Root.pem"}, 8443, false, false, 8443, false,
         CoreFolder::kCertificatePassword},
        {"forced", {"Cert.pem", "Key.pem", "Root.pem"}, 8443, true, true, 8443, true, "own-secret"},
        {"forced without a port", {"Cert.pem", "Key.pem", "Root.pem"}, 0, true, false, 0, false,
         CoreFolder::kCertificatePassword},
    };
    for (const Case& c : cases) {
        // A new folder for each case keeps the PEM files of one from counting in the next.
        CoreFolder folder(false);
        for (const QString& f : c.files)
            touch(folder.path(f));
        TDataConnection dc;
        {
            auto box = SecretBox::open(folder.dataFolder());
            ASSERT_TRUE(box);
            // The setting is stored protected by the box of the same data folder, and the module
            // has to open it with that folder's key. CertificatePassword is the opened text in
            // each case, even where the listener is given the other password.
            folder.store().SetParam_String("Password certificate", box->protect("own-secret"));
        }
        folder.store().SetParam_Integer("HTTPS port", c.httpsSetting);
        folder.store().SetParam_Boolean("Force SSL", c.force);
        folder.store().SetParam_Boolean("Use own certificate", c.own);
        dc.StartApp(folder.appFolder());
        EXPECT_EQ(dc.CertificatePassword, "own-secret") << c.name;
        EXPECT_EQ(dc.WebListener.httpPort, 8080) << c.name;
        EXPECT_EQ(dc.WebListener.httpsPort, c.httpsPort) << c.name;
        EXPECT_EQ(dc.WebListener.blockPlainHttp, c.block) << c.name;
        EXPECT_EQ(dc.WebListener.certificatePassword, c.password) << c.name;
        EXPECT_EQ(dc.WebListener.rootFile, folder.appFolder() + "/Root.pem") << c.name;
    }
}

TEST_F(DataModuleTest, TextsLoadFromTheSettingsFile)
{
    CoreFolder folder(false);
    QSqlQuery q(folder.settings().database());
    // The digits of the id give the slot in TextTable, and each line of the text is one language.
    // "ID1001" lies beyond the last slot checked, 1000, and "IDxyz1" must not land in slot 1; both
    // are skipped without stopping the load.
    const std::pair<const char*, const char*> rows[] = {
        {"ID0000", "English\r\nRomana"},
        {"ID0255", "Logon\r\nAutentificare"},
        {"ID0256", "first"},
        {"ID0256", "second\r\nal doilea"},  // a later row replaces an earlier one
        {"ID1001", "beyond"},
        {"IDxyz1", "not a number"},
        {"", "no id"},
        {"ID0278", "About|us"},
    };
    for (const auto& [id, text] : rows) {
        q.prepare("INSERT INTO Translate (C0, C1) VALUES (?, ?)");
        q.addBindValue(QString(id));
        q.addBindValue(QString(text));
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }
    TDataConnection dc;
    dc.StartApp(folder.appFolder());
    EXPECT_EQ(dc.TextTable[0], (QStringList{"English", "Romana"}));
    EXPECT_EQ(dc.TextTable[255], (QStringList{"Logon", "Autentificare"}));
    EXPECT_EQ(dc.TextTable[256], (QStringList{"second", "al doilea"}));
    EXPECT_TRUE(dc.TextTable[1000].isEmpty());
    EXPECT_TRUE(dc.TextTable[1].isEmpty());

    TTextSlots px;
    // The first argument picks the language, so 1 takes the second line of each text. Slots are
    // read from 1, and one whose text was not loaded comes out empty instead of shifting the
    // others.
    SplitTextSlots(dc.SchimbaLimba_logon(1, 1, false), px);
    EXPECT_EQ(px[1], "Autentificare");
    EXPECT_EQ(px[2], "al doilea");
    EXPECT_EQ(px[3], "");
    // A "|" in the stored text becomes a carriage return in the slot. That lets a text break its
    // line without the second half being taken for another language.
    SplitTextSlots(dc.SchimbaLimba_logon(0, 2, false), px);
    EXPECT_EQ(px[1], QStringLiteral("About") + QChar(13) + "us");
}

TEST_F(DataModuleTest, ConnectsOnceTheEmbeddedPhonebookHasItsTables)
{
    CoreFolder folder(false);
    TDataConnection dc(nullptr, test::fastOptions());
    dc.StartApp(folder.appFolder());
    EXPECT_EQ(dc.TMstart.interval(), 1);
    // The interval goes from 1, the first attempt, to 20, the retry, once an attempt has failed,
    // so this waits for a failure rather than for a fixed time.
    ASSERT_TRUE(waitFor([&] { return dc.TMstart.interval() == 20; }));
    EXPECT_FALSE(dc.AppStarted);
    EXPECT_FALSE(dc.database().ok());

    // The tables appear while the module is running, and a later retry has to find them without a
    // restart.
    ASSERT_TRUE(folder.createPhonebook());
    ASSERT_TRUE(waitFor([&] { return dc.AppStarted.load(); }));
    EXPECT_FALSE(dc.TMstart.isActive());  // not tried or watched again
    EXPECT_TRUE(dc.TMCheck.isActive());   // the SMS sender runs
    EXPECT_EQ(dc.ClientServer.SocketState(), net::ssListening);
    DbOperation op = dc.database();
    ASSERT_TRUE(op.ok());
    QSqlQuery q = op.query();
    EXPECT_TRUE(op.exec(q, "SELECT count(*) FROM Users"));
}

TEST_F(DataModuleTest, ServerSettingsAreReadAgainAfterEveryThirdFailure)
{
    CoreFolder folder;
    // Nothing listens on this port, so each attempt at PostgreSQL is refused.
    folder.store().SetParam_String("IP SQL Server", QStringLiteral("127.0.0.1:%1").arg(test::freePort()));
    TDataConnection dc;
    dc.StartApp(folder.appFolder());
    EXPECT_EQ(dc.phonebook().params().engine, db::DbEngine::PostgreSQL);

    // Calling the timer's handler directly gives exactly one attempt per call. The 30000 below is
    // the default retry interval, too long to wait for in a test.
    dc.TMstartTimer();
    EXPECT_EQ(dc.SQLConnectFailures, 1);
    EXPECT_EQ(dc.TMstart.interval(), 30000);
    // Corrected now, read only after the third failure.
    folder.store().SetParam_String("IP SQL Server", "(local)");
    dc.TMstartTimer();
    EXPECT_EQ(dc.SQLConnectFailures, 2);
    EXPECT_FALSE(dc.AppStarted);
    // The third failure sets the count back to 0 and reads the settings again, so the engine
    // changes to SQLite here. The attempt itself was still made with the old address, which is why
    // AppStarted stays false until the fourth call.
    dc.TMstartTimer();
    EXPECT_EQ(dc.SQLConnectFailures, 0);
    EXPECT_FALSE(dc.AppStarted);
    EXPECT_EQ(dc.phonebook().params().engine, db::DbEngine::SQLite);
    dc.TMstartTimer();
    EXPECT_TRUE(dc.AppStarted);
    EXPECT_EQ(dc.SQLConnectFailures, 1);  // every attempt counts
    EXPECT_TRUE(dc.database().ok());
}

TEST_F(DataModuleTest, PostgresDownThenUp)
{
    VANDREL_REQUIRE_POSTGRES(server);
    test::TempPostgresDatabase pg(*server);
    ASSERT_TRUE(withTables(pg)) << pg.error().toStdString();
    CoreFolder folder(false);
    TDataConnection dc(nullptr, onServer(folder, QStringLiteral("127.0.0.1:%1").arg(test::freePort()), *server,
                                         pg.params().database));
    dc.StartApp(folder.appFolder());

    dc.TMstartTimer();
    EXPECT_FALSE(dc.AppStarted);
    // The address is corrected after the first failure but read after the third, so the next two
    // calls still fail and the fourth connects.
    folder.store().SetParam_String("IP SQL Server", addressOf(*server));
    dc.TMstartTimer();
    dc.TMstartTimer();
    EXPECT_FALSE(dc.AppStarted);
    dc.TMstartTimer();
    ASSERT_TRUE(dc.AppStarted);

    // The backend's process id identifies the connection: the same id means it was kept, another
    // id means it was replaced. An empty string means that the query failed.
    auto backend = [&] {
        DbOperation op = dc.database();
        QSqlQuery q = op.query();
        return op.exec(q, "SELECT pg_backend_pid()") && q.next() ? q.value(0).toString() : QString();
    };
    const QString pid = backend();
    ASSERT_FALSE(pid.isEmpty());
    // A statement that fails on its own keeps the connection, inside a
    // transaction as well.
    {
        DbOperation op = dc.database();
        QSqlQuery q = op.query();
        EXPECT_FALSE(op.exec(q, "SELECT no_such_column FROM Users"));
        // PostgreSQL refuses further statements in a transaction after one fails, until it is
        // rolled back. The error must not be taken for a lost connection, since replacing the
        // connection would lose the transaction.
        ASSERT_TRUE(op.db().transaction());
        EXPECT_FALSE(op.exec(q, "SELECT no_such_column FROM Users"));
        EXPECT_TRUE(op.db().rollback());
    }
    EXPECT_EQ(backend(), pid);

    // A connection the server ended meanwhile is replaced before the next
    // operation sends anything on it: nothing fails.
    {
        // The backend is ended over a connection of its own, as if from outside, so the module
        // gets no notice through its own calls.
        db::PhonebookDatabase admin(pg.params());
        QSqlQuery kill(admin.connection());
        ASSERT_TRUE(kill.exec("SELECT pg_terminate_backend(" + pid + ")"));
    }
    ASSERT_TRUE(waitFor([&] {
        {
            // This scope ends the operation before backend() opens another one. The count must
            // succeed on every pass, whether the old connection still answers or has already been
            // replaced.
            DbOperation op = dc.database();
            QSqlQuery q = op.query();
            EXPECT_TRUE(op.exec(q, "SELECT count(*) FROM Users"));
        }
        return backend() != pid;
    })) << "the ended connection is seen once its end reaches this side";
    // The agendas are empty here, so an empty name is the right result; the two checks after it
    // show that a new connection is in use.
    EXPECT_EQ(dc.CautaNume("0722000111", "B"), "");
    const QString again = backend();
    EXPECT_FALSE(again.isEmpty());
    EXPECT_NE(again, pid);
}

namespace {

// The phonebooks of the name lookup, written through the started data
// module, and what the lookup finds for whom. Personal contacts are found
// only for their owner ("B" below), never for another user.
void expectNameLookups(TDataConnection& dc)
{
    // Owner "0" marks a shared row, while "B" is the user a personal contact belongs to.
    struct Row {
        const char* table;
        const char* name;
        // The number sits in a different column from row to row, so the lookup is tried on several
        // of the columns it has to search.
        const char* column;
        const char* number;
        const char* owner;
    } rows[] = {
        {"InternalAgenda", "Ion Intern", "C5", "101", "0"},
        {"InternalAgenda", "", "C6", "0213000000", "0"},
        {"PersonalAgenda", "Ana Personal", "C13", "0722000111", "B"},
        {"CommonAgenda", "Firma Comuna", "C10", "0722000111", "0"},
        {"CommonAgenda", "Doi Comun", "C17", "0213000000", "0"},
        {"CommonAgenda", "Scurt Comun", "C8", "12345", "0"},
        {"PersonalAgenda", "Fax Personal", "C17", "0740111222", "B"},
    };
    // The key runs on across the three tables, giving each row its own CNP.
    int key = 0;
    for (const Row& r : rows) {
        DbOperation op = dc.database();
        QSqlQuery q = op.query();
        // Table and column names cannot be bound as values, so they are put into the text; the
        // bound values must follow the order C0, number, C20, CNP.
        q.prepare(QStringLiteral("INSERT INTO %1 (C0, %2, C20, CNP) VALUES (?, ?, ?, ?)").arg(r.table, r.column));
        for (const char* v : {r.name, r.number, r.owner})
            q.addBindValue(QString::fromUtf8(v));
        q.addBindValue(QString::number(++key));
        ASSERT_TRUE(op.exec(q)) << q.lastError().text().toStdString();
    }
    // For 0722000111 the owner "B" gets the personal name, while "A" and an empty owner get the
    // common one. 0740111222 exists only as a personal contact, so "A" finds nothing.
    struct Case {
        const char* number;
        const char* owner;
        const char* name;
    } cases[] = {
        {"101", "B", "Ion Intern"},
        {"0722000111", "B", "Ana Personal"},  // the owner's personal contact before the common one
        {"0722000111", "A", "Firma Comuna"},  // another user's personal contact stays private
        {"0722000111", "", "Firma Comuna"},
        {"0213000000", "B", "Doi Comun"},     // a nameless row counts as nothing found
        {"12345", "B", ""},                   // five characters: internal only
        {"0740111222", "B", "Fax Personal"},
        {"0740111222", "A", ""},
        {"0799", "B", ""},
        {"", "B", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dc.CautaNume(c.number, c.owner), c.name) << c.number << " for " << c.owner;
}

}  // namespace

TEST_F(DataModuleTest, CautaNumeFindsSharedContactsAndOnlyTheOwnersPersonalOnes)
{
    CoreFolder folder;
    TDataConnection dc;
    dc.StartApp(folder.appFolder());
    EXPECT_EQ(dc.CautaNume("101", "B"), "");  // not connected yet
    // The folder already has its phonebook tables, so a single attempt connects.
    dc.TMstartTimer();
    ASSERT_TRUE(dc.AppStarted);
    expectNameLookups(dc);
}

TEST_F(DataModuleTest, CautaNumeOnPostgres)
{
    VANDREL_REQUIRE_POSTGRES(server);
    test::TempPostgresDatabase pg(*server);
    ASSERT_TRUE(withTables(pg)) << pg.error().toStdString();
    CoreFolder folder(false);
    TDataConnection dc(nullptr, onServer(folder, addressOf(*server), *server, pg.params().database));
    dc.StartApp(folder.appFolder());
    dc.TMstartTimer();
    ASSERT_TRUE(dc.AppStarted);
    // The same rows and cases run on the server, so both engines have to give the same names.
    expectNameLookups(dc);
}

TEST(DataModuleRights, AdvancedSettingsAndRestriction)
{
    // A value stands between its marker and the next one. The seven rights are the values after
    // [4] to [10]: in the first record 1, 0, 1, 1, 1, 0, 0, giving "1011100". A missing value
    // counts as 0, so "[4]1[5]" gives "1000000".
    struct Case {
        const char* record;
        const char* rights;
        // Missing markers do not make a user restricted: the empty record gives false. The second
        // record has all its markers, with values only in the seven rights, and gives true.
        bool restricted;
    } cases[] = {
        {"[1]101[2][3][4]1[5]0[6]1[7]1[8]1[9]0[10]0[11]u[12]p[13]1[14]1[15]", "1011100", false},
        {"[1][2][3][4]1[5]1[6]1[7]1[8]1[9]1[10]1[11][12][13][14][15]", "1111111", true},
        {"", "0000000", false},
        {"[4]1[5]", "1000000", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TDataConnection::CitesteSetariAdv(c.record), c.rights) << c.record;
        EXPECT_EQ(TDataConnection::VerificareUserRestrictionat(c.record), c.restricted) << c.record;
    }
}

TEST_F(DataModuleTest, AMissingPostgresDatabaseIsNamedOnceWithHowToMakeIt)
{
    VANDREL_REQUIRE_POSTGRES(server);
    CoreFolder folder(false);
    // The database "TrovelDB_Vandrel", which the server lacks.
    TDataConnection dc(nullptr, onServer(folder, addressOf(*server), *server));
    dc.StartApp(folder.appFolder());
    // Both attempts fall within one capture, so a message repeated at the second would show up in
    // the text.
    testing::internal::CaptureStderr();
    dc.TMstartTimer();
    dc.TMstartTimer();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(dc.AppStarted);
    EXPECT_NE(said.find("the phonebook database \"TrovelDB_Vandrel\" on"), std::string::npos) << said;
    EXPECT_NE(said.find("CREATE DATABASE \"TrovelDB_Vandrel\""), std::string::npos) << said;
    // The first and last position of the prefix are equal only when it occurs once.
    EXPECT_EQ(said.find("vandrel:"), said.rfind("vandrel:")) << "said once, not at every attempt";
}

TEST(DataModuleProblems, TheOperatorLearnsWhichDatabaseAndWhy)
{
    db::PhonebookParams pg;
    pg.engine = db::DbEngine::PostgreSQL;
    pg.host = "db.example";
    pg.port = 5433;
    // The driver's text is folded into one line: the two blanks after "FATAL:" and the line break
    // each become one blank. The advice to create the database follows because the error says it
    // does not exist.
    EXPECT_EQ(PhonebookProblem(pg, "FATAL:  database \"TrovelDB_Vandrel\" does not exist\nQPSQL: Unable to connect", false),
              "the phonebook database \"TrovelDB_Vandrel\" on db.example:5433 cannot be opened: FATAL: database "
              "\"TrovelDB_Vandrel\" does not exist QPSQL: Unable to connect. Create it with CREATE DATABASE "
              "\"TrovelDB_Vandrel\" TEMPLATE template0 ENCODING 'UTF8' (in double quotes: an unquoted name is folded "
              "to lower case)");
    // The engine is left at its default, the embedded one, so the message names the file instead
    // of a host and port.
    db::PhonebookParams embedded;
    embedded.sqliteFile = "/srv/vandrel/Data/TrovelDB_Vandrel.db";
    // With the last argument true the problem is missing tables, and the driver's own text gives
    // way to the hint about making them.
    EXPECT_EQ(PhonebookProblem(embedded, "no such table: Users", true),
              "the phonebook database /srv/vandrel/Data/TrovelDB_Vandrel.db has no phonebook tables (vandrel-init "
              "makes them in a new installation)");
}
