// The smartphone Agenda page through the headless browser: the list over its
// cache, the paging buttons and their memory, Up and Down, the views and
// boxes, the classic menu, adding, saving and deleting in the list window,
// and the notices of refused rights.

#include "smartphone/tests/smartphone_fixture.h"

#include "smartphone/smartphone_agenda.h"

using namespace vandrel;
using namespace vandrel::pages;
using namespace vandrel::pages::test;
using smartphone::TIWSmartPhoneAgenda;
using smartphone::TIWSmartPhoneDesktop;

namespace {

class SmartAgenda : public SmartPhoneTest {
protected:
    // The list as "[line]" for the items that are no contact and the names
    // of the cached contacts the others show.
    static QStringList listed(TIWSmartPhoneAgenda& page)
    {
        return ClassicListed(page.TIWIPhoneList1, page.view().contacts().cache(),
                             [](const TPhoneList& e) { return e.Caption; });
    }

    // The paging buttons that show, with their captions.
    static QStringList paging(TIWSmartPhoneAgenda& page)
    {
        QStringList out;
        for (wf::Button* b : {&page.LeftButton, &page.RightButton})
            if (b->isVisible())
                out << b->caption();
        return out;
    }

    static QString menuItem(TIWSmartPhoneAgenda& page, int i) { return shown(page.TIWIPhoneMenu1.items()[size_t(i)].captionHtml); }

