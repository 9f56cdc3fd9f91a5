// The text families' Users page as one table over the text phone and the
// text tablet: the classic users page's windows without pictures, the
// no-rights notice in the region IWRegionCTI, and the add, edit and delete
// with the users' rules (on the phone through the fields view and the
// strip, on the wide page beside the list). Then what the wide page does
// alone: the header naming the user, the add from empty fields, the fixed
// paging captions.

#include "tablettext/tests/text_families_fixture.h"

using namespace vandrel;
using namespace vandrel::pages;
using namespace vandrel::pages::test;

namespace {

// Tests listing, adding, editing and deleting users for both text families through one set of
// steps. The families differ in layout: the phone shows the list and the fields in turn, the
// tablet shows them together, so the helpers pick and proceed click LeftButton on the phone and do
// nothing more on the tablet. Each test fills the user table first, logs on through openUsersAs,
// and then compares the page's list with the database columns. Users, rights and options have to
// be in place before that logon.
template <class Family>
class TextUsers : public FamilyTest<typename Family::Pages> {
protected:
    using Page = typename Family::Users;

    // Opens the page through the desktop, with the password "pw" that the tests give to the users
    // they log on with. The login must already exist.
    Page& openUsersAs(const QString& login)
    {
        this->logOnAs(login, "pw");
        return OpenFromDesktop<Family, Page>(this->browser, PageKind::Users);
    }

    // Fixed items are headings and appear in brackets with their visible text. For the others the
    // item's tag is the number of a cache entry, and the name is taken from there, so it is
    // compared as plain text and not as escaped HTML.
    QStringList listed(Page& page)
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

