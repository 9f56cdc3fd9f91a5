/*
 * Drives the watchdog's checks by hand against a fake unit, process list, processor load and
 * clock, and looks at the start and stop requests that come out. A test sets the unit's state and
 * calls checkAt, which runs one timer expiry synchronously; the fake wait then advances the ticks
 * and the measured process's busy time, so no real time passes. Flags, load count and timer
 * interval carry over from one check to the next within a test, so the order of the calls matters.
 */
#include "handler_guard.h"
#include "monitor_vandrel.h"
#include "services/fake_service_control.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <set>
#include <stdexcept>

namespace vandrel::watchdog {
namespace {

using namespace vandrel::services;

const QString kUnit = QStringLiteral("vandrel.service");
constexpr quint32 kServerPid = 700;

class FakeProcesses : public process::ProcessList {
public:
    // Changes to running show only after a Refresh, so the monitor has to refresh before it
    // counts.
    void Refresh() override { entries_ = running; }
    std::vector<process::ProcessEntry> running;
};

// Processes whose processor time grows during each measurement's wait by
// the load the test queued for it, in percent of one processor.
class FakeLoad : public UsageSystem {
public:
    quint32 TickCount() override { return tick; }
    std::unique_ptr<process::ProcessHandle> OpenProcess(quint32 pid) override
    {
        // Nothing is recorded for a process that cannot be opened, so the wait that follows uses
        // up no queued load.
        if (!alive.count(pid))
            return nullptr;
        measuring = pid;
        measured.push_back(pid);
        return std::make_unique<Handle>(*this, pid);
    }
    // Called by the fake wait, between the counter's first and second reading. A load of 95 over
    // 5000 ms adds 95 * 5000 * 100 = 47'500'000 units of 100 ns, which is 4.75 s of work in 5 s.
    void elapse(int ms)
    {
        tick += quint32(ms);
        if (!measuring)
            return;
        ASSERT_FALSE(loads.empty()) << "no load queued for process " << measuring;
        busy[measuring] += qint64(loads.front() * ms * 100);
        loads.pop_front();
        // One wait belongs to one opened process; cleared so that a later wait without a process
        // charges nobody.
        measuring = 0;
    }

    quint32 tick = 1000;
    std::set<quint32> alive;
    std::map<quint32, qint64> busy;
    std::deque<double> loads;
    std::vector<quint32> measured;

private:
    struct Handle : process::ProcessHandle {
        Handle(FakeLoad& l, quint32 p) : load(l), pid(p) {}
        std::optional<process::ProcessTimes> Times() const override
        {
            return process::ProcessTimes{0, load.busy[pid]};
        }
        FakeLoad& load;
        quint32 pid;
    };
    quint32 measuring = 0;
};

// The watchdog on stand-ins: the web server's unit runs as process 700.
class MonitorTest : public ::testing::Test {
protected:
    MonitorTest()
    {
        test::ensureApp();
        units->Set(kUnit, kRunning, kServerPid);
        processes->running = {{1, "/sbin/init"}, {kServerPid, "/opt/vandrel/vandrel"}};
        load.alive = {kServerPid};
        MonitorPlatform platform;
        platform.services = units;
        // The monitor owns the list from here on; the raw pointer kept by the fixture is good only
        // while the monitor lives.
        platform.processes = std::unique_ptr<process::ProcessList>(processes);
        platform.usage = &load;
        platform.clock = [this] { return now; };
        platform.wait = [this](int ms) {
            waits.push_back(ms);
            // Time passes before duringWait runs, so the queued load is used up even when
            // duringWait throws.
            load.elapse(ms);
            if (duringWait)
                duringWait();
            // False is the sign that the program is ending, on which the monitor gives up the
            // measurement and the check.
            return !terminating;
        };
        monitor = std::make_unique<TMonitorVandrel>(std::move(platform));
    }

