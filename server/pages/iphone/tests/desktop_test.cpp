/*
 * Runs the iPhone desktop page against a simulated telephone exchange and checks its display,
 * lamps, dialling, timer and notices. Calls are made on the exchange, deliver() passes its events
 * on to the line table, and a timer tick lets the page read that table and send what changed. The
 * fixture's rights and options are stored with the user at logon, so a test sets them before
 * logOn(). Tests that loop over rows delete the users and log on again for the same reason.
 */
#include "iphone/tests/iphone_fixture.h"

#include "core_lock.h"
#include "iphone/iphone_about.h"
#include "iphone/iphone_desktop.h"
#include "iphone/iphone_help.h"
#include "iphone/iphone_logon.h"

using namespace vandrel;
using namespace vandrel::pages;
using namespace vandrel::pages::test;
using iphone::TIWiPhoneDesktop;
using iphone::TIWiPhoneLogon;
namespace CallOrigin = vandrel::telephony::CallOrigin;

namespace {

// The colours expected for the lamps. Which one a call gets depends on its type and on full or
// simple monitoring.
const wf::Color kGreen = wf::Color::rgb(0x008000);
const wf::Color kRed = wf::Color::rgb(0xFF0000);
const wf::Color kYellow = wf::Color::rgb(0xFFFF00);
const wf::Color kBlue = wf::Color::rgb(0x0000FF);

class Desktop : public IPhoneTest {
protected:
    // Sets the speed dial keys the tests share. Key 1 is 204, which has a line; key 2 is 299,
    // which has none; key 3 is empty; key 14 is 202. The resize fills keys 4 to 13 with empty
    // ones, so that index 13 exists before it is assigned.
    Desktop()
    {
        startUserLines();
        options.keys = {{"204", "Dan"}, {"299", "Nobody"}, {"", ""}};
        options.keys.resize(14);
        options.keys[13] = {"202", "Soft"};
    }

    // Logs the user on and lands on the desktop; counts name lookups from then on.
    TIWiPhoneDesktop& logOn(const QString& name = QStringLiteral("Ion Pop"))
    {
        addUser("ion", "pw", "User", rights, options, name);
        logOnAs("ion", "pw");
        auto& page = browser.form<TIWiPhoneDesktop>();
        // Wraps the real lookup: the number is noted and then searched as usual, so names still
        // appear while the calls are counted. It is installed after the logon, so lookups made by
        // the first rendering are not counted.
        page.desktop().setNameLookup([this](const QString& number, const QString& owner) {
            lookups << number;
            return data.CautaNume(number, owner);
        });
        return page;
    }

    // Delivers the pending exchange events before the tick. In the other order the page would read
    // the line table as it was before the call changed.
    const wf::testing::Answer& tick(TIWiPhoneDesktop& page)
    {
        deliver();
        return browser.tick(page.IWTimer1);
    }

    // Writes a state straight into the line table, under the core lock, without a call on the
    // exchange. The extension must have a row, since its index is used unchecked.
    void setLineState(const QString& extension, const QString& state)
    {
        core::CoreLock::Guard guard;
        tapi->LineStates[tapi->IndexOfExtension(extension)] = state;
    }

    // Ends whatever calls earlier steps left, then delivers the events so the line table follows.
    // A call that has already ended makes hangUp throw, which must not stop the loop from reaching
    // the others.
    void hangUpAll()
    {
        for (const auto& c : exchange->calls()) {
            try {
                exchange->hangUp(c.id);
            } catch (const telephony::TelephonyError&) {
                // already over
            }
        }
        deliver();
    }

    // The numbers dialled from one extension, in the exchange's order. Incoming calls are left
    // out, so a ringing line does not look like a dialled one.
    QStringList calledNumbers(const QString& extension)
    {
        QStringList out;
        for (const auto& c : exchange->calls()) {
            if (c.extension == extension && c.origin == CallOrigin::Outbound)
                out << c.calledNumber;
        }
        return out;
    }

