/*
 * Drives the simulated exchange through its text command channel, first by calling execute
 * directly and then over a TCP connection on loopback. The fixture's channel is built on the
 * fixture's exchange, so a test sends a command and then asks the exchange what it did. The socket
 * tests block a client on another thread while this one runs the event loop for the channel. The
 * last two tests use no fixture: they build a provider from options and parse line lists.
 */
#include "control_channel.h"
#include "control_client.h"
#include "provider.h"
#include "test_support.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include <future>

namespace vandrel::telephony {
namespace {

class ControlChannelTest : public ::testing::Test {
protected:
    ControlChannelTest()
    {
        // The members are built before this body runs, so neither constructor may count on this
        // call having made the application object.
        vandrel::test::ensureApp();
        exchange.initialize();
    }

    SimulatedExchange exchange{{{QStringLiteral("Line A"), QStringLiteral("201")},
                                {QStringLiteral("Line B"), QStringLiteral("202")}}};
    // Must stay below the exchange: members are built in declaration order and destroyed in
    // reverse.
    ControlChannel channel{exchange};
};

TEST_F(ControlChannelTest, CommandsPlayTheTelephones)
{
    // Command words work in either case. The number before the name counts the line's calls.
    EXPECT_EQ(channel.execute(QStringLiteral("lines")),
              QStringList({QStringLiteral("LINE\t0\t201\tREADY\t0\tLine A"),
                           QStringLiteral("LINE\t1\t202\tREADY\t0\tLine B"), QStringLiteral("OK")}));

    // Everything after the number is the caller's name, so its double space must survive.
    EXPECT_EQ(channel.execute(QStringLiteral("INCOMING 202 0721000 Ana  Pop")), QStringList{QStringLiteral("OK 1")});
    EXPECT_EQ(exchange.call(1)->callerName, QStringLiteral("Ana  Pop"));
    // The reply ends in two tabs: empty fields are still written, so a reader can split by
    // position.
    EXPECT_EQ(channel.execute(QStringLiteral("CALLS")),
              QStringList({QStringLiteral("CALL\t1\t1\t202\tOFFERING\tEXTERNAL\t1\t0721000\tAna  Pop\t202\tLine B\t\t"),
                           QStringLiteral("OK")}));
    EXPECT_EQ(channel.execute(QStringLiteral("ANSWER 1")), QStringList{QStringLiteral("OK")});
    EXPECT_EQ(exchange.call(1)->state, CallState::Connected);
    EXPECT_EQ(channel.execute(QStringLiteral("HOLD 1")), QStringList{QStringLiteral("OK")});
    EXPECT_EQ(channel.execute(QStringLiteral("RETRIEVE 1")), QStringList{QStringLiteral("OK")});
    EXPECT_EQ(channel.execute(QStringLiteral("HANGUP 1")), QStringList{QStringLiteral("OK")});
    EXPECT_TRUE(exchange.calls().isEmpty());

    // An internal call takes two ids: 2 for the caller's side, which is the reply, and 3 for the
    // called line's. Ending 3 therefore clears both.
    EXPECT_EQ(channel.execute(QStringLiteral("DIAL 201 202")), QStringList{QStringLiteral("OK 2")});
    EXPECT_EQ(channel.execute(QStringLiteral("DISCONNECT 3")), QStringList{QStringLiteral("OK")});
    EXPECT_TRUE(exchange.calls().isEmpty());

    // READY takes a line's position, where INCOMING and DIAL take extensions: 1 is Line B.
    EXPECT_EQ(channel.execute(QStringLiteral("READY 1 off")), QStringList{QStringLiteral("OK")});
    EXPECT_FALSE(exchange.lines()[1].ready);
}

TEST_F(ControlChannelTest, BadCommandsAreRefusedWithAReason)
{
    const struct {
        const char* command;
        const char* reply;
    } rows[] = {
        {"FLY 1", "ERROR unknown command FLY"},
        {"INCOMING 999 0721", "ERROR no line has the extension 999"},
        {"INCOMING 201", "ERROR usage: INCOMING"},
        {"ANSWER x", "ERROR expected a call id"},
        {"ANSWER 77", "ERROR no call 77"},
        {"HOLD", "ERROR expected a call id"},
        {"READY 0 maybe", "ERROR usage: READY"},
        {"READY 9 on", "ERROR no line 9"},
        {"DIAL 201", "ERROR usage: DIAL"},
    };
    for (const auto& row : rows) {
        const QStringList reply = channel.execute(QString::fromUtf8(row.command));
        ASSERT_EQ(reply.size(), 1) << row.command;
        // Compares the beginning only, so a usage message may go on to list its arguments.
        EXPECT_TRUE(reply[0].startsWith(QString::fromUtf8(row.reply))) << row.command << " -> " << reply[0].toStdString();
    }
}

// Runs a blocking client on another thread while this one serves.
template <class F>
auto whileServing(F&& client)
{
    // The launch policy matters: a deferred client would run inside get, on this thread, with
    // nothing serving it.
    auto result = std::async(std::launch::async, std::forward<F>(client));
    QElapsedTimer t;
    t.start();
    while (result.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready && t.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // The 30 seconds above limit the serving, not this wait, so a client needs time limits of its
    // own.
    return result.get();
}

TEST_F(ControlChannelTest, ServesOnLoopbackAtAPortOfTheSystemsChoice)
{
    const quint16 port = channel.listen(0);
    ASSERT_NE(port, 0);
    const ControlReply reply = whileServing(
        [port] { return sendControlCommand(QStringLiteral("127.0.0.1"), port, QStringLiteral("incoming 201 555")); });
    ASSERT_TRUE(reply.reached) << reply.error.toStdString();
    EXPECT_TRUE(reply.ok);
    EXPECT_EQ(reply.status, QStringLiteral("OK 1"));

    const ControlReply listing =
        whileServing([port] { return sendControlCommand(QStringLiteral("127.0.0.1"), port, QStringLiteral("LINES")); });
    // The closing OK is kept apart in status, so two lines remain of the three that execute
    // returns.
    EXPECT_EQ(listing.lines.size(), 2);
    EXPECT_TRUE(listing.lines[0].endsWith(QStringLiteral("\t1\tLine A")));

    const ControlReply refused =
        whileServing([port] { return sendControlCommand(QStringLiteral("127.0.0.1"), port, QStringLiteral("ANSWER 9")); });
    // A refused command still counts as reached; only ok tells it from a success.
    EXPECT_TRUE(refused.reached);
    EXPECT_FALSE(refused.ok);
}

TEST_F(ControlChannelTest, OverlongLineClosesTheConnection)
{
    const quint16 port = channel.listen(0);
    ASSERT_NE(port, 0);
    // The socket is made inside the lambda because it must be used on the thread it belongs to.
    const QByteArray answer = whileServing([port] {
        QTcpSocket s;
        s.connectToHost(QStringLiteral("127.0.0.1"), port);
        if (!s.waitForConnected(10000))
            return QByteArray("not connected");
        // No newline is sent: the channel has to refuse by length without waiting for the line to
        // end.
        s.write(QByteArray(ControlChannel::kMaxLineBytes + 100, 'x'));
        s.waitForBytesWritten(10000);
        QByteArray got;
        // Ends when the channel closes the connection, or after 10 seconds without data.
        while (s.waitForReadyRead(10000))
            got += s.readAll();
        return got;
    });
    EXPECT_EQ(answer, QByteArray("ERROR line too long\n"));
}

TEST(TelephonyProvider, ChoosesTheSimulatedExchangeAndItsChannel)
{
    vandrel::test::ensureApp();
    QString error;
    ProviderOptions options;
    options.controlPort = 0;
    const auto provider = createProvider(options, &error);
    ASSERT_TRUE(provider) << error.toStdString();
    ASSERT_NE(provider->simulatedExchange(), nullptr);
    EXPECT_NE(provider->controlPort(), 0);
    EXPECT_EQ(provider->simulatedExchange()->lines().size(), 4);
    // The lines exist only after this, so lineAt has to come later.
    EXPECT_TRUE(provider->control().initialize());
    EXPECT_EQ(provider->control().lineAt(3)->name(), QStringLiteral("Simulated line 4"));

    options.provider = QStringLiteral("carrier-pigeon");
    EXPECT_EQ(createProvider(options, &error), nullptr);
    EXPECT_TRUE(error.contains(QStringLiteral("carrier-pigeon")));
}

TEST(TelephonyProvider, ParsesLineLists)
{
    // Entries are name=extension, separated by semicolons. Blanks around a name are kept and the
    // final semicolon adds no entry.
    const auto lines = parseSimulatedLines(QStringLiteral(" Line 5 =205;Desk=201;"));
    ASSERT_TRUE(lines);
    ASSERT_EQ(lines->size(), 2);
    EXPECT_EQ((*lines)[0].name, QStringLiteral(" Line 5 "));
    EXPECT_EQ((*lines)[0].extension, QStringLiteral("205"));
    EXPECT_FALSE(parseSimulatedLines(QStringLiteral("Desk")));
    // A blank extension fails the parse, as a missing equals sign does.
    EXPECT_FALSE(parseSimulatedLines(QStringLiteral("Desk= ")));
}

}  // namespace
}  // namespace vandrel::telephony
