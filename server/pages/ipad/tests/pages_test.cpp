#include "ipad_fixture.h"

#include "ipad/ipad_about.h"
#include "ipad/ipad_help.h"
#include "ipad/ipad_settings.h"
#include "ipad/ipad_setup.h"
#include "cookies.h"

using namespace vandrel;
using namespace vandrel::pages;
using namespace vandrel::pages::test;
using ipad::TIWiPadDesktop;
using Side = wf::PhoneHeader::Side;

namespace {

class IPadPagesTest : public IPadTest {};

}  // namespace

TEST_F(IPadPagesTest, SettingsSaveAForwardAndSetupWritesTheCookies)
{
    startUserLines();
    logOn();
    browser.click(browser.form<TIWiPadDesktop>().TIWAdvImage5);
    ipad::TIWiPadSettings& page = browser.form<ipad::TIWiPadSettings>();
    EXPECT_EQ(page.TIWIPhoneHeader1.caption(), "Options");
    EXPECT_EQ(page.IWLabel3.caption(), page.IWLabel1.caption());
    const wf::PhoneMenuBar& bar = page.TIWIPhoneMenu1;
    ASSERT_EQ(bar.count(), 3);
    EXPECT_EQ(bar.item(0).picture, "/Files/Pad/icon_setup.png");
    EXPECT_EQ(bar.selectedIndex(), 1);
    EXPECT_EQ(page.IWEditTel[7]->left() > page.IWEditTel[1]->left(), true) << "keys 4 to 6 stand in the right pair";

    browser.check(*page.TIWIPhoneOnOffButton[8], true);
    browser.click(*page.TIWIPhoneOnOffButton[8]);
    EXPECT_FALSE(page.IWEdit4.isReadOnly());
    browser.type(page.IWEdit4, "+40 721 000");
    browser.clickItem(page.TIWIPhoneMenu1, 1);
    {
        core::CoreLock::Guard guard;
        EXPECT_EQ(tapi->LineForwardNumbers[tapi->IndexOfExtension("201")], "0040721000");
    }
    EXPECT_EQ(bar.selectedIndex(), 1);
    EXPECT_EQ(&browser.form<ipad::TIWiPadSettings>(), &page);

    // The setup: no title bar, the cookies' choices, back to a new settings page.
    setCookie(core::cookies::kDevice, "2");
    setCookie(core::cookies::kCallGSM, "3");
    browser.clickItem(page.TIWIPhoneMenu1, 0);
    ipad::TIWiPadSetup& setup = browser.form<ipad::TIWiPadSetup>();
    EXPECT_EQ(setup.width(), 360);
    EXPECT_EQ(setup.height(), 450);
    EXPECT_EQ(setup.IWComboBox1.itemIndex(), 2);
    EXPECT_EQ(setup.IWComboBox3.itemIndex(), 3);
    browser.select(setup.IWComboBox4, 1);
    browser.click(setup.TIWIPhoneButton1);
    EXPECT_EQ(written(core::cookies::kDevice), "2");
    EXPECT_EQ(written(core::cookies::kCallGSM), "3");
    EXPECT_EQ(written(core::cookies::kSendSMS), "1");
    EXPECT_NO_THROW(browser.form<ipad::TIWiPadSettings>());
    browser.clickItem(browser.form<ipad::TIWiPadSettings>().TIWIPhoneMenu1, 2);
    EXPECT_NO_THROW(browser.form<TIWiPadDesktop>());
}

TEST_F(IPadPagesTest, HelpAndAboutLeadToTheManualsAndBackToTheirOpener)
{
    browser.setPort(8080);
    auto& logon = openNew<ipad::TIWiPadLogon>(QStringLiteral("/iPad/"));
    browser.click(logon.TIWAdvImage8);
    ipad::TIWiPadHelp& help = browser.form<ipad::TIWiPadHelp>();
    EXPECT_EQ(help.TIWIPhoneHeader1.caption(), "Help");
    EXPECT_FALSE(help.TIWIPhoneHeader1.isButtonVisible(Side::Right));
    EXPECT_TRUE(help.TIWIPhoneFooter1.isVisible());
    EXPECT_FALSE(help.TIWIPhoneButton5.isEnabled()) << "the installer is for a logged-on user";
    const auto& a = browser.click(help.TIWIPhoneButton1);
    EXPECT_EQ(a.kind, wf::AnswerKind::Redirect);
    EXPECT_EQ(a.location, "http://localhost:8080/Help/1/index.htm");
    // The title bar's right button, hidden, is bound to the way back too.
    help.TIWIPhoneHeader1.setButtonVisible(Side::Right, true);
    browser.clickButton(help.TIWIPhoneHeader1, Side::Right);
    EXPECT_NO_THROW(browser.form<ipad::TIWiPadLogon>());

    addUser("ion", "pw");
    logOnAs("ion", "pw");
    browser.click(browser.form<TIWiPadDesktop>().TIWAdvImage9);
    ipad::TIWiPadAbout& about = browser.form<ipad::TIWiPadAbout>();
    EXPECT_EQ(about.TIWAdvImage1.picture(), "/Files/Pad/icon_about.png");
    EXPECT_EQ(about.IWLabel2.caption(), "Version V1.5");
    EXPECT_EQ(about.TIWIPhoneFooter1.caption(), session().a_BrowserName);
    browser.click(about.TIWIPhoneButton1);
    EXPECT_NO_THROW(browser.form<TIWiPadDesktop>());
}
