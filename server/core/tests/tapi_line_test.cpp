/*
 * Runs the telephone-line module TTapiLine against a simulated exchange and checks the line table,
 * dialling, forwarding and call display it produces. The fixture owns the data module, the
 * exchange and the line module; a typical test inserts LinesCTI rows, builds the module, causes
 * something at the exchange, hands over the posted events and then reads a row. Timer handlers are
 * called directly, so the builds and loads need no waiting. The line lists are shared state and
 * are read under the core lock. The last test lets a separate control tool act on the exchange
 * through a local port.
 */
#include "control_channel.h"
#include "core_lock.h"
#include "data_connection.h"
#include "simulated_exchange.h"
#include "tapi_line.h"
#include "test_support.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QSqlQuery>
#include <QTimer>

#include <gtest/gtest.h>

#include <thread>

namespace vandrel::core {
namespace {

namespace CallOrigin = telephony::CallOrigin;
namespace CallState = telephony::CallState;
using telephony::SimulatedExchange;
using Lines = QList<SimulatedExchange::LineConfig>;

// One row of the module's parallel lists, copied out so that the expectations run after the lock
// is released. The member order must match the brace list in row(int): the struct is filled by
// position and its members are all strings, so a swap would still compile.
struct RowView {
    QString name, extension, device, state, type, caller, callerName, called, calledName, connected, connectedName,
        trunk, terminal, forward;
};

// Members are destroyed in reverse order of declaration, so tapi goes before the exchange and the
// data module it was built on, and data goes before its folder. Keep that order when adding
// members.
class TapiLineTest : public ::testing::Test {
protected:
    TapiLineTest()
    {
        test::ensureApp();
        data.StartApp(folder.appFolder());
        // Only what this module needs of the data module: no connection
        // attempts or client listener behind the tests' back.
        data.TMstart.stop();
        data.TMCheckClients.stop();
        // These two values decide the dialled forms expected below: 21234 is longer than three
        // digits and becomes 021234, while 205 has the length of an extension and is dialled
        // unchanged.
        data.TrunkAccessCode = QStringLiteral("0");
        data.ExtensionsLength = 3;
    }

    // The ASSERT leaves this helper only. A failed insert marks the test as failed, but the
    // calling test goes on.
    void addLinesRow(const QString& name, const QString& extension, int terminalType = 0)
    {
        QSqlQuery q(data.settingsFile().database());
        q.prepare(QStringLiteral("INSERT INTO LinesCTI (C0, C1, C2, C3, CNP) VALUES (?, ?, '', ?, ?)"));
        q.addBindValue(name);
        q.addBindValue(extension);
        q.addBindValue(terminalType);
        // The counter gives each row a CNP of its own, also when a test inserts the same name
        // twice or empties the table in between.
        q.addBindValue(QString::number(++rows));
        ASSERT_TRUE(q.exec());
    }

    // Call this before addUser, which asserts that a database operation can be opened. The
    // forwarding test also relies on the state before this call, when the load has to wait.
    void connectDatabase()
    {
        data.AppStarted = true;
        ASSERT_TRUE(data.phonebook().createTables());
    }

    void addUser(const QString& rights, const QString& options)
    {
        DbOperation op = data.database();
        ASSERT_TRUE(op.ok());
        QSqlQuery q = op.query();
        q.prepare(QStringLiteral("INSERT INTO Users (C0, C4, C5, CNP) VALUES (?, ?, ?, ?)"));
        // The counter is raised here and read again for CNP below, so the first call writes user1
        // with CNP 1. Keep the two bindings in this order.
        q.addBindValue(QStringLiteral("user%1").arg(++users));
        q.addBindValue(rights);
        q.addBindValue(options);
        q.addBindValue(QString::number(users));
        ASSERT_TRUE(op.exec(q));
    }

    // The exchange and the module over it; the module started and built.
    void start(Lines lines)
    {
        // The old module has to go first, because it refers to the exchange that the next line
        // replaces. This matters to tests that call start several times.
        tapi.reset();
        exchange = std::make_unique<SimulatedExchange>(std::move(lines));
        tapi = std::make_unique<TTapiLine>(*exchange, data);
        tapi->setPbxLinkSink([this](const QString& command) { pbx << command; });
        tapi->StartApp();
        // Runs the handler directly, so the first build happens now and not after the 10 or 60
        // seconds that StartApp sets on the timer.
        tapi->TMStartTimer();
    }

    // The usual office: three lines, 201 to 203, and a PBX-link terminal 205.
    void startOffice()
    {
        // The three lines get devices 0, 1 and 2 from their order at the exchange. The link
        // terminal has no line there and becomes the fourth row. Twice three ready lines is not
        // below the three counted rows, so no further build is armed.
        addLinesRow(QStringLiteral("Line A"), QStringLiteral("201"));
        addLinesRow(QStringLiteral("Line B"), QStringLiteral("202"));
        addLinesRow(QStringLiteral("Line C"), QStringLiteral("203"));
        addLinesRow(QStringLiteral("PBX link"), QStringLiteral("205"), 2);
        start({{QStringLiteral("Line A"), QStringLiteral("201")},
               {QStringLiteral("Line B"), QStringLiteral("202")},
               {QStringLiteral("Line C"), QStringLiteral("203")}});
        deliver();
    }

    // Hands over posted events by hand, since no event loop runs here apart from the one around
    // the control tool. Call it after a change at the exchange and before reading the row.
    static void deliver() { QCoreApplication::sendPostedEvents(); }

    int rowCount()
    {
        CoreLock::Guard guard;
        return int(tapi->LineNames.size());
    }

