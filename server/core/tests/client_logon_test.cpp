/*
 * Runs the data module's logon server inside the test process and talks to it over real sockets,
 * mostly on loopback. A fixture makes a temporary application folder, adds users, starts the
 * module and learns its port; a small client then sends encoded requests ending in '#' and
 * collects the decoded replies. Since server and clients share one process, the tests wait on
 * conditions instead of sleeping, and the throttle tests move a clock of their own. The later
 * tests lower limits, use up descriptors or make a handler throw, and then check that an ordinary
 * logon is still answered.
 */
#include "core_test_support.h"

#include "bracket_record.h"
#include "handler_guard.h"
#include "password_hash.h"
#include "simulated_exchange.h"
#include "tapi_line.h"
#include "ucodare.h"

#include <QNetworkInterface>
#include <QProcess>
#include <QSslSocket>
#include <QStandardPaths>
#include <QTcpSocket>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>
#include <linux/sockios.h>

#include <memory>
#include <vector>

using namespace vandrel;
using namespace vandrel::core;
using vandrel::test::CoreFolder;
using vandrel::test::makeCertificate;
using vandrel::test::nonLoopbackAddress;
using vandrel::test::waitFor;

namespace {

const QString kKey = CoreFolder::kProtocolKey;
// The values at markers 4 to 10 read 1, 0, 1, 1, 1, 0, 0; RepliesFieldByField expects the same
// digits, joined as "1011100", in field 7 of the reply.
const QString kRights = "[1]101[2][3][4]1[5]0[6]1[7]1[8]1[9]0[10]0[11]gw[12][13]1[14]1[15]";
const QString kRestricted = "[1]102[2][3][4]1[5]1[6]1[7]1[8]1[9]1[10]1[11][12][13]1[14]1[15]";

// The password goes through GetPassword here just as addUser stores it, so the two can match. The
// '#' is added after encoding because it ends the frame and is no part of the message.
QString request(const QString& login, const QString& password)
{
    return net::EncodeMessage("^C_Autentificare_ClientVandrel_[1]" + login + "[2]" + GetPassword(password) + "[3]4711[4]",
                         kKey) +
           "#";
}

// A desktop client: sends requests and collects the decoded replies.
class DesktopClient {
public:
    // The socket is borrowed and has to outlive the client, so tests declare the socket first.
    explicit DesktopClient(QTcpSocket* socket) : socket_(socket) {}

    void send(const QString& text)
    {
        socket_->write(text.toUtf8());
        // Hands the bytes to the system at once, as far as it takes them; the remainder stays in
        // Qt's write buffer until the event loop runs.
        socket_->flush();
    }
    // Waits for n replies in all.
    bool waitReplies(int n)
    {
        // n counts from the creation of the client, not from the last call: after one reply, a
        // test that sends two more requests waits for 3. The condition does the reading itself, so
        // replies are gathered only while a wait is running.
        return waitFor([&] {
            buffer_ += QString::fromUtf8(socket_->readAll());
            qsizetype end;
            // One read may bring several frames or part of one. With "ab#cd" in the buffer, "ab"
            // is decoded into a reply and "cd" stays until its '#' arrives.
            while ((end = buffer_.indexOf('#')) >= 0) {
                replies << net::DecodeMessage(buffer_.left(end), kKey);
                buffer_.remove(0, end + 1);
            }
            return replies.size() >= n;
        });
    }

    // Decoded replies in order of arrival, without the closing '#'; the tests index them by
    // request order.
    QStringList replies;

private:
    QTcpSocket* socket_;
    QString buffer_;
};

// Holds the folder, the server and its port for one test. Nothing runs until the test calls
// start() or startWithIon(), so users and certificates can be put in place first.
class ClientLogonTest : public ::testing::Test {
protected:
    explicit ClientLogonTest(bool tables = true, DataModuleOptions options = test::fastOptions())
        : folder(tables), dc(nullptr, options)
    {
    }

    // A failed insert marks the test as failed but returns only from this helper; the test body
    // goes on.
    void addUser(const QString& login, const QString& password, const QString& name, const QString& rights,
                 const QString& cnp)
    {
        ASSERT_TRUE(folder.phonebookExec("INSERT INTO Users (C0, C1, C2, C3, C4, CNP) VALUES (?, ?, ?, ?, ?, ?)",
                                         {login, GetPassword(password), name, "User", rights, cnp}));
    }