    // Numbers in the order they were asked for, repeats included, so a needless second lookup
    // shows up as an extra element.
    QStringList lookups;
};

}  // namespace

// Field 20 of a personal contact holds its owner. Both contacts match a caller's number, but only
// the one owned by the logged-on user may replace the name sent by the network.
TEST_F(Desktop, ACallerIsNamedFromTheUsersOwnPersonalContactsOnly)
{
    const QString bea = addUser("bea", "pw2");
    TIWiPhoneDesktop& page = logOn();
    insertContact(1, "p1", {{0, "Bea's friend"}, {6, "0722000111"}, {20, bea}});
    // The owner is taken from the session, so this contact can only be added after the logon.
    insertContact(1, "p2", {{0, "Ion's friend"}, {6, "0733000222"}, {20, session().a_UserCNP}});

    const int first = exchange->placeIncomingCall("201", "0722000111", "Network name", CallOrigin::External);
    tick(page);
    EXPECT_EQ(page.IWLabel2.caption(), "Network name") << "another user's personal contact stays private";
    exchange->hangUp(first);
    exchange->placeIncomingCall("201", "0733000222", "Network name", CallOrigin::External);
    tick(page);
    EXPECT_EQ(page.IWLabel2.caption(), "Ion's friend");
}

// Takes an incoming and then an outgoing call through their states on one page, with a tick after
// the changes. The last check on lookups covers the whole run, so a state change must not cause
// another search for the same number.
TEST_F(Desktop, TheDisplayFollowsTheActiveLineAndLooksANumberUpOnce)
{
    sql("INSERT INTO CommonAgenda (C0, C5, C20, C21, CNP) VALUES ('Ana Pop', '0721555123', '0', '3', '1')");
    TIWiPhoneDesktop& page = logOn();
    EXPECT_EQ(page.IWLabel1.caption(), "Ion Pop");
    EXPECT_EQ(page.IWLabel2.caption(), "201");
    EXPECT_EQ(page.IWLabelPhone.caption(), "DeskPhone");
    EXPECT_EQ(page.IWLabel14.caption(), "Dial");

    const int ringing = exchange->placeIncomingCall("201", "0721555123", "Caller line", CallOrigin::External);
    tick(page);
    EXPECT_EQ(page.IWLabel1.caption(), "RINGING 0721555123");
    EXPECT_EQ(page.IWLabel2.caption(), "Ana Pop");
    // The caption tells what the dial image will do. It changes once the user's line is in a call
    // or dialling out, not while it only rings.
    EXPECT_EQ(page.IWLabel14.caption(), "Dial") << "a ringing line leaves the caption";
    tick(page);
    EXPECT_EQ(lookups, QStringList{"0721555123"}) << "the same number is looked up once";

    exchange->answer(ringing);
    tick(page);
    EXPECT_EQ(page.IWLabel1.caption(), "CONNECTED 0721555123");
    EXPECT_EQ(page.IWLabel2.caption(), "Ana Pop");
    EXPECT_EQ(page.IWLabel14.caption(), "Hung up");

    exchange->hold(ringing);
    tick(page);
    EXPECT_EQ(page.IWLabel1.caption(), "HOLD");
    // On hold the second label shows the other side's number instead of the name found for it.
    EXPECT_EQ(page.IWLabel2.caption(), "0721555123") << "the caller of an incoming call";

    exchange->hangUp(ringing);
    tick(page);
    EXPECT_EQ(page.IWLabel1.caption(), "Ion Pop");
    EXPECT_EQ(page.IWLabel2.caption(), "201");
    EXPECT_EQ(page.IWLabel14.caption(), "Dial");

    const int outgoing = exchange->dial("201", "0212345678");
    tick(page);
    EXPECT_EQ(page.IWLabel1.caption(), "DIALING 0212345678");
    EXPECT_EQ(page.IWLabel14.caption(), "Hung up");
    exchange->answer(outgoing);
    // Answered and held without a tick in between, so the page goes from dialling straight to
    // hold.
    exchange->hold(outgoing);
    tick(page);
    EXPECT_EQ(page.IWLabel1.caption(), "HOLD");
    EXPECT_EQ(page.IWLabel2.caption(), "0212345678") << "the called number of an outgoing call";
    EXPECT_EQ(lookups, QStringList({"0721555123", "0212345678"}));

    // These states are forced through setLineState. A conference shows its own word and no number,
    // while the other two leave both labels blank.
    for (const auto& [state, line1, line2] :
         {std::tuple{"CONFERENCE", "CONFERENCE", ""}, std::tuple{"DIALTONE", "", ""}, std::tuple{"PROCEEDING", "", ""}}) {
        setLineState("201", QLatin1String(state));
        tick(page);
        EXPECT_EQ(page.IWLabel1.caption(), QLatin1String(line1)) << state;
        EXPECT_EQ(page.IWLabel2.caption(), QLatin1String(line2)) << state;
    }
}

