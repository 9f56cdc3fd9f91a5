// The smartphone logon and desktop pages through the headless browser: what
// the family does differently from the shared logon and desktop (the device
// cookie, the exit page, the design, the four notices, the ringing caption)
// and a dial on the simulated exchange. The shared rules themselves are
// tested with the iPhone pages.

#include "smartphone/tests/smartphone_fixture.h"

using namespace vandrel;
using namespace vandrel::pages;
using namespace vandrel::pages::test;
using smartphone::TIWSmartPhoneDesktop;
using smartphone::TIWSmartPhoneLogon;
namespace CallOrigin = vandrel::telephony::CallOrigin;

namespace {

class SmartPhoneLogonDesktop : public SmartPhoneTest {};

TEST_F(SmartPhoneLogonDesktop, ASmartphoneReachesItsLogonPageInTheClassicDesign)
{
    // The user agent alone decides the route: the Device cookie is set only after the redirect, so
    // it cannot have helped.
    browser.setUserAgent(QStringLiteral("Mozilla/5.0 (Symbian/3; Series60/5.2 NokiaN8-00/012.002)"));
    const QString routed = browser.open(QStringLiteral("/")).redirect;
    EXPECT_EQ(routed, "/SmartPhone");

    // The blanks around 5 are part of the test: the value still has to name the device. It must be
    // in place before the logon page opens.
    setCookie("Device", " 5 ");
    browser.open(routed);
    auto& page = browser.form<TIWSmartPhoneLogon>();
    EXPECT_EQ(session().a_BrowserName, "SmartPhone") << "the Device cookie names the device";
    EXPECT_EQ(page.design(), wf::Design::Classic);
    EXPECT_EQ(page.width(), 360);
    EXPECT_EQ(page.IWRegion1.left(), 30);
    EXPECT_EQ(page.IWLabelHeader.caption(), "Authentification");
    EXPECT_EQ(page.IWButton1.caption(), "Logon");
    EXPECT_EQ(page.title(), "Authentification");
    EXPECT_EQ(page.TIWAdvImage1.picture(), "/Files/Phone/icon_information.png");
    EXPECT_TRUE(page.TIWIPhoneStyle1.hidesAddressBar());
    EXPECT_EQ(page.TIWIPhoneStyle1.homeScreenIcon(), "/Files/icon_desktop.png");
    EXPECT_TRUE(page.renderPage().contains("::-webkit-scrollbar{width:2px;height:2px}"));

    // The exit's page starts the family again.
    browser.click(page.TIWAdvImage3);
    EXPECT_EQ(browser.last().kind, wf::AnswerKind::Ended);
    EXPECT_TRUE(browser.last().body.contains("<FONT SIZE=7><b>Vandrel</b></FONT>"));
    EXPECT_TRUE(browser.last().body.contains("<a href=/SmartPhone/>Start <b>Vandrel</b></a>"));
}

TEST_F(SmartPhoneLogonDesktop, TheDesktopShowsTheFourNoticesOnceEach)
{
    // All three rights go before the logon. The fourth picture is then refused too, as no
    // phonebook is left to search; the search tests take away only the personal one and still get
    // the page.
    rights.personal = rights.internal = rights.common = false;
    TIWSmartPhoneDesktop& page = logOn();
    EXPECT_EQ(page.IWLabelHeader.caption(), "Desktop");
    EXPECT_EQ(page.TIWAdvImage12.top(), 44);
    EXPECT_EQ(page.TIWAdvImage1.picture(), "/Files/Phone/icon_personal_agenda.png");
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
        EXPECT_EQ(&browser.form<TIWSmartPhoneDesktop>(), &page);
        EXPECT_TRUE(page.TIWAdvMessageDialog2.isShown());
        EXPECT_EQ(page.TIWAdvMessageDialog2.notesHtml(),
                  QStringLiteral("<img src=\"/Files/Phone/icon_error32.png\" /><BR>You don&#39;t have rights to access "
                                 "&quot;%1&quot;<BR><BR>Please conntact the system administrator!")
                      .arg(QLatin1String(r.notice)));
        // Closing the dialog is not enough to show that the notice is used up. The render after it
        // does, as a notice still pending in the session would bring the dialog back.
        browser.clickButton(page.TIWAdvMessageDialog2, 100);
        browser.open(QStringLiteral("/SmartPhone/"));  // the live session's page rendered again
        EXPECT_FALSE(page.TIWAdvMessageDialog2.isShown()) << "shown once";
    }
    // The family has no page for notices 5 to 7.
    session().a_TipMesaj = 5;
    browser.open(QStringLiteral("/SmartPhone/"));
    EXPECT_FALSE(page.TIWAdvMessageDialog2.isShown());
}

TEST_F(SmartPhoneLogonDesktop, TheDesktopDialsOnTheExchangeAndRingingTurnsTheCaption)
{
    startUserLines();
    TIWSmartPhoneDesktop& page = logOn();
    EXPECT_EQ(page.IWLabel1.caption(), "Ion Pop");
    EXPECT_EQ(page.IWLabel2.caption(), "201");
    EXPECT_EQ(page.IWLabel14.caption(), "Dial");

    browser.click(page.TIWAdvImage8);
    ASSERT_TRUE(page.TIWAdvMessageDialog1.isShown());
    // The typed number is rewritten for the exchange: + becomes 00, the blank and the dash go, so
    // "+40 21-312" is dialled as 004021312.
    browser.dialogInput(page.TIWAdvMessageDialog1, "+40 21-312");
    browser.clickButton(page.TIWAdvMessageDialog1, 100);
    deliver();
    ASSERT_EQ(exchange->calls().size(), 1);
    EXPECT_EQ(exchange->calls().first().calledNumber, "004021312");
    EXPECT_EQ(page.IWLabel1.caption(), "DIALING 004021312") << "as the exchange reported the call";
    // The first call has to end, and its end be delivered, before the next one, so that the
    // caption can only come from the incoming call to 201, the user's own number.
    exchange->hangUp(exchange->calls().first().id);
    deliver();

    exchange->placeIncomingCall("201", "0721555123", "Caller", CallOrigin::External);
    deliver();
    // The tick stands for the page's timer, by which an open page picks up the change without a
    // click of the user.
    browser.tick(page.IWTimer1);
    EXPECT_EQ(page.IWLabel1.caption(), "RINGING 0721555123");
    EXPECT_EQ(page.IWLabel14.caption(), "Hung up") << "the smartphone offers to hang up a ringing line";
}

}  // namespace
