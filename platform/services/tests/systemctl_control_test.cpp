/*
 * Runs a TServiceManager over the real systemctl control, with a shell script in place of
 * systemctl, to check both the arguments sent and how the answers are read. Script and tests meet
 * in files of a temporary folder: the tests write show, show-exit and request-exit, and takeCalls
 * reads and deletes the calls file that the script appends to. The script reads its files anew at
 * each run, so a test can change the unit's state between two calls to the manager. The table of
 * unit states skips the script and gives its text straight to ParseShow.
 */
#include "services/service_manager.h"
#include "services/systemctl_control.h"
#include "test_support.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vandrel::services {
namespace {

// A stand-in systemctl first on PATH: it records its arguments, answers
// "show" with the text the test gives and exits with the status the test
// gives.
class SystemctlTest : public ::testing::Test {
protected:
    // PATH belongs to the whole process, so the old value is kept for the destructor; later tests
    // would otherwise search a deleted folder.
    SystemctlTest() : oldPath_(qgetenv("PATH"))
    {
        test::ensureApp();
        // "$*" joins the arguments with blanks, so a call takes one line. Verbs other than show
        // share one exit status, and each %1 becomes the folder's path.
        write("systemctl", QStringLiteral("#!/bin/sh\n"
                                          "printf '%s\\n' \"$*\" >> '%1/calls'\n"
                                          "if [ \"$1\" = show ]; then cat '%1/show'; exit $(cat '%1/show-exit'); fi\n"
                                          "exit $(cat '%1/request-exit')\n")
                               .arg(dir_.path()));
        // A newly written file is not executable, and the search along PATH would pass over it.
        QFile::setPermissions(dir_.filePath("systemctl"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        answer("", 0);
        write("request-exit", "0");
        // The old PATH stays behind the new folder because the script itself needs cat.
        qputenv("PATH", QFile::encodeName(dir_.path()) + ":" + oldPath_);
        EXPECT_TRUE(manager.Connect());
    }
    ~SystemctlTest() override { qputenv("PATH", oldPath_); }

    void write(const QString& name, const QString& text)
    {
        // Opening for writing empties the file, so an answer replaces the one before; it is closed
        // on return and complete for the next run of the script.
        QFile f(dir_.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
    }
    void answer(const QString& show, int exitStatus)
    {
        write("show", show);
        write("show-exit", QString::number(exitStatus));
    }
    void unit(const char* load, const char* active, const char* freezer = "running", const char* pid = "0")
    {
        // MainPID comes first here but last in kShow, so the properties have to be read by name
        // and not by position.
        answer(QStringLiteral("MainPID=%4\nLoadState=%1\nActiveState=%2\nFreezerState=%3\n")
                   .arg(load, active, freezer, pid),
               0);
    }
    // Gives the calls made since the last take. A missing file means that the script has not run
    // since then.
    QStringList takeCalls()
    {
        QFile f(dir_.filePath("calls"));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        const QStringList calls = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
        f.remove();
        return calls;
    }

    QTemporaryDir dir_;
    QByteArray oldPath_;
    TServiceManager manager;
};

// The "--" ends the options, so what follows can only be read as a unit name.
const QString kShow = QStringLiteral("show --property=LoadState,ActiveState,FreezerState,MainPID -- vandrel.service");

TEST(SystemctlShow, UnitStatesMapToServiceStates)
{
    // ActiveState decides, and for an active unit FreezerState refines it: active and frozen is
    // kPaused. LoadState matters when the unit is down: "not-found" with "active" is still
    // kRunning, but with "inactive" it is kNoState. An unknown ActiveState gives kNoState too.
    const struct {
        const char *load, *active, *freezer;
        quint32 state;
    } cases[] = {
        {"loaded", "inactive", "running", kStopped},
        {"loaded", "failed", "running", kStopped},
        {"loaded", "activating", "running", kStartPending},
        {"loaded", "deactivating", "running", kStopPending},
        {"loaded", "active", "running", kRunning},
        {"loaded", "reloading", "running", kRunning},
        {"loaded", "active", "frozen", kPaused},
        {"loaded", "active", "freezing", kPausePending},
        {"loaded", "active", "thawing", kContinuePending},
        {"loaded", "active", "", kRunning},               // a systemd without a freezer
        {"not-found", "active", "running", kRunning},     // its file removed while it runs
        {"not-found", "inactive", "running", kNoState},   // no such unit
        {"masked", "inactive", "running", kNoState},      // cannot be started
        {"bad-setting", "failed", "running", kNoState},
        {"loaded", "something-new", "running", kNoState},
    };
    for (const auto& c : cases) {
        const auto status = SystemctlControl::ParseShow(
            QStringLiteral("MainPID=812\nLoadState=%1\nActiveState=%2\nFreezerState=%3\n")
                .arg(c.load, c.active, c.freezer)
                .toUtf8());
        // No status at all and a status of kNoState count as the same here.
        EXPECT_EQ(status ? status->State : quint32(kNoState), c.state) << c.load << " " << c.active << " " << c.freezer;
        if (status) {
            EXPECT_EQ(status->MainPid, 812u);
        }
    }
    EXPECT_FALSE(SystemctlControl::ParseShow(""));
}

TEST_F(SystemctlTest, AsksForTheStateAndMainProcessOfTheUnit)
{
    unit("loaded", "active", "running", "812");
    ASSERT_TRUE(manager.OpenServiceConnection("Vandrel"));
    EXPECT_EQ(manager.GetStatus(), quint32(kRunning));
    EXPECT_EQ(manager.MainProcessId(), 812u);
    // Opening, GetStatus and MainProcessId each ask systemctl again, so no answer is kept between
    // them; Connect in the fixture added no call.
    EXPECT_EQ(takeCalls(), QStringList({kShow, kShow, kShow}));
}

TEST_F(SystemctlTest, AUnitThatIsNotThereOrGivesNoAnswerHasNoState)
{
    unit("not-found", "inactive");
    EXPECT_FALSE(manager.OpenServiceConnection("Vandrel"));
    EXPECT_EQ(manager.GetStatus(), quint32(kNoState));
    EXPECT_FALSE(manager.StartService());
    unit("loaded", "inactive");
    ASSERT_TRUE(manager.OpenServiceConnection("Vandrel"));
    // The service stays open, but without a state both start and stop are refused, and the loop
    // below checks that only show was called.
    answer("", 1);  // systemd cannot be reached
    EXPECT_EQ(manager.GetStatus(), quint32(kNoState));
    EXPECT_FALSE(manager.StartService());
    EXPECT_FALSE(manager.StopService());
    for (const QString& call : takeCalls())
        EXPECT_TRUE(call.startsWith("show ")) << call.toStdString();
}

TEST_F(SystemctlTest, RequestsDoNotWaitForTheUnit)
{
    unit("loaded", "inactive");
    ASSERT_TRUE(manager.OpenServiceConnection("Vandrel"));
    EXPECT_TRUE(manager.StartService());
    // The script starts nothing, so the test itself plays the effect of the accepted start.
    unit("loaded", "active");
    EXPECT_FALSE(manager.StartService());  // already running: not asked
    EXPECT_TRUE(manager.StopService());
    manager.PauseService();
    manager.ContinueService();
    QStringList requests;
    for (const QString& call : takeCalls())
        if (!call.startsWith("show "))
            requests << call;
    // Five calls give four requests, as the second start was refused. Start and stop carry
    // --no-block, so systemctl returns once the job is queued; freeze and thaw go without it.
    EXPECT_EQ(requests, QStringList({"start --no-block -- vandrel.service", "stop --no-block -- vandrel.service",
                                     "freeze -- vandrel.service", "thaw -- vandrel.service"}));

    // The unit still reads as active, so the stop is sent and its failure comes from the exit
    // status.
    write("request-exit", "4");  // e.g. access denied
    EXPECT_FALSE(manager.StopService());
}

TEST_F(SystemctlTest, WithoutSystemctlThereIsNoConnection)
{
    QTemporaryDir empty;
    // The old PATH is not appended this time, so no systemctl can be found; the fixture's
    // destructor restores it.
    qputenv("PATH", QFile::encodeName(empty.path()));
    TServiceManager other;
    EXPECT_FALSE(other.Connect());
    EXPECT_FALSE(other.OpenServiceConnection("Vandrel"));
}

}  // namespace
}  // namespace vandrel::services
