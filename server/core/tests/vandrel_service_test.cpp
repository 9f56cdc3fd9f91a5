/*
 * Drives the service through its start and its stop: first in-process, with a TVandrel whose steps
 * are replaced, then, when VANDREL_PROGRAM is defined, as a separate process steered by
 * command-line options and SIGTERM. The in-process tests share a data connection published through
 * the global DataConnection and a list of strings to which the replaced steps append, so that
 * order can be compared. The start runs from a timer, so the tests poll with waitFor before they
 * check results. The last test runs the init program twice over one folder and looks at the
 * interface texts in between.
 */
#include "vandrel_service.h"

#include "core_test_support.h"
#include "service_unit.h"

#include <QProcess>
#include <QTcpSocket>

#include <csignal>

using namespace vandrel;
using namespace vandrel::core;
using vandrel::test::CoreFolder;
using vandrel::test::waitFor;

namespace {

// The member order matters: dc is declared after folder, so it is destroyed first, while the
// folder object still exists.
class ServiceTest : public ::testing::Test {
protected:
    // The body runs once the members are built, and the destructor body before they go, so the
    // global never points to a connection that is not whole.
    ServiceTest() { DataConnection = &dc; }
    ~ServiceTest() override { DataConnection = nullptr; }

    QCoreApplication* app = test::ensureApp();
    CoreFolder folder;
    TDataConnection dc{nullptr, test::fastOptions()};
    QStringList steps;
};

}  // namespace

TEST_F(ServiceTest, TheStartUpSequenceRunsOnceInOrder)
{
    // Stored before the service exists, so that 8181 in the recorded steps proves the settings
    // were read before the lines and the web server started.
    folder.store().SetParam_Integer("HTTP port", 8181);
    QFile log(folder.path("Vandrel.log"));
    ASSERT_TRUE(log.open(QIODevice::WriteOnly));
    log.close();

    TVandrel service(folder.appFolder(), 10);
    EXPECT_TRUE(service.TMStart.isActive());
    EXPECT_FALSE(service.started());
    // Replacing the steps after construction is in time: the start timer can fire only once
    // waitFor lets events run.
    service.steps.startLines = [&] { steps << QStringLiteral("lines after the settings, HTTP %1").arg(dc.HTTPPort); };
    service.steps.startWebServer = [&](const WebListenerSettings& w) {
        // The bool is written as 0 or 1, so "old log 0" means that the file made above was already
        // gone when the web server started.
        steps << QStringLiteral("web on %1, old log %2").arg(w.httpPort).arg(QFile::exists(folder.path("Vandrel.log")));
        return true;
    };
    ASSERT_TRUE(waitFor([&] { return service.started(); }));
    EXPECT_EQ(steps, (QStringList{"lines after the settings, HTTP 8181", "web on 8181, old log 0"}));
    EXPECT_EQ(service.AppFolder, folder.appFolder() + "/");
    EXPECT_FALSE(service.TMStart.isActive());
    EXPECT_TRUE(service.TMCheckSessions.isActive());
    // The interval is in milliseconds: 1800000 is 30 minutes.
    EXPECT_EQ(service.TMCheckSessions.interval(), 1800000);
    // The data connection reports its own start separately, so started() alone is not enough to go
    // on.
    ASSERT_TRUE(waitFor([&] { return dc.AppStarted.load(); }));

    // The ordered stop.
    service.steps.stopWebServer = [&] { steps << "web stopped"; };
    service.steps.stopLines = [&] { steps << "lines stopped"; };
    service.Stop();
    // The first two entries come from the start; mid(2) leaves those of the stop, the web server
    // before the lines.
    EXPECT_EQ(steps.mid(2), (QStringList{"web stopped", "lines stopped"}));
    EXPECT_FALSE(service.TMCheckSessions.isActive());
    EXPECT_FALSE(dc.TMCheck.isActive());
    EXPECT_FALSE(dc.TMCheckClients.isActive());
    EXPECT_EQ(dc.ClientServer.SocketState(), net::ssClosed);
    EXPECT_EQ(dc.SMSClient.SocketState(), net::ssClosed);
}

TEST_F(ServiceTest, AWebServerThatCannotStartLeavesTheRestRunning)
{
    TVandrel service(folder.appFolder(), 1);
    service.steps.startWebServer = [](const WebListenerSettings&) { return false; };
    ASSERT_TRUE(waitFor([&] { return service.started(); }));
    // The session check runs only along with the web server; in the test above, where that step
    // returns true, the same timer is active.
    EXPECT_FALSE(service.TMCheckSessions.isActive());
    EXPECT_FALSE(service.webServerRunning());
    ASSERT_TRUE(waitFor([&] { return dc.AppStarted.load() && dc.ClientServer.SocketState() == net::ssListening; }));
}

