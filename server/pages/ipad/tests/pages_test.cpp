#include "ipad_fixture.h"

#include "ipad/ipad_about.h"
#include "ipad/ipad_help.h"
#include "ipad/ipad_settings.h"
#include "ipad/ipad_setup.h"
#include "ipad/ipad_users.h"
#include "cookies.h"

using namespace vandrel;
using namespace vandrel::pages;
using namespace vandrel::pages::test;
using ipad::TIWiPadDesktop;
using Side = wf::PhoneHeader::Side;

namespace {

class IPadPagesTest : public IPadTest {
protected:
    ipad::TIWiPadUsers& usersAs(const QString& login)
    {
        logOnAs(login, "pw");
        browser.click(browser.form<TIWiPadDesktop>().TIWAdvImage7);
        return browser.form<ipad::TIWiPadUsers>();
    }
    static QStringList captions(const wf::PhoneList& list)
    {
        QStringList out;
        for (const auto& it : list.items())
            out << it.caption;
        return out;
    }
    static QStringList users(int first, int last)
    {
        QStringList names;
        for (int i = first; i <= last; ++i)
            names << QStringLiteral("User %1").arg(i, 2, 10, QChar('0'));
        return names;
    }
};

}  // namespace

TEST_F(IPadPagesTest, TheUsersArePagedByTheTitleBarsButtons)
{
    Options o;
    o.listRows = QStringLiteral("30");
    Rights admin;
    addUser("admin", "pw", "Administrator", admin, o, "User 01");
    for (int i = 2; i <= 45; ++i)
        addUser(QStringLiteral("u%1").arg(i), "pw", "User", {}, {}, QStringLiteral("User %1").arg(i, 2, 10, QChar('0')));
    ipad::TIWiPadUsers& page = usersAs("admin");
    wf::PhoneHeader& header = page.TIWIPhoneHeader1;

    struct Step {
        int button;  // -1 none, else the header's side
        int first, last;
        bool previous, next;
    };
    const Step steps[] = {{-1, 1, 30, false, true}, {Side::Right, 16, 45, true, false}, {Side::Left, 1, 30, false, true}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.first);
        if (s.button >= 0)
            browser.clickButton(header, s.button);
        EXPECT_EQ(captions(page.TIWIPhoneList1), users(s.first, s.last));
        EXPECT_EQ(header.isButtonVisible(Side::Left), s.previous);
        EXPECT_EQ(header.isButtonVisible(Side::Right), s.next);
        EXPECT_EQ(header.caption(), QStringLiteral("User %1").arg(s.first, 2, 10, QChar('0')));
        EXPECT_EQ(page.TIWIPhoneMenu1.selectedIndex(), 0);
    }
    EXPECT_EQ(header.buttonCaption(Side::Left), "Previous");
    EXPECT_EQ(header.buttonCaption(Side::Right), "Next");

    // The menu: sort (the picture the order changes to), add, edit, delete, close.
    const wf::PhoneMenuBar& bar = page.TIWIPhoneMenu1;
    ASSERT_EQ(bar.count(), 5);
    EXPECT_EQ(bar.item(0).picture, "/Files/Pad/icon_agenda_desc.png");
    EXPECT_EQ(bar.item(4).picture, "/Files/Pad/icon_close24.png");
    browser.clickItem(page.TIWIPhoneMenu1, 0);
    EXPECT_EQ(captions(page.TIWIPhoneList1).front(), "User 45");
    EXPECT_EQ(bar.item(0).picture, "/Files/Pad/icon_agenda_asc.png");

    // A tapped user fills the fields beside the list and names the title bar;
    // a blank name shows slot 21.
    browser.clickItem(page.TIWIPhoneList1, 2);
    EXPECT_EQ(page.IWEdit0.text(), "User 43");
    EXPECT_EQ(header.caption(), "User 43");
    EXPECT_TRUE(page.IWRegionLeft.isVisible() && page.IWRegionRight.isVisible());
    browser.type(page.IWEdit0, " ");
    browser.clickItem(page.TIWIPhoneMenu1, 2);
    EXPECT_TRUE(page.IWRegionEditDel.isVisible());
    browser.click(page.TIWSaveDelButton);
    EXPECT_FALSE(page.IWRegionEditDel.isVisible());
    EXPECT_EQ(page.TIWIPhoneMenu1.selectedIndex(), 0);
    browser.clickItem(page.TIWIPhoneMenu1, 0);
    browser.clickItem(page.TIWIPhoneList1, 0);
    EXPECT_EQ(page.TIWIPhoneList1.items()[0].caption, " ");
    EXPECT_EQ(header.caption(), "Users");

    // Add names nobody; Close leads to the desktop.
    browser.clickItem(page.TIWIPhoneMenu1, 1);
    EXPECT_EQ(header.caption(), "");
    EXPECT_EQ(captions(page.TIWIPhoneList1), QStringList{"Add new user"});
    browser.clickItem(page.TIWIPhoneMenu1, 4);
    EXPECT_NO_THROW(browser.form<TIWiPadDesktop>());
}

TEST_F(IPadPagesTest, AUserSeesHisOwnRowOnlyAndIsRefusedAddAndDelete)
{
    addUser("admin", "pw", "Administrator");
    addUser("ion", "pw", "User", {}, {}, "Ion Pop");
    ipad::TIWiPadUsers& page = usersAs("ion");
    EXPECT_EQ(captions(page.TIWIPhoneList1), QStringList{"Ion Pop"});
    EXPECT_EQ(page.TIWIPhoneHeader1.caption(), "Ion Pop");
    EXPECT_FALSE(page.TIWIPhoneHeader1.isButtonVisible(Side::Left) || page.TIWIPhoneHeader1.isButtonVisible(Side::Right));
    EXPECT_TRUE(page.IWEdit3.isReadOnly());
    EXPECT_FALSE(page.IWCheckBox1.isEnabled());
    for (int refused : {1, 3}) {
        browser.clickItem(page.TIWIPhoneMenu1, refused);
        EXPECT_TRUE(page.TIWAdvMessageDialog1.isVisible());
        EXPECT_TRUE(page.TIWAdvMessageDialog1.notesHtml().startsWith("<img src=\"/Files/Pad/icon_error32.png\""));
        EXPECT_FALSE(page.IWRegionEditDel.isVisible());
        browser.clickButton(page.TIWAdvMessageDialog1, 100);
        EXPECT_FALSE(page.TIWAdvMessageDialog1.isVisible());
    }
}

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
    EXPECT_EQ(a.redirect, "http://localhost:8080/Help/1/index.htm");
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