    // The user "ion" (password "secret"), and the server started and connected.
    void startWithIon()
    {
        // start() is satisfied once the server listens, which can happen before the database is
        // connected. The extra wait for AppStarted is what lets a test expect a real answer to its
        // first logon.
        addUser("ion", "secret", "Ion Popescu", kRights, "1");
        start();
        ASSERT_TRUE(waitFor([&] { return dc.AppStarted.load(); }));
    }

    void start()
    {
        dc.StartApp(folder.appFolder());
        ASSERT_TRUE(waitFor([&] { return dc.ClientServer.SocketState() == net::ssListening; }));
        // The port is read back from the listening socket, so it is known only after the wait
        // above.
        port = quint16(dc.ClientServer.SocketToPort(dc.ClientServer.LocalSocket()).toUInt());
    }

    bool connectTo(QTcpSocket& socket, const QString& address = "127.0.0.1", int clients = 1)
    {
        socket.connectToHost(address, port);
        // The system can complete a connection before the server has accepted it, so the client's
        // view alone is not enough. clients is the exact total the server must then hold, earlier
        // connections included: a second client passes 2.
        return socket.waitForConnected(10000) && waitFor([&] { return dc.clientCount() == clients; });
    }

    // The server's descriptor for its first client, or -1 when it has none. With several clients
    // it identifies only the one at the head of the list.
    int serverSocket() const { return dc.ClientServer.Clients().Count() ? dc.ClientServer.Clients()[0] : -1; }

    // True once everything the client wrote has been read by the server.
    bool drained(QTcpSocket& socket)
    {
        // Bytes on their way can sit in three places: Qt's write buffer, the system's send queue
        // (SIOCOUTQ) and the receive queue of the server's socket (FIONREAD). Only when the three
        // are empty has the server taken everything.
        int unsent = 0, unread = 0;
        ::ioctl(int(socket.socketDescriptor()), SIOCOUTQ, &unsent);
        ::ioctl(serverSocket(), FIONREAD, &unread);
        return socket.bytesToWrite() == 0 && unsent == 0 && unread == 0;
    }

    QCoreApplication* app = test::ensureApp();  // before the data module's timers
    // Members are destroyed in reverse order, so the data module goes before the folder that holds
    // its files.
    CoreFolder folder;
    TDataConnection dc;
    quint16 port = 0;
};

// Starts without the phonebook tables, so the server listens while its database cannot be used;
// the test creates the phonebook later.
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

    // Four requests go out in one write. The replies are told apart by position alone, so this
    // also relies on the server answering in order.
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
    // Digits taken from kRights, markers 4 to 10.
    EXPECT_EQ(substr(7, accepted), "1011100");
    EXPECT_EQ(substr(8, accepted), "2013040209050300701220344");
    EXPECT_EQ(substr(9, accepted), "");
    EXPECT_FALSE(substr(10, accepted).isEmpty());
    EXPECT_TRUE(accepted.endsWith("[11]"));

    EXPECT_TRUE(client.replies[1].startsWith("^C_EroareAutentificare_Vandrel__[1]"));
    // Field 2 is empty for a wrong password; a database that does not answer puts
    // net::kLogonDatabaseDown there.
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
    // Waits until the server has buffered the first half. Without this the two writes could arrive
    // joined and the split would not be tested.
    ASSERT_TRUE(waitFor([&] { return dc.clientBufferLength(serverSocket()) == first.size(); }));
    EXPECT_EQ(socket.bytesAvailable(), 0);
    client.send(whole.mid(first.size()));
    ASSERT_TRUE(client.waitReplies(1));
    EXPECT_TRUE(client.replies[0].startsWith("^C_Autentificare_Vandrel_"));
    EXPECT_EQ(dc.clientBufferLength(serverSocket()), 0);

    // Noise between frames is ignored; the requests are answered in order.
    client.send("garbage#" + request("ion", "nope") + request("ion", "secret"));
    // Three is the earlier reply plus one for each of the two requests. A reply to "garbage#"
    // would take index 1 and shift the others, so the checks below would notice it.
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
    // The test sends nothing between the two waits, so the buffer can become empty only by the
    // server's own doing.
    ASSERT_TRUE(waitFor([&] { return dc.clientBufferLength(serverSocket()) == 0; }));  // the idle check
    // The rest alone is no request; only the next whole one is answered.
    client.send(whole.mid(whole.size() / 2) + request("ana", "secret"));
    ASSERT_TRUE(client.waitReplies(1));
    // The second user shows which request was answered. Had the server kept the first half, the
    // joined request would have been valid and "Ion Popescu" would have come first.
    EXPECT_EQ(substr(5, client.replies[0]), "Ana");
    EXPECT_EQ(socket.state(), QAbstractSocket::ConnectedState);  // the connection stays
}