    // A user of the list for the next operation: on the phone its fields
    // show and LeftButton leads back to the list.
    void pick(Page& page, int item)
    {
        // The click chooses the user on both families. On the phone it also replaces the list by
        // the fields, and without the step back the menu click that follows would come from the
        // wrong view.
        this->browser.clickItem(page.TIWIPhoneList1, item);
        if constexpr (!Family::kWide)
            this->browser.click(page.LeftButton);
    }
    // From the fields of an operation to its strip: the phone's Continue.
    void proceed(Page& page)
    {
        if constexpr (!Family::kWide)
            this->browser.click(page.LeftButton);
    }
};

TYPED_TEST_SUITE(TextUsers, TextPageFamilies);

// With 12 users and windows of 5 the third window is not cut to two names but pulled back to stay
// full: it starts at 12 - 5 + 1 = 8. Going back twice from there would pass the beginning, so the
// list stops at User 01.
TYPED_TEST(TextUsers, WindowsOfFivePageTwelveUsersWithoutPictures)
{
    // The row count belongs to the options stored with the administrator, so it is set before that
    // user is added.
    this->options.listRows = QStringLiteral("5");
    for (int i = 2; i <= 12; ++i)
        this->addUser(QStringLiteral("u%1").arg(i), "pw", "User", {}, {}, QStringLiteral("User %1").arg(i, 2, 10, QChar('0')));
    // The numbers are padded to two digits, so sorting by name gives the numeric order; unpadded,
    // User 10 would come before User 2. The administrator, added last, still takes the first place
    // as User 01.
    this->addUser("admin", "pw", "Administrator", {}, this->options, "User 01");
    auto& page = this->openUsersAs("admin");
    EXPECT_EQ(page.title(), "Users administration");
    EXPECT_EQ(page.TIWIPhoneMenu1.count(), 5);
    EXPECT_FALSE(this->browser.last().body.contains("icon_agenda")) << "captions only";
    const QStringList windows[] = {{"User 01", "User 02", "User 03", "User 04", "User 05"},
                                   {"User 06", "User 07", "User 08", "User 09", "User 10"},
                                   {"User 08", "User 09", "User 10", "User 11", "User 12"}};
    EXPECT_EQ(this->listed(page), windows[0]);
    this->browser.click(page.RightButton);
    EXPECT_EQ(this->listed(page), windows[1]);
    this->browser.click(page.RightButton);
    EXPECT_EQ(this->listed(page), windows[2]);
    this->browser.click(page.LeftButton);
    this->browser.click(page.LeftButton);
    EXPECT_EQ(this->listed(page), windows[0]);
}

TYPED_TEST(TextUsers, ANonAdministratorGetsTheNoticeInTheRegionAndEditsOnlyTheOwnRow)
{
    this->addUser("other", "pw", "User", {}, {}, "Other");
    this->addUser("ion", "pw", "User", {}, {}, "Ion Pop");
    auto& page = this->openUsersAs("ion");
    EXPECT_EQ(this->listed(page), QStringList{"Ion Pop"});
    EXPECT_FALSE(page.notice.isShown());
    // Items 1 and 3 are the add and the delete, both refused here. The notice is closed in each
    // round, so the second round proves that it is shown again, and a_TipOperatie at 0 shows that
    // no operation was left half begun.
    for (int item : {1, 3}) {
        this->browser.clickItem(page.TIWIPhoneMenu1, item);
        ASSERT_TRUE(page.notice.isShown());
        EXPECT_EQ(page.notice.IWRegionErr.name(), "IWRegionCTI");
        EXPECT_EQ(page.notice.IWRegionErr.top(), 22);
        EXPECT_EQ(page.notice.IWRegionErr.height(), 180);
        EXPECT_EQ(page.notice.IWLabelErr1.caption(), "Attention");
        EXPECT_EQ(page.notice.IWLabelErr3.caption(), "Please contact the system administrator!");
        this->browser.click(page.notice.IWButtonErr);
        EXPECT_FALSE(page.notice.isShown());
        EXPECT_EQ(this->session().a_TipOperatie, 0);
    }
    EXPECT_EQ(this->loginColumn("C0", "other"), "other") << "nothing deleted";

    // The own row, with a hostile name that stays text.
    const QString hostile = "<img src=x onerror=alert(1)>";
    this->browser.clickItem(page.TIWIPhoneMenu1, 2);
    this->browser.type(page.IWEdit0, hostile);
    this->proceed(page);
    this->browser.click(page.TIWSaveDelButton);
    // The name is stored and listed exactly as typed. Escaping happens when the page is rendered,
    // which is why the raw tag must not turn up in the body.
    EXPECT_EQ(this->loginColumn("C2", "ion"), hostile);
    EXPECT_EQ(this->listed(page), QStringList{hostile});
    EXPECT_FALSE(this->browser.last().body.contains("<img src=x"));
}

TYPED_TEST(TextUsers, AnAdministratorAddsEditsAndDeletesWithThePasswordRules)
{
    this->addUser("admin", "pw", "Administrator", {}, this->options, "Admin");
    auto& page = this->openUsersAs("admin");

    // Runs add, edit and delete on one page in sequence, each building on the row the step before
    // left. The same TIWSaveDelButton confirms the save and the delete, depending on the operation
    // started from the menu.
    this->browser.clickItem(page.TIWIPhoneMenu1, 1);
    this->browser.type(page.IWEdit0, "Dana");
    this->browser.type(page.IWEdit1, "dana");
    this->browser.type(page.IWEdit2, "secret");
    this->proceed(page);
    if constexpr (!TypeParam::kWide) {
        EXPECT_EQ(page.RightButton.caption(), "Details");
    }
    this->browser.click(page.TIWSaveDelButton);
    // Column C1 holds the result of GetPassword and not the text typed, so the expected value goes
    // through the same function.
    EXPECT_EQ(this->loginColumn("C1", "dana"), GetPassword("secret"));
    EXPECT_EQ(this->listed(page), (QStringList{"Admin", "Dana"}));
    EXPECT_FALSE(page.IWRegionEditDel.isVisible());

    // An edit with the password left empty keeps it.
    this->pick(page, 1);
    this->browser.clickItem(page.TIWIPhoneMenu1, 2);
    this->browser.type(page.IWEdit0, "Dana M.");
    this->proceed(page);
    this->browser.click(page.TIWSaveDelButton);
    EXPECT_EQ(this->loginColumn("C2", "dana"), "Dana M.");
    EXPECT_EQ(this->loginColumn("C1", "dana"), GetPassword("secret"));

    // The administrator's own right taken away is gone at once.
    EXPECT_TRUE(this->session().a_ModifComun);
    // Item 0 is Admin, the user logged on, as the list is sorted by name. Saving the own row has
    // to update the running session too, not just the table.
    this->pick(page, 0);
    this->browser.clickItem(page.TIWIPhoneMenu1, 2);
    this->browser.check(page.IWCheckBox6, false);
    this->proceed(page);
    this->browser.click(page.TIWSaveDelButton);
    EXPECT_FALSE(this->session().a_ModifComun);

    this->pick(page, 1);
    this->browser.clickItem(page.TIWIPhoneMenu1, 3);
    // The delete shows the name once more before it is confirmed. It is the edited name, so the
    // list was refreshed after the edit.
    this->proceed(page);
    EXPECT_EQ(page.IWLabelInfoEx.caption(), "Dana M.");
    this->browser.click(page.TIWSaveDelButton);
    EXPECT_EQ(this->loginColumn("C0", "dana"), "<no row>");
    EXPECT_EQ(this->listed(page), QStringList{"Admin"});
}

// ---- The wide page alone ----

class TabletTextUsers : public TextUsers<TabletTextFamily> {};

// Eight users stand in windows of five. Sorted, they are the blank name, Ana and User 1 to User 6;
// the second window is pulled back to stay full and starts at position 8 - 5 + 1 = 4, which is
// User 2.
TEST_F(TabletTextUsers, TheHeaderNamesTheUserShownAndThePagingCaptionsStay)
{
    options.listRows = QStringLiteral("5");
    addUser("admin", "pw", "Administrator", {}, options, "Ana");
    addUser("c", "pw", "User", {}, {}, "Cristi");
    for (int i = 1; i <= 6; ++i)
        addUser(QStringLiteral("u%1").arg(i), "pw", "User", {}, {}, QStringLiteral("User %1").arg(i));
    // The name is overwritten with two blanks directly in the table, so no rule of the page can
    // refuse it. It sorts first, and the header falls back to the page's title.
    sql("UPDATE Users SET C2 = ? WHERE C0 = ?", {"  ", "c"});
    auto& page = openUsersAs("admin");
    EXPECT_EQ(page.width(), 767);
    EXPECT_EQ(page.height(), 779);
    EXPECT_EQ(page.IWLabelHeader.caption(), "Users administration") << "the window's first user has no name";
    EXPECT_EQ(page.LeftButton.caption(), QString::fromUtf8("Înapoi"));
    EXPECT_EQ(page.RightButton.caption(), QString::fromUtf8("Înainte"));
    EXPECT_EQ(page.TIWAdvImageUp.picture(), "/Files/Pad/icon_up.png");
    EXPECT_EQ(page.TIWAdvImageDown.picture(), "/Files/Pad/icon_down.png");
    EXPECT_TRUE(page.IWRegion2.isVisible() && page.IWRegion3.isVisible());

    browser.clickItem(page.TIWIPhoneList1, 1);
    EXPECT_EQ(page.IWLabelHeader.caption(), "Ana");
    EXPECT_EQ(page.IWEdit0.text(), "Ana") << "the fields beside the list";
    EXPECT_TRUE(page.TIWIPhoneList1.isVisible());
    browser.click(page.RightButton);
    EXPECT_EQ(listed(page).first(), "User 2");
    EXPECT_EQ(page.IWLabelHeader.caption(), "User 2") << "the next window's first user";
    EXPECT_EQ(page.LeftButton.caption(), QString::fromUtf8("Înapoi"));
    EXPECT_EQ(page.RightButton.caption(), QString::fromUtf8("Înainte"));

    // The sort item reads the same after two flips.
    const QString sortCaption = page.TIWIPhoneMenu1.items()[0].captionHtml;
    EXPECT_EQ(sortCaption, "<P align=\"center\"><BR>Users</P>");
    // Two flips bring the sorting back to where it was, so the caption must be equal again. A text
    // added at each flip would show up here.
    browser.clickItem(page.TIWIPhoneMenu1, 0);
    browser.clickItem(page.TIWIPhoneMenu1, 0);
    EXPECT_EQ(page.TIWIPhoneMenu1.items()[0].captionHtml, sortCaption);
}

TEST_F(TabletTextUsers, AnAddAfterAUserWasShownStartsFromEmptyFields)
{
    // The rights are filled before addUser stores them. They give the fields something to show,
    // since an add after an empty user could not prove that anything was cleared.
    rights.desk = "201";
    rights.restricted = true;
    addUser("admin", "pw", "Administrator", rights, options, "Admin");
    auto& page = openUsersAs("admin");
    // Two edits are typed into before a user is chosen, so they hold text that did not come from a
    // row. The add has to empty them as well.
    browser.type(page.IWEdit6, "smsuser");
    browser.type(page.IWEdit7, "smspass");
    browser.clickItem(page.TIWIPhoneList1, 0);
    EXPECT_EQ(page.IWEdit3.text(), "201");
    EXPECT_TRUE(page.IWCheckBox7.isChecked());

    browser.clickItem(page.TIWIPhoneMenu1, 1);
    EXPECT_EQ(page.IWLabelHeader.caption(), "");
    EXPECT_TRUE(page.IWRegionEditDel.isVisible());
    // The loops go through the page's own lists of edits and boxes, so a field added to those
    // lists is checked too. The name in the message tells which one kept its value.
    for (wf::Edit* e : page.edits())
        EXPECT_EQ(e->text(), "") << e->name().toStdString();
    for (wf::CheckBox* b : page.boxes())
        EXPECT_FALSE(b->isChecked()) << b->name().toStdString();
    // Cancel closes the strip, and the list still holds just the administrator: the add that was
    // begun has left no row.
    browser.click(page.TIWCancelButton);
    EXPECT_FALSE(page.IWRegionEditDel.isVisible());
    EXPECT_EQ(listed(page), QStringList{"Admin"});
}

}  // namespace
