// The text phone Users page: the classic users page's windows and views
// without pictures, the no-rights notice in the region IWRegionCTI, and the
// add, edit and delete with the users' rules.

#include "phonetext/tests/phonetext_fixture.h"

#include "phonetext/phonetext_users.h"

using namespace vandrel;
using namespace vandrel::pages;
using namespace vandrel::pages::test;
using phonetext::TIWPhoneTextDesktop;
using phonetext::TIWPhoneTextUsers;

namespace {

// The tests look at a user from two sides: listed() gives what the page offers, column() what the
// table holds. A change that reached just one of them fails.
class TextUsers : public PhoneTextTest {
protected:
    TIWPhoneTextUsers& openUsersAs(const QString& login)
    {
        logOnAs(login, "pw");
        browser.click(browser.form<TIWPhoneTextDesktop>().IWButton7);
        return browser.form<TIWPhoneTextUsers>();
    }

    // Headers come back in brackets, so an unexpected one breaks the comparison. A user's row is
    // read from the page's cache through the item's tag, not from its HTML caption, so a name with
    // markup compares as it was typed.
    static QStringList listed(TIWPhoneTextUsers& page)
    {
        QStringList out;
        for (const auto& item : page.TIWIPhoneList1.items()) {
            if (item.fixed)
                out << QLatin1Char('[') + shown(item.captionHtml) + QLatin1Char(']');
            else
                out << page.view().users().cache().entry(item.tag.toInt()).Caption;
        }
        return out;
    }