TEST_F(ClientLogonTest, APeerThatNeverEndsItsMessageCannotGrowTheBuffer)
{
    start();
    QTcpSocket socket;
    ASSERT_TRUE(connectTo(socket));
    const int server = serverSocket();
    // Three times the cap and not one '#', so no part of it ever forms a frame that could be taken
    // out of the buffer.
    const QByteArray flood(3 * TDataConnection::kMaxClientBuffer, 'a');
    socket.write(flood);
    qsizetype largest = 0;
    ASSERT_TRUE(waitFor([&] {
        // The length is sampled on each pass, to catch a peak during the transfer and not just the
        // final state.
        largest = std::max(largest, dc.clientBufferLength(server));
        return drained(socket);
    }));
    EXPECT_LE(largest, TDataConnection::kMaxClientBuffer);
    // The last sample was taken before drained() succeeded, so the length is read once more after
    // everything has arrived.
    EXPECT_LE(dc.clientBufferLength(server), TDataConnection::kMaxClientBuffer);
}

// Covers both sides of the start: a refusal that names the database while it is missing, then
// normal answers on the same connection once it exists.
TEST_F(ClientLogonBeforeTheDatabase, UntilTheDatabaseIsConnectedALogonIsToldItDoesNotAnswer)
{
    start();  // listening from the check timer, before any connection
    EXPECT_FALSE(dc.AppStarted);
    QTcpSocket socket;
    ASSERT_TRUE(connectTo(socket));
    DesktopClient client(&socket);
    client.send(request("early", "secret"));
    ASSERT_TRUE(client.waitReplies(1));
    EXPECT_TRUE(client.replies[0].startsWith("^C_EroareAutentificare_Vandrel__[1]")) << client.replies[0].toStdString();
    EXPECT_EQ(substr(2, client.replies[0]), net::kLogonDatabaseDown);
    EXPECT_EQ(dc.clientBufferLength(serverSocket()), 0) << "answered, not kept for later";

    ASSERT_TRUE(folder.createPhonebook());
    // "early" becomes a valid user although its request is not sent again. If the server had kept
    // the first request, its answer would now turn up at index 1, where "Late" is expected.
    addUser("early", "secret", "Early", kRights, "1");
    addUser("late", "secret", "Late", kRights, "2");
    ASSERT_TRUE(waitFor([&] { return dc.AppStarted.load(); }));
    client.send(request("late", "secret") + request("late", "wrong"));
    ASSERT_TRUE(client.waitReplies(3));
    EXPECT_EQ(substr(5, client.replies[1]), "Late");
    EXPECT_EQ(substr(2, client.replies[2]), "") << "a wrong password is no database failure";
}

TEST_F(ClientLogonTest, TheListenerIsReopenedWhenItIsNotListening)
{
    start();
    dc.ClientServer.Close();
    EXPECT_EQ(dc.ClientServer.SocketState(), net::ssClosed);
    // The test does not reopen the listener; this wait ends only if the data module does so by
    // itself.
    ASSERT_TRUE(waitFor([&] { return dc.ClientServer.SocketState() == net::ssListening; }));
}


// Sends the same correct logon twice to an address of this computer outside the loopback: in plain
// text it must be refused, over TLS it must succeed.
TEST_F(ClientLogonTest, TheDatabaseLoginLeavesOnlyOverTlsOrToThisComputer)
{
    const QString remote = nonLoopbackAddress();
    if (remote.isEmpty())
        GTEST_SKIP() << "this computer has no address besides the loopback";
    QString why;
    // The certificate has to be in the application folder before start().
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
        // The plain connection must be gone from the server's list before the next part, which
        // ends by waiting for a count of 0 again.
        ASSERT_TRUE(waitFor([&] { return dc.clientCount() == 0; }));
    }

    QSslSocket tls;
    // The certificate was made by the test itself, so the client does not verify it; only the
    // encryption matters here. TLS and plain clients use the same port.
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
    test::PostgresLogonServer logon(*server, kRights);
    ASSERT_TRUE(logon.pg.ok()) << logon.pg.error().toStdString();
    ASSERT_TRUE(logon.ready);
    const QString address = logon.address;
    auto& pg = logon.pg;

    QTcpSocket socket;
    socket.connectToHost("127.0.0.1", quint16(logon.port().toUInt()));
    ASSERT_TRUE(socket.waitForConnected(10000));
    DesktopClient client(&socket);
    client.send(request("ion", "secret"));
    ASSERT_TRUE(client.waitReplies(1));
    const QString reply = client.replies[0];
    // Fields 1 to 4 carry the server's address, database, user and password. With the embedded
    // file, field 1 is the file's path and fields 3 and 4 are empty.
    EXPECT_EQ(substr(1, reply), address);
    EXPECT_EQ(substr(2, reply), pg.params().database);
    EXPECT_EQ(substr(3, reply), server->user);
    EXPECT_EQ(substr(4, reply), "db-pass");
    EXPECT_EQ(substr(6, reply), "Administrator");
}

