// The smartphone Users page through the headless browser: the windows of
// the list with the header bar's buttons and their memory, Up and Down, the
// four views, adding, editing and the rights of a user who is no
// administrator with the notice at every render.

#include "smartphone/tests/smartphone_fixture.h"

#include "smartphone/smartphone_users.h"

using namespace vandrel;
using namespace vandrel::pages;
using namespace vandrel::pages::test;
using smartphone::TIWSmartPhoneDesktop;
using smartphone::TIWSmartPhoneUsers;

namespace {

const wf::Color kSilver = wf::Color::rgb(0xC0C0C0);

class SmartUsers : public SmartPhoneTest {
protected:
    TIWSmartPhoneUsers& openUsersAs(const QString& login)
    {
        logOnAs(login, "pw");
        browser.click(browser.form<TIWSmartPhoneDesktop>().TIWAdvImage7);
        return browser.form<TIWSmartPhoneUsers>();
    }

    TIWSmartPhoneUsers& asAdmin()
    {
        adminKey = addUser("admin", "pw", "Administrator", {}, options, "Admin");
        return openUsersAs("admin");
    }

    // The list as "[line]" for the lines that are no user and the names of
    // the cached users the others show.
    static QStringList listed(TIWSmartPhoneUsers& page)
    {
        return ClassicListed(page.TIWIPhoneList1, page.view().users().cache(),
                             [](const TPhoneList& e) { return e.Caption; });
    }

    // The header bar's buttons that show, with their captions.
    static QStringList buttons(TIWSmartPhoneUsers& page)
    {
        QStringList out;
        for (wf::Button* b : {&page.LeftButton, &page.RightButton})
            if (b->isVisible())
                out << b->caption();
        return out;
    }

    QString keyOf(const QString& login)
    {
        core::DbOperation op = data.database();
        QSqlQuery q = op.query();
        q.prepare("SELECT CNP FROM Users WHERE C0 = ?");
        q.addBindValue(login);
        return op.exec(q) && q.next() ? q.value(0).toString() : QString();
    }

    QString adminKey;
};

TEST_F(SmartUsers, WindowsOfThirtyPageFortyUsersAndUpAndDownScrollTheCache)
{
    for (int i = 1; i < 40; ++i)
        addUser(QStringLiteral("u%1").arg(i), "pw", "User", {}, {}, QStringLiteral("User %1").arg(i, 2, 10, QChar('0')));
    TIWSmartPhoneUsers& page = asAdmin();
    EXPECT_EQ(page.title(), "Users administration");
    EXPECT_EQ(page.TIWIPhoneMenu1.count(), 5);
    EXPECT_EQ(shown(page.TIWIPhoneMenu1.items()[4].captionHtml), "Close");
    EXPECT_TRUE(page.TIWIPhoneMenu1.items()[0].captionHtml.contains("icon_agenda_desc.png"));
    EXPECT_EQ(page.TIWIPhoneMenu1.selectedIndex(), 0);
    EXPECT_EQ(page.view().users().cache().count(), 30);
    EXPECT_EQ(listed(page).first(), "Admin");
    EXPECT_EQ(listed(page).last(), "User 29");
    EXPECT_EQ(buttons(page), QStringList{"Next"});
    EXPECT_EQ(page.IWLabelHeader.caption(), "Admin") << "the first user is shown";
    EXPECT_EQ(page.IWEdit1.text(), "admin");
    EXPECT_EQ(page.IWEdit2.text(), "") << "passwords are never shown";

    browser.click(page.RightButton);
    EXPECT_EQ(listed(page).first(), "User 10");
    EXPECT_EQ(listed(page).last(), "User 39");
    EXPECT_EQ(buttons(page), QStringList{"Previous"});
    EXPECT_EQ(page.view().users().cache().entry(1).Tag, 11) << "an entry keeps its row's number";
    browser.click(page.LeftButton);
    EXPECT_EQ(listed(page).first(), "Admin");
    EXPECT_EQ(buttons(page), QStringList{"Next"});

    const struct {
        wf::Image* picture;
        const char* first;
    } steps[] = {{&page.TIWAdvImageDown, "User 10"}, {&page.TIWAdvImageDown, "User 20"},
                 {&page.TIWAdvImageDown, "User 20"}, {&page.TIWAdvImageUp, "User 10"},
                 {&page.TIWAdvImageUp, "Admin"}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.first);
        browser.click(*s.picture);
        EXPECT_EQ(listed(page).first(), s.first);
        EXPECT_EQ(listed(page).last(), "User 29");
        EXPECT_EQ(page.IWEdit0.text(), s.first);
    }

