#include "client_logon.h"

#include "core_test_support.h"
#include "widget_testing.h"

#include "password_hash.h"
#include "ucodare.h"

#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>

using namespace vandrel;
using namespace vandrel::client;
using vandrel::core::TDataConnection;
using vandrel::test::CoreFolder;
using vandrel::test::waitFor;

namespace {

const QString kKey = CoreFolder::kProtocolKey;
// Rights the server reads as "1011100".
const QString kRights = "[1]101[2][3][4]1[5]0[6]1[7]1[8]1[9]0[10]0[11]gw[12][13]1[14]1[15]";
const QString kRestricted = "[1]102[2][3][4]1[5]1[6]1[7]1[8]1[9]1[10]1[11][12][13]1[14]1[15]";

// What a logon shows and where it ends.
struct Outcome {
    QList<int> boxes;
    QList<QPair<int, QString>> statuses;
    std::optional<LogonReply> accepted;
    bool databaseOpen = false;
    std::optional<LogonReply> rejected;
    QList<db::PhonebookParams> tried;
};

void watch(ClientLogon& logon, Outcome& out, std::function<bool(const db::PhonebookParams&)> open = nullptr)
{
    logon.protocolKey = kKey;
    logon.connectPollMs = 10;
    logon.closeMs = 50;
    logon.onBox = [&out](int m, const QString&) { out.boxes << m; };
    logon.onStatus = [&out](int m, const QString& d) { out.statuses << qMakePair(m, d); };
    logon.onAccepted = [&out](const LogonReply& r, bool db) {
        out.accepted = r;
        out.databaseOpen = db;
    };
    logon.onRejected = [&out](const LogonReply& r) { out.rejected = r; };
    logon.openDatabase = [&out, open](const db::PhonebookParams& p) {
        out.tried << p;
        if (open)
            return open(p);
        db::PhonebookDatabase pb(p);
        return pb.connection().isOpen();
    };
}

class ClientLogonTest : public ::testing::Test {
protected:
    void addUser(const QString& login, const QString& password, const QString& type, const QString& rights)
    {
        ASSERT_TRUE(folder.phonebookExec("INSERT INTO Users (C0, C1, C2, C3, C4, CNP) VALUES (?, ?, ?, ?, ?, ?)",
                                         {login, GetPassword(password), "Name " + login, type, rights, "cnp-" + login}));
    }

    void start()
    {
        dc.StartApp(folder.appFolder());
        ASSERT_TRUE(waitFor([&] { return dc.AppStarted.load() && dc.ClientServer.SocketState() == net::ssListening; }));
        logon.port = dc.ClientServer.SocketToPort(dc.ClientServer.LocalSocket());
    }

    bool done() const { return out.accepted || out.rejected; }