namespace {

// A peer made of a bare socket, from a chosen loopback address; nothing
// reads what the server sends it unless the test does.
class RawPeer {
public:
    // Non-blocking, so connect returns before the connection is complete and its result is not
    // examined. A receiveBuffer of 0 keeps the system's default size.
    RawPeer(const char* from, quint16 port, int receiveBuffer = 0)
    {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd_ < 0)
            return;
        // Set before connecting, because the size of the receive buffer affects the window offered
        // to the server. A small one makes unread replies pile up on the server's side sooner.
        if (receiveBuffer > 0)
            ::setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
        // The structure is used twice: first with port 0, so the system picks the local port for
        // the chosen source address, then refilled with the server's address and port.
        sockaddr_in a{};
        a.sin_family = AF_INET;
        ::inet_pton(AF_INET, from, &a.sin_addr);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        a.sin_port = htons(port);
        ::inet_pton(AF_INET, "127.0.0.1", &a.sin_addr);
        ::connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    }
    ~RawPeer()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    // A copy would close the same descriptor a second time.
    RawPeer(const RawPeer&) = delete;
    RawPeer& operator=(const RawPeer&) = delete;

    // Says that a socket was obtained, not that it is connected.
    bool ok() const { return fd_ >= 0; }
    // Writes what the socket takes now; the rest stays for the next call.
    void push(QByteArray& pending)
    {
        // MSG_NOSIGNAL turns a write to a closed connection into an error; otherwise SIGPIPE would
        // end the whole test process. On an error, a full buffer included, pending stays untouched
        // for the next call.
        const ssize_t n = ::send(fd_, pending.constData(), size_t(pending.size()), MSG_NOSIGNAL);
        if (n > 0)
            pending.remove(0, n);
    }
    // True once the server has closed the connection (or reset it).
    bool closedByServer()
    {
        char buf[4096];
        for (;;) {
            // The end of the stream is reported only after the bytes queued before it, so replies
            // are read and thrown away first. EAGAIN means that the connection is still open with
            // nothing to read.
            const ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
            if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK))
                return true;
            if (n < 0)
                return false;
        }
    }

private:
    int fd_ = -1;
};

// Raises this process's descriptor limit to at least n for the test's
// life; false when the system does not allow so many.
class DescriptorLimit {
public:
    explicit DescriptorLimit(rlim_t n)
    {
        ::getrlimit(RLIMIT_NOFILE, &saved_);
        rlimit raised = saved_;
        // Only the soft limit is raised, and no further than the hard one. With a soft limit of
        // 1024, a hard one of 4096 and n = 4600 it would reach 4096, so ok_ stays false and the
        // limit is left as it was.
        if (raised.rlim_cur < n)
            raised.rlim_cur = std::min(n, raised.rlim_max);
        ok_ = raised.rlim_cur >= n && ::setrlimit(RLIMIT_NOFILE, &raised) == 0;
    }
    ~DescriptorLimit() { ::setrlimit(RLIMIT_NOFILE, &saved_); }
    bool ok() const { return ok_; }

private:
    rlimit saved_{};
    bool ok_ = false;
};

// Takes every descriptor this process may still open, under a lowered
// limit, and gives them back at the end of its scope.
class NoDescriptorsLeft {
public:
    NoDescriptorsLeft()
    {
        ::getrlimit(RLIMIT_NOFILE, &saved_);
        rlimit low = saved_;
        // The lower limit keeps the loop below to a few hundred opens, even where the process may
        // hold many thousands of descriptors.
        low.rlim_cur = std::min<rlim_t>(saved_.rlim_cur, 512);
        ::setrlimit(RLIMIT_NOFILE, &low);
        // Opens until the system refuses; from then on an accept in this process fails for want of
        // a descriptor.
        for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;)
            taken_.push_back(fd);
    }
    ~NoDescriptorsLeft()
    {
        for (int fd : taken_)
            ::close(fd);
        ::setrlimit(RLIMIT_NOFILE, &saved_);
    }