    // The 45 rows of a phonebook paged through windows of 30.
    void pageThroughFortyFive(TIWSmartPhoneAgenda& page)
    {
        EXPECT_EQ(page.view().contacts().cache().count(), 30);
        EXPECT_EQ(listed(page).mid(0, 2), (QStringList{"[R]", "Row 001"}));
        EXPECT_EQ(listed(page).last(), "Row 030");
        EXPECT_EQ(paging(page), QStringList{"Next"});
        EXPECT_EQ(page.RightButton.tag(), 1);
        EXPECT_EQ(page.LeftButton.tag(), 0);

        browser.click(page.RightButton);
        EXPECT_EQ(listed(page).mid(0, 2), (QStringList{"[R]", "Row 016"})) << "the last window ends with the last row";
        EXPECT_EQ(listed(page).last(), "Row 045");
        EXPECT_EQ(paging(page), QStringList{"Previous"});
        EXPECT_EQ(page.view().contacts().cache().entry(1).Tag, 16) << "an entry keeps its row's number";

        browser.click(page.LeftButton);
        EXPECT_EQ(listed(page).mid(0, 2), (QStringList{"[R]", "Row 001"}));
        EXPECT_EQ(paging(page), QStringList{"Next"});
    }

};

TEST_F(SmartAgenda, OpensInItsSortAndATappedContactOpensInTheFieldsView)
{
    logOn();  // the user's key owns the personal rows below
    contact(kPersonalAgenda, "Zoe");
    contact(kInternalAgenda, "Bob", "Alfa", "IT", {{12, "0744 1"}});
    contact(kInternalAgenda, "Ana", "Alfa", "IT");
    contact(kInternalAgenda, "Cris", "Beta");

    TIWSmartPhoneAgenda& page = open(kInternalAgenda);
    // Without interface texts the department header is page text 3 as it
    // stands (empty), ": " and the department.
    EXPECT_EQ(listed(page), (QStringList{"[Alfa]", "[: IT]", "Ana", "Bob", "[Beta]", "Cris"}));
    EXPECT_EQ(page.title(), "Internal Agenda");
    EXPECT_EQ(page.TIWIPhoneHeader1.caption(), "Agenda personala");
    EXPECT_EQ(page.TIWIPhoneMenu1.count(), 7);
    EXPECT_EQ(page.TIWIPhoneMenu1.selectedIndex(), 1) << "the internal phonebook opens by company";
    EXPECT_EQ(menuItem(page, 0), "Name");
    EXPECT_EQ(menuItem(page, 2), "Caută");
    EXPECT_EQ(menuItem(page, 6), "Close");
    EXPECT_TRUE(page.TIWIPhoneMenu1.items()[0].captionHtml.contains("/Files/Phone/icon_agenda_desc.png"));
    EXPECT_TRUE(paging(page).isEmpty()) << "one window holds the phonebook";
    EXPECT_TRUE(page.TIWAdvImageUp.isVisible() && page.TIWAdvImageDown.isVisible());
    EXPECT_EQ(page.TIWIPhoneList1.selectedIndex(), 2);
    EXPECT_EQ(page.fields.edit(0).text(), "Ana");
    EXPECT_TRUE(page.fields.edit(0).isReadOnly());
    EXPECT_TRUE(page.IWTimerRefresh.isEnabled()) << "the page is fetched once more";

    // The list's items carry their cache entry's number; the rows stay here.
    const QString body = browser.last().body;
    EXPECT_FALSE(body.contains(QStringLiteral("%1").arg(2, 25, 10, QLatin1Char('0'))));
    EXPECT_FALSE(body.contains("0744 1"));
    browser.tick(page.IWTimerRefresh);
    EXPECT_FALSE(page.IWTimerRefresh.isEnabled());

    browser.clickItem(page.TIWIPhoneList1, 3);
    EXPECT_EQ(page.fields.edit(0).text(), "Bob");
    EXPECT_EQ(page.fields.edit(12).text(), "0744 1");
    EXPECT_EQ(page.details().remembered().nsx_customer, "Bob");
    EXPECT_EQ(session().a_indexID, 3);
    EXPECT_TRUE(page.IWRegionRight.isVisible());
    EXPECT_FALSE(page.IWRegionLeft.isVisible());
    EXPECT_FALSE(page.TIWIPhoneMenu1.isVisible());
    EXPECT_EQ(page.IWRegionSplit.height(), 1252);
    EXPECT_EQ(paging(page), QStringList{"Contacts"});

    browser.click(page.LeftButton);
    EXPECT_TRUE(page.IWRegionLeft.isVisible());
    EXPECT_TRUE(page.TIWIPhoneMenu1.isVisible());
    EXPECT_EQ(page.IWRegionSplit.height(), 1300);
    EXPECT_TRUE(paging(page).isEmpty()) << "the paging buttons as the load left them";

    // The ForceRefresh cookie "False" leaves the page as it is.
    browser.clickItem(page.TIWIPhoneMenu1, 6);
    setCookie("ForceRefresh", "False");
    browser.click(browser.form<TIWSmartPhoneDesktop>().TIWAdvImage1);
    EXPECT_EQ(listed(browser.form<TIWSmartPhoneAgenda>()), (QStringList{"[Z]", "Zoe"}));
    EXPECT_FALSE(browser.form<TIWSmartPhoneAgenda>().IWTimerRefresh.isEnabled());
}

TEST_F(SmartAgenda, TheHeaderButtonsPageTheWindowsAndRememberTheirState)
{
    numbered(kCommonAgenda, 45);
    TIWSmartPhoneAgenda& page = open(kCommonAgenda);
    pageThroughFortyFive(page);

    // The fields of a contact take both buttons; back on the list they show
    // as the last load left them.
    browser.clickItem(page.TIWIPhoneList1, 1);
    EXPECT_EQ(paging(page), QStringList{"Contacts"});
    browser.click(page.LeftButton);
    EXPECT_EQ(paging(page), QStringList{"Next"});
}

TEST_F(SmartAgenda, TheHeaderButtonsPageTheWindowsOnPostgreSQL)
{
    VANDREL_REQUIRE_POSTGRES(server);
    PostgresPhonebook pg(*server);
    ASSERT_TRUE(pg.ok()) << pg.error().toStdString();
    ASSERT_TRUE(pg.exec("INSERT INTO Users (C0, C1, C2, C3, C4, C5, CNP) VALUES ('ion', ?, 'Ion Pop', 'User', ?, ?, '1')",
                        {GetPassword("pw"), rights.text(), options.text()}));
    for (int i = 1; i <= 45; ++i)
        ASSERT_TRUE(pg.exec("INSERT INTO CommonAgenda (C0, C20, C21, CNP) VALUES (?, '0', '3', ?)",
                            {QStringLiteral("Row %1").arg(i, 3, 10, QLatin1Char('0')), QString::number(100 + i)}));
    PostgresDataModule module(pg);
    ASSERT_TRUE(module.started());
    logOnAs("ion", "pw");
    browser.click(browser.form<TIWSmartPhoneDesktop>().TIWAdvImage3);
    pageThroughFortyFive(browser.form<TIWSmartPhoneAgenda>());
}

TEST_F(SmartAgenda, UpAndDownScrollTheCacheWithoutHeaders)
{
    numbered(kCommonAgenda, 25);
    TIWSmartPhoneAgenda& page = open(kCommonAgenda);
    const struct {
        wf::Image* picture;
        const char* first;
    } steps[] = {{&page.TIWAdvImageDown, "Row 011"}, {&page.TIWAdvImageDown, "Row 016"},
                 {&page.TIWAdvImageDown, "Row 016"}, {&page.TIWAdvImageUp, "Row 006"},
                 {&page.TIWAdvImageUp, "Row 001"}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.first);
        browser.click(*s.picture);
        const QStringList l = listed(page);
        EXPECT_EQ(l.first(), s.first);
        EXPECT_EQ(l.last(), "Row 025");
        EXPECT_FALSE(l.contains("[R]")) << "no headers after a scroll";
        EXPECT_EQ(page.TIWIPhoneList1.selectedIndex(), 0);
        EXPECT_EQ(page.fields.edit(0).text(), s.first);
    }

