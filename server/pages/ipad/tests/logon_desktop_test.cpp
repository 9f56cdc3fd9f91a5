// The iPad logon and desktop pages through the headless browser: what the
// family does differently from the shared logon and desktop (the tablet
// frame, the device in the footer, the closing page, the four notices, the
// phone names, the clock and date, the ringing caption). The shared rules
// themselves are tested with the iPhone pages.

#include "ipad/tests/ipad_fixture.h"

#include "logon_tokens.h"

using namespace vandrel;
using namespace vandrel::pages;
using namespace vandrel::pages::test;
using ipad::TIWiPadDesktop;
using ipad::TIWiPadLogon;
namespace CallOrigin = vandrel::telephony::CallOrigin;

namespace {

class IPadLogonDesktop : public IPadTest {};

TEST_F(IPadLogonDesktop, TheFooterNamesTheDeviceFromItsCookieOrItsUserAgent)
{
    struct Row {
        const char* name;
        QString agent;
        const char* device;  // the Device cookie, or none
        const char* routed;  // where "/" leads
        const char* footer;
    };
    const QString chrome = QStringLiteral("Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 Chrome/120.0 Safari/537.36");
    const Row rows[] = {
        {"Device cookie 2 with blanks", chrome, " 2 ", "/iPad", "iPad"},
        {"Macintosh Safari", QStringLiteral("Mozilla/5.0 (Macintosh; Intel Mac OS X 14_0) AppleWebKit/605.1.15 "
                                            "(KHTML, like Gecko) Version/17.0 Safari/605.1.15"),
         nullptr, "/Macintosh", "Macintosh"},
        {"iPad", kIPadAgent, nullptr, "/iPad", "iPad"},
        {"a Device cookie that names nothing", kIPadAgent, "-1", "/iPad", "iPad"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        browser.setUserAgent(r.agent);
        if (r.device)
            setCookie("Device", QLatin1String(r.device));
        else
            browser.removeCookie(cookieName("Device"));
        browser.removeCookie(QStringLiteral("IntraWeb_Vandrel_8080"));
        const QString routed = browser.open(QStringLiteral("/")).redirect;
        EXPECT_EQ(routed, QLatin1String(r.routed));
        TIWiPadLogon& page = browser.open<TIWiPadLogon>(routed);
        EXPECT_EQ(page.TIWIPhoneFooter1.caption(), QLatin1String(r.footer));
        EXPECT_TRUE(page.TIWIPhoneFooter1.isVisible());
    }

    TIWiPadLogon& page = browser.form<TIWiPadLogon>();
    EXPECT_EQ(page.width(), 768);
    EXPECT_EQ(page.TIWIPhoneHeader1.caption(), "Authentification");
    EXPECT_EQ(page.title(), "Authentification");
    EXPECT_EQ(page.TIWIPhoneButton1.caption(), "Logon");
    EXPECT_EQ(page.TIWAdvImage7.picture(), "/Files/Pad/icon_information.png");
    EXPECT_EQ(page.TIWAdvImage9.picture(), "/Files/Pad/icon_close.png");
    EXPECT_EQ(page.TIWIPhoneStyle1.homeScreenIcon(), "/Files/icon_desktop.png");
    EXPECT_TRUE(page.renderPage().contains("apple-touch-startup-image\" href=\"/Files/splash_desktop.png\""));
}

TEST_F(IPadLogonDesktop, ARememberedLogonUsesTheCoresTokenAndTheExitClosesTheSession)
{
    addTheUser();
    ASSERT_EQ(logOnAs("ion", "pw", true).kind, wf::AnswerKind::Page);
    browser.form<TIWiPadDesktop>();
    const QString token = written("Password");
    EXPECT_NE(token, "pw");
    EXPECT_NE(token, core::TIWUserSession::GetPassword("pw"));
    EXPECT_TRUE(core::LogonTokenStore()->resolve(token, QStringLiteral("ion")).has_value());

    // Logging out keeps the session on a new logon page, which starts the
    // help kind again and offers the remembered logon.
    session().a_TipHelp = 2;
    browser.click(browser.form<TIWiPadDesktop>().TIWAdvImage11);
    TIWiPadLogon& again = browser.form<TIWiPadLogon>();
    EXPECT_EQ(session().a_TipHelp, 0);
    EXPECT_EQ(again.TIWUserName.text(), "ion");
    EXPECT_TRUE(again.TIWPassword.text().isEmpty());
    browser.click(again.TIWIPhoneButton1);
    EXPECT_TRUE(session().a_Auth) << "the token logs on with the password field left empty";

    TIWiPadLogon& exit = openNew<TIWiPadLogon>(QStringLiteral("/iPad/"));
    const auto& closed = browser.click(exit.TIWAdvImage9);
    EXPECT_EQ(closed.kind, wf::AnswerKind::Ended);
    EXPECT_TRUE(closed.body.contains("<b>Session closed!</b>"));
    EXPECT_FALSE(closed.body.contains("Start")) << "the closing page offers no way back";
}

TEST_F(IPadLogonDesktop, TheDesktopShowsNoticesOneToFourTheClockAndTheDevice)
{
    rights.personal = rights.internal = rights.common = false;
    TIWiPadDesktop& page = logOn();
    EXPECT_EQ(page.TIWIPhoneHeader1.caption(), "Desktop");
    EXPECT_EQ(page.TIWIPhoneFooter1.caption(), "iPad");
    EXPECT_EQ(page.TIWAdvImage1.picture(), "/Files/Pad/icon_personal_agenda.png");
    const QString body = browser.last().body;
    EXPECT_TRUE(body.contains("id=\"TIWClock1\"") && body.contains("data-clock=\"time\""));
    EXPECT_TRUE(body.contains("id=\"TIWDateLabel1\"") && body.contains("data-clock=\"date\""));
    EXPECT_EQ(&page.TIWClock1.parent(), static_cast<wf::Container*>(&page.IWRegion2)) << "on the display";

    struct Row {
        wf::Image* image;
        const char* notice;
    };
    const Row rows[] = {{&page.TIWAdvImage1, "Personal Agenda"},
                        {&page.TIWAdvImage2, "Internal Agenda"},
                        {&page.TIWAdvImage3, "Common Agenda"},
                        {&page.TIWAdvImage4, "Advanced filter"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.notice);
        browser.click(*r.image);
        EXPECT_EQ(&browser.form<TIWiPadDesktop>(), &page);
        EXPECT_TRUE(page.TIWAdvMessageDialog2.isShown());
        EXPECT_EQ(page.TIWAdvMessageDialog2.notesHtml(),
                  QStringLiteral("<img src=\"/Files/Pad/icon_error32.png\" /><BR>You don&#39;t have rights to access "
                                 "&quot;%1&quot;<BR><BR>Please conntact the system administrator!")
                      .arg(QLatin1String(r.notice)));
        browser.clickButton(page.TIWAdvMessageDialog2, 100);
        browser.open(QStringLiteral("/iPad/"));
        EXPECT_FALSE(page.TIWAdvMessageDialog2.isShown()) << "shown once";
    }
    session().a_TipMesaj = 5;
    browser.open(QStringLiteral("/iPad/"));
    EXPECT_FALSE(page.TIWAdvMessageDialog2.isShown()) << "the family has no notice 5";
}

TEST_F(IPadLogonDesktop, TheDesktopNamesThePhonesAndOffersToHangUpARingingLine)
{
    startUserLines();
    TIWiPadDesktop& page = logOn();
    EXPECT_EQ(page.IWLabelPhone.caption(), "DeskPhone extension");
    browser.click(page.TIWAdvImageGSM);
    EXPECT_EQ(page.IWLabelPhone.caption(), "MobilePhone extension");
    browser.click(page.TIWAdvImageCTI);
    EXPECT_EQ(page.IWLabel14.caption(), "Dial");

    exchange->placeIncomingCall("201", "0721555123", "Caller", CallOrigin::External);
    deliver();
    browser.tick(page.IWTimer1);
    EXPECT_EQ(page.IWLabel1.caption(), "RINGING 0721555123");
    EXPECT_EQ(page.IWLabel14.caption(), "Hung up") << "the iPad offers to hang up a ringing line";
}

}  // namespace