private:
    rlimit saved_{};
    std::vector<int> taken_;
};

DataModuleOptions smallLimits()
{
    DataModuleOptions o = test::fastOptions();
    // Small enough to be reached with a handful of sockets: two from one address and one from
    // another already fill the server.
    o.clientLimits.maxClients = 3;
    o.clientLimits.maxClientsPerAddress = 2;
    // A client that reads nothing passes 16 KiB of waiting replies soon after the socket buffers
    // are full.
    o.clientLimits.maxUnreadReplies = 16 * 1024;
    // Filling the socket buffers can take a minute on a slow machine; the
    // other peer, silent meanwhile, must not be closed as idle.
    o.timings.clientIdleClose = 600000;
    return o;
}

DataModuleOptions shortIdleClose()
{
    DataModuleOptions o = test::fastOptions();
    // With a deadline of 100 ms and a periodic check once an hour, a prompt close can only come
    // from the connection's own deadline.
    o.timings.clientIdleClose = 100;
    // The periodic check does not come within the test: a silent connection
    // is closed at its own deadline.
    o.timings.clientsCheck = 3600 * 1000;
    return o;
}

// The logon server with options of the test's own.
template <DataModuleOptions (*options)()>
class ClientLogonWith : public ClientLogonTest {
protected:
    // TEST_F creates its fixture without arguments, so the options come in as a function given to
    // the template and are built here.
    ClientLogonWith() : ClientLogonTest(true, options()) {}
};
using ClientLimitsTest = ClientLogonWith<smallLimits>;
using ClientIdleTest = ClientLogonWith<shortIdleClose>;

}  // namespace

TEST_F(ClientLogonTest, ThrottledLogonsAreAnsweredAsWrongPasswords)
{
    std::int64_t now = 0;
    // The throttle reads this variable as milliseconds, so time stands still until the test adds
    // to it.
    dc.logonThrottle().setClock([&] { return now; });
    startWithIon();
    QTcpSocket socket;
    ASSERT_TRUE(connectTo(socket));
    DesktopClient client(&socket);

    // At one instant three wrong passwords use up the free tries, "ION" counting as the same user
    // as "ion". The fourth request is refused although its password is right.
    client.send(request("ion", "a") + request("ion", "b") + request("ION", "c") + request("ion", "secret"));
    ASSERT_TRUE(client.waitReplies(4));
    EXPECT_TRUE(client.replies[3].startsWith("^C_EroareAutentificare_Vandrel__")) << "the right password waits";
    // One second is the first wait after the free tries, so the next attempt is checked again.
    now += 1000;
    client.send(request("ion", "secret") + request("ion", "d"));
    ASSERT_TRUE(client.waitReplies(6));
    EXPECT_TRUE(client.replies[4].startsWith("^C_Autentificare_Vandrel_"));
    EXPECT_TRUE(client.replies[5].startsWith("^C_EroareAutentificare_Vandrel__"));
}