    // An empty phonebook keeps its one line.
    browser.clickItem(page.TIWIPhoneMenu1, 6);
    TIWSmartPhoneAgenda& empty = open(kInternalAgenda);
    for (wf::Image* picture : {&empty.TIWAdvImageDown, &empty.TIWAdvImageUp}) {
        browser.click(*picture);
        EXPECT_EQ(listed(empty), QStringList{"[No contact]"});
        EXPECT_EQ(empty.TIWIPhoneList1.selectedIndex(), -1);
    }
}

TEST_F(SmartAgenda, TheMenuOpensAndClosesItsBoxesAndLeftAndRightMoveBetweenBoxAndFields)
{
    numbered(kCommonAgenda, 45);
    TIWSmartPhoneAgenda& page = open(kCommonAgenda);

    // Search: the quick-filter box on the list side, and back.
    browser.clickItem(page.TIWIPhoneMenu1, 2);
    EXPECT_FALSE(page.TIWIPhoneList1.isVisible());
    EXPECT_TRUE(page.IWRegionAddEdit.isVisible());
    EXPECT_TRUE(page.IWRegionFilter.isVisible());
    EXPECT_EQ(page.IWRegionFilter.align(), wf::Align::Top);
    EXPECT_TRUE(paging(page).isEmpty());
    EXPECT_FALSE(page.TIWAdvImageUp.isVisible());
    EXPECT_EQ(page.focusControl(), &page.IWFilterName);
    browser.clickItem(page.TIWIPhoneMenu1, 2);
    EXPECT_TRUE(page.TIWIPhoneList1.isVisible());
    EXPECT_FALSE(page.IWRegionAddEdit.isVisible());
    EXPECT_TRUE(page.TIWAdvImageUp.isVisible());
    EXPECT_EQ(paging(page), QStringList{"Next"});
    EXPECT_EQ(page.TIWIPhoneMenu1.selectedIndex(), 0) << "the reload selects the sort in force";

    // Add: the fields to type into, "Continue" back to the box, "Details" to the fields.
    browser.clickItem(page.TIWIPhoneMenu1, 3);
    EXPECT_EQ(session().a_TipOperatie, 1);
    EXPECT_EQ(listed(page), QStringList{"[Add new contact]"});
    EXPECT_EQ(page.view().contacts().cache().count(), 0);
    EXPECT_TRUE(page.IWRegionRight.isVisible());
    EXPECT_FALSE(page.fields.edit(0).isReadOnly());
    EXPECT_EQ(page.fields.edit(4).width(), 300);
    EXPECT_EQ(paging(page), QStringList{"Continue"});
    EXPECT_TRUE(page.IWCheckBox3.isChecked());
    EXPECT_FALSE(page.IWCheckBox1.isChecked());

    browser.type(page.fields.edit(0), "Typed");
    browser.click(page.LeftButton);
    EXPECT_TRUE(page.IWRegionAdauga.isVisible() && page.IWRegionLeft.isVisible());
    EXPECT_TRUE(page.TIWIPhoneMenu1.isVisible());
    EXPECT_EQ(paging(page), QStringList{"Details"});
    EXPECT_EQ(page.IWLabelInfoAdd.caption(), "Add contact:");
    browser.click(page.RightButton);
    EXPECT_TRUE(page.IWRegionRight.isVisible());
    EXPECT_EQ(page.fields.edit(0).text(), "Typed") << "the fields keep what was typed";
    EXPECT_EQ(paging(page), QStringList{"Continue"});
    browser.click(page.LeftButton);

    // The same item again closes the box; the list and its paging come back.
    browser.clickItem(page.TIWIPhoneMenu1, 3);
    EXPECT_EQ(session().a_TipOperatie, 0);
    EXPECT_FALSE(page.IWRegionAddEdit.isVisible());
    EXPECT_EQ(listed(page).mid(0, 2), (QStringList{"[R]", "Row 001"}));
    EXPECT_EQ(paging(page), QStringList{"Next"});
    EXPECT_TRUE(page.fields.edit(0).isReadOnly());

    // Edit opens the box of the contact shown; delete closes that box.
    browser.clickItem(page.TIWIPhoneMenu1, 4);
    EXPECT_EQ(session().a_TipOperatie, 2);
    EXPECT_EQ(page.IWLabelInfo.caption(), "Edit contact:");
    EXPECT_EQ(page.IWLabelInfoEx.caption(), "Row 001");
    EXPECT_EQ(page.TIWSaveDelButton.caption(), "Save");
    EXPECT_FALSE(page.fields.edit(0).isReadOnly());
    browser.click(page.LeftButton);
    browser.clickItem(page.TIWIPhoneMenu1, 5);
    EXPECT_FALSE(page.IWRegionEditDel.isVisible());
    EXPECT_EQ(session().a_TipOperatie, 0);
    EXPECT_TRUE(page.TIWIPhoneList1.isVisible());
}

