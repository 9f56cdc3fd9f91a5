/*
 * Drives a TServiceManager over a fake service control, which notes requests as text such as
 * "start vandrel.service", so the rules for accepting a request are checked apart from any real
 * service. The fixture connects its manager on construction; a test then puts a unit in a state
 * through the fake, opens the service and compares the manager's answers with the requests the
 * fake took. The unit has to be set before it is opened, since opening a missing one fails. The
 * last test needs neither fake nor connection and checks the step from service name to unit name.
 */
#include "services/fake_service_control.h"
#include "services/service_manager.h"

#include <gtest/gtest.h>

namespace vandrel::services {
namespace {

const QString kUnit = QStringLiteral("vandrel.service");

class ServiceManagerTest : public ::testing::Test {
protected:
    // ASSERT_TRUE cannot be used in a constructor, as it returns from the function it stands in.
    ServiceManagerTest() { EXPECT_TRUE(manager.Connect(QString(), QString(), SC_MANAGER_ALL_ACCESS)); }

    // Declared before manager, which is built from it. Both hold the same object, so a state set
    // through fake is the one the manager sees.
    std::shared_ptr<FakeServiceControl> fake = std::make_shared<FakeServiceControl>();
    TServiceManager manager{fake};
};

TEST_F(ServiceManagerTest, StartAndStopAreAcceptedOnlyWhereTheStateAllowsThem)
{
    // A start is accepted from kStopped alone; a stop in every state but kStopped and
    // kStopPending. A unit in kStartPending can thus be stopped although ServiceRunning is false
    // for it.
    const struct {
        quint32 state;
        bool running, stopped, startAccepted, stopAccepted;
    } cases[] = {
        {kStopped, false, true, true, false},
        {kStartPending, false, false, false, true},
        {kStopPending, false, false, false, false},
        {kRunning, true, false, false, true},
        {kContinuePending, false, false, false, true},
        {kPausePending, false, false, false, true},
        {kPaused, false, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        fake->Set(kUnit, c.state);
        ASSERT_TRUE(manager.OpenServiceConnection(QStringLiteral("Vandrel")));
        EXPECT_EQ(manager.GetStatus(), c.state);
        EXPECT_EQ(manager.ServiceRunning(), c.running);
        EXPECT_EQ(manager.ServiceStopped(), c.stopped);
        EXPECT_EQ(manager.StartService(), c.startAccepted);
        // A refused start must also leave no request behind. Taking the requests empties the list,
        // so the stop below is compared with its own request.
        EXPECT_EQ(fake->TakeRequests(), c.startAccepted ? QStringList{"start vandrel.service"} : QStringList());
        // An accepted start may have moved the unit on, so the row's state is put back before the
        // stop is tried.
        fake->Set(kUnit, c.state);
        EXPECT_EQ(manager.StopService(), c.stopAccepted);
        EXPECT_EQ(fake->TakeRequests(), c.stopAccepted ? QStringList{"stop vandrel.service"} : QStringList());
    }
}

TEST_F(ServiceManagerTest, ARefusedRequestIsReportedAsRefused)
{
    fake->Set(kUnit, kStopped);
    fake->acceptRequests = false;
    ASSERT_TRUE(manager.OpenServiceConnection(QStringLiteral("Vandrel")));
    EXPECT_FALSE(manager.StartService());
    // The request did reach the control, so the false above is the control's answer and not the
    // manager's own check of the state.
    EXPECT_EQ(fake->TakeRequests(), QStringList{"start vandrel.service"});
}

TEST_F(ServiceManagerTest, AMissingServiceHasNoStateAndTakesNoRequest)
{
    // Some unit exists, so the open fails for its name and not because the fake is empty.
    fake->Set(QStringLiteral("other.service"), kStopped);
    EXPECT_FALSE(manager.OpenServiceConnection(QStringLiteral("Vandrel")));
    EXPECT_EQ(manager.GetStatus(), quint32(kNoState));
    EXPECT_FALSE(manager.ServiceStopped());
    EXPECT_FALSE(manager.ServiceRunning());
    EXPECT_FALSE(manager.StartService());
    EXPECT_FALSE(manager.StopService());
    manager.PauseService();
    manager.ContinueService();
    manager.ShutdownService();
    EXPECT_EQ(manager.MainProcessId(), 0u);
    EXPECT_TRUE(fake->TakeRequests().isEmpty());

    // A service opened before is let go by a failed open.
    fake->Set(kUnit, kStopped);
    ASSERT_TRUE(manager.OpenServiceConnection(QStringLiteral("Vandrel")));
    EXPECT_FALSE(manager.OpenServiceConnection(QStringLiteral("Missing")));
    EXPECT_FALSE(manager.StartService());
    EXPECT_TRUE(fake->TakeRequests().isEmpty());
}

TEST_F(ServiceManagerTest, NothingIsOpenedWithoutAConnection)
{
    // Shares the fake with the fixture's manager but has no connection, so the existing, stopped
    // unit still cannot be opened.
    TServiceManager unconnected{fake};
    fake->Set(kUnit, kStopped);
    EXPECT_FALSE(unconnected.OpenServiceConnection(QStringLiteral("Vandrel")));
    EXPECT_EQ(unconnected.GetStatus(), quint32(kNoState));

    // Another computer or services database is not ours to reach.
    EXPECT_FALSE(unconnected.Connect(QStringLiteral("server2")));
    EXPECT_FALSE(unconnected.Connect(QString(), QStringLiteral("ServicesActive")));
    fake->reachable = false;
    EXPECT_FALSE(unconnected.Connect());
    // A failed connect undoes an earlier one.
    EXPECT_FALSE(manager.Connect());
    EXPECT_FALSE(manager.OpenServiceConnection(QStringLiteral("Vandrel")));
}

TEST_F(ServiceManagerTest, AStartTakesNoArguments)
{
    fake->Set(kUnit, kStopped, 0);
    ASSERT_TRUE(manager.OpenServiceConnection(QStringLiteral("Vandrel")));
    // A count above 1, or a count of 1 with text, is refused before any request is made. A count
    // of 1 with a null string passes, and with a count of 0 the text does not matter.
    EXPECT_FALSE(manager.StartService(1, QStringLiteral("--debug")));
    EXPECT_FALSE(manager.StartService(2, QString()));
    EXPECT_TRUE(fake->TakeRequests().isEmpty());
    EXPECT_TRUE(manager.StartService(1, QString()));
    fake->Set(kUnit, kStopped, 0);
    EXPECT_TRUE(manager.StartService(0, QStringLiteral("ignored without a count")));
    EXPECT_EQ(fake->TakeRequests(), QStringList({"start vandrel.service", "start vandrel.service"}));
}

TEST_F(ServiceManagerTest, PauseAndContinueFreezeAndThawTheUnit)
{
    fake->Set(kUnit, kRunning, 4321);
    ASSERT_TRUE(manager.OpenServiceConnection(QStringLiteral("Vandrel")));
    EXPECT_EQ(manager.MainProcessId(), 4321u);
    manager.PauseService();
    EXPECT_EQ(manager.GetStatus(), quint32(kPaused));
    manager.ContinueService();
    EXPECT_EQ(manager.GetStatus(), quint32(kRunning));
    manager.ShutdownService();
    manager.DisableService();
    // Four calls leave three requests: a shutdown is asked for as a plain stop, and DisableService
    // asks for nothing.
    EXPECT_EQ(fake->TakeRequests(),
              QStringList({"freeze vandrel.service", "thaw vandrel.service", "stop vandrel.service"}));
}

TEST(ServiceUnitName, IsTheLowerCasedServiceNameOrAUnitNameAsGiven)
{
    // An empty unit name marks a refused service name: one with a blank, slash or semicolon, or
    // one like "--now" that a command line would take for an option.
    const struct {
        const char* service;
        const char* unit;
    } cases[] = {
        {"Vandrel", "vandrel.service"},
        {"MonitorVandrel", "monitorvandrel.service"},
        {"vandrel.service", "vandrel.service"},
        {"getty@tty1.service", "getty@tty1.service"},
        {"", ""},
        {"--now", ""},
        {"a b", ""},
        {"a/b", ""},
        {"vandrel;reboot", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TServiceManager::UnitName(QString::fromUtf8(c.service)), QString::fromUtf8(c.unit)) << c.service;
}

}  // namespace
}  // namespace vandrel::services