TEST_F(ClientLogonTest, GuessingFromManyAddressesLetsTheUserInFromHisUsualAddress)
{
    std::int64_t now = 0;
    dc.logonThrottle().setClock([&] { return now; });
    startWithIon();
    auto connectFrom = [&](QTcpSocket& socket, const QString& address) {
        // Binding first gives each socket its own source address, which is what the throttle tells
        // clients apart by.
        socket.bind(QHostAddress(address));
        socket.connectToHost("127.0.0.1", port);
        return socket.waitForConnected(10000);
    };
    QTcpSocket desk;
    ASSERT_TRUE(connectFrom(desk, "127.0.9.1"));
    DesktopClient user(&desk);
    user.send(request("ion", "secret"));
    ASSERT_TRUE(user.waitReplies(1));
    ASSERT_TRUE(user.replies[0].startsWith("^C_Autentificare_Vandrel_"));

    // Five guesses a second from 40 addresses for half a minute, the user
    // trying every ten seconds from his desk.
    std::vector<std::unique_ptr<QTcpSocket>> sockets;
    std::vector<std::unique_ptr<DesktopClient>> guessers;
    for (int a = 0; a < 40; ++a) {
        sockets.push_back(std::make_unique<QTcpSocket>());
        ASSERT_TRUE(connectFrom(*sockets.back(), QStringLiteral("127.0.1.%1").arg(a + 1)));
        guessers.push_back(std::make_unique<DesktopClient>(sockets.back().get()));
    }
    // Counts the guesses the throttle would let through. The waits of 1, 2, 4 and 8 seconds add up
    // to 15; a next one of 16 would end after 31, beyond the 30 seconds simulated here (150 steps
    // of 200 ms).
    int checked = 0;
    for (int i = 0; i < 150; ++i) {
        now += 200;
        DesktopClient& guesser = *guessers[size_t(i % 40)];
        // Asked before sending, because a throttled guess and a wrong password get the same kind
        // of reply.
        checked += dc.logonThrottle().mayTry("ion", QStringLiteral("127.0.1.%1").arg(i % 40 + 1));
        guesser.send(request("ion", QStringLiteral("guess%1").arg(i)));
        // Each address guesses once in 40 rounds. At i = 85 guesser 5 sends its third request, and
        // 85 / 40 + 1 gives the 3 replies to wait for.
        ASSERT_TRUE(guesser.waitReplies(i / 40 + 1));
        ASSERT_TRUE(guesser.replies.last().startsWith("^C_EroareAutentificare_Vandrel__"));
        // True at i = 25, 75 and 125, that is every 50 steps of 200 ms, or ten seconds.
        if (i % 50 == 25) {
            user.send(request("ion", "secret"));
            ASSERT_TRUE(user.waitReplies(user.replies.size() + 1));
            EXPECT_TRUE(user.replies.last().startsWith("^C_Autentificare_Vandrel_")) << "at guess " << i;
        }
    }
    // Three free, then after 1, 2, 4 and 8 seconds.
    EXPECT_LE(checked, 3 + 4);
}

TEST_F(ClientLogonTest, ARestartKeepsTheUsualAddressOpenUnderGuessing)
{
    startWithIon();
    // Uses a new connection for each logon and returns the reply, or an empty string when there is
    // none, which then fails the startsWith checks.
    auto logOn = [](quint16 to, const QString& from) {
        QTcpSocket socket;
        socket.bind(QHostAddress(from));
        socket.connectToHost("127.0.0.1", to);
        if (!socket.waitForConnected(10000))
            return QString();
        DesktopClient client(&socket);
        client.send(request("ion", "secret"));
        return client.waitReplies(1) ? client.replies[0] : QString();
    };
    ASSERT_TRUE(logOn(port, "127.0.9.1").startsWith("^C_Autentificare_Vandrel_"));

    // The watchdog's nightly restart: a new server on the same settings file.
    dc.Shutdown();
    // Reads the same folder as the first server. The usual address must come back from what was
    // stored there, since this object has seen no logon yet.
    TDataConnection restarted(nullptr, test::fastOptions());
    std::int64_t now = 0;
    restarted.logonThrottle().setClock([&] { return now; });
    restarted.StartApp(folder.appFolder());
    ASSERT_TRUE(waitFor([&] { return restarted.AppStarted.load() && restarted.ClientServer.SocketState() == net::ssListening; }));
    const quint16 restartedPort = quint16(restarted.ClientServer.SocketToPort(restarted.ClientServer.LocalSocket()).toUInt());

    // Guessing from 40 addresses goes on; the user tries every ten seconds.
    for (int i = 0; i < 600; ++i) {
        now += 200;
        const QString guesser = QStringLiteral("127.0.1.%1").arg(i % 40 + 1);
        // The guesses go straight to the throttle, without a connection, as a server would report
        // them: ask first, then record the failure. 600 steps cover 120 simulated seconds.
        if (restarted.logonThrottle().mayTry("ion", guesser))
            restarted.logonThrottle().failed("ion", guesser);
        if (i % 50 == 25) {
            EXPECT_TRUE(logOn(restartedPort, "127.0.9.1").startsWith("^C_Autentificare_Vandrel_")) << "at guess " << i;
            EXPECT_TRUE(logOn(restartedPort, "127.0.9.2").startsWith("^C_EroareAutentificare_Vandrel__"))
                << "from an address never seen, the password alone waits while guessing goes on: at guess " << i;
        }
    }
}

