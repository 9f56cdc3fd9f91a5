// The tablet Users page through the headless browser: the list beside the
// fields with the header naming the user shown, paging by the header's
// buttons only, the strip under the list acting on the user it was opened
// for, the no-rights dialog, and the one automatic refresh.

#include "smartphone/tests/smartphone_fixture.h"
#include "tablet/tests/tablet_fixture.h"

#include "tablet/tablet_users.h"

using namespace vandrel;
using namespace vandrel::pages;
using namespace vandrel::pages::test;
using tablet::TIWTabletDesktop;
using tablet::TIWTabletUsers;

namespace {

class TabletUsers : public TabletTest {
protected:
    TIWTabletUsers& openUsersAs(const QString& login)
    {
        logOnAs(login, "pw");
        browser.click(browser.form<TIWTabletDesktop>().TIWAdvImage7);
        return browser.form<TIWTabletUsers>();
    }

    static QStringList listed(TIWTabletUsers& page)
    {
        return ClassicListed(page.TIWIPhoneList1, page.view().users().cache(),
                             [](const TPhoneList& e) { return e.Caption; });
    }
};

TEST_F(TabletUsers, TheListStandsBesideTheFieldsAndTheButtonsOnlyPage)
{
    for (int i = 1; i < 40; ++i)
        addUser(QStringLiteral("u%1").arg(i), "pw", "User", {}, {}, QStringLiteral("User %1").arg(i, 2, 10, QChar('0')));
    addUser("nameless", "pw", "User", {}, {}, " ");
    addUser("admin", "pw", "Administrator", {}, options, "Admin");
    TIWTabletUsers& page = openUsersAs("admin");

    EXPECT_EQ(page.width(), 767);
    EXPECT_EQ(page.height(), 775);
    EXPECT_EQ(page.title(), "Users administration");
    EXPECT_TRUE(page.IWRegion2.isVisible());
    EXPECT_TRUE(page.IWRegion3.isVisible());
    EXPECT_FALSE(page.IWRegionEditDel.isVisible());
    // The first user of the window has no name: the page's title stands for it.
    EXPECT_EQ(listed(page).mid(0, 3), (QStringList{" ", "Admin", "User 01"}));
    EXPECT_EQ(page.IWLabelHeader.caption(), "Users administration");
    EXPECT_EQ(page.IWLabel0.caption(), "User name");
    EXPECT_EQ(page.TIWAdvImageUp.picture(), "/Files/Phone/icon_up.png");
    EXPECT_EQ(page.TIWAdvImageDown.picture(), "/Files/Phone/icon_down.png");
    EXPECT_EQ(page.TIWIPhoneList1.items()[2].captionHtml,
              "<img src=\"/Files/Pad/icon_user.png\"/>&nbsp;&nbsp;&nbsp;<B class=\"vd-cut\">User 01</B><BR>"
              "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;<span class=\"vd-cut vd-in\">u1</span>");
    const char* const menuPictures[] = {"icon_agenda_desc", "icon_contact_add", "icon_contact_save",
                                        "icon_contact_delete", "icon_close24"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(page.TIWIPhoneMenu1.items()[size_t(i)].captionHtml.startsWith(
            QStringLiteral("<P align=\"center\"><img src=\"/Files/Pad/%1.png\"/><BR>").arg(menuPictures[i])))
            << i;
    }
    EXPECT_EQ(page.LeftButton.caption(), "Previous");
    EXPECT_FALSE(page.LeftButton.isVisible());
    EXPECT_TRUE(page.RightButton.isVisible());

    // One automatic refresh, and no more.
    EXPECT_TRUE(page.IWTimerRefresh.isEnabled());
    browser.tick(page.IWTimerRefresh);
    EXPECT_FALSE(page.IWTimerRefresh.isEnabled());
    browser.open("/Tablet/");
    EXPECT_FALSE(page.IWTimerRefresh.isEnabled());

    // A tap fills the fields beside the list and names the user.
    browser.clickItem(page.TIWIPhoneList1, 12);
    EXPECT_EQ(page.IWEdit1.text(), "u11");
    EXPECT_EQ(page.IWLabelHeader.caption(), "User 11");
    EXPECT_TRUE(page.IWRegion2.isVisible());
    EXPECT_TRUE(page.LeftButton.caption() == "Previous" && !page.LeftButton.isVisible());

    // Up and Down keep the pictures of the entries.
    browser.click(page.TIWAdvImageDown);
    EXPECT_EQ(listed(page).first(), "User 09");
    EXPECT_EQ(page.IWLabelHeader.caption(), "User 09");
    EXPECT_TRUE(page.TIWIPhoneList1.items()[0].captionHtml.startsWith("<img src=\"/Files/Pad/icon_user.png\"/>"));

    browser.click(page.RightButton);
    EXPECT_EQ(listed(page).last(), "User 39");
    EXPECT_TRUE(page.LeftButton.isVisible());
    browser.click(page.LeftButton);
    EXPECT_EQ(listed(page).first(), " ") << "the left button pages back even with a user shown";

    // The sort picture alternates.
    browser.clickItem(page.TIWIPhoneMenu1, 0);
    EXPECT_TRUE(page.TIWIPhoneMenu1.items()[0].captionHtml.contains("icon_agenda_asc.png"));
    browser.clickItem(page.TIWIPhoneMenu1, 0);
    EXPECT_TRUE(page.TIWIPhoneMenu1.items()[0].captionHtml.contains("icon_agenda_desc.png"));
}

TEST_F(TabletUsers, TheStripActsOnTheUserItWasOpenedFor)
{
    const QString ana = addUser("ana", "pw", "User", {}, {}, "Ana");
    const QString bob = addUser("bob", "pw", "User", {}, {}, "Bob");
    addUser("admin", "pw", "Administrator", {}, options, "Admin");
    TIWTabletUsers& page = openUsersAs("admin");
    ASSERT_EQ(listed(page), (QStringList{"Admin", "Ana", "Bob"}));

    browser.clickItem(page.TIWIPhoneList1, 1);
    browser.clickItem(page.TIWIPhoneMenu1, 2);  // edit Ana
    EXPECT_TRUE(page.IWRegionEditDel.isVisible());
    EXPECT_EQ(page.IWRegionEditDel.align(), wf::Align::Bottom);
    EXPECT_EQ(page.IWLabelInfoEx.caption(), "Ana");
    // Bob tapped while the strip is open: his fields and name show, the
    // strip still names and writes Ana.
    browser.clickItem(page.TIWIPhoneList1, 2);
    EXPECT_EQ(page.IWEdit0.text(), "Bob");
    EXPECT_EQ(page.IWLabelHeader.caption(), "Bob");
    EXPECT_EQ(page.IWLabelInfoEx.caption(), "Ana");
    browser.type(page.IWEdit0, "Ana B.");
    browser.type(page.IWEdit1, "anab");
    browser.click(page.TIWSaveDelButton);
    EXPECT_FALSE(page.IWRegionEditDel.isVisible());
    EXPECT_EQ(userColumn("C2", ana), "Ana B.");
    EXPECT_EQ(userColumn("C0", ana), "anab");
    EXPECT_EQ(userColumn("C2", bob), "Bob");

    // The same for a delete.
    browser.clickItem(page.TIWIPhoneList1, 2);  // Bob, after "Ana B."
    ASSERT_EQ(page.IWEdit0.text(), "Bob");
    browser.clickItem(page.TIWIPhoneMenu1, 3);
    browser.clickItem(page.TIWIPhoneList1, 1);
    browser.click(page.TIWSaveDelButton);
    EXPECT_EQ(userColumn("C2", bob), "<no row>");
    EXPECT_EQ(userColumn("C2", ana), "Ana B.");

    // An add after a user was shown starts from empty fields and boxes.
    browser.clickItem(page.TIWIPhoneMenu1, 1);
    EXPECT_EQ(listed(page), QStringList{"[Add new user]"});
    EXPECT_EQ(page.IWLabelHeader.caption(), "");
    for (wf::Edit* e : page.edits())
        EXPECT_EQ(e->text(), "") << e->name().toStdString();
    for (wf::CheckBox* b : page.boxes())
        EXPECT_FALSE(b->isChecked()) << b->name().toStdString();
    browser.click(page.TIWCancelButton);
    EXPECT_EQ(listed(page), (QStringList{"Admin", "Ana B."}));
}

TEST_F(TabletUsers, AUserWhoIsNoAdministratorGetsTheDialogOnce)
{
    addUser("ion", "pw", "User", {}, {}, "Ion Pop");
    TIWTabletUsers& page = openUsersAs("ion");
    EXPECT_EQ(listed(page), QStringList{"Ion Pop"});
    EXPECT_EQ(page.TIWAdvMessageDialog1.caption(), "Avertizare");
    for (int item : {1, 3}) {
        SCOPED_TRACE(item);
        browser.clickItem(page.TIWIPhoneMenu1, item);
        EXPECT_EQ(session().a_TipOperatie, 4);
        EXPECT_FALSE(page.IWRegionEditDel.isVisible());
        ASSERT_TRUE(page.TIWAdvMessageDialog1.isShown());
        EXPECT_EQ(page.TIWAdvMessageDialog1.caption(), "Attention");
        EXPECT_EQ(page.TIWAdvMessageDialog1.buttons(), QStringList{"Close"}) << "in the page's language";
        EXPECT_EQ(page.TIWAdvMessageDialog1.notesHtml(),
                  QString::fromUtf8("<img src=\"/Files/Phone/icon_error32.png\" /><BR>You don\u021Bt have rights for "
                                    "this operation<BR>Please contact the system administrator!"));
        browser.clickButton(page.TIWAdvMessageDialog1, 100);
        EXPECT_FALSE(page.TIWAdvMessageDialog1.isShown());
        EXPECT_EQ(session().a_TipOperatie, 0);
        browser.open("/Tablet/");
        EXPECT_FALSE(page.TIWAdvMessageDialog1.isShown()) << "later renders do not show it again";
    }
    browser.clickItem(page.TIWIPhoneMenu1, 4);
    EXPECT_NO_THROW(browser.form<TIWTabletDesktop>());
}

}  // namespace