    // One check at time hh:mm:ss, measuring the loads given in turn.
    void checkAt(const char* time, std::initializer_list<double> loads = {})
    {
        now = QTime::fromString(QLatin1String(time), QStringLiteral("hh:mm:ss"));
        load.loads = loads;
        waits.clear();
        // Called directly, so the check is complete on return and needs no event loop or timer
        // expiry.
        monitor->TMCheckTimer();
        // Together with the assertion in elapse this fixes the number of measurements: too many
        // find no load, too few leave one over.
        EXPECT_TRUE(load.loads.empty()) << "loads left unmeasured at " << time;
    }
    void serverStopped(quint32 state = kStopped)
    {
        units->Set(kUnit, state, 0);
        // The process goes from the list and from the living ones too, as it would when a real
        // server ends.
        std::erase_if(processes->running, [](const auto& p) { return p.ProcessId == kServerPid; });
        load.alive.erase(kServerPid);
    }
    void serverRunning()
    {
        units->Set(kUnit, kRunning, kServerPid);
        processes->running.push_back({kServerPid, "/opt/vandrel/vandrel"});
        load.alive.insert(kServerPid);
    }
    QStringList requests() { return units->TakeRequests(); }

    std::shared_ptr<FakeServiceControl> units = std::make_shared<FakeServiceControl>();
    FakeProcesses* processes = new FakeProcesses;
    FakeLoad load;
    QTime now;
    std::vector<int> waits;
    std::function<void()> duringWait;
    bool terminating = false;
    // Declared last so that it is destroyed first: its clock, wait and usage system refer to the
    // members above.
    std::unique_ptr<TMonitorVandrel> monitor;
};

TEST_F(MonitorTest, StartsCheckingAMinuteAfterCreation)
{
    EXPECT_TRUE(monitor->TMCheck.isActive());
    EXPECT_EQ(monitor->TMCheck.interval(), 60000);
    EXPECT_EQ(monitor->HighLoadCount, 0);
    EXPECT_FALSE(monitor->InWindow);
    EXPECT_FALSE(monitor->Restarted);
    // Creation only sets the timer; the unit is not asked to start or stop before the first check.
    EXPECT_TRUE(requests().isEmpty());
}

TEST_F(MonitorTest, NightlyWindowRowByRow)
{
    // Columns are InWindow and Restarted before the check, the time, both flags after it, and
    // whether a stop is requested. The window is the prefix "03:0", so 03:09:59 is inside and
    // 03:10:00 outside. Restarted is cleared only on leaving the window: at 14:00:00 it stays set
    // because InWindow was already false.
    const struct {
        bool w, r;
        const char* time;
        bool wAfter, rAfter, stop;
    } rows[] = {
        {false, false, "03:00:00", true, true, true},
        {false, true, "03:05:00", true, true, false},
        {true, false, "03:09:59", true, true, true},
        {true, true, "03:01:00", true, true, false},
        {true, false, "03:10:00", false, false, false},
        {true, true, "02:59:59", false, false, false},
        {false, true, "14:00:00", false, true, false},
        {false, false, "23:59:59", false, false, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.time);
        units->Set(kUnit, kRunning, kServerPid);
        monitor->InWindow = row.w;
        monitor->Restarted = row.r;
        // A load of 10 keeps the high-load count at 0, so a stop can come only from the window.
        checkAt(row.time, {10});
        EXPECT_EQ(monitor->InWindow, row.wAfter);
        EXPECT_EQ(monitor->Restarted, row.rAfter);
        EXPECT_EQ(requests(), row.stop ? QStringList{"stop vandrel.service"} : QStringList());
    }
}

TEST_F(MonitorTest, ANightlyRestartTakesAStopAndAStart)
{
    checkAt("02:59:00", {10});
    EXPECT_TRUE(requests().isEmpty());
    checkAt("03:00:10", {10});
    EXPECT_EQ(requests(), QStringList{"stop vandrel.service"});
    EXPECT_EQ(monitor->TMCheck.interval(), 5000);
    // Still stopping: checked every 5 s, not started.
    serverStopped(kStopPending);
    // Stop pending is not stopped, so no start; Restarted is already set and the count is 0, so no
    // second stop either.
    checkAt("03:00:15");
    EXPECT_TRUE(requests().isEmpty());
    EXPECT_EQ(monitor->TMCheck.interval(), 5000);
    serverStopped();
    checkAt("03:00:20");
    EXPECT_EQ(requests(), QStringList{"start vandrel.service"});
    EXPECT_EQ(monitor->TMCheck.interval(), 60000);
    serverRunning();
    // Both checks are still inside the window; Restarted, set by the stop at 03:00:10, is what
    // prevents another stop.
    checkAt("03:01:20", {10});
    checkAt("03:09:20", {10});
    EXPECT_TRUE(requests().isEmpty());
}

TEST_F(MonitorTest, AServerFoundStoppedInTheWindowIsStartedThenStillRestarted)
{
    serverStopped();
    // A start does not set Restarted, so the nightly stop is still due at the next check in the
    // window.
    checkAt("03:00:30");
    EXPECT_EQ(requests(), QStringList{"start vandrel.service"});
    serverRunning();
    checkAt("03:01:30", {10});
    EXPECT_EQ(requests(), QStringList{"stop vandrel.service"});
}

TEST_F(MonitorTest, SixHighMeasurementsInARowRequestAStop)
{
    // Five high measurements bring the count to 5, which is not yet above kCountLimit; the sixth
    // makes it 6 and requests the stop.
    const double loads[] = {85, 90, 81, 95, 99};
    for (double l : loads) {
        checkAt("14:00:00", {l});
        EXPECT_TRUE(requests().isEmpty());
    }
    checkAt("14:05:00", {82});
    EXPECT_EQ(monitor->HighLoadCount, 6);
    EXPECT_EQ(requests(), QStringList{"stop vandrel.service"});
    EXPECT_EQ(monitor->TMCheck.interval(), 5000);

    // The restart does not reset the count: the next high one stops again,
    // a low one clears it.
    serverStopped();
    // A stopped unit has no main process, so nothing is measured and the count stays 6. The
    // stopped state is tested before the count, so the unit is started all the same.
    checkAt("14:05:05");
    EXPECT_EQ(requests(), QStringList{"start vandrel.service"});
    EXPECT_EQ(monitor->HighLoadCount, 6);
    serverRunning();
    checkAt("14:06:05", {85});
    EXPECT_EQ(requests(), QStringList{"stop vandrel.service"});
    serverStopped();
    checkAt("14:06:10");
    serverRunning();
    // Drops the start request of 14:06:10, so that the last check is judged alone.
    requests();
    checkAt("14:07:10", {40});
    EXPECT_EQ(monitor->HighLoadCount, 0);
    EXPECT_TRUE(requests().isEmpty());
}

TEST_F(MonitorTest, AMeasurementOfExactlyEightyResetsTheCount)
{
    for (double l : {85.0, 90.0, 81.0, 95.0, 99.0})
        checkAt("14:00:00", {l});
    // Only a load above 80 counts as high; were 80 counted too, this would be the sixth in a row
    // and request a stop.
    checkAt("14:05:00", {80.0});
    EXPECT_EQ(monitor->HighLoadCount, 0);
    EXPECT_TRUE(requests().isEmpty());
}

TEST_F(MonitorTest, AHighLoadStopSuppressesTheNextNightsStopOnly)
{
    // One short of the stop, so that a single high measurement brings it about.
    monitor->HighLoadCount = 5;
    checkAt("14:00:00", {95});
    EXPECT_EQ(requests(), QStringList{"stop vandrel.service"});
    serverStopped();
    checkAt("14:00:05");
    serverRunning();
    checkAt("14:01:05", {10});
    requests();

    // Restarted is still set from the afternoon, because only leaving the window clears it. This
    // night therefore passes without a stop, and the check at 03:10:00 clears the flag for the
    // next.
    checkAt("03:00:00", {10});
    EXPECT_TRUE(requests().isEmpty());
    checkAt("03:10:00", {10});
    checkAt("03:00:00", {10});  // the night after
    EXPECT_EQ(requests(), QStringList{"stop vandrel.service"});
}

TEST_F(MonitorTest, OnlyAStoppedServerIsStarted)
{
    // High enough for a stop in each case, and unchanged throughout: without a main process
    // nothing is measured.
    monitor->HighLoadCount = 9;
    const struct {
        quint32 state;
        QStringList requests;
    } cases[] = {
        {kStopped, {"start vandrel.service"}},
        {kStartPending, {"stop vandrel.service"}},
        {kStopPending, {}},  // already stopping: nothing to ask
        {kPaused, {"stop vandrel.service"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        units->Set(kUnit, c.state, 0);
        processes->running.clear();
        checkAt("11:00:00");
        EXPECT_EQ(requests(), c.requests);
        // The interval becomes 5000 even where the unit was already stopping, because the monitor
        // sets it whether or not a request results.
        EXPECT_EQ(monitor->TMCheck.interval(), c.state == kStopped ? 60000 : 5000);
    }
}

TEST_F(MonitorTest, AServiceThatCannotBeFoundOrReadIsLeftAlone)
{
    monitor->HighLoadCount = 9;
    units->Set(kUnit, kNoState);
    // The window and a count of 10 would both call for a stop; it is the unknown unit that holds
    // the monitor back. The flag and the interval change only along with a start or stop, so they
    // stay too.
    checkAt("03:00:00", {95});  // the process of that name is still measured
    EXPECT_EQ(load.measured, std::vector<quint32>{kServerPid});
    EXPECT_TRUE(requests().isEmpty());
    EXPECT_FALSE(monitor->Restarted);
    EXPECT_EQ(monitor->TMCheck.interval(), 60000);
}

TEST_F(MonitorTest, TheUnitsOwnProcessIsMeasuredAndNoOther)
{
    // Another installation's server, or a test server, of the same name.
    processes->running.push_back({900, "/srv/test/vandrel"});
    load.alive.insert(900);
    // One load is queued, so measuring process 900 as well would also fail in elapse.
    checkAt("11:00:00", {95});
    EXPECT_EQ(load.measured, std::vector<quint32>{kServerPid});
    EXPECT_EQ(waits, std::vector<int>{5000});
    EXPECT_EQ(monitor->HighLoadCount, 1);
}

TEST_F(MonitorTest, AKnownUnitWithoutAMainProcessIsStartedAndNoOtherProcessMeasured)
{
    // Other programs called vandrel: a second installation, a test server.
    const std::vector<process::ProcessEntry> strangers = {{900, "/srv/test/vandrel"}, {901, "/opt/b/VANDREL"}};
    // A count of 3 outside the window gives no reason for a stop, so a start-pending unit gets no
    // request. Measuring the two strangers would have put 10 s of waiting before the start.
    for (const quint32 state : {quint32(kStopped), quint32(kStartPending)}) {
        SCOPED_TRACE(state);
        units->Set(kUnit, state, 0);
        processes->running = strangers;
        load.alive = {900, 901};
        monitor->HighLoadCount = 3;
        checkAt("11:00:00");
        EXPECT_TRUE(load.measured.empty());
        EXPECT_TRUE(waits.empty()) << "the start is not delayed by measuring";
        EXPECT_EQ(monitor->HighLoadCount, 3);
        EXPECT_EQ(requests(), state == kStopped ? QStringList{"start vandrel.service"} : QStringList{});
    }
}

TEST_F(MonitorTest, WhereNoUnitIsKnownEveryProcessNamedVandrelIsMeasuredInTurn)
{
    units->Set(kUnit, kNoState);
    // What counts is the part after the last slash, in any case and as a whole name: 8 and 10
    // match, while vandrel-init, vandrel.sh, other and the empty name do not.
    processes->running = {{5, "/usr/bin/vandrel-init"}, {6, "vandrel.sh"},     {7, "/opt/vandrel/other"},
                          {8, "/opt/a/Vandrel"},         {9, ""},               {10, "VANDREL"}};
    load.alive = {5, 6, 7, 8, 10};
    checkAt("11:00:00", {95, 85});
    EXPECT_EQ(load.measured, std::vector<quint32>({8, 10}));
    EXPECT_EQ(waits, std::vector<int>({5000, 5000}));
    EXPECT_EQ(monitor->HighLoadCount, 2);
    // The processes share one count: 95 raises it from 2 to 3, then 80 sets it back to 0.
    checkAt("11:01:00", {95, 80});
    EXPECT_EQ(monitor->HighLoadCount, 0);

    // A process that cannot be opened is waited for and leaves the count.
    monitor->HighLoadCount = 3;
    load.alive = {};
    checkAt("11:02:00");
    EXPECT_EQ(waits, std::vector<int>({5000, 5000}));
    EXPECT_EQ(monitor->HighLoadCount, 3);

    // No such process: no wait, the count as it was.
    processes->running = {{5, "/usr/bin/vandrel-init"}};
    checkAt("11:03:00");
    EXPECT_TRUE(waits.empty());
    EXPECT_EQ(monitor->HighLoadCount, 3);
}

TEST_F(MonitorTest, AProgrammingErrorInAStepReachesTestsAndTheRunningWatchdogReportsItAndGoesOn)
{
    // Thrown from the wait, that is in the middle of measureLoad, whose name the report must
    // carry.
    duringWait = [] { throw std::logic_error("broken"); };
    // Makes the handler guard report and contain the error, as in the running watchdog; switched
    // off again below, as the last case expects the throw.
    SetHandlersContainEverything(true);
    testing::internal::CaptureStderr();
    checkAt("03:00:00", {10});
    const std::string reported = testing::internal::GetCapturedStderr();
    SetHandlersContainEverything(false);
    EXPECT_NE(reported.find(": measureLoad: broken"), std::string::npos) << reported;
    EXPECT_EQ(requests(), QStringList{"stop vandrel.service"}) << "the steps after it still run";

    // An ordinary failure is dropped without a word either way.
    duringWait = [] { throw std::runtime_error("gone"); };
    testing::internal::CaptureStderr();
    checkAt("14:00:00", {10});
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    duringWait = [] { throw std::logic_error("broken"); };
    // With containment off the logic error passes through guarded and out of TMCheckTimer to the
    // caller.
    EXPECT_THROW(checkAt("14:01:00", {10}), std::logic_error);
}

TEST_F(MonitorTest, ExpiriesDuringACheckMakeOneCheckAfterIt)
{
    // The wait lets the timer's expiries through: two of them during the
    // first measurement run as one check after it, never inside it.
    int depth = 0;
    // Would reach 2 if a check ever ran inside the wait of another.
    int deepest = 0;
    int checks = 0;
    duringWait = [&] {
        ++checks;
        deepest = std::max(deepest, ++depth);
        if (checks == 1) {
            monitor->TMCheckTimer();
            monitor->TMCheckTimer();
        }
        --depth;
    };
    // Two loads, one for the check itself and one for the repeat; two expiries give one repeat
    // because they set the same flag.
    checkAt("11:00:00", {10, 10});
    EXPECT_EQ(checks, 2);
    EXPECT_EQ(deepest, 1);

    // A new interval restarts the timing: the expiry no longer counts.
    checks = 0;
    monitor->HighLoadCount = 9;
    // The count reaches 10, so the stop changes the interval from 60000 to 5000, and that discards
    // the expiries noted during the wait.
    checkAt("11:01:00", {95});
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(requests(), QStringList{"stop vandrel.service"});
}

TEST_F(MonitorTest, TheEndOfTheProgramEndsAMeasurementAndTheCheck)
{
    // In the nightly window: a check that went on would ask for a stop.
    terminating = true;
    checkAt("03:00:00", {95});
    EXPECT_EQ(waits.size(), 1u);
    // The wait was cut short, so its load of 95 is not judged, and the check ends before the
    // window and service steps.
    EXPECT_EQ(monitor->HighLoadCount, 0);
    EXPECT_FALSE(monitor->InWindow);
    EXPECT_TRUE(requests().isEmpty());
    // Nor does a check that was due begin.
    checkAt("03:00:05");
    EXPECT_TRUE(waits.empty());
    EXPECT_TRUE(requests().isEmpty());
}

}  // namespace
}  // namespace vandrel::watchdog
