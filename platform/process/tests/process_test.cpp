/*
 * Checks the /proc readers in two ways. ProgramFileFrom and ParseProcessStat get fixed texts, so
 * their results do not depend on the machine; ProcessList and OpenProcess are run against live
 * child processes, which the tests start, kill and reap themselves.
 */
#include "process/process_list.h"
#include "process/process_times.h"
#include "test_support.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace vandrel::process {
namespace {

TEST(ProgramFile, ComesFromTheExeLinkElseTheFirstArgument)
{
    // The command lines hold NULs between arguments, so their lengths are given: "other", "--x"
    // and a NUL after each make 10 bytes. Without a length the array would end at the first NUL.
    const struct {
        const char* name;
        QByteArray exe;
        QByteArray cmdline;
        QString expected;
    } cases[] = {
        {"link", "/opt/vandrel/vandrel", QByteArray("other\0--x\0", 10), "/opt/vandrel/vandrel"},
        {"replaced file", "/opt/vandrel/vandrel (deleted)", QByteArray(), "/opt/vandrel/vandrel"},
        {"no link", QByteArray(), QByteArray("/usr/bin/vandrel\0--app-folder\0/srv/a b\0", 39), "/usr/bin/vandrel"},
        {"bare name", QByteArray(), QByteArray("vandrel\0", 8), "vandrel"},
        {"kernel thread", QByteArray(), QByteArray(), QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProgramFileFrom(c.exe, c.cmdline), c.expected) << c.name;
}

TEST(ProcessStat, KernelAndUserTimesIn100NanosecondUnits)
{
    // After the state come ten numbers, then utime 250 and stime 75. At 100 ticks a second these
    // are 2.5 s and 0.75 s, or 25,000,000 and 7,500,000 units.
    const QByteArray tail = " S 1 2 3 0 -1 4194560 10 0 0 0 250 75 0 0 20 0 1 0 99 1000 10\n";
    const auto plain = ParseProcessStat("1234 (vandrel)" + tail, 100);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->UserTime, 25'000'000);
    EXPECT_EQ(plain->KernelTime, 7'500'000);
    // A program may call itself anything, parentheses and blanks included.
    const auto odd = ParseProcessStat("1234 (a) S 9 (b)" + tail, 100);
    ASSERT_TRUE(odd);
    // Cutting at the first ")" instead of the last would shift the fields and read 0 here.
    EXPECT_EQ(odd->UserTime, 25'000'000);
    // Beyond 2^32 units, and a clock of another rate.
    const auto big = ParseProcessStat("1 (x) S 1 2 3 0 -1 0 0 0 0 0 100000000 3 0", 1000);
    ASSERT_TRUE(big);
    // 100,000,000 ticks at 1000 a second are 100,000 s, or 10^12 units; the 3 kernel ticks are
    // less than a second and come wholly from the remainder term of the conversion.
    EXPECT_EQ(big->UserTime, 1'000'000'000'000);
    EXPECT_EQ(big->KernelTime, 30'000);

    // Too few fields, no closing parenthesis, and no text at all.
    EXPECT_FALSE(ParseProcessStat("1234 (vandrel) S 1 2 3", 100));
    EXPECT_FALSE(ParseProcessStat("1234 vandrel S 1 2 3 0 -1 0 0 0 0 0 1 2 0", 100));
    EXPECT_FALSE(ParseProcessStat("", 100));
}

TEST(ProcessList, ShowsARunningProgramByItsFileEvenAfterTheFileIsReplaced)
{
    test::ensureApp();
    QTemporaryDir dir;
    const QString program = dir.filePath("vandrel");
    ASSERT_TRUE(QFile::copy("/bin/sleep", program));
    QProcess child;
    child.start(program, {"30"});
    ASSERT_TRUE(child.waitForStarted());
    // The child keeps running from the removed file, and the kernel now adds " (deleted)" to its
    // exe link; the path found below must come without it.
    ASSERT_TRUE(QFile::remove(program));

    ProcessList list;
    list.Refresh();
    QString found;
    for (int i = 0; i < list.Count(); ++i) {
        if (list.ProcessId(i) == quint32(child.processId()))
            found = list.ProgramFile(i);
        if (i > 0) {
            // Strictly less, so a process listed twice would fail as well as a wrong order.
            EXPECT_LT(list.ProcessId(i - 1), list.ProcessId(i));
        }
    }
    EXPECT_EQ(found, program);
    child.kill();
    child.waitForFinished();
}

TEST(ProcessHandle, ReadsTheOpenedProcessUntilItIsGone)
{
    test::ensureApp();
    EXPECT_EQ(OpenProcess(0), nullptr);
    // Far above the highest identifier Linux gives out, so no process can have it.
    EXPECT_EQ(OpenProcess(0x7fffffff), nullptr);

    const auto self = OpenProcess(quint32(::getpid()));
    ASSERT_NE(self, nullptr);
    const auto times = self->Times();
    ASSERT_TRUE(times);
    EXPECT_GE(times->UserTime, 0);

    QProcess child;
    child.start("/bin/sleep", {"30"});
    ASSERT_TRUE(child.waitForStarted());
    const auto handle = OpenProcess(quint32(child.processId()));
    ASSERT_NE(handle, nullptr);
    EXPECT_TRUE(handle->Times());
    child.kill();
    ASSERT_TRUE(child.waitForFinished());  // reaped: its entry is gone
    // The handle still holds its folder descriptor, but opening "stat" through it now fails.
    EXPECT_FALSE(handle->Times());
}

}  // namespace
}  // namespace vandrel::process