    // A tapped user opens in the fields view; back, the buttons show as the
    // last load left them.
    browser.clickItem(page.TIWIPhoneList1, 3);
    EXPECT_TRUE(page.IWRegion3.isVisible());
    EXPECT_FALSE(page.IWRegion2.isVisible());
    EXPECT_FALSE(page.TIWIPhoneMenu1.isVisible());
    EXPECT_EQ(buttons(page), QStringList{"Users"});
    EXPECT_EQ(page.IWLabelHeader.caption(), "User 03");
    EXPECT_EQ(session().a_indexID, 3);
    browser.click(page.LeftButton);
    EXPECT_TRUE(page.IWRegion2.isVisible());
    EXPECT_TRUE(page.TIWIPhoneMenu1.isVisible());
    EXPECT_EQ(buttons(page), QStringList{"Next"});

    // The sort turns the order and starts from the first user again.
    browser.click(page.RightButton);
    browser.clickItem(page.TIWIPhoneMenu1, 0);
    EXPECT_EQ(listed(page).first(), "User 39");
    EXPECT_TRUE(page.TIWIPhoneMenu1.items()[0].captionHtml.contains("icon_agenda_asc.png"));
    EXPECT_EQ(buttons(page), QStringList{"Next"});
}

TEST_F(SmartUsers, AUserWhoIsNoAdministratorSeesTheOwnRowAndTheNoticeAtEveryRender)
{
    addUser("other", "pw", "User", {}, {}, "Other");
    Rights r;
    r.desk = "201";
    const QString key = addUser("ion", "pw", "User", r, {}, "Ion Pop");
    TIWSmartPhoneUsers& page = openUsersAs("ion");
    EXPECT_EQ(listed(page), QStringList{"Ion Pop"});
    for (wf::Edit* e : {&page.IWEdit3, &page.IWEdit4, &page.IWEdit5, &page.IWEdit6, &page.IWEdit7}) {
        EXPECT_TRUE(e->isReadOnly()) << e->name().toStdString();
        EXPECT_EQ(e->color(), kSilver);
    }
    EXPECT_FALSE(page.IWCheckBox1.isEnabled());
    EXPECT_FALSE(page.IWEdit0.isReadOnly());

    for (int item : {1, 3}) {
        browser.clickItem(page.TIWIPhoneMenu1, item);
        EXPECT_EQ(session().a_TipOperatie, 4);
        EXPECT_TRUE(page.IWRegion2.isVisible()) << "nothing else changes";
        ASSERT_TRUE(page.TIWAdvMessageDialog1.isShown());
        EXPECT_EQ(page.TIWAdvMessageDialog1.caption(), "Attention");
        EXPECT_EQ(page.TIWAdvMessageDialog1.buttons(), QStringList{"Close"});
        EXPECT_EQ(page.TIWAdvMessageDialog1.notesHtml(),
                  QString::fromUtf8("<img src=\"/Files/Phone/icon_error32.png\" /><BR>You don\u021Bt have rights for "
                                    "this operation<BR>Please contact the system administrator!"));
        page.TIWAdvMessageDialog1.hide();
        browser.open("/SmartPhone/");  // the page rendered again
        EXPECT_TRUE(page.TIWAdvMessageDialog1.isShown()) << "while the operation stays refused";
        browser.clickButton(page.TIWAdvMessageDialog1, 100);
        EXPECT_EQ(session().a_TipOperatie, 0);
        browser.open("/SmartPhone/");
        EXPECT_FALSE(page.TIWAdvMessageDialog1.isShown());
    }

    // The own row: the name changes, the rights posted are not taken.
    browser.clickItem(page.TIWIPhoneMenu1, 2);
    browser.type(page.IWEdit0, "Ion P.");
    browser.check(page.IWCheckBox7, true);
    browser.click(page.LeftButton);
    browser.click(page.TIWSaveDelButton);
    EXPECT_EQ(userColumn("C2", key), "Ion P.");
    EXPECT_EQ(userColumn("C4", key), r.text());
    EXPECT_TRUE(page.IWRegion2.isVisible());
    EXPECT_EQ(listed(page), QStringList{"Ion P."});
}

