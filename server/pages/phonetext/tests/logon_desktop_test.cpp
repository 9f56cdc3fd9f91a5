// The text phone logon and desktop pages through the headless browser: the
// family's entry, captions without pictures, the exit page, the phonebook
// buttons by the rights, and the number box dialling on the simulated
// exchange. The shared logon and desktop rules are tested with the iPhone.

#include "phonetext/tests/phonetext_fixture.h"

using namespace vandrel;
using namespace vandrel::pages;
using namespace vandrel::pages::test;
using phonetext::TIWPhoneTextDesktop;
using phonetext::TIWPhoneTextLogon;
namespace CallOrigin = vandrel::telephony::CallOrigin;

namespace {

class PhoneTextLogonDesktop : public PhoneTextTest {};

TEST_F(PhoneTextLogonDesktop, TheSimpleDisplayLeadsToTheTextLogonWithoutPictures)
{
    setCookie("Device", "1");
    setCookie("Display", "1");
    const QString routed = browser.open(QStringLiteral("/")).redirect;
    EXPECT_EQ(routed, "/Text");
    browser.open(QStringLiteral("/Text/"));
    auto& page = browser.form<TIWPhoneTextLogon>();
    EXPECT_EQ(page.design(), wf::Design::Classic);
    EXPECT_EQ(page.width(), 360);
    EXPECT_EQ(page.title(), "Authentification");
    EXPECT_EQ(page.TIWIPhoneStyle1.homeScreenIcon(), "/Files/icon_desktop.png");
    EXPECT_EQ(page.IWButton1.caption(), "Logon");
    EXPECT_EQ(page.IWButton2.caption(), "About");
    EXPECT_EQ(page.IWButton3.caption(), "Help");
    EXPECT_EQ(page.IWButton4.caption(), "Exit");
    EXPECT_FALSE(page.renderPage().contains("<img")) << "no pictures";

    browser.click(page.IWButton4);
    EXPECT_EQ(browser.last().kind, wf::AnswerKind::Ended);
    EXPECT_TRUE(browser.last().body.contains("<a href=/Text/>Start <b>Vandrel</b></a>"));
}

TEST_F(PhoneTextLogonDesktop, CookiesAndAFailedLogon)
{
    addTheUser();
    setCookie("Pause_Dial", "0");
    setCookie("Call_GSM", "4");
    setCookie("SaveAuth", "TRUE");
    setCookie("UserName", "ion");
    auto& page = openNew<TIWPhoneTextLogon>(QStringLiteral("/Text/"));
    EXPECT_EQ(session().a_PauseDial, "p");
    EXPECT_TRUE(page.IWSaveAuth.isChecked());
    EXPECT_EQ(page.TIWUserName.text(), "ion");
    const int gsm = session().a_Action_GSM;

    browser.type(page.TIWPassword, QStringLiteral("wrong"));
    browser.click(page.IWButton1);
    EXPECT_EQ(&browser.form<TIWPhoneTextLogon>(), &page);
    EXPECT_EQ(page.TIWHTMLLabel3.html(), "Authentification error");
    EXPECT_EQ(page.TIWPassword.text(), "");
    EXPECT_EQ(page.TIWUserName.text(), "ion");
    EXPECT_EQ(session().a_Action_GSM, gsm) << "\"4\" leaves the mode";

    browser.type(page.TIWPassword, QStringLiteral("pw"));
    browser.click(page.IWButton1);
    browser.form<TIWPhoneTextDesktop>();
    EXPECT_TRUE(session().a_Auth);
    EXPECT_EQ(written("SaveAuth"), "True");
}

TEST_F(PhoneTextLogonDesktop, RefusedPhonebooksAreDisabledButtonsAndLogoutReturns)
{
    rights.internal = false;
    rights.common = false;
    TIWPhoneTextDesktop& page = logOn();
    EXPECT_EQ(page.title(), "Desktop");
    EXPECT_EQ(page.IWButton1.caption(), "Personal Agenda");
    EXPECT_EQ(page.IWButton9.caption(), "Abount");
    EXPECT_TRUE(page.IWButton1.isEnabled());
    EXPECT_FALSE(page.IWButton2.isEnabled());
    EXPECT_FALSE(page.IWButton3.isEnabled());
    EXPECT_EQ(page.IWLabelPhone.caption(), "DeskPhone");
    EXPECT_FALSE(page.renderPage().contains("<img"));

    browser.click(page.IWButton11);
    browser.form<TIWPhoneTextLogon>();
    EXPECT_FALSE(session().a_Auth);
    EXPECT_TRUE(session().a_AccessPersonal) << "the rights stay until the next logon";
}

TEST_F(PhoneTextLogonDesktop, TheNumberBoxDialsAndTheButtonHangsUpABusyLine)
{
    startUserLines();
    TIWPhoneTextDesktop& page = logOn();
    EXPECT_EQ(page.IWButton8.caption(), "Dial");
    // Enter in the box fires the dial button, not the first lamp.
    const QString body = page.renderPage();
    const qsizetype enter = body.indexOf("wf-enter");
    ASSERT_GE(enter, 0);
    EXPECT_LT(enter, body.indexOf("IWBLF1"));
    EXPECT_TRUE(body.mid(enter, 160).contains("value=\"IWButton8:click\""));
    browser.type(page.IWEditTel, QStringLiteral("+40 21-312p5"));
    browser.fire("IWButton8", "click", {}, false);
    deliver();
    ASSERT_EQ(exchange->calls().size(), 1);
    EXPECT_EQ(exchange->calls().first().calledNumber, "0040213125") << "\"+\" is 00, \"-\" and \"p\" dropped";
    EXPECT_EQ(page.IWLabel1.caption(), "CALLING +40 21-312p5");

    // A post of the page reads the display afresh: the call is up.
    browser.click(page.IWButtonDSS1);
    EXPECT_EQ(page.IWButton8.caption(), "Hung up");
    browser.type(page.IWEditTel, QStringLiteral("999"));
    browser.click(page.IWButton8);
    deliver();
    EXPECT_TRUE(exchange->calls().isEmpty()) << "a busy line is hung up, nothing dialled";
    browser.click(page.IWButtonDSS1);
    EXPECT_EQ(page.IWButton8.caption(), "Dial");

    // Ringing turns the caption to the hang-up text as well.
    exchange->placeIncomingCall("201", "0721555123", "Caller", CallOrigin::External);
    deliver();
    browser.click(page.IWButtonCTI);
    EXPECT_EQ(page.IWLabel1.caption(), "RINGING 0721555123");
    EXPECT_EQ(page.IWButton8.caption(), "Hung up");
}

TEST_F(PhoneTextLogonDesktop, WithoutTheDeskTelephoneTheBoxOpensATelLink)
{
    options.cti = false;
    rights.dialGsm = true;
    TIWPhoneTextDesktop& page = logOn();
    EXPECT_EQ(page.IWLabelPhone.caption(), "");
    browser.type(page.IWEditTel, QStringLiteral("+40 21"));
    const auto& a = browser.click(page.IWButton8);
    EXPECT_TRUE(a.scripts.contains(wf::locationScript(QStringLiteral("tel:+40 21"))));
}

}  // namespace
