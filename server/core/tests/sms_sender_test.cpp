/*
 * Tests the SMS queue of TDataConnection against a local gateway that records the lines it
 * receives. TrimiteSMS cleans the fields, joins them into one line and queues it; the sender then
 * delivers the queue in order over a TCP connection. Lines stay queued while the gateway is
 * unreachable, and the SMSQueue table carries them over a restart. Delivery is asynchronous, so
 * the tests poll with waitFor before they compare.
 */
#include "core_test_support.h"

#include <QSqlQuery>

#include <thread>

using namespace vandrel;
using namespace vandrel::core;
using vandrel::test::CoreFolder;
using vandrel::test::SmsGateway;
using vandrel::test::waitFor;

namespace {

DataModuleOptions smsOptions()
{
    DataModuleOptions o = test::fastOptions();
    o.timings.smsIdle = 600000;  // only a queued line brings the sender back soon
    return o;
}

class SmsSenderTest : public ::testing::Test {
protected:
    // The port is stored before StartApp so that the setting is in place when the service starts.
    // It returns void because ASSERT_TRUE requires that.
    void start(quint16 gatewayPort)
    {
        folder.store().SetParam_String("SMS Server port", QString::number(gatewayPort));
        dc.StartApp(folder.appFolder());
        ASSERT_TRUE(waitFor([&] { return dc.AppStarted.load(); }));
    }

    QCoreApplication* app = test::ensureApp();
    // Declared before dc, so the folder is still there while dc is being destroyed.
    CoreFolder folder;
    TDataConnection dc{nullptr, smsOptions()};
    SmsGateway gateway;
};

}  // namespace

// Fields go out as number, user, password, text. Commas are dropped from the first three, "pa,ss"
// becoming "pass", but stay in the text, which comes last. CR and LF each turn into one space,
// hence the two spaces after "two".
TEST_F(SmsSenderTest, LinesLeaveInOrderAsOneLineEach)
{
    ASSERT_TRUE(gateway.listen());
    start(gateway.port());
    // Queues from a second thread while this one blocks in join(), so TrimiteSMS must return
    // without waiting for the main thread.
    std::thread page([&] {
        dc.TrimiteSMS("user", "pass", "0722000111", QString::fromUtf8("Bună ziua, țară: ăîș"));
        dc.TrimiteSMS("user", "pass", "0722000222", "two\r\nlines\nhere");
        dc.TrimiteSMS("us\ner", "pa,ss", "07,22 333", "third");
    });
    page.join();
    ASSERT_TRUE(waitFor([&] { return gateway.lines().size() == 3; }));
    EXPECT_EQ(gateway.lines(), (QStringList{
                                   "0722000111,user,pass,Buna ziua, tara: ais",
                                   "0722000222,user,pass,two  lines here",
                                   "0722 333,us er,pass,third",
                               }));
    EXPECT_EQ(gateway.connections, 1);
    EXPECT_TRUE(dc.smsQueue().isEmpty());
    EXPECT_EQ(dc.TMCheck.interval(), 600000);  // an empty queue: the long wait
}

TEST_F(SmsSenderTest, LinesWaitForTheGatewayAndForANewConnection)
{
    // Nobody listens on this port yet, so connecting is refused and both lines must remain queued.
    const quint16 port = quint16(test::freePort());
    start(port);
    dc.TrimiteSMS("u", "p", "1", "first");
    dc.TrimiteSMS("u", "p", "2", "second");
    ASSERT_TRUE(waitFor([&] { return dc.SMSClient.LastError() == 10061; }));  // refused, and tried again
    EXPECT_EQ(dc.smsQueue().size(), 2);

    ASSERT_TRUE(gateway.listen(port));
    ASSERT_TRUE(waitFor([&] { return gateway.lines().size() == 2; }));
    EXPECT_EQ(gateway.lines(), (QStringList{"1,u,p,first", "2,u,p,second"}));

    // The gateway drops the connection; the next line goes out on a new one.
    gateway.last->disconnectFromHost();
    // The third line is queued only after the client has seen the close; otherwise it could be
    // written to the dying connection.
    ASSERT_TRUE(waitFor([&] { return dc.SMSClient.SocketState() == net::ssClosed; }));
    dc.TrimiteSMS("u", "p", "3", "third");
    ASSERT_TRUE(waitFor([&] { return gateway.lines().size() == 3; }));
    EXPECT_EQ(gateway.lines().last(), "3,u,p,third");
    EXPECT_EQ(gateway.connections, 2);
}

TEST_F(SmsSenderTest, QueuedLinesSurviveARestartAndLeaveTheFileWhenHandedOver)
{
    const quint16 port = quint16(test::freePort());
    {
        // The inner scope destroys this instance before dc starts on the same folder, which makes
        // the restart.
        TDataConnection before(nullptr, smsOptions());
        folder.store().SetParam_String("SMS Server port", QString::number(port));
        before.StartApp(folder.appFolder());
        ASSERT_TRUE(before.TrimiteSMS("u", "s3cret", "1", "first"));
        ASSERT_TRUE(before.TrimiteSMS("u", "s3cret", "2", "second"));
        // Kept at once, as a killed service would leave them, and never with
        // the gateway password in the clear.
        QSqlQuery q(folder.settings().database());
        ASSERT_TRUE(q.exec("SELECT Line FROM SMSQueue ORDER BY Id"));
        // Counting the rows keeps the password check from passing on an empty table.
        int kept = 0;
        for (; q.next(); ++kept)
            EXPECT_FALSE(q.value(0).toString().contains("s3cret")) << q.value(0).toString().toStdString();
        EXPECT_EQ(kept, 2);
    }
    ASSERT_TRUE(gateway.listen(port));
    start(port);
    // The stored form is readable again after the restart, with the password restored and the
    // order kept.
    EXPECT_EQ(dc.smsQueue(), (QStringList{"1,u,s3cret,first", "2,u,s3cret,second"}));
    ASSERT_TRUE(waitFor([&] { return gateway.lines().size() == 2; }));
    EXPECT_EQ(gateway.lines(), (QStringList{"1,u,s3cret,first", "2,u,s3cret,second"}));
    QSqlQuery q(folder.settings().database());
    ASSERT_TRUE(q.exec("SELECT COUNT(*) FROM SMSQueue") && q.next());
    EXPECT_EQ(q.value(0).toInt(), 0);
}

TEST_F(SmsSenderTest, AFullQueueRefusesTheLine)
{
    // With no gateway listening nothing leaves the queue, so the limit is reached after exactly
    // maxQueuedSms lines. The extra one returns false and leaves the size unchanged.
    start(quint16(test::freePort()));
    for (int i = 0; i < test::fastOptions().maxQueuedSms; ++i)
        ASSERT_TRUE(dc.TrimiteSMS("u", "p", QString::number(i), "m"));
    EXPECT_FALSE(dc.TrimiteSMS("u", "p", "x", "one too many"));
    EXPECT_EQ(dc.smsQueue().size(), test::fastOptions().maxQueuedSms);
}
