#include "core_test_support.h"

#include "bracket_record.h"
#include "password_hash.h"
#include "ucodare.h"

#include <QNetworkInterface>
#include <QProcess>
#include <QSslSocket>
#include <QStandardPaths>
#include <QTcpSocket>

#include <sys/ioctl.h>
#include <linux/sockios.h>

using namespace vandrel;
using namespace vandrel::core;
using vandrel::test::CoreFolder;
using vandrel::test::waitFor;

namespace {

const QString kKey = CoreFolder::kProtocolKey;
const QString kRights = "[1]101[2][3][4]1[5]0[6]1[7]1[8]1[9]0[10]0[11]gw[12][13]1[14]1[15]";
const QString kRestricted = "[1]102[2][3][4]1[5]1[6]1[7]1[8]1[9]1[10]1[11][12][13]1[14]1[15]";

QString request(const QString& login, const QString& password)
{
    return EncodeMessage("^C_Autentificare_ClientVandrel_[1]" + login + "[2]" + GetPassword(password) + "[3]4711[4]",
                         kKey) +
           "#";
}

// A desktop client: sends requests and collects the decoded replies.
class DesktopClient {
public:
    explicit DesktopClient(QTcpSocket* socket) : socket_(socket) {}

    void send(const QString& text)
    {
        socket_->write(text.toUtf8());
        socket_->flush();
    }
    // Waits for n replies in all.
    bool waitReplies(int n)
    {
        return waitFor([&] {
            buffer_ += QString::fromUtf8(socket_->readAll());
            qsizetype end;
            while ((end = buffer_.indexOf('#')) >= 0) {
                replies << DecodeMessage(buffer_.left(end), kKey);
                buffer_.remove(0, end + 1);
            }
            return replies.size() >= n;
        });
    }

    QStringList replies;

private:
    QTcpSocket* socket_;
    QString buffer_;
};

class ClientLogonTest : public ::testing::Test {
protected:
    explicit ClientLogonTest(bool tables = true) : folder(tables) {}

    void addUser(const QString& login, const QString& password, const QString& name, const QString& rights,
                 const QString& cnp)
    {
        ASSERT_TRUE(folder.phonebookExec("INSERT INTO Users (C0, C1, C2, C3, C4, CNP) VALUES (?, ?, ?, ?, ?, ?)",
                                         {login, GetPassword(password), name, "User", rights, cnp}));
    }

    void start()
    {
        dc.StartApp(folder.appFolder());
        ASSERT_TRUE(waitFor([&] { return dc.ClientServer.SocketState() == ssListening; }));
        port = quint16(dc.ClientServer.SocketToPort(dc.ClientServer.LocalSocket()).toUInt());
    }

    bool connectTo(QTcpSocket& socket, const QString& address = "127.0.0.1")
    {
        socket.connectToHost(address, port);
        return socket.waitForConnected(10000) && waitFor([&] { return dc.clientCount() == 1; });
    }

    int serverSocket() const { return dc.ClientServer.Clients().Count() ? dc.ClientServer.Clients()[0] : -1; }

    // True once everything the client wrote has been read by the server.
    bool drained(QTcpSocket& socket)
    {
        int unsent = 0, unread = 0;
        ::ioctl(int(socket.socketDescriptor()), SIOCOUTQ, &unsent);
        ::ioctl(serverSocket(), FIONREAD, &unread);
        return socket.bytesToWrite() == 0 && unsent == 0 && unread == 0;
    }

    QCoreApplication* app = test::ensureApp();  // before the data module's timers
    CoreFolder folder;
    TDataConnection dc{nullptr, test::fastOptions()};
    quint16 port = 0;
};

class ClientLogonBeforeTheDatabase : public ClientLogonTest {
protected:
    ClientLogonBeforeTheDatabase() : ClientLogonTest(false) {}
};

}  // namespace

TEST_F(ClientLogonTest, RepliesFieldByField)
{
    addUser("ion", "secret", "Ion Popescu", kRights, "2013040209050300701220344");
    addUser("rest", "secret", "Restrictionat", kRestricted, "2013040209050300701220345");
    start();
    ASSERT_TRUE(waitFor([&] { return dc.AppStarted.load(); }));
    QTcpSocket socket;
    ASSERT_TRUE(connectTo(socket));
    DesktopClient client(&socket);

    client.send(request("ion", "secret") + request("ion", "wrong") + request("rest", "secret") +
                request("ION", "secret"));
    ASSERT_TRUE(client.waitReplies(4));

    const QString accepted = client.replies[0];
    ASSERT_TRUE(accepted.startsWith("^C_Autentificare_Vandrel_[1]")) << accepted.toStdString();
    EXPECT_EQ(substr(1, accepted), folder.phonebookFile());  // the embedded file, no password
    EXPECT_EQ(substr(2, accepted), "TrovelDB_Vandrel");
    EXPECT_EQ(substr(3, accepted), "");
    EXPECT_EQ(substr(4, accepted), "");
    EXPECT_EQ(substr(5, accepted), "Ion Popescu");
    EXPECT_EQ(substr(6, accepted), "User");
    EXPECT_EQ(substr(7, accepted), "1011100");
    EXPECT_EQ(substr(8, accepted), "2013040209050300701220344");
    EXPECT_EQ(substr(9, accepted), "");
    EXPECT_FALSE(substr(10, accepted).isEmpty());
    EXPECT_TRUE(accepted.endsWith("[11]"));

    EXPECT_TRUE(client.replies[1].startsWith("^C_EroareAutentificare_Vandrel__[1]"));
    EXPECT_TRUE(client.replies[1].endsWith("[2]"));
    EXPECT_TRUE(client.replies[2].startsWith("^C_RestrictionareAutentificare_Vandrel_[1]"));
    EXPECT_TRUE(client.replies[3].startsWith("^C_Autentificare_Vandrel_[1]"));  // logins match in any case
}