TEST_F(SmartUsers, AnAddGoesFromItsFieldsToItsStripAndBack)
{
    TIWSmartPhoneUsers& page = asAdmin();
    browser.clickItem(page.TIWIPhoneMenu1, 1);
    EXPECT_EQ(session().a_TipOperatie, 1);
    EXPECT_TRUE(page.IWRegion3.isVisible());
    EXPECT_FALSE(page.IWRegion2.isVisible());
    EXPECT_EQ(buttons(page), QStringList{"Continue"});
    EXPECT_EQ(page.IWLabelHeader.caption(), "");
    EXPECT_EQ(listed(page), QStringList{"[Add new user]"});
    EXPECT_EQ(page.IWEdit1.text(), "");
    EXPECT_FALSE(page.IWCheckBox1.isChecked());

    browser.type(page.IWEdit0, "Dana");
    browser.type(page.IWEdit1, "admin");
    browser.type(page.IWEdit2, "secret");
    browser.type(page.IWEdit3, "204");
    browser.check(page.IWCheckBox5, true);
    browser.click(page.LeftButton);
    EXPECT_TRUE(page.IWRegion2.isVisible());
    EXPECT_TRUE(page.IWRegionEditDel.isVisible());
    EXPECT_FALSE(page.TIWIPhoneList1.isVisible());
    EXPECT_FALSE(page.IWRegion3.isVisible());
    EXPECT_EQ(buttons(page), QStringList{"Details"});
    EXPECT_EQ(page.IWLabelInfo.caption(), "Add user");
    EXPECT_EQ(page.IWLabelInfoEx.caption(), "Dana");
    EXPECT_EQ(page.TIWSaveDelButton.caption(), "Add");
    EXPECT_EQ(page.TIWCancelButton.caption(), "Close");
    browser.click(page.RightButton);
    EXPECT_TRUE(page.IWRegion3.isVisible());
    EXPECT_EQ(buttons(page), QStringList{"Continue"});
    browser.click(page.LeftButton);

    // A login taken keeps the strip with its error and the typed values.
    browser.click(page.TIWSaveDelButton);
    EXPECT_EQ(page.IWLabelInfo.caption(), "error add user");
    EXPECT_TRUE(page.IWRegionEditDel.isVisible());
    browser.click(page.RightButton);
    browser.type(page.IWEdit1, "dana");
    browser.click(page.LeftButton);
    browser.click(page.TIWSaveDelButton);

    const QString key = keyOf("dana");
    ASSERT_FALSE(key.isEmpty());
    EXPECT_EQ(userColumn("C1", key), GetPassword("secret"));
    EXPECT_EQ(userColumn("C3", key), "User");
    EXPECT_EQ(substr(1, userColumn("C4", key)), "204");
    EXPECT_EQ(substr(8, userColumn("C4", key)), "1");
    EXPECT_EQ(session().a_TipOperatie, 0);
    EXPECT_FALSE(page.IWRegionEditDel.isVisible());
    EXPECT_TRUE(page.TIWIPhoneList1.isVisible());
    EXPECT_TRUE(page.TIWIPhoneMenu1.isVisible());
    EXPECT_EQ(listed(page), (QStringList{"Admin", "Dana"}));

    // Nothing entered: nothing added, the list again.
    browser.clickItem(page.TIWIPhoneMenu1, 1);
    browser.click(page.LeftButton);
    browser.click(page.TIWSaveDelButton);
    EXPECT_EQ(listed(page), (QStringList{"Admin", "Dana"}));
}

TEST_F(SmartUsers, AnEditKeepsAnEmptyPasswordAndTheOwnRightsApplyAtOnce)
{
    const QString other = addUser("eva", "old", "User", {}, {}, "Eva");
    TIWSmartPhoneUsers& page = asAdmin();
    ASSERT_EQ(listed(page), (QStringList{"Admin", "Eva"}));

    const struct {
        const char* password;
        QString hash;
    } rows[] = {{"", GetPassword("old")}, {"new", GetPassword("new")}};
    for (const auto& r : rows) {
        browser.clickItem(page.TIWIPhoneList1, 1);
        browser.click(page.LeftButton);
        browser.clickItem(page.TIWIPhoneMenu1, 2);
        EXPECT_EQ(page.IWLabelInfo.caption(), "Save user");
        EXPECT_EQ(page.IWLabelHeader.caption(), "Eva") << "an edit keeps the user's name in the header";
        browser.type(page.IWEdit2, r.password);
        browser.check(page.IWCheckBox7, true);
        browser.click(page.LeftButton);
        EXPECT_EQ(page.IWLabelInfoEx.caption(), "Eva");
        browser.click(page.TIWSaveDelButton);
        EXPECT_EQ(userColumn("C1", other), r.hash);
        EXPECT_EQ(substr(10, userColumn("C4", other)), "1");
    }

    // The administrator's own row: a right taken away is gone at once.
    EXPECT_TRUE(session().a_ModifComun);
    browser.clickItem(page.TIWIPhoneMenu1, 2);
    browser.check(page.IWCheckBox6, false);
    browser.click(page.LeftButton);
    browser.click(page.TIWSaveDelButton);
    EXPECT_FALSE(session().a_ModifComun);
    EXPECT_EQ(substr(9, userColumn("C4", adminKey)), "0");
}

}  // namespace