// The first tick brings the page up to date. The second finds the same state and must answer with
// an empty list of changes, so an idle page costs no repainting.
TEST_F(Desktop, AnUnchangedDisplaySendsNothing)
{
    TIWiPhoneDesktop& page = logOn();
    tick(page);
    const auto& a = tick(page);
    EXPECT_EQ(a.kind, wf::AnswerKind::Changes);
    EXPECT_TRUE(a.changed.isEmpty()) << a.changed.join(",").toStdString();
}

// The main display follows the active phone and the top line lists the other two. In this test CTI
// is 201, SIP is 202 and GSM is 203.
TEST_F(Desktop, TheTopLineShowsTheOtherPhones)
{
    TIWiPhoneDesktop& page = logOn();
    exchange->placeIncomingCall("202", "555", "", CallOrigin::External);
    tick(page);
    EXPECT_EQ(page.IWLabelPhone.caption(), "SIP: RINGING 555");
    exchange->dial("203", "203");  // its own number: busy
    tick(page);
    EXPECT_EQ(page.IWLabelPhone.caption(), "SIP: RINGING 555, GSM: BUSY");

    // The soft phone active, the desk phone ringing.
    browser.click(page.IWLBSIP);
    exchange->placeIncomingCall("201", "0744", "", CallOrigin::External);
    tick(page);
    EXPECT_EQ(session().a_ActivCTI, "202");
    EXPECT_EQ(page.IWLabel1.caption(), "RINGING 555");
    // With 202 active its call moves to the main display, and the desk phone takes its place in
    // the top line.
    EXPECT_EQ(page.IWLabelPhone.caption(), "CTI: RINGING 0744, GSM: BUSY");
    EXPECT_EQ(page.IWLBSIP.color(), wf::Color::highlight());
    EXPECT_EQ(page.IWLBCTI.color(), wf::Color::rgb(0xF5F5F5));
}

// 299 has no row in the line table. Once another phone is active, the desk phone would be listed
// in the top line, but without a row it adds neither a state nor a prefix.
TEST_F(Desktop, APhoneWithoutALineAddsNothing)
{
    rights.desk = QStringLiteral("299");
    TIWiPhoneDesktop& page = logOn();
    EXPECT_EQ(page.IWLabel2.caption(), "299") << "no row counts as idle";
    browser.click(page.IWLBGSM);
    tick(page);
    EXPECT_EQ(page.IWLabelPhone.caption(), "MobilePhone");
}