TEST_F(ServiceTest, StoppedBeforeTheStartNothingRuns)
{
    TVandrel service(QString(), 5000);
    service.steps.startLines = [&] { steps << "lines"; };
    // No events are processed between construction and Stop, so the start cannot slip in first.
    service.Stop();
    EXPECT_FALSE(service.TMStart.isActive());
    EXPECT_FALSE(service.started());
    EXPECT_TRUE(steps.isEmpty());
    EXPECT_EQ(TVandrel::GetAppPath() + "/", QCoreApplication::applicationDirPath() + "/");
}

#ifdef VANDREL_PROGRAM

TEST(Program, InstallAndUninstallWriteAndRemoveTheUnit)
{
    test::TempAppFolder units;
    // The space in the name makes the quotes around the folder in ExecStart necessary.
    const QString app = units.path("app folder");
    QProcess p;
    p.start(VANDREL_PROGRAM, {"--install", "--unit-folder", units.appFolder(), "--app-folder", app});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    QFile unit(units.path("vandrel.service"));
    ASSERT_TRUE(unit.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(unit.readAll());
    unit.close();
    EXPECT_TRUE(text.contains(QStringLiteral("ExecStart=%1 --app-folder \"%2\"\n")
                                  .arg(QFileInfo(VANDREL_PROGRAM).absoluteFilePath(), app)))
        << text.toStdString();

    p.start(VANDREL_PROGRAM, {"--uninstall", "--unit-folder", units.appFolder()});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_FALSE(QFile::exists(units.path("vandrel.service")));
}

TEST(Program, TheShippedUnitIsTheOneThatInstallWrites)
{
    QFile shipped(QStringLiteral(VANDREL_SOURCE_DIR) + "/server/vandrel.service");
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    // A change to the text from ServiceUnitText must be repeated in the shipped file, or this
    // comparison fails.
    EXPECT_EQ(QString::fromUtf8(shipped.readAll()), ServiceUnitText("/opt/vandrel/vandrel", QString()));
}

TEST(Program, SigtermBeforeTheStartEndsItWithoutTheSequence)
{
    test::TempAppFolder folder;
    QProcess p;
    p.start(VANDREL_PROGRAM, {"--app-folder", folder.appFolder()});
    ASSERT_TRUE(p.waitForStarted(30000));
    // A started process may not have its handler yet, and SIGTERM would then end it by default
    // action, which QProcess reports as CrashExit rather than NormalExit.
    ASSERT_TRUE(waitFor([&] { return test::catchesSignal(p.processId(), SIGTERM); }, 30000));
    ::kill(pid_t(p.processId()), SIGTERM);
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    // The missing database file is the sign that the start sequence did not run.
    EXPECT_FALSE(QFile::exists(folder.dataFolder() + "/MainDatabase.dbe"));
}

TEST(Program, StartsOnTheEmbeddedDatabaseAndStopsInOrder)
{
    test::ensureApp();
    CoreFolder folder;
    const int port = test::freePort();
    folder.store().SetParam_String("Clients connection port", QString::number(port));
    QProcess p;
    p.start(VANDREL_PROGRAM, {"--app-folder", folder.appFolder()});
    ASSERT_TRUE(p.waitForStarted(30000));
    // The logon server opens once the database is connected, about six
    // seconds after the start.
    auto listening = [&] {
        // Each try needs a fresh socket and waits up to one second. The same probe serves after
        // the stop, where a failed connection is the wanted result.
        QTcpSocket s;
        s.connectToHost("127.0.0.1", quint16(port));
        return s.waitForConnected(1000);
    };
    ASSERT_TRUE(waitFor(listening, 60000))
        << p.readAllStandardOutput().toStdString() << p.readAllStandardError().toStdString();
    ::kill(pid_t(p.processId()), SIGTERM);
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_FALSE(listening());
}

#endif

TEST(Program, ANewInstallationHasTheInterfaceTextsAndKeepsEditedOnes)
{
    test::TempAppFolder folder;
    auto init = [&] {
        QProcess p;
        p.start(VANDREL_INIT_PROGRAM, {"--app-folder", folder.appFolder()});
        EXPECT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    };
    init();
    TDataConnection dc;
    dc.StartApp(folder.appFolder());
    EXPECT_EQ(dc.TextTable[0], (QStringList{"Română", "English"}));
    // TextTable[0] lists the languages, so index 1 asks for English. A carriage return ends the
    // first text of the group.
    EXPECT_EQ(dc.SchimbaLimba_logon(1, 1, false).section('\r', 0, 0), "Authentification");
    dc.Shutdown();

    QSqlQuery q(dc.settingsFile().database());
    // The new text differs from the installed one and holds a line break, so the second run must
    // leave it exactly as it is.
    ASSERT_TRUE(q.exec("UPDATE Translate SET C1 = 'Intrare\nSign in' WHERE C0 = 'ID0255'"));
    init();
    ASSERT_TRUE(q.exec("SELECT C1 FROM Translate WHERE C0 = 'ID0255'") && q.next());
    EXPECT_EQ(q.value(0).toString(), "Intrare\nSign in");
}