    // The window tests of the same executable need a QApplication.
    QCoreApplication* app = vandrel::desktop::test::ensureWidgetsApp();
    CoreFolder folder;
    TDataConnection dc{nullptr, test::fastOptions()};
    ClientLogon logon;
    Outcome out;
};

TEST_F(ClientLogonTest, AcceptedOpensTheEmbeddedFileInPlaceAndClosesTheLink)
{
    addUser("ion", "secret", "User", kRights);
    start();
    watch(logon, out);
    logon.logon("ion", "secret");
    ASSERT_TRUE(waitFor([&] { return done(); }));
    ASSERT_TRUE(out.accepted);
    EXPECT_TRUE(out.databaseOpen);
    EXPECT_TRUE(out.boxes.isEmpty());
    EXPECT_EQ(out.accepted->userName, "Name ion");
    EXPECT_EQ(out.accepted->userCnp, "cnp-ion");
    EXPECT_EQ(out.accepted->drepturi, "1011100");
    ASSERT_EQ(out.tried.size(), 1);
    EXPECT_TRUE(out.tried[0].isEmbedded());
    EXPECT_EQ(out.tried[0].sqliteFile, folder.phonebookFile());
    EXPECT_EQ(out.statuses.first(), qMakePair(int(ClientLogon::kConnecting), QString("127.0.0.1")));
    EXPECT_EQ(out.statuses.last(), qMakePair(int(ClientLogon::kLoggedOn), QString("Name ion")));
    EXPECT_TRUE(waitFor([&] { return logon.closed(); }));
}

TEST_F(ClientLogonTest, RefusedAndRestrictedShowTheirBoxAndStayLoggedOff)
{
    addUser("ion", "secret", "User", kRights);
    addUser("rest", "secret", "User", kRestricted);
    start();
    struct Case {
        QString login, password;
        int box;
    };
    for (const Case& c : {Case{"ion", "wrong", ClientLogon::kRefused}, Case{"rest", "secret", ClientLogon::kRestricted}}) {
        SCOPED_TRACE(c.login.toStdString());
        out = {};
        watch(logon, out);
        logon.logon(c.login, c.password);
        ASSERT_TRUE(waitFor([&] { return done(); }));
        EXPECT_FALSE(out.accepted);
        EXPECT_EQ(out.boxes, QList<int>{c.box});
        ASSERT_FALSE(out.statuses.isEmpty());
        EXPECT_EQ(out.statuses.last(), qMakePair(c.box, QString())) << "the status says so, not connecting";
        EXPECT_TRUE(out.tried.isEmpty());
        ASSERT_TRUE(waitFor([&] { return logon.closed(); }));
    }
}

TEST_F(ClientLogonTest, AMissingEmbeddedFileIsNeverCreated)
{
    addUser("ion", "secret", "User", kRights);
    start();
    ASSERT_TRUE(QFile::rename(folder.phonebookFile(), folder.phonebookFile() + ".away"));
    watch(logon, out);
    logon.logon("ion", "secret");
    ASSERT_TRUE(waitFor([&] { return done(); }));
    // The server cannot read its database either; whatever it answers, the
    // client makes no file.
    EXPECT_FALSE(QFile::exists(folder.phonebookFile()));
    if (out.accepted) {
        EXPECT_FALSE(out.databaseOpen);
        EXPECT_TRUE(out.boxes.contains(ClientLogon::kDatabaseFailed));
        EXPECT_TRUE(out.tried.isEmpty());
    }
}

TEST_F(ClientLogonTest, OverTlsToAnAddressOfThisComputerThatIsNotTheLoopback)
{
    const QString remote = test::nonLoopbackAddress();
    if (remote.isEmpty())
        GTEST_SKIP() << "this computer has no address besides the loopback";
    QString why;
    ASSERT_TRUE(test::makeCertificate(folder.appFolder(), CoreFolder::kCertificatePassword, &why, remote))
        << why.toStdString();
    addUser("ion", "secret", "User", kRights);
    start();
    watch(logon, out);
    logon.serverIp = remote;
    logon.rootFile = folder.appFolder() + "/Root.pem";
    logon.logon("ion", "secret");
    ASSERT_TRUE(waitFor([&] { return done(); }));
    ASSERT_TRUE(out.accepted);
    EXPECT_EQ(out.accepted->userName, "Name ion");
    // The embedded file is the server computer's: a client elsewhere cannot open it.
    EXPECT_FALSE(out.databaseOpen);
    EXPECT_EQ(out.boxes, QList<int>{ClientLogon::kDatabaseFailed});
    EXPECT_TRUE(waitFor([&] { return logon.closed(); }));
}

TEST_F(ClientLogonTest, ACertificateThatFailsTheCheckGetsNoRequest)
{
    const QString remote = test::nonLoopbackAddress();
    if (remote.isEmpty())
        GTEST_SKIP() << "this computer has no address besides the loopback";
    QString why;
    // The certificate names no address: the host name check fails.
    ASSERT_TRUE(test::makeCertificate(folder.appFolder(), CoreFolder::kCertificatePassword, &why)) << why.toStdString();
    addUser("ion", "secret", "User", kRights);
    start();
    watch(logon, out);
    logon.timeoutMs = 1500;
    logon.serverIp = remote;
    logon.rootFile = folder.appFolder() + "/Root.pem";
    logon.logon("ion", "secret");
    ASSERT_TRUE(waitFor([&] { return !out.boxes.isEmpty(); }));
    EXPECT_EQ(out.boxes, QList<int>{ClientLogon::kNoAnswer});
    EXPECT_FALSE(done());
    EXPECT_TRUE(logon.closed());
}

TEST(ClientLogonUnreachable, ConnectingStatusThenOneTimeOutBox)
{
    test::ensureApp();
    ClientLogon logon;
    Outcome out;
    watch(logon, out);
    logon.timeoutMs = 200;
    logon.port = QString::number(test::freePort());
    logon.logon("ion", "secret");
    ASSERT_FALSE(out.statuses.isEmpty());
    EXPECT_EQ(out.statuses[0].first, ClientLogon::kConnecting);
    ASSERT_TRUE(waitFor([&] { return !out.boxes.isEmpty(); }));
    // Long enough for a second box, were there one.
    QDeadlineTimer settle(500);
    waitFor([&] { return settle.hasExpired(); });
    EXPECT_EQ(out.boxes, QList<int>{ClientLogon::kNoAnswer});
    EXPECT_FALSE(out.accepted || out.rejected);
}


// A logon server that answers the first request with the given pieces,
// each in its own write.
class ScriptedServer {
public:
    explicit ScriptedServer(QStringList pieces) : pieces_(std::move(pieces))
    {
        server_.listen(QHostAddress::LocalHost);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            QTcpSocket* s = server_.nextPendingConnection();
            QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] {
                request_ += QString::fromUtf8(s->readAll());
                if (!request_.contains('#') || answered_)
                    return;
                answered_ = true;
                for (const QString& piece : pieces_) {
                    s->write(piece.toUtf8());
                    s->flush();
                    s->waitForBytesWritten(1000);
                    QThread::msleep(20);
                }
            });
        });
    }
    QString port() const { return QString::number(server_.serverPort()); }
    QString request() const { return net::DecodeMessage(request_.section('#', 0, 0), kKey); }