TEST_F(ClientLogonTest, FramesSplitAndJoined)
{
    addUser("ion", "secret", "Ion Popescu", kRights, "1");
    start();
    ASSERT_TRUE(waitFor([&] { return dc.AppStarted.load(); }));
    QTcpSocket socket;
    ASSERT_TRUE(connectTo(socket));
    DesktopClient client(&socket);

    const QString whole = request("ion", "secret");
    const QString first = whole.left(whole.size() / 2);
    client.send(first);
    ASSERT_TRUE(waitFor([&] { return dc.clientBufferLength(serverSocket()) == first.size(); }));
    EXPECT_EQ(socket.bytesAvailable(), 0);
    client.send(whole.mid(first.size()));
    ASSERT_TRUE(client.waitReplies(1));
    EXPECT_TRUE(client.replies[0].startsWith("^C_Autentificare_Vandrel_"));
    EXPECT_EQ(dc.clientBufferLength(serverSocket()), 0);

    // Noise between frames is ignored; the requests are answered in order.
    client.send("garbage#" + request("ion", "nope") + request("ion", "secret"));
    ASSERT_TRUE(client.waitReplies(3));
    EXPECT_TRUE(client.replies[1].startsWith("^C_EroareAutentificare_Vandrel__"));
    EXPECT_TRUE(client.replies[2].startsWith("^C_Autentificare_Vandrel_"));
}

TEST_F(ClientLogonTest, AnIdlePartialMessageIsDropped)
{
    addUser("ion", "secret", "Ion Popescu", kRights, "1");
    addUser("ana", "secret", "Ana", kRights, "2");
    start();
    ASSERT_TRUE(waitFor([&] { return dc.AppStarted.load(); }));
    QTcpSocket socket;
    ASSERT_TRUE(connectTo(socket));
    DesktopClient client(&socket);

    const QString whole = request("ion", "secret");
    client.send(whole.left(whole.size() / 2));
    ASSERT_TRUE(waitFor([&] { return dc.clientBufferLength(serverSocket()) > 0; }));
    ASSERT_TRUE(waitFor([&] { return dc.clientBufferLength(serverSocket()) == 0; }));  // the idle check
    // The rest alone is no request; only the next whole one is answered.
    client.send(whole.mid(whole.size() / 2) + request("ana", "secret"));
    ASSERT_TRUE(client.waitReplies(1));
    EXPECT_EQ(substr(5, client.replies[0]), "Ana");
    EXPECT_EQ(socket.state(), QAbstractSocket::ConnectedState);  // the connection stays
}

TEST_F(ClientLogonTest, APeerThatNeverEndsItsMessageCannotGrowTheBuffer)
{
    start();
    QTcpSocket socket;
    ASSERT_TRUE(connectTo(socket));
    const int server = serverSocket();
    const QByteArray flood(3 * TDataConnection::kMaxClientBuffer, 'a');
    socket.write(flood);
    qsizetype largest = 0;
    ASSERT_TRUE(waitFor([&] {
        largest = std::max(largest, dc.clientBufferLength(server));
        return drained(socket);
    }));
    EXPECT_LE(largest, TDataConnection::kMaxClientBuffer);
    EXPECT_LE(dc.clientBufferLength(server), TDataConnection::kMaxClientBuffer);
}

TEST_F(ClientLogonBeforeTheDatabase, NoReplyUntilTheDatabaseIsConnected)
{
    start();  // listening from the check timer, before any connection
    EXPECT_FALSE(dc.AppStarted);
    QTcpSocket socket;
    ASSERT_TRUE(connectTo(socket));
    DesktopClient client(&socket);
    client.send(request("early", "secret"));
    ASSERT_TRUE(waitFor([&] { return drained(socket); }));
    EXPECT_EQ(dc.clientBufferLength(serverSocket()), 0);  // read, and dropped without a reply

    ASSERT_TRUE(folder.createPhonebook());
    addUser("early", "secret", "Early", kRights, "1");
    addUser("late", "secret", "Late", kRights, "2");
    ASSERT_TRUE(waitFor([&] { return dc.AppStarted.load(); }));
    client.send(request("late", "secret"));
    ASSERT_TRUE(client.waitReplies(1));
    EXPECT_EQ(substr(5, client.replies[0]), "Late");
}