// Crosses five call types with both monitoring modes. Extension 204 belongs to key 1, so IWBLF1
// shows the call, while key 2 has no line and must stay green throughout.
TEST_F(Desktop, LampsTakeTheirColourFromTheCallType)
{
    struct Row {
        const char* name;
        std::function<void(telephony::SimulatedExchange&)> drive;
        wf::Color full, simple;
    };
    // The length of the dialled number decides the type: "12345" counts as internal and is blue,
    // "123456" as external and is red. Simple monitoring only tells idle from busy, so four of the
    // five rows are red there.
    const Row rows[] = {
        {"idle", [](auto&) {}, kGreen, kGreen},
        {"outgoing to five digits", [](auto& x) { x.dial("204", "12345"); }, kBlue, kRed},
        {"outgoing to six digits", [](auto& x) { x.dial("204", "123456"); }, kRed, kRed},
        {"incoming external", [](auto& x) { x.placeIncomingCall("204", "0721", "", CallOrigin::External); }, kYellow, kRed},
        {"internal", [](auto& x) { x.dial("202", "204"); }, kBlue, kRed},
    };
    for (const bool simple : {false, true}) {
        for (const Row& r : rows) {
            SCOPED_TRACE(std::string(r.name) + (simple ? ", simple monitoring" : ", full monitoring"));
            hangUpAll();
            options.simple = simple;
            sql("DELETE FROM Users");
            // The call is made and delivered before the logon, so the colour is already checked on
            // the first rendering, without a tick.
            r.drive(*exchange);
            deliver();
            TIWiPhoneDesktop& page = logOn();
            EXPECT_EQ(page.IWBLF1.color(), simple ? r.simple : r.full);
            EXPECT_EQ(page.IWBLF2.color(), kGreen) << "an extension without a row";
            EXPECT_EQ(page.IWDSS1.caption(), "Dan");
        }
    }
}

// The page compares the call type with the one remembered in the session and repaints a lamp only
// on a difference. The second tick finds the same type and leaves IWBLF1 out of the changes.
TEST_F(Desktop, TheTimerRepaintsOnlyLampsWhoseCallTypeChanged)
{
    TIWiPhoneDesktop& page = logOn();
    ASSERT_EQ(page.IWBLF1.color(), kGreen);
    exchange->placeIncomingCall("204", "0721", "", CallOrigin::External);
    const auto& a = tick(page);
    EXPECT_EQ(page.IWBLF1.color(), kYellow);
    EXPECT_TRUE(a.changed.contains("IWBLF1"));
    // The index is the key number, counted from 1, so entry 1 belongs to IWBLF1.
    EXPECT_EQ(session().a_blfstatus[1], "2");
    EXPECT_FALSE(tick(page).changed.contains("IWBLF1"));
}

// A call is ringing on 204 before the logon, so a green lamp shows that the switch was obeyed and
// not that the line was idle.
TEST_F(Desktop, MonitoringOffOrCtiOffLeavesEveryLampGreen)
{
    exchange->placeIncomingCall("204", "0721", "", CallOrigin::External);
    deliver();
    for (const auto& [cti, monitor] : {std::pair{false, true}, std::pair{true, false}}) {
        options.cti = cti;
        options.monitor = monitor;
        sql("DELETE FROM Users");
        TIWiPhoneDesktop& page = logOn();
        EXPECT_EQ(page.IWBLF1.color(), kGreen) << cti << monitor;
        if (!cti) {
            EXPECT_TRUE(page.IWLabelPhone.caption().isEmpty()) << "the phone label is empty without CTI mode";
            EXPECT_EQ(page.IWLabel1.caption(), "Ion Pop");
        }
    }
}

