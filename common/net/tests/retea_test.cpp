/*
 * Runs a TNetServer and a TNetClient against each other over loopback in one process. The
 * fixture's handlers write what happens into a shared event log and into text buffers, and the
 * tests wait with waitFor until a state is reached before they compare these. Open only starts a
 * connection, so a test has to wait for both ends before it uses the server's socket for the
 * client. Other tests check the error tables, the address lookup, and the queueing of data that a
 * socket cannot take at once.
 */
#include "retea.h"

#include "free_port.h"
#include "test_support.h"

#include <netinet/in.h>
#include <sys/socket.h>

#include <cerrno>
#include <stdexcept>

using namespace vandrel::net;
using vandrel::test::waitFor;

namespace {

// Exposes the address lookup of the components.
struct AddressProbe : TNetClient {
    using TCustomWSocket::GetSockAddrIn;
};

// Both handler sets write to the same log, so a test that compares the whole of events first
// clears what its connection phase left there.
class SocketsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        vandrel::test::ensureApp();
        // Port 0 lets the system choose a free port; listen() reads the chosen one back from the
        // socket.
        server.Port = "0";
        server.OnAccept = [this](QObject*, int s) { events << QStringLiteral("accept %1").arg(s); };
        // TCP keeps no message limits, so one text may come in several pieces; each is appended to
        // what its socket has received so far.
        server.OnData = [this](QObject*, int s) { received[s] += server.Read(s); };
        // Logs whether the list still holds the socket during the event, as 1 or 0.
        server.OnClose = [this](QObject*, int s) {
            events << QStringLiteral("server close, listed %1").arg(server.Clients().IndexOf(s) >= 0);
        };
        client.OnConnect = [this](QObject*, int) {
            events << QStringLiteral("connect, state %1").arg(client.SocketState());
            client.Write("early");  // dropped: not connected until the event is over
        };
        client.OnData = [this](QObject*, int) { clientReceived += client.Read(); };
        client.OnClose = [this](QObject*, int) {
            events << QStringLiteral("client close, state %1").arg(client.SocketState());
        };
    }

    // Returns the port that the system gave. It checks with EXPECT because the ASSERT macros
    // return without a value and so cannot stand in a function that returns int.
    int listen()
    {
        server.Open();
        EXPECT_EQ(server.SocketState(), ssListening);
        return server.SocketToPort(server.LocalSocket()).toInt();
    }

    // Connects the client and returns the server's socket for it.
    int connectClient()
    {
        client.Host = "127.0.0.1";
        client.Port = QString::number(listen());
        client.Open();
        EXPECT_EQ(client.SocketState(), ssOpen);
        // Both ends must be awaited: the system can complete a connection before the server has
        // accepted it, so a connected client does not prove that the server lists it.
        EXPECT_TRUE(waitFor([&] { return client.SocketState() == ssConnected && server.Clients().Count() == 1; }));
        // Gives -1 when no client arrived in time, which the callers catch with ASSERT_GE(peer,
        // 0).
        return server.Clients().Count() ? server.Clients()[0] : -1;
    }

    TNetServer server;
    TNetClient client;
    QStringList events;
    // Keyed by the server's socket for the client, the number that Clients() lists.
    std::map<int, QString> received;
    QString clientReceived;
};

}  // namespace