TEST_F(SmartAgenda, AMissingModifyRightShowsItsNoticeOnce)
{
    rights.modifyCommon = false;
    contact(kCommonAgenda, "Ana");
    TIWSmartPhoneAgenda& page = open(kCommonAgenda);
    for (int item : {3, 4, 5}) {
        SCOPED_TRACE(item);
        browser.clickItem(page.TIWIPhoneMenu1, item);
        EXPECT_TRUE(page.TIWAdvMessageDialog2.isShown());
        EXPECT_EQ(page.TIWAdvMessageDialog2.notesHtml(),
                  "<img src=\"/Files/Phone/icon_error32.png\" /><BR>You don&#39;t have rights to modify &quot;Common "
                  "Agenda&quot;<BR>Contact the system administrator!");
        EXPECT_EQ(page.TIWAdvMessageDialog2.caption(), "Restriction");
        EXPECT_EQ(page.TIWAdvMessageDialog2.buttons(), QStringList{"Close"});
        EXPECT_EQ(session().a_TipOperatie, 0);
        EXPECT_EQ(listed(page), (QStringList{"[A]", "Ana"}));
        EXPECT_FALSE(page.IWRegionAddEdit.isVisible());
        browser.clickButton(page.TIWAdvMessageDialog2, 100);
        EXPECT_FALSE(page.TIWAdvMessageDialog2.isShown());
    }
    browser.clickItem(page.TIWIPhoneMenu1, 0);
    EXPECT_FALSE(page.TIWAdvMessageDialog2.isShown()) << "the next render shows no notice";
}