    QString column(const QString& columnName, const QString& login)
    {
        core::DbOperation op = data.database();
        QSqlQuery q = op.query();
        q.prepare(QStringLiteral("SELECT %1 FROM Users WHERE C0 = ?").arg(columnName));
        q.addBindValue(login);
        return op.exec(q) && q.next() ? q.value(0).toString() : QStringLiteral("<none>");
    }
};

TEST_F(TextUsers, WindowsOfFivePageTwelveUsersWithoutPictures)
{
    // Has to be set before the administrator is added below, since that call takes the options
    // along.
    options.listRows = QStringLiteral("5");
    // The number is padded to two digits so that order by text is order by number: "User 02" comes
    // before "User 10", while "User 2" would come after it.
    for (int i = 2; i <= 12; ++i)
        addUser(QStringLiteral("u%1").arg(i), "pw", "User", {}, {}, QStringLiteral("User %1").arg(i, 2, 10, QChar('0')));
    addUser("admin", "pw", "Administrator", {}, options, "User 01");
    TIWPhoneTextUsers& page = openUsersAs("admin");
    EXPECT_EQ(page.title(), "Users administration");
    EXPECT_EQ(page.TIWIPhoneMenu1.count(), 5);
    EXPECT_FALSE(browser.last().body.contains("icon_agenda")) << "captions only";
    // Twelve users in windows of five: the third window would start at 11 and hold two rows, so it
    // is pulled back to 8 and stays full, repeating 08 to 10.
    const QStringList windows[] = {{"User 01", "User 02", "User 03", "User 04", "User 05"},
                                   {"User 06", "User 07", "User 08", "User 09", "User 10"},
                                   {"User 08", "User 09", "User 10", "User 11", "User 12"}};
    EXPECT_EQ(listed(page), windows[0]);
    browser.click(page.RightButton);
    EXPECT_EQ(listed(page), windows[1]);
    browser.click(page.RightButton);
    EXPECT_EQ(listed(page), windows[2]);
    browser.click(page.LeftButton);
    browser.click(page.LeftButton);
    EXPECT_EQ(listed(page), windows[0]);
}

TEST_F(TextUsers, ANonAdministratorGetsTheNoticeInTheRegionAndEditsOnlyTheOwnRow)
{
    addUser("other", "pw", "User", {}, {}, "Other");
    addUser("ion", "pw", "User", {}, {}, "Ion Pop");
    TIWPhoneTextUsers& page = openUsersAs("ion");
    EXPECT_EQ(listed(page), QStringList{"Ion Pop"});
    EXPECT_FALSE(page.notice.isShown());
    // Items 1 and 3 are add and delete, as the administrator's test below uses them. Item 2, the
    // edit, stays open to the user for the own row.
    for (int item : {1, 3}) {
        browser.clickItem(page.TIWIPhoneMenu1, item);
        ASSERT_TRUE(page.notice.isShown());
        EXPECT_EQ(page.notice.IWRegionErr.name(), "IWRegionCTI");
        EXPECT_EQ(page.notice.IWRegionErr.top(), 22);
        EXPECT_EQ(page.notice.IWLabelErr1.caption(), "Attention");
        EXPECT_EQ(page.notice.IWLabelErr3.caption(), "Please contact the system administrator!");
        browser.click(page.notice.IWButtonErr);
        EXPECT_FALSE(page.notice.isShown());
        // The refused press must leave no operation pending behind the closed notice.
        EXPECT_EQ(session().a_TipOperatie, 0);
    }
    EXPECT_EQ(column("C0", "other"), "other") << "nothing deleted";

    // The own row, with a hostile name that stays text.
    const QString hostile = "<img src=x onerror=alert(1)>";
    // No row is clicked first: the list holds just the user's own.
    browser.clickItem(page.TIWIPhoneMenu1, 2);
    browser.type(page.IWEdit0, hostile);
    browser.click(page.LeftButton);
    browser.click(page.TIWSaveDelButton);
    // The name is stored exactly as typed; the check of the body below shows that it is escaped on
    // the way out.
    EXPECT_EQ(column("C2", "ion"), hostile);
    EXPECT_EQ(listed(page), QStringList{hostile});
    EXPECT_FALSE(browser.last().body.contains("<img src=x"));
}

TEST_F(TextUsers, AnAdministratorAddsEditsAndDeletesWithThePasswordRules)
{
    addUser("admin", "pw", "Administrator", {}, options, "Admin");
    TIWPhoneTextUsers& page = openUsersAs("admin");

    browser.clickItem(page.TIWIPhoneMenu1, 1);
    browser.type(page.IWEdit0, "Dana");
    browser.type(page.IWEdit1, "dana");
    browser.type(page.IWEdit2, "secret");
    browser.click(page.LeftButton);
    EXPECT_EQ(page.RightButton.caption(), "Details");
    browser.click(page.TIWSaveDelButton);
    // The table holds what GetPassword() makes of the password, not the typed text.
    EXPECT_EQ(column("C1", "dana"), GetPassword("secret"));
    EXPECT_EQ(listed(page), (QStringList{"Admin", "Dana"}));

    // An edit with the password left empty keeps it.
    browser.clickItem(page.TIWIPhoneList1, 1);
    browser.click(page.LeftButton);
    browser.clickItem(page.TIWIPhoneMenu1, 2);
    browser.type(page.IWEdit0, "Dana M.");
    browser.click(page.LeftButton);
    browser.click(page.TIWSaveDelButton);
    EXPECT_EQ(column("C2", "dana"), "Dana M.");
    // IWEdit2 was not typed into, and the save must not store an empty password over the old one.
    EXPECT_EQ(column("C1", "dana"), GetPassword("secret"));

    // The administrator's own right taken away is gone at once.
    EXPECT_TRUE(session().a_ModifComun);
    // Index 0 is Admin and 1 is Dana, in the order listed above.
    browser.clickItem(page.TIWIPhoneList1, 0);
    browser.click(page.LeftButton);
    browser.clickItem(page.TIWIPhoneMenu1, 2);
    browser.check(page.IWCheckBox6, false);
    browser.click(page.LeftButton);
    browser.click(page.TIWSaveDelButton);
    // The session carries its own copy of the right. A save that changed just the table would
    // leave it true here.
    EXPECT_FALSE(session().a_ModifComun);

    browser.clickItem(page.TIWIPhoneList1, 1);
    browser.click(page.LeftButton);
    browser.clickItem(page.TIWIPhoneMenu1, 3);
    browser.click(page.LeftButton);
    // The name is checked before the button is pressed, so a wrong selection shows up before a row
    // is lost.
    EXPECT_EQ(page.IWLabelInfoEx.caption(), "Dana M.");
    browser.click(page.TIWSaveDelButton);
    // The delete still works although a_ModifComun was taken away above: that right does not
    // govern the users.
    EXPECT_EQ(column("C0", "dana"), "<none>");
    EXPECT_EQ(listed(page), QStringList{"Admin"});
}

}  // namespace