TEST_F(ClientLimitsTest, AClientThatNeverReadsIsDroppedAtTheCapWhileAnotherLogsOn)
{
    startWithIon();
    RawPeer flooder("127.0.0.1", port, 4096);
    ASSERT_TRUE(flooder.ok());
    ASSERT_TRUE(waitFor([&] { return dc.clientCount() == 1; }));
    // Taken while the flooder is the only client, so the first entry is certain to be his.
    const int flooderRow = serverSocket();
    QTcpSocket socket;
    socket.bind(QHostAddress("127.0.0.2"));
    ASSERT_TRUE(connectTo(socket, "127.0.0.2", 2));
    DesktopClient client(&socket);

    // Requests, each answered by the server, and not one answer read.
    QByteArray requests;
    // The user "nobody" was never added, so each request earns a refusal, and none of these is
    // read.
    for (int i = 0; i < 2000; ++i)
        requests += request("nobody", "x").toUtf8();
    ASSERT_TRUE(waitFor([&] {
        flooder.push(requests);
        // A negative length means that the server no longer has this connection.
        return dc.clientBufferLength(flooderRow) < 0;
    }, 60000)) << "still connected with " << requests.size() << " bytes of requests unsent";
    EXPECT_TRUE(waitFor([&] { return flooder.closedByServer(); }));

    client.send(request("ion", "secret"));
    ASSERT_TRUE(client.waitReplies(1));
    EXPECT_TRUE(client.replies[0].startsWith("^C_Autentificare_Vandrel_"));
}

TEST_F(ClientLimitsTest, ConnectionsAreBoundedPerAddressAndInTotalAndSilentOnesMakeRoom)
{
    start();
    QTcpSocket a1, a2, a3, b1, c1;
    ASSERT_TRUE(connectTo(a1, "127.0.0.1", 1));
    ASSERT_TRUE(connectTo(a2, "127.0.0.1", 2));
    // connectTo() would not fit here: this connection may be established for a moment, but the
    // server closes it and the count stays at 2.
    a3.connectToHost("127.0.0.1", port);
    ASSERT_TRUE(waitFor([&] { return a3.state() == QAbstractSocket::UnconnectedState; }))
        << "a third connection from one address is closed";
    EXPECT_EQ(dc.clientCount(), 2);

    b1.bind(QHostAddress("127.0.0.2"));
    ASSERT_TRUE(connectTo(b1, "127.0.0.1", 3));
    a2.write("x");  // a1 is now the longest silent one
    // Entry 1 is a2. The byte has no '#', so it stays in the buffer and the length of 1 proves
    // that the server has read it; only then is a1 surely the longest silent one when c1 arrives.
    ASSERT_TRUE(waitFor([&] { return dc.clientBufferLength(dc.ClientServer.Clients()[1]) == 1; }));
    c1.bind(QHostAddress("127.0.0.3"));
    c1.connectToHost("127.0.0.1", port);
    ASSERT_TRUE(waitFor([&] { return a1.state() == QAbstractSocket::UnconnectedState; }))
        << "the longest silent connection made room";
    EXPECT_EQ(c1.state(), QAbstractSocket::ConnectedState);
    EXPECT_EQ(a2.state(), QAbstractSocket::ConnectedState);
    EXPECT_EQ(dc.clientCount(), 3);
}

TEST_F(ClientIdleTest, ASilentConnectionIsClosedAtItsDeadlineNotAtTheNextCheck)
{
    start();
    QTcpSocket socket;
    ASSERT_TRUE(connectTo(socket));
    ASSERT_TRUE(waitFor([&] { return socket.state() == QAbstractSocket::UnconnectedState; }));
    EXPECT_EQ(dc.clientCount(), 0);
}

TEST_F(ClientLogonTest, TwoThousandIdleConnectionsDoNotStopALogon)
{
    // Both ends of each connection live in this process, so 2000 connections can need 4000
    // descriptors; the rest is headroom for everything else.
    DescriptorLimit limit(4600);
    if (!limit.ok())
        GTEST_SKIP() << "the system allows fewer than 4600 descriptors";
    startWithIon();
    std::vector<std::unique_ptr<RawPeer>> idle;
    for (int i = 0; i < 2000; ++i) {
        idle.push_back(std::make_unique<RawPeer>("127.0.0.1", port));
        ASSERT_TRUE(idle.back()->ok());
        // Gives the server a turn every 50 connections, so that it can accept them before the
        // listener's backlog fills.
        if (i % 50 == 0)
            QCoreApplication::processEvents();
    }
    QTcpSocket socket;
    // A different address, because the idle peers have used up the allowance of 127.0.0.1. It also
    // explains the + 1 in the count below.
    socket.bind(QHostAddress("127.0.0.2"));
    socket.connectToHost("127.0.0.1", port);
    ASSERT_TRUE(socket.waitForConnected(10000));
    DesktopClient client(&socket);
    client.send(request("ion", "secret"));
    ASSERT_TRUE(client.waitReplies(1));
    EXPECT_TRUE(client.replies[0].startsWith("^C_Autentificare_Vandrel_"));
    EXPECT_LE(dc.clientCount(), ClientLimits{}.maxClientsPerAddress + 1) << "one address holds few descriptors";
    EXPECT_EQ(dc.ClientServer.FailedAccepts(), 0);
}