TEST_F(ClientLogonTest, TheListenerIsReopenedWhenItIsNotListening)
{
    start();
    dc.ClientServer.Close();
    EXPECT_EQ(dc.ClientServer.SocketState(), ssClosed);
    ASSERT_TRUE(waitFor([&] { return dc.ClientServer.SocketState() == ssListening; }));
}

namespace {

QString nonLoopbackAddress()
{
    for (const QHostAddress& a : QNetworkInterface::allAddresses())
        if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback())
            return a.toString();
    return QString();
}

bool makeCertificate(const QString& folder, const QString& password, QString* why)
{
    const QString openssl = QStandardPaths::findExecutable("openssl");
    if (openssl.isEmpty()) {
        *why = "no openssl program";
        return false;
    }
    QProcess p;
    p.setWorkingDirectory(folder);
    p.start(openssl, {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-keyout",
                      "Key.pem", "-out", "Cert.pem", "-days", "2", "-subj", "/CN=vandrel-test", "-passout",
                      "pass:" + password});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        *why = QString::fromUtf8(p.readAllStandardError());
        return false;
    }
    return QFile::copy(folder + "/Cert.pem", folder + "/Root.pem");
}

}  // namespace

TEST_F(ClientLogonTest, TheDatabaseLoginLeavesOnlyOverTlsOrToThisComputer)
{
    const QString remote = nonLoopbackAddress();
    if (remote.isEmpty())
        GTEST_SKIP() << "this computer has no address besides the loopback";
    QString why;
    ASSERT_TRUE(makeCertificate(folder.appFolder(), CoreFolder::kCertificatePassword, &why)) << why.toStdString();
    addUser("ion", "secret", "Ion Popescu", kRights, "1");
    start();
    ASSERT_TRUE(waitFor([&] { return dc.AppStarted.load(); }));

    {
        QTcpSocket plain;
        ASSERT_TRUE(connectTo(plain, remote));
        DesktopClient client(&plain);
        client.send(request("ion", "secret"));
        ASSERT_TRUE(client.waitReplies(1));
        EXPECT_TRUE(client.replies[0].startsWith("^C_EroareAutentificare_Vandrel__")) << client.replies[0].toStdString();
        plain.disconnectFromHost();
        ASSERT_TRUE(waitFor([&] { return dc.clientCount() == 0; }));
    }

    QSslSocket tls;
    tls.setPeerVerifyMode(QSslSocket::VerifyNone);
    tls.connectToHostEncrypted(remote, port);
    ASSERT_TRUE(waitFor([&] { return tls.isEncrypted(); })) << tls.errorString().toStdString();
    DesktopClient client(&tls);
    client.send(request("ion", "secret"));
    ASSERT_TRUE(client.waitReplies(1));
    EXPECT_EQ(substr(5, client.replies[0]), "Ion Popescu");
    tls.disconnectFromHost();
    ASSERT_TRUE(waitFor([&] { return dc.clientCount() == 0; }));
}

TEST(ClientLogonPostgres, TheReplyCarriesTheServerConnection)
{
    VANDREL_REQUIRE_POSTGRES(server);
    test::ensureApp();
    test::TempPostgresDatabase pg(*server);
    ASSERT_TRUE(pg.ok()) << pg.error().toStdString();
    {
        db::PhonebookDatabase setup(pg.params());
        ASSERT_TRUE(setup.createTables());
        QSqlQuery q(setup.connection());
        q.prepare("INSERT INTO Users (C0, C1, C2, C3, C4, CNP) VALUES (?, ?, ?, ?, ?, ?)");
        for (const QString& v : {QString("ion"), GetPassword("secret"), QString("Ion"), QString("Administrator"),
                                 kRights, QString("7")})
            q.addBindValue(v);
        ASSERT_TRUE(q.exec());
    }
    CoreFolder folder(false);
    const QString address = QStringLiteral("%1:%2").arg(server->host).arg(server->port);
    folder.store().SetParam_String("IP SQL Server", address);
    folder.store().SetParam_String("Username SQL Server", server->user);
    folder.store().SetParam_String("Password SQL Server", SecretBox::open(folder.dataFolder())->protect("db-pass"));
    auto options = test::fastOptions();
    options.databaseName = pg.params().database;
    TDataConnection dc(nullptr, options);
    dc.StartApp(folder.appFolder());
    ASSERT_TRUE(waitFor([&] { return dc.AppStarted.load() && dc.ClientServer.SocketState() == ssListening; }));

    QTcpSocket socket;
    socket.connectToHost("127.0.0.1", quint16(dc.ClientServer.SocketToPort(dc.ClientServer.LocalSocket()).toUInt()));
    ASSERT_TRUE(socket.waitForConnected(10000));
    DesktopClient client(&socket);
    client.send(request("ion", "secret"));
    ASSERT_TRUE(client.waitReplies(1));
    const QString reply = client.replies[0];
    EXPECT_EQ(substr(1, reply), address);
    EXPECT_EQ(substr(2, reply), pg.params().database);
    EXPECT_EQ(substr(3, reply), server->user);
    EXPECT_EQ(substr(4, reply), "db-pass");
    EXPECT_EQ(substr(6, reply), "Administrator");
}
