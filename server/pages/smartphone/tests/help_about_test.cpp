// The smartphone help and about pages through the headless browser: the way
// back to the page that opened them, the installer only for a logged-on
// user, the manuals on the request's scheme, host and port, and the about
// page's texts.

#include "smartphone/tests/smartphone_fixture.h"

#include "smartphone/smartphone_about.h"
#include "smartphone/smartphone_help.h"

using namespace vandrel;
using namespace vandrel::pages;
using namespace vandrel::pages::test;
using smartphone::TIWSmartPhoneAbout;
using smartphone::TIWSmartPhoneDesktop;
using smartphone::TIWSmartPhoneHelp;
using smartphone::TIWSmartPhoneLogon;

namespace {

// Both pages have to go back to whichever page opened them, so the first test visits them from the
// logon page and again from the desktop. browser.form, which throws when another page is showing,
// checks where each close leads.
class SmartHelpAbout : public SmartPhoneTest {
protected:
    TIWSmartPhoneLogon& logon() { return openNew<TIWSmartPhoneLogon>(QStringLiteral("/SmartPhone/")); }
};

TEST_F(SmartHelpAbout, BothPagesReturnToTheirOpenerAndTheInstallerWaitsForALogon)
{
    browser.click(logon().TIWAdvImage2);
    TIWSmartPhoneHelp& help = browser.form<TIWSmartPhoneHelp>();
    EXPECT_EQ(help.IWLabelHeader.caption(), "Help");
    EXPECT_EQ(help.title(), "Help");
    EXPECT_EQ(help.IWButton1.caption(), "HTML user guide");
    EXPECT_EQ(help.IWButton6.caption(), QString::fromUtf8("Închide"));
    EXPECT_FALSE(help.IWButton5.isEnabled()) << "no user is logged on";
    // Closing goes back to the logon page; the next line would throw if another page were showing,
    // so it needs no check of its own.
    browser.click(help.IWButton6);
    browser.click(browser.form<TIWSmartPhoneLogon>().TIWAdvImage1);
    TIWSmartPhoneAbout& about = browser.form<TIWSmartPhoneAbout>();
    EXPECT_EQ(about.IWLabelHeader.caption(), "About");
    EXPECT_EQ(about.IWLabel1.caption(), "Vandrel");
    EXPECT_EQ(about.IWLabel2.caption(), "Version V1.5");
    EXPECT_EQ(about.IWButton1.caption(), "OK");
    EXPECT_EQ(about.TIWAdvImage1.picture(), "/Files/Phone/icon_about.png");
    EXPECT_EQ(about.title(), "") << "the title is slot 1 as it stands";
    browser.click(about.IWButton1);
    EXPECT_NO_THROW(browser.form<TIWSmartPhoneLogon>());

    // The second half starts from the desktop, now with a user. The same close buttons must lead
    // to the desktop this time, and the installer button is enabled.
    TIWSmartPhoneDesktop& desktop = logOn();
    browser.click(desktop.TIWAdvImage10);
    TIWSmartPhoneHelp& afterLogon = browser.form<TIWSmartPhoneHelp>();
    EXPECT_TRUE(afterLogon.IWButton5.isEnabled());
    browser.click(afterLogon.IWButton5);
    EXPECT_TRUE(afterLogon.TIWAdvMessageDialog1.isShown()) << "this server has no installer";
    // The message is left unanswered here; closing the page has to work all the same.
    browser.click(afterLogon.IWButton6);
    browser.click(browser.form<TIWSmartPhoneDesktop>().TIWAdvImage9);
    browser.click(browser.form<TIWSmartPhoneAbout>().IWButton1);
    EXPECT_NO_THROW(browser.form<TIWSmartPhoneDesktop>());
}

TEST_F(SmartHelpAbout, TheManualsAreOnTheRequestsSchemeHostAndPort)
{
    // Set before the first page is opened, since the manuals' addresses follow the request: https
    // has to replace http, and port 8090 has to stand behind the host.
    browser.setSecure(true);
    browser.setPort(8090);
    setCookie("Language", "0");
    const char* const paths[] = {"/Help/0/index.htm", "/Help/0/Vandrel.pdf", "/HelpClient/0/index.htm",
                                 "/HelpClient/0/Client_Vandrel.pdf"};
    // Buttons and paths are paired by kind, so both arrays must keep the same order. Each round
    // begins at the logon page again, because the redirect has led away from the help page.
    for (int kind = 0; kind < 4; ++kind) {
        browser.click(logon().TIWAdvImage2);
        TIWSmartPhoneHelp& page = browser.form<TIWSmartPhoneHelp>();
        wf::Button* buttons[] = {&page.IWButton1, &page.IWButton2, &page.IWButton3, &page.IWButton4};
        const auto& a = browser.click(*buttons[kind]);
        EXPECT_EQ(a.kind, wf::AnswerKind::Redirect);
        EXPECT_EQ(a.location, QStringLiteral("https://localhost:8090") + QLatin1String(paths[kind]));
    }
}

}  // namespace