TEST_F(ClientLogonTest, WithoutDescriptorsTheListenerRestsInsteadOfSpinning)
{
    startWithIon();
    // The peer's socket exists before the descriptors run out; its
    // connection then waits in the listener's backlog.
    QTcpSocket socket;
    socket.bind(QHostAddress("127.0.0.1"));
    // Only the listener works meanwhile (the sanitizers' checks need
    // descriptors of their own the first time they meet other code).
    dc.TMCheck.stop();
    dc.TMCheckClients.stop();
    {
        NoDescriptorsLeft exhausted;
        socket.connectToHost("127.0.0.1", port);
        // If the listener retried at each turn, these 2000 turns would give a failure count far
        // above the 10 allowed below.
        for (int i = 0; i < 2000; ++i)
            QCoreApplication::processEvents();
        EXPECT_GE(dc.ClientServer.FailedAccepts(), 1);
        EXPECT_LE(dc.ClientServer.FailedAccepts(), 10) << "the accept is not retried at every turn of the loop";
    }
    ASSERT_TRUE(socket.waitForConnected(10000));
    DesktopClient client(&socket);
    client.send(request("ion", "secret"));
    ASSERT_TRUE(client.waitReplies(1)) << "accepted once descriptors are free again";
    EXPECT_TRUE(client.replies[0].startsWith("^C_Autentificare_Vandrel_"));
}

namespace {

// A call whose every question is a programming error of the exchange adapter.
class BrokenCall : public telephony::Call {
public:
    // The only member that throws; the others return neutral values, so the failure comes from
    // asking for the call's line. The text is looked for again in the captured error output.
    telephony::LinePtr line() const override { throw std::logic_error("no line for this call"); }
    int state() const override { return 0; }
    int origin() const override { return 0; }
    QString callerNumber() const override { return {}; }
    QString callerName() const override { return {}; }
    QString calledNumber() const override { return {}; }
    QString calledName() const override { return {}; }
    QString connectedNumber() const override { return {}; }
    QString connectedName() const override { return {}; }
    int trunk() const override { return -1; }
    void drop() override {}
    void redirect(const QString&) override {}
    void release() override {}
};

// Switches the containment on for one scope; the destructor switches it off even when an assertion
// leaves the test early.
struct ContainEverything {
    ContainEverything() { SetHandlersContainEverything(true); }
    ~ContainEverything() { SetHandlersContainEverything(false); }
};

}  // namespace

TEST_F(ClientLogonTest, AHandlerThatThrowsLeavesTheServiceAnswering)
{
    ContainEverything service;
    startWithIon();
    telephony::SimulatedExchange exchange({{QStringLiteral("Line 1"), QStringLiteral("201"), true}});
    // Declared after the exchange and therefore destroyed before it, since it keeps a reference to
    // it.
    TTapiLine lines(exchange, dc);

    testing::internal::CaptureStderr();
    // Queued, so that the signal is emitted from event delivery, as in the running service, and
    // not from a direct call in the test body.
    QMetaObject::invokeMethod(
        &exchange, [&] { emit exchange.OnCallStateChange(std::make_shared<BrokenCall>(), 1); }, Qt::QueuedConnection);
    // Delivers the queued call now, while the error output is still being captured.
    QCoreApplication::sendPostedEvents();
    const std::string reported = testing::internal::GetCapturedStderr();
    // The report must name both the handler and the exception's text.
    EXPECT_NE(reported.find("TAPIExCallStateChange: no line for this call"), std::string::npos) << reported;

    QTcpSocket socket;
    ASSERT_TRUE(connectTo(socket));
    DesktopClient client(&socket);
    client.send(request("ion", "secret"));
    ASSERT_TRUE(client.waitReplies(1));
    EXPECT_TRUE(client.replies[0].startsWith("^C_Autentificare_Vandrel_"));
}
