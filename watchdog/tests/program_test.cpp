/*
 * Runs the built watchdog program as a separate process to check installing, uninstalling and
 * ending on SIGTERM, and compares the unit file in the source tree with the generated text.
 * Temporary folders keep the tests away from the system's own units and systemctl.
 */
#include "monitor_vandrel.h"
#include "test_support.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

namespace vandrel::watchdog {
namespace {

TEST(WatchdogProgram, InstallAndUninstallWriteAndRemoveTheUnit)
{
    test::ensureApp();
    QTemporaryDir units;
    QProcess p;
    p.start(MONITORVANDREL_PROGRAM, {"--install", "--unit-folder", units.path()});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    QFile unit(units.filePath("monitorvandrel.service"));
    ASSERT_TRUE(unit.open(QIODevice::ReadOnly));
    // The unit must name the program by its absolute path, whichever way it was called.
    EXPECT_EQ(QString::fromUtf8(unit.readAll()),
              ServiceUnitText(QFileInfo(MONITORVANDREL_PROGRAM).absoluteFilePath()));
    unit.close();

    p.start(MONITORVANDREL_PROGRAM, {"--uninstall", "--unit-folder", units.path()});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_FALSE(unit.exists());
}

TEST(WatchdogProgram, TheShippedUnitIsTheOneThatInstallWrites)
{
    QFile shipped(QStringLiteral(VANDREL_SOURCE_DIR) + "/watchdog/monitorvandrel.service");
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(shipped.readAll());
    // Compared as a whole, so a change to the template needs the same change in the shipped file.
    EXPECT_EQ(text, ServiceUnitText("/opt/vandrel/monitorvandrel"));
    // Checked separately, since a template and file changed together would still agree with each
    // other.
    for (const char* line : {"Description=Monitor Vandrel\n", "After=vandrel.service\n", "User=root\n",
                             "WantedBy=multi-user.target\n"})
        EXPECT_TRUE(text.contains(QLatin1String(line))) << line;
}

TEST(WatchdogProgram, SigtermEndsIt)
{
    test::ensureApp();
    // Whatever it would ask of systemd goes to a stand-in that knows no unit.
    QTemporaryDir bin;
    QFile systemctl(bin.filePath("systemctl"));
    ASSERT_TRUE(systemctl.open(QIODevice::WriteOnly));
    systemctl.write("#!/bin/sh\nexit 1\n");
    // Closed before use: Linux refuses to execute a file that is still open for writing.
    systemctl.close();
    systemctl.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The folder goes first so that its systemctl is found before the real one; the rest of PATH
    // stays usable.
    env.insert("PATH", bin.path() + ":" + env.value("PATH"));

    QProcess p;
    p.setProcessEnvironment(env);
    p.start(MONITORVANDREL_PROGRAM, QStringList());
    ASSERT_TRUE(p.waitForStarted(30000));
    // A SIGTERM that came before the handler was installed would kill the process outright.
    ASSERT_TRUE(test::waitFor([&] { return test::catchesSignal(p.processId(), SIGTERM); }, 30000));
    ::kill(pid_t(p.processId()), SIGTERM);
    ASSERT_TRUE(p.waitForFinished(30000));
    // QProcess reports death by a signal as CrashExit, so NormalExit shows that the program caught
    // it and returned.
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
}

}  // namespace
}  // namespace vandrel::watchdog