private:
    QTcpServer server_;
    QStringList pieces_;
    QString request_;
    bool answered_ = false;
};

QString framed(const QString& text) { return net::EncodeMessage(text, kKey) + "#"; }

QString accepted(const QString& server, const QString& type, const QString& rights)
{
    return "^C_Autentificare_Vandrel_[1]" + server + "[2]TrovelDB_Vandrel[3]sql[4]pw[5]Ana[6]" + type + "[7]" +
           rights + "[8]cnp-ana[9][10]1[11]";
}

TEST(ClientLogonReplies, SplitOverReadsAndTwoInOneRead)
{
    test::ensureApp();
    const QString first = framed(accepted("db.example:6543", "User", "1010100"));
    const QString second = framed("^C_EroareAutentificare_Vandrel__[1]1[2]");
    ScriptedServer server({first.left(5), first.mid(5, 20), first.mid(25) + second});
    ClientLogon logon;
    Outcome out;
    QList<int> order;
    watch(logon, out, [](const db::PhonebookParams&) { return true; });
    logon.onAccepted = [&](const LogonReply& r, bool) { out.accepted = r; order << 1; };
    logon.onRejected = [&](const LogonReply& r) { out.rejected = r; order << 2; };
    logon.port = server.port();
    logon.logon("ana", "pw1");
    ASSERT_TRUE(waitFor([&] { return order.size() == 2; }));
    EXPECT_EQ(order, (QList<int>{1, 2}));
    EXPECT_TRUE(server.request().startsWith("^C_Autentificare_ClientVandrel_[1]ana[2]" + GetPassword("pw1") + "[3]"));
    ASSERT_EQ(out.tried.size(), 1);
    EXPECT_EQ(out.tried[0].host, "db.example");
    EXPECT_EQ(out.tried[0].port, 6543);
    EXPECT_EQ(out.tried[0].user, "sql");
    EXPECT_TRUE(logon.buffer().pending().isEmpty());
}

