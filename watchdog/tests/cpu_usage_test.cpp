/*
 * Checks the processor-use counter: the percentage it gives for known tick counts and process
 * times, the calls it answers without a new sample, and its handling of a process that cannot be
 * read. Most tests run on a fake system whose ticks and times they set; the last one measures a
 * real shell loop against ticks it moves itself. Creating a counter fixes the starting point, so a
 * test sets the first values before that and the later ones before each reading.
 */
#include "cpu_usage.h"
#include "test_support.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <map>

namespace vandrel::watchdog {
namespace {

using process::ProcessTimes;

// A tick count and process times that the test sets.
class FakeSystem : public UsageSystem {
public:
    quint32 TickCount() override { return tick; }
    std::unique_ptr<process::ProcessHandle> OpenProcess(quint32 pid) override
    {
        // A pid without an entry cannot be opened at all; one whose entry is nullopt opens but
        // fails when its times are read.
        if (!times.count(pid))
            return nullptr;
        return std::make_unique<Handle>(*this, pid);
    }

    quint32 tick = 0;
    std::map<quint32, std::optional<ProcessTimes>> times;  // nullopt: cannot be read

private:
    struct Handle : process::ProcessHandle {
        Handle(FakeSystem& s, quint32 p) : system(s), pid(p) {}
        // Looked up at each call, so a counter already open sees what the test sets next.
        std::optional<ProcessTimes> Times() const override { return system.times.at(pid); }
        FakeSystem& system;
        quint32 pid;
    };
};

// Process 42 whose times the test sets.
class CpuUsageTest : public ::testing::Test {
protected:
    void at(quint32 tick, std::optional<ProcessTimes> times)
    {
        system.tick = tick;
        system.times[42] = times;
    }
    std::unique_ptr<TUsageCounter> createAt(quint32 tick, ProcessTimes times)
    {
        at(tick, times);
        return CreateUsageCounter(42, system);
    }

    FakeSystem system;
};

TEST_F(CpuUsageTest, UsageIsProcessorTimeOverElapsedTime)
{
    // Ticks are milliseconds and times are in units of 100 ns, kernel and user added together.
    // First row: 10'000'000 + 15'000'000 is 2500 ms of work in 5000 ms, so 50 %. In the wrap row
    // the unsigned difference from 0xFFFFF000 to 904 is 4096 + 904 = 5000 ms.
    const struct {
        const char* name;
        quint32 tick0, tick1;
        ProcessTimes times0, times1;
        float usage;
    } cases[] = {
        {"2.5 s in 5 s", 1000, 6000, {0, 0}, {10'000'000, 15'000'000}, 50.0f},
        {"two busy processors", 1000, 6000, {0, 0}, {20'000'000, 80'000'000}, 200.0f},
        {"idle", 1000, 6000, {7, 9}, {7, 9}, 0.0f},
        {"across the tick wrap", 0xFFFFF000u, 904, {0, 0}, {0, 25'000'000}, 50.0f},
        {"times beyond 2^32", 1000, 6000, {3'000'000'000, 2'000'000'000}, {3'010'000'000, 2'015'000'000}, 50.0f},
        {"exactly 250 ms", 1000, 1250, {0, 0}, {1'000'000, 1'000'000}, 80.0f},
    };
    for (const auto& c : cases) {
        auto counter = createAt(c.tick0, c.times0);
        ASSERT_NE(counter, nullptr) << c.name;
        at(c.tick1, c.times1);
        EXPECT_FLOAT_EQ(GetCpuUsage(*counter), c.usage) << c.name;
        EXPECT_FLOAT_EQ(counter->LastUsage, c.usage) << c.name;
        DestroyUsageCounter(std::move(counter));
    }
}

TEST_F(CpuUsageTest, WithinAQuarterSecondTheLastValueComesBackWithoutASample)
{
    auto counter = createAt(1000, {0, 0});
    ASSERT_NE(counter, nullptr);
    // 249 ms after creation is one short of the limit, so the initial 0 comes back although the
    // process has used a full second.
    at(1249, ProcessTimes{0, 10'000'000});
    EXPECT_EQ(GetCpuUsage(*counter), 0.0f);
    // Measured from the creation, the early call notwithstanding.
    at(6000, ProcessTimes{0, 25'000'000});
    // 2500 ms of work in the 5000 ms since creation. Had the call at 1249 moved the starting
    // point, this would be 1500 ms in 4751, about 32 %.
    EXPECT_FLOAT_EQ(GetCpuUsage(*counter), 50.0f);
    at(6100, ProcessTimes{0, 99'000'000});
    EXPECT_FLOAT_EQ(GetCpuUsage(*counter), 50.0f);
}

TEST_F(CpuUsageTest, AFailedReadGivesZeroAndChangesNothing)
{
    auto counter = createAt(1000, {0, 0});
    ASSERT_NE(counter, nullptr);
    at(6000, ProcessTimes{0, 25'000'000});
    ASSERT_FLOAT_EQ(GetCpuUsage(*counter), 50.0f);

    at(11000, std::nullopt);
    // The 0 is only returned, not stored: the last good sample stays the base for the next
    // reading.
    EXPECT_EQ(GetCpuUsage(*counter), 0.0f);
    EXPECT_EQ(counter->LastTick, 6000u);
    EXPECT_EQ(counter->LastUserTime, 25'000'000);
    EXPECT_FLOAT_EQ(counter->LastUsage, 50.0f);
}

TEST_F(CpuUsageTest, NoCounterForAProcessThatCannotBeRead)
{
    EXPECT_EQ(CreateUsageCounter(7, system), nullptr);
    at(1000, std::nullopt);
    EXPECT_EQ(CreateUsageCounter(42, system), nullptr);
    // Asks the real system, for a pid far above those that Linux hands out.
    EXPECT_EQ(CreateUsageCounter(0x7fffffff), nullptr);
}

// Real processes, with a tick count that moves a second per sample so that
// nothing waits on the clock.
class RealProcessesTest : public ::testing::Test {
protected:
    struct Ticks : UsageSystem {
        quint32 TickCount() override { return tick; }
        quint32 tick = 0;
    } system;
};

TEST_F(RealProcessesTest, ABusyProcessUsesTimeAndAnEndedOneNone)
{
    test::ensureApp();
    QProcess busy;
    busy.start("/bin/sh", {"-c", "while :; do :; done"});
    ASSERT_TRUE(busy.waitForStarted());
    auto counter = CreateUsageCounter(quint32(busy.processId()), system);
    ASSERT_NE(counter, nullptr);
    // Polled because the shell may not have used measurable time yet; each try moves the tick past
    // the 250 ms limit, so each one samples anew.
    EXPECT_TRUE(test::waitFor([&] {
        system.tick += 1000;
        return GetCpuUsage(*counter) > 0.0f;
    }));
    busy.kill();
    ASSERT_TRUE(busy.waitForFinished());
    system.tick += 1000;
    EXPECT_EQ(GetCpuUsage(*counter), 0.0f);
}

}  // namespace
}  // namespace vandrel::watchdog