TEST_F(SmartAgenda, AddWritesIntoTheTickedPhonebooksTheUserMayModify)
{
    rights.modifyInternal = false;
    TIWSmartPhoneAgenda& page = open(kCommonAgenda);
    browser.clickItem(page.TIWIPhoneMenu1, 3);
    browser.click(page.LeftButton);
    browser.click(page.TIWAddButton);
    EXPECT_EQ(page.IWLabelInfoAdd.caption(), "No details about this contact");
    EXPECT_TRUE(page.IWRegionAdauga.isVisible());

    browser.click(page.RightButton);
    browser.type(page.fields.edit(0), "Nina O'Neil");
    browser.type(page.fields.edit(6), "0744 000");
    browser.click(page.LeftButton);
    for (wf::CheckBox* box : {&page.IWCheckBox1, &page.IWCheckBox2})
        browser.check(*box, true);
    browser.click(page.TIWAddButton);

    EXPECT_EQ(names(kPersonalAgenda), QStringList{"Nina O'Neil"});
    EXPECT_EQ(names(kInternalAgenda), QStringList{}) << "no right to modify the internal phonebook";
    EXPECT_EQ(names(kCommonAgenda), QStringList{"Nina O'Neil"});
    EXPECT_EQ(listed(page), (QStringList{"[N]", "Nina O'Neil"}));
    EXPECT_EQ(page.fields.edit(6).text(), "0744 000");
    EXPECT_TRUE(page.fields.edit(0).isReadOnly());
    EXPECT_EQ(session().a_TipOperatie, 0);
    EXPECT_FALSE(page.IWRegionAddEdit.isVisible());
    EXPECT_FALSE(page.IWRegionRight.isVisible());
}

TEST_F(SmartAgenda, SaveWritesTheChangedColumnsAndRenewsTheItemInTheWindow)
{
    contact(kCommonAgenda, "Ana");
    const QString key = contact(kCommonAgenda, "Bob", "Acme", "Sales");
    TIWSmartPhoneAgenda& page = open(kCommonAgenda);
    browser.clickItem(page.TIWIPhoneList1, 3);
    browser.click(page.LeftButton);
    browser.clickItem(page.TIWIPhoneMenu1, 4);
    browser.click(page.LeftButton);
    browser.click(page.TIWSaveDelButton);
    EXPECT_EQ(page.IWLabelInfo.caption(), "No change for this contact");

    browser.click(page.RightButton);
    browser.type(page.fields.edit(0), "Zed");
    browser.type(page.fields.edit(2), "Support");
    browser.click(page.LeftButton);
    // Meanwhile someone else changes the company and adds a contact.
    sql(QStringLiteral("UPDATE CommonAgenda SET C1 = 'Other' WHERE CNP = ?"), {key});
    contact(kCommonAgenda, "Carl");
    browser.click(page.TIWSaveDelButton);

    EXPECT_EQ(row(kCommonAgenda, key, "C0, C1, C2"), (QStringList{"Zed", "Other", "Support"}));
    EXPECT_EQ(listed(page), (QStringList{"[A]", "Ana", "[B]", "Zed"})) << "the window is kept, its item renewed";
    EXPECT_TRUE(page.TIWIPhoneList1.items()[3].captionHtml.contains("<B class=\"vd-cut\">Zed</B>"));
    EXPECT_EQ(page.TIWIPhoneList1.selectedIndex(), 3);
    EXPECT_EQ(page.details().remembered().nsx_customer, "Zed");
    EXPECT_EQ(session().a_TipOperatie, 0);
    EXPECT_TRUE(page.fields.edit(0).isReadOnly());
    EXPECT_TRUE(page.TIWIPhoneList1.isVisible());
    EXPECT_FALSE(page.IWRegionRight.isVisible());

    // A scroll redraws the renewed entry; its fields hold what was saved.
    browser.click(page.TIWAdvImageDown);
    EXPECT_EQ(listed(page), (QStringList{"Ana", "Zed"}));
    browser.clickItem(page.TIWIPhoneList1, 1);
    EXPECT_EQ(page.fields.edit(2).text(), "Support");
    EXPECT_EQ(page.fields.edit(1).text(), "Acme") << "a column not changed here keeps the loaded text";
}