TEST(ClientLogonReplies, RightsAndTheAdministratorByTheLetter)
{
    struct Case {
        QString drepturi;
        QString stored;
        bool personal, editPersonal, internal, editInternal, common, editCommon, restricted;
    };
    for (const Case& c : {Case{"1010100", "1010100", true, false, true, false, true, false, false},
                          Case{"101", "0000000", false, false, false, false, false, false, false},
                          Case{"0101011", "0101011", false, true, false, true, false, true, true}}) {
        SCOPED_TRACE(c.drepturi.toStdString());
        const LogonReply r = LogonReply::parse(accepted("h", "User", c.drepturi));
        EXPECT_EQ(r.drepturi, c.stored);
        const ClientRights f = ClientRights::fromString(r.drepturi);
        EXPECT_EQ(f.DreptAccesPersonala, c.personal);
        EXPECT_EQ(f.DreptEditarePersonala, c.editPersonal);
        EXPECT_EQ(f.DreptAccesInterna, c.internal);
        EXPECT_EQ(f.DreptEditareInterna, c.editInternal);
        EXPECT_EQ(f.DreptAccesComuna, c.common);
        EXPECT_EQ(f.DreptEditareComuna, c.editCommon);
        EXPECT_EQ(f.DreptRestrictionat, c.restricted);
    }
    EXPECT_TRUE(isAdministrator("Administrator"));
    EXPECT_FALSE(isAdministrator("administrator"));
    EXPECT_FALSE(isAdministrator("Administrator "));
    EXPECT_EQ(LogonReply::parse("^C_EroareAutentificare_Vandrel__[1]1[2]").kind, LogonReply::Refused);
    EXPECT_EQ(LogonReply::parse("^C_RestrictionareAutentificare_Vandrel_[1]1[2]").kind, LogonReply::Restricted);
    EXPECT_EQ(LogonReply::parse("^C_Altceva_[1]").kind, LogonReply::Unknown);
}

TEST(ClientLogonReplies, TheDatabaseHostUnderNatAndForLocal)
{
    struct Case {
        QString server, serverIp;
        bool nat;
        QString host;
        int port;
    };
    for (const Case& c : {Case{"127.0.0.1:5433", "10.1.2.3", true, "10.1.2.3", 5433},
                          Case{"db,5434", "10.1.2.3", true, "10.1.2.3", 5434},
                          Case{"db", "10.1.2.3", false, "db", 5432},
                          Case{"(local)", "10.1.2.3", false, "10.1.2.3", 5432},
                          Case{"", "srv", false, "srv", 5432}}) {
        SCOPED_TRACE(c.server.toStdString());
        const db::PhonebookParams p =
            databaseFromReply(LogonReply::parse(accepted(c.server, "User", "1111111")), c.serverIp, c.nat);
        EXPECT_FALSE(p.isEmbedded());
        EXPECT_EQ(p.host, c.host);
        EXPECT_EQ(p.port, c.port);
        EXPECT_EQ(p.database, "TrovelDB_Vandrel");
    }
    const db::PhonebookParams file = databaseFromReply(LogonReply::parse(accepted("/srv/v/Data/x.db", "User", "1")), "10.1.2.3", true);
    EXPECT_TRUE(file.isEmbedded());
    EXPECT_EQ(file.sqliteFile, "/srv/v/Data/x.db");
}

TEST(ClientLogonReplies, AFailedDatabaseShowsItsBoxAndStillLogsOn)
{
    test::ensureApp();
    ScriptedServer server({framed(accepted("127.0.0.1:1", "Administrator", "1111110"))});
    ClientLogon logon;
    Outcome out;
    watch(logon, out, [](const db::PhonebookParams&) { return false; });
    logon.port = server.port();
    logon.logon("ana", "pw1");
    ASSERT_TRUE(waitFor([&] { return bool(out.accepted); }));
    EXPECT_FALSE(out.databaseOpen);
    EXPECT_EQ(out.boxes, QList<int>{ClientLogon::kDatabaseFailed});
    // On the server's computer a loopback host is the server itself: no retry.
    EXPECT_EQ(out.tried.size(), 1);
}