// Needs no socket. Related codes share a text, such as 10044 and 10038, while 0 and an unknown
// code get the fallback text.
TEST(SocketErrors, WinsockCodesAndTexts)
{
    struct Case {
        int code;
        const char* text;
    } cases[] = {
        {10044, "Socket necunoscut"},      {10038, "Socket necunoscut"},
        {10046, "Protocol necunoscut"},    {10043, "Protocol necunoscut"},
        {10061, "Conectare refuzata"},     {10050, "Retea cazuta"},
        {11001, "Server-ul nu este gasit"}, {12345, "Not a Winsock error"},
        {0, "Not a Winsock error"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TCustomWSocket::ErrorText(c.code), c.text) << c.code;

    // The system's errno values are given by name, as their numbers differ between platforms; the
    // codes they map to are fixed.
    const std::pair<int, int> errnos[] = {{ECONNREFUSED, 10061}, {EADDRINUSE, 10048}, {EWOULDBLOCK, 10035},
                                          {ECONNRESET, 10054},   {ENOTCONN, 10057},   {ETIMEDOUT, 10060},
                                          {EINPROGRESS, 10036},  {ENETDOWN, 10050},   {EBADF, 10009}};
    for (const auto& [err, code] : errnos)
        EXPECT_EQ(TCustomWSocket::WinsockError(err), code) << err;
}

TEST_F(SocketsTest, StatesAndEventOrderOverLoopback)
{
    EXPECT_EQ(client.SocketState(), ssClosed);
    EXPECT_EQ(client.Version(), "1.1");
    client.Host = "127.0.0.1";
    client.Port = QString::number(listen());
    client.Write("before open");  // dropped
    client.Open();
    ASSERT_EQ(client.SocketState(), ssOpen);
    // The socket exists while the connection is still under way. The same number after each
    // further Open shows that the call did not replace it.
    const int first = client.LocalSocket();
    client.Open();  // already under way: nothing happens
    EXPECT_EQ(client.LocalSocket(), first);
    client.Write("while connecting");  // dropped
    server.Open();                     // already listening: nothing happens
    EXPECT_EQ(server.SocketState(), ssListening);

    ASSERT_TRUE(waitFor([&] { return client.SocketState() == ssConnected && server.Clients().Count() == 1; }));
    const int peer = server.Clients()[0];
    // The log is searched, not compared as a whole, because the connect and accept events may come
    // in either order.
    EXPECT_TRUE(events.contains(QStringLiteral("connect, state %1").arg(ssOpen)));
    EXPECT_TRUE(events.contains(QStringLiteral("accept %1").arg(peer)));
    client.Open();  // connected: nothing happens
    EXPECT_EQ(client.LocalSocket(), first);
    EXPECT_EQ(client.PeerAddress(), "127.0.0.1");
    EXPECT_EQ(client.PeerPort(), server.SocketToPort(server.LocalSocket()));

    const QString text = QString::fromUtf8("late, with ț and 電話");
    client.Write(text);
    // Waits for at least the length, not the exact text: anything written too early would stand
    // before it in the stream, end the wait and then fail the comparison below.
    ASSERT_TRUE(waitFor([&] { return received[peer].size() >= text.size(); }));
    EXPECT_EQ(received[peer], text);  // nothing of what was written too early

    server.Write(peer, "reply");
    // No client has this number, so neither call may disturb the real connection: the reply must
    // still arrive, and alone.
    server.Write(peer + 100, "to nobody");
    server.Disconnect(peer + 100);
    ASSERT_TRUE(waitFor([&] { return clientReceived == "reply"; }));

    // The client leaves: the server's close event comes while the socket is
    // still listed, then the socket leaves the list.
    events.clear();
    client.Close();
    EXPECT_EQ(client.SocketState(), ssClosed);
    EXPECT_EQ(client.LocalSocket(), -1);
    ASSERT_TRUE(waitFor([&] { return server.Clients().Count() == 0; }));
    // The single entry also shows that the client's own Close raises no close event on its side.
    EXPECT_EQ(events, QStringList{"server close, listed 1"});
}

// Here the server ends the connection. Its list is empty as soon as Disconnect returns, and the
// log shows no close event of its own; the client finds out later and is still ssConnected inside
// its handler.
TEST_F(SocketsTest, ServerDisconnectClosesTheClientAfterItsEvent)
{
    const int peer = connectClient();
    ASSERT_GE(peer, 0);
    events.clear();
    server.Disconnect(peer);
    EXPECT_EQ(server.Clients().Count(), 0);
    ASSERT_TRUE(waitFor([&] { return client.SocketState() == ssClosed; }));
    EXPECT_EQ(events, QStringList{QStringLiteral("client close, state %1").arg(ssConnected)});
    // Reading a socket that has left the list gives an empty text.
    EXPECT_TRUE(server.Read(peer).isEmpty());

    // Closing the server closes its clients too.
    client.Open();
    // The same client object connects again with the Host and Port it already has, since the
    // server kept listening.
    ASSERT_TRUE(waitFor([&] { return client.SocketState() == ssConnected && server.Clients().Count() == 1; }));
    server.Close();
    EXPECT_EQ(server.SocketState(), ssClosed);
    EXPECT_EQ(server.Clients().Count(), 0);
    ASSERT_TRUE(waitFor([&] { return client.SocketState() == ssClosed; }));
}

// A refusal arrives after Open has returned, so the state is first ssOpen with no error. The
// failure sets LastError and raises one error event, but the state changes only with Close.
TEST_F(SocketsTest, RefusedConnectStaysOpenWithTheError)
{
    QStringList errors;
    client.OnError = [&](QObject*, int code, const QString& text) { errors << QStringLiteral("%1 %2").arg(code).arg(text); };
    client.Host = "127.0.0.1";
    client.Port = QString::number(vandrel::test::freePort());
    client.Open();
    ASSERT_EQ(client.SocketState(), ssOpen);
    ASSERT_TRUE(waitFor([&] { return client.LastError() != 0; }));
    EXPECT_EQ(client.LastError(), 10061);
    EXPECT_EQ(client.ErrorText(), "Conectare refuzata");
    EXPECT_EQ(errors, QStringList{"10061 Conectare refuzata"});
    // One more turn of the event loop gives a late connect or close event the chance to show up.
    QCoreApplication::processEvents();
    EXPECT_EQ(client.SocketState(), ssOpen);
    EXPECT_TRUE(events.isEmpty());  // no connect and no close event
    client.Close();
    EXPECT_EQ(client.SocketState(), ssClosed);
}

TEST_F(SocketsTest, AddressesAndPorts)
{
    AddressProbe probe;
    sockaddr_in a{};
    ASSERT_TRUE(probe.GetSockAddrIn("127.0.0.1", "3000", a));
    EXPECT_EQ(ntohs(a.sin_port), 3000);
    EXPECT_EQ(ntohl(a.sin_addr.s_addr), 0x7F000001u);
    ASSERT_TRUE(probe.GetSockAddrIn("localhost", "ftp", a));  // a host name and a service name
    EXPECT_EQ(ntohs(a.sin_port), 21);
    // Only the first byte is compared, as the whole 127 network is loopback and a system may map
    // the name to another address in it.
    EXPECT_EQ(ntohl(a.sin_addr.s_addr) >> 24, 127u);
    EXPECT_THROW(probe.GetSockAddrIn("127.0.0.1", "not-a-port", a), std::invalid_argument);

    client.Host = "127.0.0.1";
    client.Port = "not-a-port";
    // A port that is neither a number nor a known service throws out of Open and leaves the client
    // closed.
    EXPECT_THROW(client.Open(), std::invalid_argument);
    EXPECT_EQ(client.SocketState(), ssClosed);
    // The top-level name "invalid" is reserved and never resolves. The lookup fails within Open,
    // so the client is closed at once, unlike after a refusal. Which of the four resolver codes
    // comes depends on the machine's network.
    client.Host = "no-such-host.invalid";
    client.Port = "3000";
    client.Open();
    EXPECT_EQ(client.SocketState(), ssClosed);
    EXPECT_GE(client.LastError(), 11001);
    EXPECT_LE(client.LastError(), 11004);

    // A port that another server holds.
    const int port = listen();
    // Binding a port in use fails within Open, with the code that the table above gives for
    // EADDRINUSE.
    TNetServer second;
    second.Port = QString::number(port);
    second.Open();
    EXPECT_EQ(second.SocketState(), ssClosed);
    EXPECT_EQ(second.LastError(), 10048);
}

TEST_F(SocketsTest, DataThatTheSocketCannotTakeAtOnceIsQueuedNotDropped)
{
    const int peer = connectClient();
    ASSERT_GE(peer, 0);
    // Small socket buffers, and far more than they hold while the server is
    // not reading.
    const int sendBuffer = 4096, receiveBuffer = 65536;
    ASSERT_EQ(::setsockopt(client.LocalSocket(), SOL_SOCKET, SO_SNDBUF, &sendBuffer, sizeof sendBuffer), 0);
    ASSERT_EQ(::setsockopt(peer, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer), 0);
    QString big;
    // Numbered pieces of nine characters, "00000000," and so on. The loop stops at the first size
    // of 1048576 or more, which is 116509 pieces or 1048581 characters.
    for (int i = 0; big.size() < 1024 * 1024; ++i)
        big += QStringLiteral("%1,").arg(i, 8, 10, QLatin1Char('0'));
    client.Write(big);
    // Written while most of the big text still waits, so it must queue behind it; arriving last
    // shows that the order was kept.
    client.Write("END");
    ASSERT_TRUE(waitFor([&] { return received[peer].endsWith("END"); }, 60000));
    EXPECT_EQ(received[peer].size(), big.size() + 3);
    EXPECT_TRUE(received[peer].startsWith(big.left(1000)));
    // A full send buffer is a normal state here and must not be left as an error.
    EXPECT_EQ(client.LastError(), 0);
}