    // Each read also checks that the other thirteen lists are as long as LineNames, so a build or
    // removal that misses one list shows up in whichever test reads a row next. The index is used
    // as given; the caller must know that the row exists.
    RowView row(int r)
    {
        CoreLock::Guard guard;
        const TTapiLine& t = *tapi;
        for (const QStringList* l : {&t.LineExtensions, &t.LineDeviceIDs, &t.LineStates, &t.LineCallTypes,
                                     &t.LineCallerIDs, &t.LineCallerNames, &t.LineCalledIDs, &t.LineCalledNames,
                                     &t.LineConnectedIDs, &t.LineConnectedNames, &t.LineTrunkIDs,
                                     &t.LineTerminalTypes, &t.LineForwardNumbers})
            EXPECT_EQ(l->size(), t.LineNames.size());
        return {t.LineNames[r],         t.LineExtensions[r],     t.LineDeviceIDs[r],    t.LineStates[r],
                t.LineCallTypes[r],     t.LineCallerIDs[r],      t.LineCallerNames[r],  t.LineCalledIDs[r],
                t.LineCalledNames[r],   t.LineConnectedIDs[r],   t.LineConnectedNames[r], t.LineTrunkIDs[r],
                t.LineTerminalTypes[r], t.LineForwardNumbers[r]};
    }

    RowView row(const QString& extension)
    {
        // The inner block gives the lock back before row(int) takes it again, so the lookup does
        // not depend on nested locking. An extension that the table lacks gives a negative index
        // and is reported by its number.
        int r;
        {
            CoreLock::Guard guard;
            r = tapi->IndexOfExtension(extension);
        }
        EXPECT_GE(r, 0) << extension.toStdString();
        return row(r);
    }

    // Returns the whole list and not just one number, so that comparing it with a single-element
    // list also proves that no second call was placed.
    QStringList calledNumbers()
    {
        QStringList out;
        for (const auto& c : exchange->calls())
            out << c.calledNumber;
        return out;
    }