TEST(ClientLogonReplies, ASenderThatNeverEndsItsMessageIsCutOff)
{
    test::ensureApp();
    ScriptedServer server({QString(ReplyBuffer::kMaxBuffered / 2, 'A'), QString(ReplyBuffer::kMaxBuffered, 'B')});
    ClientLogon logon;
    Outcome out;
    watch(logon, out);
    logon.port = server.port();
    logon.logon("ana", "pw1");
    ASSERT_TRUE(waitFor([&] { return logon.link().SocketState() == net::ssConnected; }));
    ASSERT_TRUE(waitFor([&] { return logon.closed(); }));
    EXPECT_TRUE(logon.buffer().pending().isEmpty());
    EXPECT_FALSE(out.accepted || out.rejected);

    ReplyBuffer buffer;
    QStringList messages;
    EXPECT_TRUE(buffer.append("ab#c", messages));
    EXPECT_TRUE(buffer.append("d#e", messages));
    EXPECT_EQ(messages, (QStringList{"ab", "cd"}));
    EXPECT_EQ(buffer.pending(), "e");
}

TEST(ClientLogonPostgres, TheConnectionTheServerNamesIsOpened)
{
    VANDREL_REQUIRE_POSTGRES(postgres);
    test::ensureApp();
    test::PostgresLogonServer server(*postgres, kRights);
    ASSERT_TRUE(server.pg.ok()) << server.pg.error().toStdString();
    ASSERT_TRUE(server.ready);

    ClientLogon logon;
    Outcome out;
    watch(logon, out);
    logon.port = server.port();
    logon.nat = true;  // the host is replaced by "Server IP address", the port kept
    logon.logon("ion", "secret");
    ASSERT_TRUE(waitFor([&] { return bool(out.accepted); }));
    EXPECT_TRUE(out.databaseOpen) << (out.tried.isEmpty() ? "" : out.tried[0].host.toStdString());
    ASSERT_EQ(out.tried.size(), 1);
    EXPECT_EQ(out.tried[0].host, "127.0.0.1");
    EXPECT_EQ(out.tried[0].port, postgres->port);
    EXPECT_EQ(out.tried[0].database, server.pg.params().database);
    EXPECT_TRUE(isAdministrator(out.accepted->userRight));
}

TEST(ClientLogonPostgres, AServerWhoseDatabaseDoesNotAnswerSaysSoAtOnce)
{
    VANDREL_REQUIRE_POSTGRES(postgres);
    test::ensureApp();
    test::PrivatePostgresServer database;
    ASSERT_TRUE(database.ok()) << database.error().toStdString();
    test::PostgresLogonServer server(database.server(), kRights);
    ASSERT_TRUE(server.pg.ok()) << server.pg.error().toStdString();
    ASSERT_TRUE(server.ready);
    ASSERT_TRUE(database.kill()) << database.error().toStdString();

    ClientLogon logon;
    Outcome out;
    watch(logon, out);
    logon.timeoutMs = 3600 * 1000;  // only an answer ends the wait
    logon.port = server.port();
    logon.logon("ion", "secret");
    ASSERT_TRUE(waitFor([&] { return bool(out.rejected); }));
    EXPECT_EQ(out.boxes, QList<int>{ClientLogon::kDatabaseFailed});
    EXPECT_EQ(out.statuses.last(), qMakePair(int(ClientLogon::kDatabaseFailed), QString()));
    EXPECT_TRUE(out.tried.isEmpty());
    ASSERT_TRUE(waitFor([&] { return logon.closed(); }));

    // Once it answers again, the next logon goes through.
    ASSERT_TRUE(database.start()) << database.error().toStdString();
    out = {};
    watch(logon, out);
    logon.logon("ion", "secret");
    ASSERT_TRUE(waitFor([&] { return out.accepted || out.rejected; }));
    EXPECT_TRUE(out.accepted);
}

}  // namespace
