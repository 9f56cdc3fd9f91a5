// The tablets' split users page as one table over the iPad and the
// Android tablet, and the Android tablet's settings (the save's own
// defaults, the time-out at every save), setup (the design's device, the
// empty language list), search (the phonebooks open to the user, a filter
// with none) and help and about pages.

#include "androidpad/tests/androidpad_fixture.h"
#include "ipad/tests/ipad_fixture.h"

#include "cookies.h"
#include "option_lines.h"


#include <chrono>

using namespace vandrel;
using namespace vandrel::pages;
using namespace vandrel::pages::test;
using androidpad::TIWAndroidPadDesktop;
using Side = wf::PhoneHeader::Side;

namespace {

template <class Pages>
class PadUsers : public FamilyTest<Pages> {
protected:
    typename Pages::Users& usersAs(const QString& login)
    {
        this->logOnAs(login, "pw");
        this->browser.click(this->browser.template form<typename Pages::Desktop>().TIWAdvImage7);
        return this->browser.template form<typename Pages::Users>();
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

using Families = ::testing::Types<IPadPages, AndroidPadPages>;
TYPED_TEST_SUITE(PadUsers, Families);

class AndroidPadPagesTest : public AndroidPadTest {
protected:
    androidpad::TIWAndroidPadSettings& openSettings()
    {
        browser.click(logOn().TIWAdvImage5);
        return browser.form<androidpad::TIWAndroidPadSettings>();
    }
};

}  // namespace

TYPED_TEST(PadUsers, TheUsersArePagedByTheTitleBarsButtons)
{
    Options o;
    o.listRows = QStringLiteral("30");
    Rights admin;
    this->addUser("admin", "pw", "Administrator", admin, o, "User 01");
    for (int i = 2; i <= 31; ++i)
        this->addUser(QStringLiteral("u%1").arg(i), "pw", "User", {}, {}, QStringLiteral("User %1").arg(i, 2, 10, QChar('0')));
    auto& page = this->usersAs("admin");
    wf::PhoneHeader& header = page.TIWIPhoneHeader1;

    struct Step {
        int button;  // -1 none, else the header's side
        int first, last;
        bool previous, next;
    };
    const Step steps[] = {{-1, 1, 30, false, true}, {Side::Right, 2, 31, true, false}, {Side::Left, 1, 30, false, true}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.first);
        if (s.button >= 0)
            this->browser.clickButton(header, s.button);
        EXPECT_EQ(this->captions(page.TIWIPhoneList1), this->users(s.first, s.last));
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
    this->browser.clickItem(page.TIWIPhoneMenu1, 0);
    EXPECT_EQ(this->captions(page.TIWIPhoneList1).front(), "User 31");
    EXPECT_EQ(bar.item(0).picture, "/Files/Pad/icon_agenda_asc.png");

    // A tapped user fills the fields beside the list and names the title bar;
    // a blank name shows slot 21.
    this->browser.clickItem(page.TIWIPhoneList1, 2);
    EXPECT_EQ(page.IWEdit0.text(), "User 29");
    EXPECT_EQ(header.caption(), "User 29");
    EXPECT_TRUE(page.IWRegionLeft.isVisible() && page.IWRegionRight.isVisible());
    this->browser.type(page.IWEdit0, " ");
    this->browser.clickItem(page.TIWIPhoneMenu1, 2);
    EXPECT_TRUE(page.IWRegionEditDel.isVisible());
    this->browser.click(page.TIWSaveDelButton);
    EXPECT_FALSE(page.IWRegionEditDel.isVisible());
    EXPECT_EQ(page.TIWIPhoneMenu1.selectedIndex(), 0);
    this->browser.clickItem(page.TIWIPhoneMenu1, 0);
    this->browser.clickItem(page.TIWIPhoneList1, 0);
    EXPECT_EQ(page.TIWIPhoneList1.items()[0].caption, " ");
    EXPECT_EQ(header.caption(), "Users");

    // Add names nobody; Close leads to the desktop.
    this->browser.clickItem(page.TIWIPhoneMenu1, 1);
    EXPECT_EQ(header.caption(), "");
    EXPECT_EQ(this->captions(page.TIWIPhoneList1), QStringList{"Add new user"});
    this->browser.clickItem(page.TIWIPhoneMenu1, 4);
    EXPECT_NO_THROW(this->browser.template form<typename TypeParam::Desktop>());
}

TYPED_TEST(PadUsers, AUserSeesHisOwnRowOnlyAndIsRefusedAddAndDelete)
{
    this->addUser("admin", "pw", "Administrator");
    this->addUser("ion", "pw", "User", {}, {}, "Ion Pop");
    auto& page = this->usersAs("ion");
    EXPECT_EQ(this->captions(page.TIWIPhoneList1), QStringList{"Ion Pop"});
    EXPECT_EQ(page.TIWIPhoneHeader1.caption(), "Ion Pop");
    EXPECT_FALSE(page.TIWIPhoneHeader1.isButtonVisible(Side::Left) || page.TIWIPhoneHeader1.isButtonVisible(Side::Right));
    EXPECT_TRUE(page.IWEdit3.isReadOnly());
    EXPECT_FALSE(page.IWCheckBox1.isEnabled());
    for (int refused : {1, 3}) {
        this->browser.clickItem(page.TIWIPhoneMenu1, refused);
        EXPECT_TRUE(page.TIWAdvMessageDialog1.isVisible());
        EXPECT_TRUE(page.TIWAdvMessageDialog1.notesHtml().startsWith("<img src=\"/Files/Pad/icon_error32.png\""));
        EXPECT_FALSE(page.IWRegionEditDel.isVisible());
        this->browser.clickButton(page.TIWAdvMessageDialog1, 100);
        EXPECT_FALSE(page.TIWAdvMessageDialog1.isVisible());
    }
}

TEST_F(AndroidPadPagesTest, TheUsersListsItemsAreTaller)
{
    addTheUser();
    browser.click(logOn().TIWAdvImage7);
    auto& page = browser.form<androidpad::TIWAndroidPadUsers>();
    EXPECT_EQ(page.TIWIPhoneList1.itemHeight(), 50);
    EXPECT_EQ(page.title(), "Users administration");
}

// Numbers that are not numbers: the Android tablet saves its own defaults,
// the iPad the loads' defaults; the ranges apply after either.
TEST_F(AndroidPadPagesTest, TheSaveTakesItsOwnDefaultsAndAlwaysAppliesTheTimeOut)
{
    addTheUser();
    auto& page = openSettings();
    EXPECT_EQ(page.IWLabelDSS1.name(), "IWLabelDDS1");
    EXPECT_EQ(page.IWEditTel[0]->width(), 69);
    EXPECT_EQ(page.IWEditTel[1]->width(), 117);
    EXPECT_EQ(page.TIWIPhoneMenu1.count(), 3);
    EXPECT_EQ(page.TIWIPhoneMenu1.selectedIndex(), 1);

    browser.type(page.IWEdit1, "abc");
    browser.type(page.IWEdit2, "abc");
    browser.type(page.IWEdit3, "abc");
    browser.check(*page.TIWIPhoneOnOffButton[7], false);
    browser.click(*page.TIWIPhoneOnOffButton[7]);
    browser.session()->setTimeout(std::chrono::minutes(7));
    browser.clickItem(page.TIWIPhoneMenu1, 1);
    EXPECT_EQ(page.IWEdit1.text(), "10");
    EXPECT_EQ(page.IWEdit2.text(), "30");
    EXPECT_EQ(page.IWEdit3.text(), "50");
    const UserOptionLines stored = UserOptionLines::fromText(userColumn("C5", user), {});
    EXPECT_EQ(stored.numbers, (std::array<QString, 3>{"10", "30", "50"}));
    EXPECT_FALSE(stored.options[7]) << "expiry off";
    const core::TIWUserSession& s = session();
    EXPECT_EQ(s.a_TimpActualizare, 10);
    EXPECT_EQ(s.a_TimpSesiune, 30);
    EXPECT_EQ(s.a_MaxLine, 50);
    EXPECT_EQ(browser.session()->timeout(), std::chrono::minutes(30)) << "applied with the expiry switch off";

    // Close: the browser's modes, unless the options in force override them.
    setCookie(core::cookies::kCallGSM, "2");
    setCookie(core::cookies::kSendSMS, "1");
    browser.clickItem(page.TIWIPhoneMenu1, 2);
    EXPECT_NO_THROW(browser.form<TIWAndroidPadDesktop>());
    EXPECT_EQ(session().a_Action_GSM, 2);
    EXPECT_EQ(session().a_Action_SMS, 1);
}

TEST_F(AndroidPadPagesTest, TheSetupShowsTheDeviceTheCookieNames)
{
    addTheUser();
    setCookie(core::cookies::kDevice, QStringLiteral("5"));
    browser.clickItem(openSettings().TIWIPhoneMenu1, 0);
    auto& setup = browser.form<androidpad::TIWAndroidPadSetup>();
    EXPECT_EQ(setup.width(), 360);
    EXPECT_EQ(setup.height(), 450);
    EXPECT_EQ(setup.IWComboBox1.itemIndex(), 5);
    EXPECT_EQ(setup.IWComboBox1.text(), "Smartphone");
    EXPECT_TRUE(setup.IWComboBox5.items().isEmpty()) << "no languages without the page texts";
    browser.click(setup.TIWIPhoneButton1);
    EXPECT_EQ(written(core::cookies::kDevice), "5");
    EXPECT_EQ(written(core::cookies::kLanguage), "-1") << "no language to name";
    ASSERT_NO_THROW(browser.form<androidpad::TIWAndroidPadSettings>());

    // What the device setup's clearing leaves: no device, the first entries.
    const std::pair<const char*, const char*> cleared[] = {
        {core::cookies::kDevice, "-1"},  {core::cookies::kDisplay, "0"},        {core::cookies::kCallGSM, "0"},
        {core::cookies::kSendSMS, "0"}, {core::cookies::kDisplayASCII, "False"}, {core::cookies::kLanguage, "-1"}};
    for (const auto& [key, value] : cleared)
        setCookie(key, QLatin1String(value));
    browser.clickItem(browser.form<androidpad::TIWAndroidPadSettings>().TIWIPhoneMenu1, 0);
    auto& again = browser.form<androidpad::TIWAndroidPadSetup>();
    EXPECT_EQ(again.IWComboBox1.itemIndex(), -1);
    for (const wf::ComboBox* list : {&again.IWComboBox2, &again.IWComboBox3, &again.IWComboBox4})
        EXPECT_EQ(list->itemIndex(), 0) << list->name().toStdString();
    EXPECT_FALSE(again.IWCheckBox1.isChecked());
    browser.click(again.TIWIPhoneButton1);
    EXPECT_EQ(written(core::cookies::kDevice), "-1");
}

TEST_F(AndroidPadPagesTest, TheSearchOffersThePhonebooksOpenToTheUser)
{
    rights.personal = false;
    rights.internal = rights.common = true;
    addTheUser();
    browser.click(logOn().TIWAdvImage4);
    auto& page = browser.form<androidpad::TIWAndroidPadSearch>();
    EXPECT_EQ(page.IWCheckbox1.name(), "IWCheckbox1");
    EXPECT_EQ(page.IWComboBox1.items(), (QStringList{"Internal Agenda", "Common Agenda"}));
    EXPECT_EQ(page.TIWIPhoneHeader1.buttonCaption(Side::Left), "Desktop");
    EXPECT_TRUE(page.TIWIPhoneHeader1.isButtonVisible(Side::Left));
    EXPECT_TRUE(page.TIWIPhoneFooter1.isVisible());
    EXPECT_EQ(&page.IWLabel0.parent(), static_cast<wf::Container*>(&page.IWRegion2));
    EXPECT_FALSE(page.IWLabel0.caption().isEmpty());
    browser.select(page.IWComboBox1, 1);
    browser.type(page.IWFilterName, "Ana");
    browser.click(page.TIWIPhoneButton1);
    auto& agenda = browser.form<androidpad::TIWAndroidPadAgenda>();
    EXPECT_EQ(session().a_TipAgenda, kCommonAgenda);
    EXPECT_TRUE(session().a_FiltruExtins);
    EXPECT_EQ(agenda.title(), "Common Agenda");
}

// With no phonebook open to him, the filter leads a user to the agenda's
// refusal, not into a phonebook.
TEST_F(AndroidPadPagesTest, AFilterWithoutAnyPhonebookIsRefused)
{
    rights.personal = rights.internal = rights.common = false;
    addTheUser();
    browser.click(logOn().TIWAdvImage4);
    auto& page = browser.form<androidpad::TIWAndroidPadSearch>();
    EXPECT_TRUE(page.IWComboBox1.items().isEmpty());
    browser.click(page.TIWIPhoneButton1);
    auto& desktop = browser.form<TIWAndroidPadDesktop>();
    EXPECT_TRUE(desktop.TIWAdvMessageDialog2.isShown());
}

TEST_F(AndroidPadPagesTest, HelpAndAboutCarryTheCreditAndLeadBackToTheirOpener)
{
    browser.setPort(8080);
    auto& logon = openNew<androidpad::TIWAndroidPadLogon>(QStringLiteral("/AndroidPad/"));
    browser.click(logon.TIWAdvImage2);
    auto& help = browser.form<androidpad::TIWAndroidPadHelp>();
    EXPECT_EQ(help.TIWIPhoneHeader1.caption(), "Help");
    EXPECT_FALSE(help.TIWIPhoneHeader1.isButtonVisible(Side::Left) || help.TIWIPhoneHeader1.isButtonVisible(Side::Right));
    EXPECT_TRUE(help.TIWIPhoneFooter1.isVisible());
    EXPECT_EQ(&help.IWLabel6.parent(), static_cast<wf::Container*>(&help.IWRegion2));
    EXPECT_FALSE(help.TIWIPhoneButton5.isEnabled()) << "the installer is for a logged-on user";
    EXPECT_EQ(browser.click(help.TIWIPhoneButton1).location, "http://localhost:8080/Help/1/index.htm");
    // Only the close button leads back here: the title bar's buttons answer nothing.
    help.TIWIPhoneHeader1.setButtonVisible(Side::Right, true);
    EXPECT_ANY_THROW(browser.clickButton(help.TIWIPhoneHeader1, Side::Right));
    EXPECT_EQ(&browser.form<androidpad::TIWAndroidPadHelp>(), &help);
    browser.click(help.TIWIPhoneButton6);
    EXPECT_NO_THROW(browser.form<androidpad::TIWAndroidPadLogon>());

    addTheUser();
    browser.click(logOn().TIWAdvImage9);
    auto& about = browser.form<androidpad::TIWAndroidPadAbout>();
    EXPECT_EQ(about.TIWAdvImage1.picture(), "/Files/Pad/icon_about.png");
    EXPECT_EQ(about.IWLabel2.caption(), "Version V1.5");
    EXPECT_EQ(about.TIWIPhoneFooter1.caption(), session().a_BrowserName);
    EXPECT_EQ(&about.IWLabel6.parent(), static_cast<wf::Container*>(&about.IWRegion2));
    browser.click(about.TIWIPhoneButton1);
    EXPECT_NO_THROW(browser.form<TIWAndroidPadDesktop>());
}