TEST_F(SmartAgenda, DeleteRemovesTheItemAndMovesTheSelectionUp)
{
    contact(kCommonAgenda, "Ana");
    contact(kCommonAgenda, "Bob");
    contact(kCommonAgenda, "Cris");
    contact(kInternalAgenda, "Bob");
    TIWSmartPhoneAgenda& page = open(kCommonAgenda);
    browser.clickItem(page.TIWIPhoneList1, 3);
    browser.click(page.LeftButton);
    browser.clickItem(page.TIWIPhoneMenu1, 5);
    EXPECT_EQ(page.IWLabelInfo.caption(), "Delete contact:");
    EXPECT_EQ(page.TIWSaveDelButton.caption(), "Delete");
    EXPECT_TRUE(page.fields.edit(0).isReadOnly());
    browser.click(page.LeftButton);
    browser.click(page.TIWSaveDelButton);

    EXPECT_EQ(names(kCommonAgenda), (QStringList{"Ana", "Cris"}));
    EXPECT_EQ(names(kInternalAgenda), QStringList{"Bob"}) << "a copy in another phonebook stays";
    EXPECT_EQ(listed(page), (QStringList{"[A]", "Ana", "[B]", "[C]", "Cris"}));
    EXPECT_EQ(page.TIWIPhoneList1.selectedIndex(), 2) << "the item above the removed one";
    EXPECT_TRUE(page.fields.edit(0).text().isEmpty()) << "a header shows no contact";
    EXPECT_EQ(session().a_TipOperatie, 0);

    // Scrolling leaves the deleted contact out; deleting the first item leaves no selection.
    browser.click(page.TIWAdvImageDown);
    EXPECT_EQ(listed(page), (QStringList{"Ana", "Cris"}));
    browser.clickItem(page.TIWIPhoneMenu1, 5);
    browser.click(page.LeftButton);
    browser.click(page.TIWSaveDelButton);
    EXPECT_EQ(listed(page), QStringList{"Cris"});
    EXPECT_EQ(page.TIWIPhoneList1.selectedIndex(), -1);
    EXPECT_TRUE(page.fields.edit(0).text().isEmpty());

    browser.clickItem(page.TIWIPhoneMenu1, 4);
    browser.click(page.LeftButton);
    browser.click(page.TIWSaveDelButton);
    EXPECT_EQ(page.IWLabelInfo.caption(), "No contact selected");
}

TEST_F(SmartAgenda, TheQuickFilterCountsOnTheSearchItemAndHostileNamesStayText)
{
    contact(kInternalAgenda, "<img src=x onerror=alert(1)>", "<b>Co</b>", {}, {{16, "0744 999"}});
    contact(kInternalAgenda, "Bob", "Acme");
    TIWSmartPhoneAgenda& page = open(kInternalAgenda);
    EXPECT_EQ(listed(page), (QStringList{"[<b>Co</b>]", "<img src=x onerror=alert(1)>", "[Acme]", "Bob"}));
    const QString body = browser.last().body;
    EXPECT_FALSE(body.contains("<img src=x"));
    EXPECT_FALSE(body.contains("<b>Co</b>"));
    EXPECT_TRUE(body.contains("&lt;img src=x onerror=alert(1)&gt;"));

    browser.clickItem(page.TIWIPhoneMenu1, 2);
    browser.type(page.IWFilterCompany, "co");
    browser.type(page.IWFilterPhone, "0744");
    browser.click(page.TIWFilterButton);
    EXPECT_EQ(listed(page), (QStringList{"[<b>Co</b>]", "<img src=x onerror=alert(1)>"}));
    EXPECT_EQ(menuItem(page, 2), "Caută (2)");
    EXPECT_FALSE(page.IWRegionAddEdit.isVisible());
    EXPECT_TRUE(page.TIWAdvImageUp.isVisible());

    browser.clickItem(page.TIWIPhoneMenu1, 2);
    browser.click(page.TIWCancelButton3);
    EXPECT_EQ(listed(page).size(), 4);
    EXPECT_EQ(menuItem(page, 2), "Caută");
    EXPECT_EQ(page.IWFilterPhone.text(), "0744") << "the box keeps what was typed";
}

}  // namespace