// One image serves both purposes, and the state of the user's line decides which. The test goes
// the whole way: dialog, dialled call, then a second click that hangs up.
TEST_F(Desktop, TheDialImageDialsWhenIdleAndHangsUpDuringACall)
{
    TIWiPhoneDesktop& page = logOn();
    auto& a = browser.click(page.TIWAdvImage8);
    EXPECT_EQ(a.kind, wf::AnswerKind::Changes);
    EXPECT_TRUE(page.TIWAdvMessageDialog1.isShown());
    EXPECT_FALSE(page.IWTimer1.isEnabled()) << "the display rests while the dialog is open";
    EXPECT_EQ(page.TIWAdvMessageDialog1.notesHtml(),
              "<img src=\"/Files/Phone/icon_CTI_phone.png\" CTI/><BR>Phone number");
    EXPECT_EQ(page.TIWAdvMessageDialog1.caption(), "Dial");
    EXPECT_EQ(page.TIWAdvMessageDialog1.buttons(), QStringList({"Dial", "Close"}));

    // Becomes "004123": the plus turns into 00, and the blanks, the dash and the letter are
    // dropped.
    browser.dialogInput(page.TIWAdvMessageDialog1, "+4 1-2 p3");
    browser.clickButton(page.TIWAdvMessageDialog1, 100);
    EXPECT_FALSE(page.TIWAdvMessageDialog1.isShown());
    // The answer shows the call as the exchange reported it.
    EXPECT_EQ(page.IWLabel1.caption(), "DIALING 004123");
    EXPECT_EQ(calledNumbers("201"), QStringList{"004123"});
    EXPECT_TRUE(page.IWTimer1.isEnabled());

    // The line table has to know of the call before the second click, because an idle line would
    // open the dialog again.
    deliver();
    browser.click(page.TIWAdvImage8);
    deliver();
    EXPECT_FALSE(page.TIWAdvMessageDialog1.isShown()) << "a call on the line is hung up instead";
    // The exchange may either drop an ended call or keep it as idle; both count as hung up.
    EXPECT_TRUE(exchange->calls().isEmpty() || exchange->calls().first().state == telephony::CallState::Idle);
    EXPECT_EQ(tapi->VerificaLinia("201"), 0);
}

// The number typed is thrown away, and the timer that rested behind the dialog starts again.
TEST_F(Desktop, TheDialDialogClosesWithoutDialling)
{
    TIWiPhoneDesktop& page = logOn();
    browser.click(page.TIWAdvImage8);
    browser.dialogInput(page.TIWAdvMessageDialog1, "123");
    browser.clickButton(page.TIWAdvMessageDialog1, 101);
    EXPECT_FALSE(page.TIWAdvMessageDialog1.isShown());
    EXPECT_TRUE(calledNumbers("201").isEmpty());
    EXPECT_TRUE(page.IWTimer1.isEnabled());
}

