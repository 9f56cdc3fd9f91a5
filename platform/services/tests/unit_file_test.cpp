/*
 * Checks the quoting of unit words, the writing and removal of a unit file in a temporary folder,
 * and the handling of a SIGTERM that the test raises in its own process. Watch has to come before
 * that raise, or the signal would end the test program.
 */
#include "services/termination_signals.h"
#include "services/unit_file.h"
#include "test_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

namespace vandrel::services {
namespace {

TEST(UnitWord, QuotesAndEscapesWhatSystemdWouldReadOtherwise)
{
    // A percent sign is doubled but needs no quotes, a tab is kept but needs them, and an empty
    // word becomes a pair of quotes so that it still counts as a word.
    const struct {
        const char* word;
        const char* expected;
    } cases[] = {
        {"/opt/vandrel/vandrel", "/opt/vandrel/vandrel"},
        {"/srv/a b", "\"/srv/a b\""},
        {"/srv/a\tb", "\"/srv/a\tb\""},
        {"/srv/say \"hi\"", "\"/srv/say \\\"hi\\\"\""},
        {"C:\\x", "\"C:\\\\x\""},
        {"/srv/100%", "/srv/100%%"},
        {"", "\"\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UnitWord(QString::fromUtf8(c.word)), QString::fromUtf8(c.expected)) << c.word;
}

TEST(UnitFile, IsWrittenReadableByAllAndRemovedOnce)
{
    QTemporaryDir dir;
    // Neither level exists yet, so the write has to create both.
    const QString folder = dir.filePath("units/system");
    QString error;
    ASSERT_TRUE(WriteUnitFile(folder, "x.service", "[Unit]\n", &error)) << error.toStdString();
    QFile f(folder + "/x.service");
    EXPECT_EQ(f.permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::WriteGroup), QFile::ReadOther);
    EXPECT_TRUE(RemoveUnitFile(folder, "x.service", &error));
    EXPECT_FALSE(f.exists());
    EXPECT_TRUE(RemoveUnitFile(folder, "x.service", &error));
}

TEST(TerminationSignals, CutAWaitShortAndReachTheEventLoop)
{
    test::ensureApp();
    TerminationSignals termination;
    ASSERT_TRUE(termination.Watch());
    // True means that the time passed without a signal; false, below, that one came.
    EXPECT_TRUE(termination.Wait(0));
    bool terminated = false;
    QObject::connect(&termination, &TerminationSignals::terminated, [&] { terminated = true; });
    ::raise(SIGTERM);
    // An hour's wait returns at once, now and at every later call.
    EXPECT_FALSE(termination.Wait(3'600'000));
    EXPECT_FALSE(termination.Wait(3'600'000));
    // Gives the event loop a turn to deliver the notice before the flag is read.
    QCoreApplication::processEvents();
    EXPECT_TRUE(terminated);
}

}  // namespace
}  // namespace vandrel::services