    test::TempAppFolder folder;
    TDataConnection data;
    std::unique_ptr<SimulatedExchange> exchange;
    std::unique_ptr<TTapiLine> tapi;
    QStringList pbx;
    int rows = 0;
    int users = 0;
};

// ---- start-up and the line table ----

TEST_F(TapiLineTest, FirstBuildWaitsLongerRightAfterBoot)
{
    // The start helper is not used here, because it would run the build at once and the waiting
    // state could not be seen.
    exchange = std::make_unique<SimulatedExchange>(Lines{});
    tapi = std::make_unique<TTapiLine>(*exchange, data);
    // The limit is 180000 ms, three minutes of uptime: 179999 still waits 60 seconds and 180000
    // waits 10. The last value does not fit in 32 bits and must still count as a long uptime.
    const struct {
        quint64 uptime;
        int interval;
    } cases[] = {{179999, 60000}, {180000, 10000}, {0, 60000}, {10'000'000'000ULL, 10000}};
    for (const auto& c : cases) {
        // The source refers to the loop variable, so it is valid for this pass only. The next pass
        // replaces it before StartApp runs again.
        tapi->setUptimeSource([&] { return c.uptime; });
        tapi->StartApp();
        EXPECT_TRUE(tapi->TMStart.isActive()) << c.uptime;
        EXPECT_EQ(tapi->TMStart.interval(), c.interval) << c.uptime;
        EXPECT_FALSE(tapi->TMActualizareCFW.isActive());
        EXPECT_EQ(rowCount(), 0);
    }
}

TEST_F(TapiLineTest, BuildMatchesTrimmedNamesAndAppendsPbxLinkRowsLast)
{
    // Inserted first on purpose: the link row must still come last in the built table.
    addLinesRow(QStringLiteral("PBX link"), QStringLiteral("205"), 2);
    addLinesRow(QStringLiteral("Line 5"), QStringLiteral("501"), 1);
    addLinesRow(QStringLiteral("Line 5"), QStringLiteral("599"), 3);  // a second row of the same name is ignored
    addLinesRow(QStringLiteral("Twin"), QStringLiteral("700"), 0);
    // The position in this list is the device number. Device 0 matches once its blanks are
    // trimmed, device 1 has no table row and is left out, and devices 2 and 3 both match the one
    // Twin row. With the link row that makes four rows, with device numbers 0, 2, 3 and -2.
    start({{QStringLiteral("  Line 5  "), QStringLiteral("501")},
           {QStringLiteral("Unlisted"), QStringLiteral("600")},
           {QStringLiteral("Twin"), QStringLiteral("700")},
           {QStringLiteral("Twin"), QStringLiteral("701")}});

    ASSERT_EQ(rowCount(), 4);
    const RowView first = row(0);
    EXPECT_EQ(first.name, QStringLiteral("Line 5"));
    EXPECT_EQ(first.extension, QStringLiteral("501"));
    EXPECT_EQ(first.device, QStringLiteral("0"));
    EXPECT_EQ(first.terminal, QStringLiteral("1"));
    EXPECT_EQ(row(1).device, QStringLiteral("2"));
    EXPECT_EQ(row(2).device, QStringLiteral("3"));
    EXPECT_EQ(row(2).extension, QStringLiteral("700"));  // both twins, the table's extension

    const RowView link = row(3);
    EXPECT_EQ(link.name, QStringLiteral("PBX link PBX link"));
    EXPECT_EQ(link.extension, QStringLiteral("205"));
    // Device -2 sets a link row apart from real devices, which count from 0. Trunk -1 is also what
    // an ordinary row shows once its call has ended.
    EXPECT_EQ(link.device, QStringLiteral("-2"));
    EXPECT_EQ(link.state, QStringLiteral("IDLE"));
    EXPECT_EQ(link.type, QStringLiteral("0"));
    EXPECT_EQ(link.trunk, QStringLiteral("-1"));
    EXPECT_EQ(link.terminal, QStringLiteral("2"));
    for (const QString& empty : {link.caller, link.callerName, link.called, link.calledName, link.connected,
                                 link.connectedName, link.forward})
        EXPECT_TRUE(empty.isEmpty());

    EXPECT_TRUE(tapi->ControlReady());
    EXPECT_TRUE(tapi->TMActualizareCFW.isActive());
    EXPECT_EQ(tapi->CautaNumar(QStringLiteral("Line 5")), QStringLiteral("501"));
    EXPECT_EQ(tapi->CurrentTerminalType(), QStringLiteral("1"));
    // The text must be treated as a plain value. Pasted into the SQL, its OR condition would match
    // rows and give back an extension. The failed lookup also has to reset the terminal type,
    // which the lookup before it left at 1.
    EXPECT_EQ(tapi->CautaNumar(QStringLiteral("Line 5' OR '1'='1")), QString());
    EXPECT_EQ(tapi->CurrentTerminalType(), QStringLiteral("0"));
}

TEST_F(TapiLineTest, TooFewUsableLinesArmFurtherBuilds)
{
    // A further build is armed while twice the number of ready lines is below the number of listed
    // rows. The cases sit on both sides of that limit and on the limit itself.
    const struct {
        int listedRows;
        bool thirdReady;
        bool armed;
    } cases[] = {
        {5, false, true},   // 2 x 2 = 4 < 5
        {6, true, false},   // 2 x 3 = 6, not less than 6
        {7, true, true},    // 6 < 7
    };
    for (const auto& c : cases) {
        // The settings file lives as long as the fixture, so the rows of the case before would
        // otherwise add to the count.
        QSqlQuery(data.settingsFile().database()).exec(QStringLiteral("DELETE FROM LinesCTI"));
        // The first three names exist at the exchange. The rest only raise the number of listed
        // rows: with i = 4 the row is "No CTI line" with extension 204.
        for (int i = 1; i <= c.listedRows; ++i)
            addLinesRow(i <= 3 ? QStringLiteral("L%1").arg(i) : QStringLiteral("No CTI line"), QString::number(200 + i));
        // Were this row counted, the second case would have seven rows and 6 < 7 would arm a
        // build. It has terminal type 0 here, so the type cannot be what keeps it out.
        addLinesRow(QStringLiteral("PBX link"), QStringLiteral("299"));  // not counted
        start({{QStringLiteral("L1"), QStringLiteral("201")},
               {QStringLiteral("L2"), QStringLiteral("202")},
               {QStringLiteral("L3"), QStringLiteral("203"), c.thirdReady}});
        EXPECT_EQ(tapi->TMStart.isActive(), c.armed) << c.listedRows;
        if (c.armed) {
            EXPECT_EQ(tapi->TMStart.interval(), TTapiLine::kRetryAfterMs);
        }
        EXPECT_TRUE(tapi->TMActualizareCFW.isActive()) << c.listedRows;
    }
}

TEST_F(TapiLineTest, FurtherBuildsStopAfterFourAndClearForwardNumbers)
{
    addLinesRow(QStringLiteral("Line A"), QStringLiteral("201"));
    addLinesRow(QStringLiteral("No CTI line"), QStringLiteral("210"));
    addLinesRow(QStringLiteral("Gone"), QStringLiteral("211"));
    start({{QStringLiteral("Line A"), QStringLiteral("201")}});  // 2 x 1 < 3 on every build
    // Set after the first build, so that the first pass of the loop proves that a rebuild empties
    // the number.
    tapi->ModificaCFW(QStringLiteral("201"), QStringLiteral("0744"));
    // The first build already ran inside start, so four further ones make five. The limit of 10
    // ends the loop if the module keeps arming its timer.
    int builds = 1;
    while (tapi->TMStart.isActive() && builds < 10) {
        tapi->TMStartTimer();
        ++builds;
        EXPECT_TRUE(row(0).forward.isEmpty());
    }
    EXPECT_EQ(builds, 5);
    EXPECT_EQ(tapi->RestartCount(), TTapiLine::kMaxFurtherBuilds);
    EXPECT_EQ(rowCount(), 1);
}

TEST_F(TapiLineTest, ExchangeNotReadyLeavesOnlyPbxLinkRows)
{
    addLinesRow(QStringLiteral("Line A"), QStringLiteral("201"));
    addLinesRow(QStringLiteral("PBX link"), QStringLiteral("205"));
    // Built by hand and not through start, because the exchange must be unavailable before the
    // first build runs.
    exchange = std::make_unique<SimulatedExchange>(Lines{{QStringLiteral("Line A"), QStringLiteral("201")}});
    exchange->setAvailable(false);
    tapi = std::make_unique<TTapiLine>(*exchange, data);
    tapi->StartApp();
    tapi->TMStartTimer();
    EXPECT_FALSE(tapi->ControlReady());
    ASSERT_EQ(rowCount(), 1);
    EXPECT_EQ(row(0).device, QStringLiteral("-2"));
    // With no usable line and one counted row, 2 x 0 < 1 arms another build. That build then finds
    // the exchange ready.
    EXPECT_TRUE(tapi->TMStart.isActive());

    exchange->setAvailable(true);
    tapi->TMStartTimer();
    EXPECT_TRUE(tapi->ControlReady());
    EXPECT_EQ(rowCount(), 2);
}

TEST_F(TapiLineTest, BuildThatFailsHalfWayKeepsItsRowsAndSchedulesNothing)
{
    addLinesRow(QStringLiteral("Line A"), QStringLiteral("201"));
    addLinesRow(QStringLiteral("Line B"), QStringLiteral("202"));
    // The three unmatched rows bring the count to five against two lines. As 2 x 2 < 5, a build
    // that ran to its end would arm another one, so an idle timer later on proves that the build
    // broke off.
    addLinesRow(QStringLiteral("No CTI line"), QStringLiteral("210"));
    addLinesRow(QStringLiteral("No CTI line"), QStringLiteral("211"));
    addLinesRow(QStringLiteral("No CTI line"), QStringLiteral("212"));
    addLinesRow(QStringLiteral("PBX link"), QStringLiteral("205"));
    exchange = std::make_unique<SimulatedExchange>(
        Lines{{QStringLiteral("Line A"), QStringLiteral("201")}, {QStringLiteral("Line B"), QStringLiteral("202")}});
    // Device 1 is Line B. Line A is already in the table when the failure comes, so its row stays,
    // while the link row, which is added last, is not reached.
    exchange->setLineFailing(1, true);
    tapi = std::make_unique<TTapiLine>(*exchange, data);
    tapi->StartApp();
    tapi->TMStartTimer();

    ASSERT_EQ(rowCount(), 1);
    EXPECT_EQ(row(0).extension, QStringLiteral("201"));
    // Both timers stay off: the failure skips the row count check as well as the start of the
    // forward number load.
    EXPECT_FALSE(tapi->TMStart.isActive());
    EXPECT_FALSE(tapi->TMActualizareCFW.isActive());
}

// An exchange that notes whether the core lock was held when it was opened or closed.
class WatchedExchange : public SimulatedExchange {
public:
    using SimulatedExchange::SimulatedExchange;
    bool initialize() override
    {
        // The flag can go from false to true but not back, so one look at the end covers the
        // opening and closing calls made up to then. The question is put to the calling thread,
        // before the base class does its work.
        lockHeld = lockHeld || CoreLock::heldByThisThread();
        ++opened;
        return SimulatedExchange::initialize();
    }
    void closeAll() override
    {
        lockHeld = lockHeld || CoreLock::heldByThisThread();
        SimulatedExchange::closeAll();
    }
    void uninitialize() override
    {
        lockHeld = lockHeld || CoreLock::heldByThisThread();
        SimulatedExchange::uninitialize();
    }
    bool lockHeld = false;
    int opened = 0;
};

TEST_F(TapiLineTest, ASlowExchangeIsOpenedAndClosedWithoutTheCoreLock)
{
    addLinesRow(QStringLiteral("Line A"), QStringLiteral("201"));
    WatchedExchange watched(Lines{{QStringLiteral("Line A"), QStringLiteral("201")}});
    TTapiLine lines(watched, data);
    lines.StartApp();
    lines.TMStartTimer();
    lines.TMStartTimer();  // a further build closes the ready control first
    EXPECT_EQ(watched.opened, 2);
    EXPECT_FALSE(watched.lockHeld);
    // A successful dial shows that the module is usable after its control was closed and opened
    // again.
    EXPECT_TRUE(lines.Apelare(QStringLiteral("201"), QStringLiteral("202")));
    lines.FormDestroy();
}

// ---- dialling, hang-up, line check ----

TEST_F(TapiLineTest, DiallingPutsTheTrunkCodeBeforeExternalNumbers)
{
    startOffice();
    // Text from the dash on is dropped, so 1234-56 becomes 1234 and is dialled as 01234. The
    // number 2123 is the shortest external case, one digit longer than an extension.
    const struct {
        const char* number;
        const char* dialled;
    } cases[] = {{"21234", "021234"}, {"205", "205"}, {"1234-56", "01234"}, {"2123", "02123"}};
    for (const auto& c : cases) {
        tapi->Apelare(QStringLiteral("201"), QString::fromUtf8(c.number));
        EXPECT_EQ(calledNumbers(), QStringList{QString::fromUtf8(c.dialled)}) << c.number;
        // Ends the call before the next case, so that the list of called numbers holds one entry
        // at a time.
        tapi->Inchide(QStringLiteral("201"));
        EXPECT_TRUE(exchange->calls().isEmpty()) << c.number;
    }
    // An extension without a row must lead to neither a call nor a link command.
    tapi->Apelare(QStringLiteral("999"), QStringLiteral("21234"));
    EXPECT_TRUE(exchange->calls().isEmpty());
    EXPECT_TRUE(pbx.isEmpty());
}

TEST_F(TapiLineTest, PbxLinkRowsGetCommandsAndNoCall)
{
    startOffice();
    tapi->Apelare(QStringLiteral("205"), QStringLiteral("21234"));
    // This text has five characters, yet 301 goes out without the trunk code. The cut at the dash
    // therefore has to come before the length is compared with that of an extension.
    tapi->Apelare(QStringLiteral("205"), QStringLiteral("301-4"));
    tapi->Inchide(QStringLiteral("205"));
    // DIAL carries the number to be dialled, already with its trunk code, while CLOSE carries the
    // row's own extension.
    EXPECT_EQ(pbx, QStringList({QStringLiteral("DIAL[1]021234[2]"), QStringLiteral("DIAL[1]301[2]"),
                                QStringLiteral("CLOSE[1]205[2]")}));
    EXPECT_TRUE(exchange->calls().isEmpty());
    EXPECT_EQ(tapi->VerificaLinia(QStringLiteral("205")), 0);
}

TEST_F(TapiLineTest, LineCheckCountsTheCallsOnTheLine)
{
    startOffice();
    exchange->placeIncomingCall(QStringLiteral("202"), QStringLiteral("0721"));
    exchange->placeIncomingCall(QStringLiteral("202"), QStringLiteral("0722"));
    EXPECT_EQ(tapi->VerificaLinia(QStringLiteral("202")), 2);
    EXPECT_EQ(tapi->VerificaLinia(QStringLiteral("201")), 0);
    EXPECT_EQ(tapi->VerificaLinia(QStringLiteral("999")), 0);
    // Device 1 is the line of 202, which still has its two calls. A line that fails when asked
    // counts as 0 and does not raise an error to the caller.
    exchange->setLineFailing(1, true);
    EXPECT_EQ(tapi->VerificaLinia(QStringLiteral("202")), 0);
}

TEST_F(TapiLineTest, HangUpDropsHeldAndActiveCallsAlike)
{
    startOffice();
    // Because this call fails to drop and stands first, a loop that stopped at the first failure
    // would leave the two real calls in place.
    exchange->leaveStaleCalls(0, 1);  // an idle call that cannot be dropped comes first
    const int held = exchange->placeIncomingCall(QStringLiteral("201"), QStringLiteral("0721"));
    exchange->answer(held);
    exchange->hold(held);
    const int active = exchange->placeIncomingCall(QStringLiteral("201"), QStringLiteral("0722"));
    exchange->answer(active);
    const int other = exchange->placeIncomingCall(QStringLiteral("202"), QStringLiteral("0723"));

    tapi->Inchide(QStringLiteral("201"));
    // A call that has ended is no longer found by its id. The one on 202 must survive, since the
    // hang-up is limited to a single line.
    EXPECT_FALSE(exchange->call(held));
    EXPECT_FALSE(exchange->call(active));
    EXPECT_TRUE(exchange->call(other));
}

TEST_F(TapiLineTest, PageOperationsRunOnWorkerThreads)
{
    startOffice();
    std::thread worker([&] {
        tapi->Apelare(QStringLiteral("201"), QStringLiteral("202"));
        EXPECT_EQ(tapi->VerificaLinia(QStringLiteral("201")), 1);
        tapi->ModificaCFW(QStringLiteral("203"), QStringLiteral("0744"));
    });
    // The worker is joined before the events are handed over, so that the changes it caused are
    // complete and are then applied on the test's own thread.
    worker.join();
    deliver();
    // A call from 201 to 202 stays inside the office, so both of its ends appear in the table: the
    // calling side with RINGBACK and the called side with RINGING.
    EXPECT_EQ(row(QStringLiteral("201")).state, QStringLiteral("RINGBACK"));
    EXPECT_EQ(row(QStringLiteral("202")).state, QStringLiteral("RINGING"));
    EXPECT_EQ(row(QStringLiteral("202")).caller, QStringLiteral("201"));
    EXPECT_EQ(row(QStringLiteral("203")).forward, QStringLiteral("0744"));
}

// ---- forwarding ----

TEST_F(TapiLineTest, OfferedCallsGoToTheForwardNumber)
{
    startOffice();
    tapi->ModificaCFW(QStringLiteral("201"), QStringLiteral("21234"));
    // The leading blank and the part after the dash must not reach the exchange. What remains,
    // 301, has the length of an extension and gets no trunk code.
    tapi->ModificaCFW(QStringLiteral("202"), QStringLiteral(" 301-99"));
    tapi->ModificaCFW(QStringLiteral("203"), QStringLiteral("203"));  // itself
    // The origin decides as well as the number: 201 forwards external and inbound calls, but
    // outbound and unknown ones stay where they are although the same number is set.
    const struct {
        const char* extension;
        int origin;
        const char* redirectedTo;  // null: rings normally
    } cases[] = {
        {"201", CallOrigin::External, "021234"}, {"202", CallOrigin::External, "301"},
        {"202", CallOrigin::Internal, "301"},    {"201", CallOrigin::Inbound, "021234"},
        {"201", CallOrigin::Outbound, nullptr},  {"201", CallOrigin::Unknown, nullptr},
        {"203", CallOrigin::External, nullptr},
    };
    for (const auto& c : cases) {
        const int before = int(exchange->redirects().size());
        const int id = exchange->placeIncomingCall(QString::fromUtf8(c.extension), QStringLiteral("0721"), {}, c.origin);
        deliver();
        const auto redirects = exchange->redirects();
        if (c.redirectedTo) {
            // Redirects add up over the whole test, so the size is compared with the count taken
            // before this call. It is an ASSERT because last() needs an entry to read.
            ASSERT_EQ(redirects.size(), before + 1) << c.extension << " " << c.origin;
            EXPECT_EQ(redirects.last().callId, id);
            EXPECT_EQ(redirects.last().destination, QString::fromUtf8(c.redirectedTo));
        } else {
            EXPECT_EQ(redirects.size(), before) << c.extension << " " << c.origin;
            EXPECT_EQ(exchange->call(id)->state, CallState::Offering);
            // A call that was not redirected is still ringing and would otherwise take part in the
            // following cases on the same extension.
            exchange->hangUp(id);
        }
        deliver();
    }

    // An empty number switches forwarding off, which the next call proves by ringing at 201.
    tapi->ModificaCFW(QStringLiteral("201"), QString());
    EXPECT_TRUE(row(QStringLiteral("201")).forward.isEmpty());
    const int id = exchange->placeIncomingCall(QStringLiteral("201"), QStringLiteral("0721"));
    deliver();
    EXPECT_EQ(exchange->call(id)->state, CallState::Offering);
    EXPECT_EQ(row(QStringLiteral("201")).state, QStringLiteral("RINGING"));

    tapi->ModificaCFW(QStringLiteral("999"), QStringLiteral("5"));  // no such row: nothing
    // AdaugaCFW fills a row that has no number yet, whereas ModificaCFW overwrites. The 301 read
    // back also shows that the number was cleaned when it was set, as " 301-99" had been given.
    tapi->AdaugaCFW(QStringLiteral("202"), QStringLiteral("777"));  // has one: kept
    EXPECT_EQ(row(QStringLiteral("202")).forward, QStringLiteral("301"));
}

TEST_F(TapiLineTest, ForwardNumbersLoadOnceTheDatabaseIsConnected)
{
    startOffice();
    // Waits for the database, trying again on its interval.
    tapi->TMActualizareCFWTimer();
    EXPECT_TRUE(tapi->TMActualizareCFW.isActive());
    EXPECT_TRUE(row(QStringLiteral("201")).forward.isEmpty());

    connectDatabase();
    // The options text has three DSS lines in front of the line that carries the options, so the
    // loader has to reach the fourth line.
    const QString dss = QStringLiteral("[1][2][3][4][5][6][7][8][9][10][11][12][13]\n");
    // Fields 12 to 14 are the switches and 15 to 17 the numbers for the extensions in rights
    // fields 1 to 3, in that order. Only these six vary; the other fields are fixed filler.
    auto options = [&](const char* f12, const char* f13, const char* f14, const char* f15, const char* f16,
                       const char* f17) {
        return dss + dss + dss +
               QStringLiteral("[1]1[2]0[3]0[4]1[5]0[6]1[7]1[8]1[9]15[10]20[11]30[12]%1[13]%2[14]%3[15]%4[16]%5[17]%6[18]")
                   .arg(QString::fromUtf8(f12), QString::fromUtf8(f13), QString::fromUtf8(f14),
                        QString::fromUtf8(f15), QString::fromUtf8(f16), QString::fromUtf8(f17));
    };
    // A restricted user first: never forwards.
    addUser(QStringLiteral("[1]201[2]202[3]203[4][5][6][7][8][9][10]1[11][12][13][14][15]"),
            options("1", "1", "1", "0999", "0999", "0999"));
    // The blanks around 201 must not prevent the match. Its switch is on, so 0721-22 is stored as
    // 0721; 202 is switched off, so its 555 is left aside; 203 is on but has a blank number, which
    // leaves it open for a later user.
    addUser(QStringLiteral("[1] 201 [2]202[3]203[4][5][6][7][8][9][10]0[11][12][13][14][15]"),
            options("1", "0", "1", "0721-22", "555", " "));
    // A later user with the same extension changes nothing.
    addUser(QStringLiteral("[1]201[2]205[3][4][5][6][7][8][9][10]0[11][12][13][14][15]"),
            options("1", "1", "1", "0888", "+40 (206)", "0777"));
    // Windows line ends and too few option lines.
    addUser(QStringLiteral("[1]203[2][3][10]0"), QStringLiteral("a\r\nb\r\nc\r\n[12]1[13]0[14]0[15]0333[16][17][18]"));
    // Two rules keep 0444 out: this text has a single line and so no fourth one to read, and 203
    // already got 0333 from the user before.
    addUser(QStringLiteral("[1]203[2][3][10]0"), QStringLiteral("[12]1[13]0[14]0[15]0444[16][17][18]"));

    tapi->TMActualizareCFWTimer();
    EXPECT_FALSE(tapi->TMActualizareCFW.isActive());
    EXPECT_EQ(row(QStringLiteral("201")).forward, QStringLiteral("0721"));
    EXPECT_TRUE(row(QStringLiteral("202")).forward.isEmpty());
    EXPECT_EQ(row(QStringLiteral("203")).forward, QStringLiteral("0333"));
    // The plus sign becomes 00 and the blank and brackets are dropped, so +40 (206) ends up as
    // 0040206. The same user's 0888 for 201 is ignored, as that extension was already taken.
    EXPECT_EQ(row(QStringLiteral("205")).forward, QStringLiteral("0040206")) << "stored as typed, dialled clean";

    // A rebuild clears what the pages set; the following load restores the stored numbers.
    tapi->ModificaCFW(QStringLiteral("201"), QStringLiteral("0111"));
    tapi->TMStartTimer();
    EXPECT_TRUE(row(QStringLiteral("201")).forward.isEmpty());
    EXPECT_TRUE(tapi->TMActualizareCFW.isActive());
    // The number 0111 was set on the row and not in the Users table, so the load cannot bring it
    // back and gives 0721 again.
    tapi->TMActualizareCFWTimer();
    EXPECT_EQ(row(QStringLiteral("201")).forward, QStringLiteral("0721"));
}

// ---- call events ----

TEST_F(TapiLineTest, StateAndOriginTexts)
{
    // Each known state is a single bit. The value 3 combines two of them and 65536 is no known
    // state, so both give UNKNOWN, as does 0. The bits 1024 and 4096 share the text HOLD.
    const struct {
        int value;
        const char* text;
    } states[] = {{1, "IDLE"},          {2, "RINGING"},  {4, "ACCEPTED"},      {8, "DIALTONE"},    {16, "DIALING"},
                  {32, "RINGBACK"},     {64, "BUSY"},    {128, "SPECIAL"},     {256, "CONNECTED"}, {512, "PROCEEDING"},
                  {1024, "HOLD"},       {2048, "CONFERENCE"}, {4096, "HOLD"},  {8192, "TRANSFER"},
                  {16384, "DISCONNECTED"}, {32768, "UNKNOWN"}, {0, "UNKNOWN"}, {3, "UNKNOWN"}, {65536, "UNKNOWN"}};
    for (const auto& s : states)
        EXPECT_EQ(TTapiLine::StareApel(s.value), QString::fromUtf8(s.text)) << s.value;
    // Origins are compared as whole values too: 6 is 2 + 4 and gives 0, neither 3 nor 2. In the
    // tests below a dialled call shows type 1 and an incoming one type 2.
    const struct {
        int value;
        const char* text;
    } origins[] = {{1, "1"}, {2, "3"}, {4, "2"}, {64, "2"}, {128, "2"}, {16, "0"}, {32, "0"}, {0, "0"}, {6, "0"}};
    for (const auto& o : origins)
        EXPECT_EQ(TTapiLine::TipApel(o.value), QString::fromUtf8(o.text)) << o.value;
}

TEST_F(TapiLineTest, IncomingCallFillsCallerAndKeepsItAsTheConnectedParty)
{
    startOffice();
    // With no connected party reported by the exchange, the row has to keep the caller in that
    // place when the call is answered.
    exchange->setReportsConnectedId(false);
    const int id = exchange->placeIncomingCall(QStringLiteral("202"), QStringLiteral(" 0721000 "), QStringLiteral("Ana"));
    deliver();
    RowView r = row(QStringLiteral("202"));
    EXPECT_EQ(r.state, QStringLiteral("RINGING"));
    EXPECT_EQ(r.type, QStringLiteral("2"));
    EXPECT_EQ(r.caller, QStringLiteral("0721000"));
    EXPECT_EQ(r.callerName, QStringLiteral("Ana"));
    EXPECT_EQ(r.connected, QStringLiteral("0721000"));
    EXPECT_EQ(r.connectedName, QStringLiteral("Ana"));

    exchange->answer(id);
    deliver();
    r = row(QStringLiteral("202"));
    EXPECT_EQ(r.state, QStringLiteral("CONNECTED"));
    EXPECT_EQ(r.connected, QStringLiteral("0721000"));
    EXPECT_EQ(r.connectedName, QStringLiteral("Ana"));
    EXPECT_EQ(r.trunk, QString::number(exchange->call(id)->trunk));
    EXPECT_EQ(tapi->CallerID(QStringLiteral("202")), QStringLiteral("0721000"));
    EXPECT_EQ(tapi->ConnectedName(QStringLiteral("202")), QStringLiteral("Ana"));
    EXPECT_EQ(tapi->TrunkID(QStringLiteral("202")), r.trunk);
    EXPECT_EQ(tapi->CallerID(QStringLiteral("999")), QString());

    // Once its only call is over, the row goes back to the values of a line without calls,
    // including type 0 and trunk -1.
    exchange->disconnect(id);
    deliver();
    r = row(QStringLiteral("202"));
    EXPECT_EQ(r.state, QStringLiteral("IDLE"));
    EXPECT_EQ(r.type, QStringLiteral("0"));
    EXPECT_TRUE(r.caller.isEmpty());
    EXPECT_EQ(r.trunk, QStringLiteral("-1"));
}

TEST_F(TapiLineTest, OutgoingCallShowsTheCalledNumberUntilConnected)
{
    startOffice();
    tapi->Apelare(QStringLiteral("201"), QStringLiteral("21234"));
    deliver();
    RowView r = row(QStringLiteral("201"));
    EXPECT_EQ(r.state, QStringLiteral("RINGBACK"));
    EXPECT_EQ(r.type, QStringLiteral("1"));
    EXPECT_EQ(r.called, QStringLiteral("021234"));
    // Until the other side answers, the dialled number stands in for the connected party.
    EXPECT_EQ(r.connected, QStringLiteral("021234"));
    EXPECT_NE(r.trunk, QStringLiteral("-1"));

    const int id = exchange->calls().first().id;
    exchange->setCallerId(id, QStringLiteral("201"), QStringLiteral("me"));  // outgoing: ignored
    // Nothing will be reported on answer, so the 021234 shown while ringing has to survive the
    // change to CONNECTED.
    exchange->setReportsConnectedId(false);
    exchange->answer(id);
    deliver();
    r = row(QStringLiteral("201"));
    EXPECT_EQ(r.state, QStringLiteral("CONNECTED"));
    EXPECT_TRUE(r.caller.isEmpty());
    EXPECT_EQ(r.connected, QStringLiteral("021234"));
}

TEST_F(TapiLineTest, OnlyExactCallInformationBitsCount)
{
    startOffice();
    const int id = exchange->placeIncomingCall(QStringLiteral("201"), QStringLiteral("0721"));
    deliver();
    // The final false keeps this change silent, so the row can learn of it only through the events
    // raised by hand below.
    exchange->setCalledId(id, QStringLiteral("201x"), QStringLiteral("Desk"), false);
    // An event with two bits set equals neither single value, so the row must stay as it was. The
    // same data is taken over when CalledId comes alone.
    exchange->raiseCallInfoChanged(id, telephony::CallInfo::CallerId | telephony::CallInfo::CalledId);
    deliver();
    EXPECT_EQ(row(QStringLiteral("201")).called, QString());

    exchange->raiseCallInfoChanged(id, telephony::CallInfo::CalledId);
    deliver();
    EXPECT_EQ(row(QStringLiteral("201")).called, QStringLiteral("201x"));
    EXPECT_EQ(row(QStringLiteral("201")).calledName, QStringLiteral("Desk"));

    exchange->setConnectedId(id, QStringLiteral("0800"), QStringLiteral("Help desk"));
    deliver();
    EXPECT_EQ(row(QStringLiteral("201")).connectedName, QStringLiteral("Help desk"));
    EXPECT_EQ(row(QStringLiteral("201")).connected, QStringLiteral("0800"));

    // A blank number also keeps its name out: the row stays at 0721 and does not become "Nobody".
    exchange->setCallerId(id, QStringLiteral("  "), QStringLiteral("Nobody"));  // blank number: nothing
    deliver();
    EXPECT_EQ(row(QStringLiteral("201")).caller, QStringLiteral("0721"));
    EXPECT_TRUE(row(QStringLiteral("201")).callerName.isEmpty());
}

TEST_F(TapiLineTest, SecondCallIsShownWhenTheFirstEnds)
{
    startOffice();
    const int first = exchange->placeIncomingCall(QStringLiteral("201"), QStringLiteral("0721"), QStringLiteral("Ana"));
    exchange->answer(first);
    exchange->placeIncomingCall(QStringLiteral("201"), QStringLiteral("0722"), QStringLiteral("Bogdan"));
    deliver();
    // The row has been showing the first call. When that ends, the row must be filled again from
    // the call that remains and not be reset to IDLE.
    exchange->disconnect(first);
    deliver();
    const RowView r = row(QStringLiteral("201"));
    EXPECT_EQ(r.state, QStringLiteral("RINGING"));
    EXPECT_EQ(r.type, QStringLiteral("2"));
    EXPECT_EQ(r.caller, QStringLiteral("0722"));
    EXPECT_EQ(r.callerName, QStringLiteral("Bogdan"));
    EXPECT_EQ(r.called, QStringLiteral("201"));
    // A newly offered call shows its caller as the connected party as well. A refill copies the
    // call's own fields, and this call has no connected party yet.
    EXPECT_TRUE(r.connected.isEmpty());  // written as the call has it
}

TEST_F(TapiLineTest, StaleCallsAreReleasedWithinABound)
{
    startOffice();
    // Twelve stale calls are all released, twenty leave four because the release stops after
    // sixteen, and ten are too few to start it.
    const struct {
        int device;
        const char* extension;
        int stale;
        int remaining;
    } cases[] = {{0, "201", 12, 0}, {1, "202", 20, 4}, {2, "203", 10, 10}};
    for (const auto& c : cases) {
        exchange->leaveStaleCalls(c.device, c.stale);
        const int before = exchange->releaseCount();
        // A call that comes and goes gives the module an event on this line, and that is what sets
        // off the release.
        const int id = exchange->placeIncomingCall(QString::fromUtf8(c.extension), QStringLiteral("5"));
        exchange->hangUp(id);
        deliver();
        EXPECT_EQ(exchange->lines()[c.device].calls, c.remaining) << c.stale;
        EXPECT_EQ(exchange->releaseCount() - before, c.stale - c.remaining) << c.stale;
    }
    // A call in progress keeps the collection as it is.
    exchange->leaveStaleCalls(0, 12);
    // Twelve stale calls alone would be released, as the first case shows. The answered call
    // prevents that, and together they make the 13 expected below.
    const int live = exchange->placeIncomingCall(QStringLiteral("201"), QStringLiteral("6"));
    exchange->answer(live);
    exchange->hangUp(exchange->placeIncomingCall(QStringLiteral("201"), QStringLiteral("7")));
    deliver();
    EXPECT_EQ(exchange->lines()[0].calls, 13);
}

TEST_F(TapiLineTest, DestroyReleasesTheControl)
{
    startOffice();
    tapi->FormDestroy();
    EXPECT_EQ(exchange->lineCount(), 0);
    // The link row goes too, although no line at the exchange stands behind it.
    EXPECT_EQ(rowCount(), 0);
    EXPECT_FALSE(tapi->ControlReady());
    EXPECT_FALSE(tapi->TMActualizareCFW.isActive());
}

// ---- a person at the control tool ----

#ifdef VANDREL_SIMEXCHANGE_TOOL
struct ToolResult {
    // A result of -1 marks a run that did not end normally, which none of the expectations accept.
    int exitCode = -1;
    QString output;
};

// Three things end the wait: the tool finishes, it reports an error, or 60 seconds pass. A
// blocking wait for the process would not do, because the channel that has to answer the tool
// lives on this same thread.
ToolResult runTool(quint16 port, const QStringList& command)
{
    QProcess tool;
    QEventLoop loop;
    QObject::connect(&tool, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&tool, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    // The loop is the timer's context object, so a timer still pending when the function returns
    // is dropped along with it.
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    tool.start(QStringLiteral(VANDREL_SIMEXCHANGE_TOOL), QStringList{QStringLiteral("--port"), QString::number(port)} + command);
    // The exchange answers on this thread, so it keeps turning meanwhile.
    loop.exec();
    // A tool that is still running here, as after the time limit, is ended and waited for, so that
    // the QProcess is not destroyed with a live child.
    if (tool.state() != QProcess::NotRunning) {
        tool.kill();
        tool.waitForFinished();
    }
    return {tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1,
            QString::fromUtf8(tool.readAllStandardOutput())};
}

TEST_F(TapiLineTest, ControlToolPlaysATelephoneOfTheRunningServer)
{
    startOffice();
    telephony::ControlChannel channel(*exchange);
    // Port 0 lets the system pick a free one, so parallel test runs do not collide. The tool is
    // then told the number that came back.
    const quint16 port = channel.listen(0);
    ASSERT_NE(port, 0);

    // The name is passed as two arguments and must arrive in the row joined as "Ana Pop".
    const ToolResult incoming = runTool(port, {QStringLiteral("incoming"), QStringLiteral("202"),
                                               QStringLiteral("0721000"), QStringLiteral("Ana"), QStringLiteral("Pop")});
    ASSERT_EQ(incoming.exitCode, 0) << incoming.output.toStdString();
    // The reply is a word followed by the call id. Taking everything after the first blank yields
    // the id for the commands below.
    const QString id = incoming.output.trimmed().section(QLatin1Char(' '), 1);
    deliver();
    EXPECT_EQ(row(QStringLiteral("202")).state, QStringLiteral("RINGING"));
    EXPECT_EQ(row(QStringLiteral("202")).callerName, QStringLiteral("Ana Pop"));

    const ToolResult lines = runTool(port, {QStringLiteral("lines")});
    EXPECT_EQ(lines.exitCode, 0);
    EXPECT_TRUE(lines.output.contains(QStringLiteral("LINE\t1\t202\tREADY\t1\tLine B"))) << lines.output.toStdString();

    ASSERT_EQ(runTool(port, {QStringLiteral("answer"), id}).exitCode, 0);
    deliver();
    EXPECT_EQ(row(QStringLiteral("202")).state, QStringLiteral("CONNECTED"));

    // An unknown call id must give exit code 1 and leave the channel working, which the hang-up
    // that follows confirms.
    EXPECT_EQ(runTool(port, {QStringLiteral("answer"), QStringLiteral("999")}).exitCode, 1);
    ASSERT_EQ(runTool(port, {QStringLiteral("hangup"), id}).exitCode, 0);
    deliver();
    EXPECT_EQ(row(QStringLiteral("202")).state, QStringLiteral("IDLE"));
}
#endif

}  // namespace
}  // namespace vandrel::core