// Tells apart three outcomes: the exchange dials, the device gets a tel link, or nothing happens.
// The desk phone needs both CTI mode and the CTI right; failing either, the device dials if its
// own right is set. The restricted flag changes nothing.
TEST_F(Desktop, WithoutCtiDiallingTheDeviceDialsAsTyped)
{
    struct Row {
        const char* name;
        bool cti, dialCti, restricted, dialGsm;
        bool desk, device;
    };
    const Row rows[] = {
        {"CTI dialling", true, true, false, true, true, false},
        {"no CTI mode", false, true, false, true, false, true},
        {"no CTI right", true, false, false, true, false, true},
        {"restricted user, like any other", true, true, true, true, true, false},
        {"no right at all", true, false, false, false, false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        options.cti = r.cti;
        rights.dialCti = r.dialCti;
        rights.restricted = r.restricted;
        rights.dialGsm = r.dialGsm;
        sql("DELETE FROM Users");
        // Ends the previous row's calls, which calledNumbers() would otherwise still report for
        // 201.
        hangUpAll();
        TIWiPhoneDesktop& page = logOn();
        browser.click(page.TIWAdvImage8);
        browser.dialogInput(page.TIWAdvMessageDialog1, "+4 1\"2");
        const auto& a = browser.clickButton(page.TIWAdvMessageDialog1, 100);
        EXPECT_EQ(!calledNumbers("201").isEmpty(), r.desk);
        const QString script = a.scripts.isEmpty() ? QString() : a.scripts.first();
        EXPECT_EQ(!script.isEmpty(), r.device);
        if (r.device) {
            EXPECT_EQ(script, wf::locationScript(QStringLiteral("tel:+4 1\"2"))) << "escaped by the page layer";
        }

        // The DSS keys follow the same rule.
        const auto& k = browser.click(page.IWBLF1);
        // Looks for 204 among the numbers, since the dialog above may already have put a call on
        // the same line.
        EXPECT_EQ(calledNumbers("201").contains("204"), r.desk);
        EXPECT_EQ(k.scripts.contains(wf::locationScript(QStringLiteral("tel:204"))), r.device);
    }
}

// The keys on screen stand for a window of the user's keys, chosen by the DSS page. With six keys
// to a page, the second key on page 3 is number 2 * 6 + 2 = 14, which the fixture set to 202.
TEST_F(Desktop, DssKeysDialTheirExtensionOnTheShownPage)
{
    TIWiPhoneDesktop& page = logOn();
    browser.click(page.IWDSS3);  // an empty key
    EXPECT_TRUE(calledNumbers("201").isEmpty());
    browser.click(page.TIWAdvImageDSS3);
    EXPECT_EQ(page.IWLabelDSS.caption(), "3");
    EXPECT_EQ(session().a_ActivDSS, 3);
    EXPECT_EQ(page.IWDSS2.caption(), "Soft");
    EXPECT_EQ(page.IWLabelDSS3.color(), wf::Color::highlight());
    EXPECT_EQ(page.IWLabelDSS3.font().color, wf::Color::rgb(0xF5F5F5));
    EXPECT_EQ(page.IWLabelDSS1.color(), wf::Color::rgb(0xF5F5F5));
    browser.click(page.IWBLF2);  // key 14
    EXPECT_EQ(calledNumbers("201"), QStringList{"202"});

    // A new desktop shows the session's DSS page again.
    browser.click(page.TIWAdvImage9);
    auto& about = browser.form<iphone::TIWiPhoneAbout>();
    browser.click(about.TIWIPhoneButton1);
    // The page number lives in the session, so it outlasts the trip to the other page and back.
    EXPECT_EQ(browser.form<TIWiPhoneDesktop>().IWLabelDSS.caption(), "3");
}

// The timer runs when CTI mode and refresh are on and the period is not 0; monitoring plays no
// part. The period is in seconds, so "5" gives an interval of 5000, and a timer that is not
// started keeps 15000.
TEST_F(Desktop, TheTimerRunsOnTheConditionItStartedOn)
{
    struct Row {
        const char* name;
        bool cti, refresh, monitor;
        const char* seconds;
        bool runs;
        int interval;
    };
    const Row rows[] = {
        {"CTI and refresh", true, true, true, "5", true, 5000},
        {"period 0", true, true, true, "0", false, 15000},
        {"refresh off", true, false, true, "5", false, 15000},
        {"CTI off", false, true, true, "5", false, 15000},
        {"monitoring off", true, true, false, "5", true, 5000},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        options.cti = r.cti;
        options.refresh = r.refresh;
        options.monitor = r.monitor;
        options.refreshSeconds = QLatin1String(r.seconds);
        sql("DELETE FROM Users");
        TIWiPhoneDesktop& page = logOn();
        EXPECT_EQ(page.IWTimer1.isEnabled(), r.runs);
        EXPECT_EQ(page.IWTimer1.interval(), r.interval);
        // The dial dialog's buttons restart it under the same condition.
        browser.click(page.TIWAdvImage8);
        browser.clickButton(page.TIWAdvMessageDialog1, 101);
        // Closing the dialog must not start a timer that the settings had kept off.
        EXPECT_EQ(page.IWTimer1.isEnabled(), r.runs);
    }
}

// The dialog is shown directly, because a click on the dial image would stop the timer itself and
// prove nothing about the tick.
TEST_F(Desktop, ATickWhileTheDialDialogIsOpenStopsTheTimer)
{
    TIWiPhoneDesktop& page = logOn();
    page.TIWAdvMessageDialog1.show();
    tick(page);
    EXPECT_FALSE(page.IWTimer1.isEnabled());
}

// A refused click answers with a full rendering of the same page object, with the notice on it.
// The message waiting in the session is cleared by that rendering, so the next one shows nothing.
TEST_F(Desktop, AMissingRightShowsItsNoticeOnceAndThePageStays)
{
    rights.personal = false;
    TIWiPhoneDesktop& page = logOn();
    const auto& a = browser.click(page.TIWAdvImage1);
    EXPECT_EQ(a.kind, wf::AnswerKind::Page);
    EXPECT_EQ(&browser.form<TIWiPhoneDesktop>(), &page);
    EXPECT_TRUE(page.TIWAdvMessageDialog2.isShown());
    EXPECT_EQ(page.TIWAdvMessageDialog2.notesHtml(),
              "<img src=\"/Files/Pad/icon_error32.png\" /><BR>You don&#39;t have rights to access &quot;Personal "
              "Agenda&quot;<BR><BR>Please conntact the system administrator!");
    EXPECT_EQ(page.TIWAdvMessageDialog2.caption(), "Restriction");
    EXPECT_EQ(page.TIWAdvMessageDialog2.buttons(), QStringList{"Close"});
    EXPECT_EQ(session().a_TipMesaj, 0);
    browser.clickButton(page.TIWAdvMessageDialog2, 100);
    EXPECT_FALSE(page.TIWAdvMessageDialog2.isShown());
    browser.open(QStringLiteral("/iPhone/"));  // the live session's page rendered again
    EXPECT_FALSE(page.TIWAdvMessageDialog2.isShown()) << "the next render shows no notice";
}

// All three agenda rights are switched off here, and the notice then names the filter, not a
// single agenda.
TEST_F(Desktop, TheSearchNeedsOneOfTheThreeRights)
{
    rights.personal = rights.internal = rights.common = false;
    TIWiPhoneDesktop& page = logOn();
    browser.click(page.TIWAdvImage4);
    EXPECT_TRUE(page.TIWAdvMessageDialog2.notesHtml().contains("Advanced filter"));
}

// Each text is a list indexed by language, and the cookie picks index 1, the second string. The
// cookie is set before the logon so that the desktop is built in that language. In the notice the
// angle brackets are escaped and the bar turns into a line break.
TEST_F(Desktop, NoticeTextsComeFromTheDesktopGroup)
{
    data.TextTable[384] = QStringList{"Fara drept <1>", "No right <1>"};
    data.TextTable[391] = QStringList{"Sunati", "Call|the admin"};
    setCookie("Language", "1");
    rights.personal = false;
    TIWiPhoneDesktop& page = logOn();
    browser.click(page.TIWAdvImage1);
    EXPECT_EQ(page.TIWAdvMessageDialog2.notesHtml(),
              "<img src=\"/Files/Pad/icon_error32.png\" /><BR>No right &lt;1&gt;<BR><BR>Call<BR>the admin");
}

// Covers a user name and a key name that both hold markup. The control keeps the raw text, as the
// last line shows, and the escaping happens when the page is written, so a caption must not be
// escaped beforehand.
TEST_F(Desktop, TheDisplayEscapesWhatTheDatabaseHolds)
{
    options.keys[0] = {"204", "<img src=x onerror=alert(1)>"};
    TIWiPhoneDesktop& page = logOn(QStringLiteral("<script>alert(1)</script>"));
    const QString body = browser.last().body;
    EXPECT_FALSE(body.contains("<script>alert(1)"));
    EXPECT_FALSE(body.contains("<img src=x"));
    EXPECT_TRUE(body.contains("&lt;script&gt;alert(1)&lt;/script&gt;"));
    EXPECT_EQ(page.IWLabel1.caption(), "<script>alert(1)</script>");
}

// The exit clears the logon flag and the user's identity, while the session itself lives on to
// serve the logon page.
TEST_F(Desktop, TheExitEndsTheLogonButNotTheSession)
{
    TIWiPhoneDesktop& page = logOn();
    browser.click(page.TIWAdvImage11);
    auto& logon = browser.form<TIWiPhoneLogon>();
    EXPECT_FALSE(session().a_Auth);
    EXPECT_TRUE(session().a_User.isEmpty() && session().a_UserName.isEmpty() && session().a_UserCNP.isEmpty());
    EXPECT_EQ(app.sessionCount(), 1);
    EXPECT_TRUE(logon.TIWUserName.text().isEmpty());
}
