/*
 * Drives the main window's start button, Action8, and stop button, Action17, against a service
 * control whose state and answers the tests set. A poll, run by calling TMCheckTimer directly
 * instead of waiting for the 1000 ms timer, reads the state and presses one button of the pair.
 * Triggering a button may send a request, which is recorded until TakeRequests collects it. One
 * test walks a table of states as administrator, the other checks what a plain user sees and
 * cannot do.
 */
#include "admin_fixture.h"

#include <QAction>
#include <QTabBar>
#include <QTimer>

using namespace vandrel;
using namespace vandrel::desktop;
using namespace vandrel::desktop::test;
using services::UnitRequest;

namespace {

const QString kUnit = QStringLiteral("vandrel.service");

struct Buttons {
    bool start, stop;
    bool operator==(const Buttons&) const = default;
};

void PrintTo(const Buttons& b, std::ostream* os) { *os << "start " << b.start << ", stop " << b.stop; }

}  // namespace

class ServiceButtonsTest : public AdminTest {
protected:
    Buttons buttons() const
    {
        // Reads which button is pressed, not which is enabled, so the state can be checked for a
        // user who may not click either one.
        return {main->action("Action8")->isChecked(), main->action("Action17")->isChecked()};
    }
};

// The poll shows the state; start acts on a stopped service and stop on a
// running one, each pressing the button the result gives. A service that
// cannot be asked counts as neither.
TEST_F(ServiceButtonsTest, PollStartAndStopFollowTheState)
{
    const struct {
        const char* what;
        quint32 state;  // kNoState: no unit at all
        bool accept;
        // Only the kStopped rows poll as stop pressed; starting, running, frozen and even a unit
        // that does not exist poll as start pressed.
        Buttons polled;
        QStringList onStart;
        Buttons afterStart;
        QStringList onStop;
        Buttons afterStop;
    } cases[] = {
        // what, state, accepted, polled, start requests, after start, stop requests, after stop
        {"stopped", services::kStopped, true, {false, true},
         {"start vandrel.service"}, {true, false}, {}, {false, true}},
        {"start refused", services::kStopped, false, {false, true},
         {"start vandrel.service"}, {false, true}, {}, {false, true}},
        {"starting", services::kStartPending, true, {true, false},
         {}, {true, false}, {}, {false, true}},
        {"running", services::kRunning, true, {true, false},
         {}, {true, false}, {"stop vandrel.service"}, {false, true}},
        {"stop refused", services::kRunning, false, {true, false},
         {}, {true, false}, {"stop vandrel.service"}, {true, false}},
        {"frozen", services::kPaused, true, {true, false},
         {}, {true, false}, {}, {false, true}},
        {"not installed", services::kNoState, true, {true, false},
         {}, {true, false}, {}, {false, true}},
    };
    startProgram("admin", "parola");
    ASSERT_TRUE(main->TMCheck()->isActive());
    EXPECT_EQ(main->TMCheck()->interval(), 1000);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        services->Set(kUnit, c.state);
        services->acceptRequests = c.accept;
        main->TMCheckTimer();
        EXPECT_EQ(buttons(), c.polled);

        main->action("Action8")->trigger();
        // Taking the requests also empties the record, so the check after the stop click sees
        // nothing of the start click.
        EXPECT_EQ(services->TakeRequests(), c.onStart);
        EXPECT_EQ(buttons(), c.afterStart);

        // An accepted start may have changed the state, so the row's state is put back and stop is
        // tried from the same point.
        services->Set(kUnit, c.state);
        main->action("Action17")->trigger();
        EXPECT_EQ(services->TakeRequests(), c.onStop);
        EXPECT_EQ(buttons(), c.afterStop);
    }
    services->Set(kUnit, services::kRunning);
    main->TMCheckTimer();
    main->ribbonTabs()->setCurrentIndex(2);
    screenshot(main.get(), "DesktopServer_service");
}

TEST_F(ServiceButtonsTest, OnlyAnAdministratorStartsAndStops)
{
    services->Set(kUnit, services::kStopped);
    startProgram("ion", "x");
    EXPECT_EQ(buttons(), (Buttons{false, true})) << "everyone sees the state";
    EXPECT_FALSE(main->action("Action8")->isEnabled());
    EXPECT_FALSE(main->action("Action17")->isEnabled());
    // The handlers are called directly, past the disabled actions, so what is checked is their own
    // refusal.
    main->Action8Execute();
    // No poll runs between this change and the check, so the move from stop pressed to start
    // pressed must come from the refused click itself.
    services->Set(kUnit, services::kRunning);
    main->Action17Execute();
    EXPECT_TRUE(services->TakeRequests().isEmpty());
    EXPECT_EQ(buttons(), (Buttons{true, false})) << "a refused click shows the state polled";

    // Stopped from outside the program: the next poll shows it.
    services->Set(kUnit, services::kStopped);
    main->TMCheckTimer();
    EXPECT_EQ(buttons(), (Buttons{false, true}));

    logOn("admin", "parola");
    EXPECT_TRUE(main->action("Action8")->isEnabled());
    main->action("Action8")->trigger();
    EXPECT_EQ(services->TakeRequests(), QStringList{"start vandrel.service"});
}
