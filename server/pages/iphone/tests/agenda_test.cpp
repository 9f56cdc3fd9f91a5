// The iPhone Agenda and Search pages through the headless browser: the menu
// and the window flags, the sorts, the quick filter, adding, saving and
// deleting, the notices of refused rights, and the advanced filter of the
// Search page.

#include "iphone/tests/iphone_fixture.h"

#include "iphone/iphone_agenda.h"
#include "iphone/iphone_search.h"
#include "shared/logic/phonebook_list.h"

#include <map>

using namespace vandrel;
using namespace vandrel::pages;
using namespace vandrel::pages::test;
using iphone::TIWiPhoneAgenda;
using iphone::TIWiPhoneDesktop;
using iphone::TIWiPhoneSearch;

namespace {

const wf::Color kMarkerOn = wf::Color::rgb(0xFF0000);
const wf::Color kMarkerOff = wf::Color::rgb(0x5877A2);

class Agenda : public IPhoneTest {
protected:
    // The list as "[header]" and contact names.
    static QStringList listed(const TIWiPhoneAgenda& page)
    {
        QStringList out;
        for (const auto& item : page.TIWIPhoneList1.items())
            out << (item.section ? QLatin1Char('[') + item.caption + QLatin1Char(']') : item.caption);
        return out;
    }

    static QStringList visibleMenu(TIWiPhoneAgenda& page)
    {
        QStringList out;
        for (wf::Button* b : page.menuButtons())
            if (b->isVisible())
                out << b->name().mid(QStringLiteral("TIWIButtonMenu").size());
        return out;
    }
};

TEST_F(Agenda, OpensThePhonebookInItsSortWithTheFirstContactShown)
{
    logOn();  // the user's key owns the personal rows below
    contact(kPersonalAgenda, "Zoe");
    contact(kInternalAgenda, "Bob", "Alfa", "IT", {{12, "0744 1"}});
    contact(kInternalAgenda, "Ana", "Alfa", "IT");
    contact(kInternalAgenda, "Cris", "Beta");

    TIWiPhoneAgenda& internal = open(kInternalAgenda);
    // Without interface texts the department header is page text 3 as it
    // stands (empty), ": " and the department.
    EXPECT_EQ(listed(internal), (QStringList{"[Alfa]", "[: IT]", "Ana", "Bob", "[Beta]", "Cris"}));
    EXPECT_EQ(session().a_LastIndexSel, 1);
    EXPECT_EQ(internal.title(), "Internal Agenda");
    EXPECT_EQ(internal.TIWIPhoneList1.selectedIndex(), 2);
    EXPECT_EQ(internal.fields.edit(0).text(), "Ana");
    EXPECT_EQ(internal.fields.edit(1).text(), "Alfa");
    EXPECT_EQ(internal.details().remembered().nsx_customer, "Ana");
    EXPECT_EQ(internal.details().remembered().idx_record, QStringLiteral("%1").arg(3, 25, 10, QLatin1Char('0')));
    EXPECT_TRUE(internal.fields.edit(0).isReadOnly());
    EXPECT_EQ(internal.fields.label(18).caption(), "Skype");
    EXPECT_TRUE(internal.IWRegionLeft.isVisible());
    EXPECT_FALSE(internal.IWRegionRight.isVisible());
    EXPECT_EQ(internal.TIWIButtonMenu[1].picture(), "/Files/Phone/icon_agenda_desc.png");

    // A list item's data stays on the server: the page carries no keys and
    // nothing of the contacts not shown.
    const QString body = browser.last().body;
    EXPECT_FALSE(body.contains(QStringLiteral("%1").arg(2, 25, 10, QLatin1Char('0'))));
    EXPECT_FALSE(body.contains("0744 1"));

    browser.clickItem(internal.TIWIPhoneList1, 3);
    EXPECT_EQ(browser.last().kind, wf::AnswerKind::Changes);
    EXPECT_EQ(internal.fields.edit(12).text(), "0744 1");
    EXPECT_EQ(session().a_indexID, 3);
    EXPECT_TRUE(internal.IWRegionRight.isVisible());
    EXPECT_FALSE(internal.IWRegionLeft.isVisible());
    browser.click(internal.TIWIPhoneButton1);
    EXPECT_TRUE(internal.IWRegionLeft.isVisible());

    browser.click(internal.TIWIButtonMenu[3]);
    TIWiPhoneAgenda& personal = open(kPersonalAgenda);
    EXPECT_EQ(listed(personal), (QStringList{"[Z]", "Zoe"}));
    EXPECT_EQ(session().a_LastIndexSel, 0);
    EXPECT_EQ(personal.title(), "Personal Agenda");
}

TEST_F(Agenda, TheMenuFoldsAndShowsPagingByTheWindowFlags)
{
    numbered(kCommonAgenda, 45);
    TIWiPhoneAgenda& page = open(kCommonAgenda);
    EXPECT_EQ(page.TIWIPhoneList1.items().back().caption, "Row 030");
    EXPECT_EQ(visibleMenu(page), (QStringList{"0", "1", "2", "3", "4", "5", "6", "7", "8"}));

    browser.click(page.TIWIButtonMenu[8]);
    EXPECT_EQ(page.TIWIPhoneList1.items()[1].caption, "Row 016");
    EXPECT_EQ(page.TIWIPhoneList1.items().back().caption, "Row 045");
    EXPECT_EQ(visibleMenu(page), (QStringList{"0", "1", "2", "3", "4", "5", "6", "7", "9"}));

    const auto& folded = browser.click(page.TIWIButtonMenu[0]);
    EXPECT_EQ(folded.kind, wf::AnswerKind::Changes);
    EXPECT_EQ(visibleMenu(page), QStringList{"0"});
    EXPECT_EQ(page.TIWIButtonMenu[0].tag(), 0);
    EXPECT_FALSE(folded.changed.contains("TIWIPhoneList1")) << "folding changes only the menu";

    browser.click(page.TIWIButtonMenu[0]);
    EXPECT_EQ(visibleMenu(page), (QStringList{"0", "1", "2", "3", "4", "5", "6", "7", "9"}));
    browser.click(page.TIWIButtonMenu[9]);
    EXPECT_EQ(page.TIWIPhoneList1.items().back().caption, "Row 030");
    EXPECT_EQ(visibleMenu(page), (QStringList{"0", "1", "2", "3", "4", "5", "6", "7", "8"}));
}

TEST_F(Agenda, AnEmptyPhonebookShowsItsLineAndKeepsThePagingButtons)
{
    TIWiPhoneAgenda& page = open(kCommonAgenda);
    EXPECT_EQ(listed(page), QStringList{"[No contact]"});
    EXPECT_EQ(page.TIWIPhoneList1.selectedIndex(), -1);
    EXPECT_TRUE(page.TIWIButtonMenu[8].isVisible());
    EXPECT_TRUE(page.TIWIButtonMenu[9].isVisible());
    browser.click(page.TIWIButtonMenu[8]);
    EXPECT_EQ(listed(page), QStringList{"[No contact]"});
}

TEST_F(Agenda, ASortFlipsOnlyWhenItIsAlreadyInForce)
{
    contact(kInternalAgenda, "Ana", "Beta");
    contact(kInternalAgenda, "Bob", "Alfa");
    TIWiPhoneAgenda& page = open(kInternalAgenda);
    EXPECT_EQ(listed(page), (QStringList{"[Alfa]", "Bob", "[Beta]", "Ana"})) << "the internal phonebook opens by company";

    struct Step {
        wf::Button* button;
        QStringList contacts;
        const char* namePicture;
        const char* companyPicture;
    };
    const Step steps[] = {
        {&page.TIWIButtonMenu[1], {"Ana", "Bob"}, "icon_agenda_desc.png", "icon_company_desc.png"},
        {&page.TIWIButtonMenu[1], {"Bob", "Ana"}, "icon_agenda_asc.png", "icon_company_desc.png"},
        {&page.TIWIButtonMenu[2], {"Bob", "Ana"}, "icon_agenda_asc.png", "icon_company_desc.png"},
        {&page.TIWIButtonMenu[2], {"Ana", "Bob"}, "icon_agenda_asc.png", "icon_company_asc.png"},
        {&page.TIWIButtonMenu[1], {"Bob", "Ana"}, "icon_agenda_asc.png", "icon_company_asc.png"},
    };
    int i = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(i++);
        browser.click(*s.button);
        QStringList contacts;
        for (const auto& item : page.TIWIPhoneList1.items())
            if (!item.section)
                contacts << item.caption;
        EXPECT_EQ(contacts, s.contacts);
        EXPECT_EQ(page.TIWIButtonMenu[1].picture(), QStringLiteral("/Files/Phone/") + s.namePicture);
        EXPECT_EQ(page.TIWIButtonMenu[2].picture(), QStringLiteral("/Files/Phone/") + s.companyPicture);
    }
}

TEST_F(Agenda, TheQuickFilterPanelFiltersAndItsCloseButtonClearsTheFilter)
{
    contact(kCommonAgenda, "Ana Pop", "Acme", {}, {{16, "0744 999"}});
    contact(kCommonAgenda, "Bob");
    TIWiPhoneAgenda& page = open(kCommonAgenda);
    EXPECT_EQ(page.TIWIButtonMenu[7].color(), kMarkerOff);

    browser.click(page.TIWIButtonMenu[7]);
    EXPECT_FALSE(page.TIWIPhoneList1.isVisible());
    EXPECT_TRUE(page.TIWIPhoneScrollRegion2.isVisible());
    EXPECT_TRUE(page.IWRegionFilter.isVisible());
    EXPECT_EQ(page.IWRegionFilter.align(), wf::Align::Top);
    EXPECT_TRUE(visibleMenu(page).isEmpty());
    EXPECT_EQ(page.focusControl(), &page.IWFilterName);

    browser.type(page.IWFilterPhone, "0744");
    browser.click(page.TIWFilterButton);
    EXPECT_EQ(listed(page), (QStringList{"[A]", "Ana Pop"})) << "the quick phone searches the private columns";
    EXPECT_EQ(page.TIWIButtonMenu[7].color(), kMarkerOn);
    EXPECT_TRUE(page.TIWIPhoneList1.isVisible());
    EXPECT_FALSE(page.TIWIPhoneScrollRegion2.isVisible());
    EXPECT_FALSE(visibleMenu(page).isEmpty());
    EXPECT_EQ(session().a_FiltruTelefon, "0744");
    EXPECT_FALSE(session().a_FiltruExtins);

    browser.click(page.TIWIButtonMenu[7]);
    EXPECT_EQ(page.IWFilterPhone.text(), "0744") << "the edits keep what was typed";
    browser.type(page.IWFilterPhone, "nothing");
    browser.click(page.TIWFilterButton);
    EXPECT_EQ(listed(page), QStringList{"[No contact]"});
    EXPECT_TRUE(page.fields.edit(0).text().isEmpty()) << "no contact selected: the fields are emptied";

    browser.click(page.TIWIButtonMenu[7]);
    browser.click(page.TIWCancelButton3);
    EXPECT_EQ(listed(page), (QStringList{"[A]", "Ana Pop", "[B]", "Bob"}));
    EXPECT_TRUE(session().a_FiltruTelefon.isEmpty());
    EXPECT_EQ(page.TIWIButtonMenu[7].color(), kMarkerOff);
    EXPECT_FALSE(page.IWRegionFilter.isVisible());
}

TEST_F(Agenda, AddWritesIntoTheChosenPhonebooksTheUserMayModify)
{
    rights.modifyInternal = false;
    TIWiPhoneAgenda& page = open(kCommonAgenda);
    browser.click(page.TIWIButtonMenu[4]);
    EXPECT_EQ(session().a_TipOperatie, 1);
    EXPECT_EQ(listed(page), QStringList{"[Add new contact]"});
    EXPECT_TRUE(page.IWRegionRight.isVisible());
    EXPECT_FALSE(page.fields.edit(0).isReadOnly());
    EXPECT_EQ(page.TIWIPhoneButton1.caption(), "Continue");
    EXPECT_FALSE(page.IWCheckBox1.isChecked());
    EXPECT_TRUE(page.IWCheckBox3.isChecked());

    // Nothing typed: nothing written, the panel stays.
    browser.click(page.TIWIPhoneButton1);
    browser.click(page.TIWAddButton);
    EXPECT_EQ(page.IWLabelInfoAdd.caption(), "No details about this contact");
    EXPECT_TRUE(page.IWRegionAdauga.isVisible());

    browser.click(page.TIWButtonDetalii2);
    browser.type(page.fields.edit(0), "Nina O'Neil");
    browser.type(page.fields.edit(6), "0744 000");
    browser.click(page.TIWIPhoneButton1);
    EXPECT_EQ(page.IWLabelInfoAdd.caption(), "Add contact:");
    browser.check(page.IWCheckBox1, true);
    browser.check(page.IWCheckBox2, true);
    browser.click(page.TIWAddButton);

    EXPECT_EQ(names(kPersonalAgenda), QStringList{"Nina O'Neil"});
    EXPECT_EQ(names(kInternalAgenda), QStringList{}) << "no right to modify the internal phonebook";
    EXPECT_EQ(names(kCommonAgenda), QStringList{"Nina O'Neil"});
    EXPECT_EQ(listed(page), (QStringList{"[N]", "Nina O'Neil"}));
    EXPECT_EQ(page.fields.edit(6).text(), "0744 000");
    EXPECT_TRUE(page.fields.edit(0).isReadOnly());
    EXPECT_EQ(session().a_TipOperatie, 0);
    EXPECT_FALSE(page.TIWIPhoneScrollRegion2.isVisible());

    // The personal row belongs to the user who added it.
    browser.click(page.TIWIButtonMenu[3]);
    TIWiPhoneAgenda& personal = open(kPersonalAgenda);
    EXPECT_EQ(listed(personal), (QStringList{"[N]", "Nina O'Neil"}));
}

TEST_F(Agenda, SaveWritesTheChangedColumnsOnly)
{
    const QString key = contact(kCommonAgenda, "Ana", "Acme", "Sales");
    TIWiPhoneAgenda& page = open(kCommonAgenda);

    browser.click(page.TIWIButtonMenu[5]);
    EXPECT_EQ(session().a_TipOperatie, 2);
    EXPECT_EQ(page.IWLabelInfo.caption(), "Edit contact:");
    EXPECT_EQ(page.IWLabelInfoEx.caption(), "Ana");
    EXPECT_EQ(page.TIWSaveDelButton.caption(), "Save");
    browser.click(page.TIWIPhoneButton1);
    browser.click(page.TIWSaveDelButton);
    EXPECT_EQ(page.IWLabelInfo.caption(), "No change for this contact");

    browser.click(page.TIWButtonDetalii1);
    browser.type(page.fields.edit(2), "Support");
    browser.click(page.TIWIPhoneButton1);
    // Meanwhile someone else changes the company; that change survives.
    sql(QStringLiteral("UPDATE CommonAgenda SET C1 = 'Other' WHERE CNP = ?"), {key});
    browser.click(page.TIWSaveDelButton);
    EXPECT_EQ(row(kCommonAgenda, key, "C0, C1, C2"), (QStringList{"Ana", "Other", "Support"}));
    EXPECT_EQ(session().a_TipOperatie, 0);
    EXPECT_EQ(page.fields.edit(1).text(), "Other") << "the list is loaded again";
}

TEST_F(Agenda, DeleteMovesTheSelectionToTheHeaderAboveTheFirstContact)
{
    contact(kCommonAgenda, "Ana");
    contact(kCommonAgenda, "Bob");
    contact(kCommonAgenda, "Cris");
    contact(kInternalAgenda, "Bob");
    TIWiPhoneAgenda& page = open(kCommonAgenda);
    browser.clickItem(page.TIWIPhoneList1, 3);
    EXPECT_EQ(page.fields.edit(0).text(), "Bob");

    browser.click(page.TIWIPhoneButton1);
    browser.click(page.TIWIButtonMenu[6]);
    EXPECT_EQ(page.IWLabelInfo.caption(), "Delete contact:");
    EXPECT_EQ(page.TIWSaveDelButton.caption(), "Delete");
    EXPECT_TRUE(page.fields.edit(0).isReadOnly());
    EXPECT_TRUE(page.IWRegionRight.isVisible()) << "the fields of the contact to delete";
    browser.click(page.TIWIPhoneButton1);
    browser.click(page.TIWSaveDelButton);

    EXPECT_EQ(names(kCommonAgenda), (QStringList{"Ana", "Cris"}));
    EXPECT_EQ(names(kInternalAgenda), QStringList{"Bob"}) << "a copy in another phonebook stays";
    EXPECT_EQ(listed(page), (QStringList{"[A]", "Ana", "[C]", "Cris"}));
    EXPECT_EQ(page.TIWIPhoneList1.selectedIndex(), 0);
    EXPECT_EQ(page.fields.edit(0).text(), "Ana") << "the header shows the contact after it";
    EXPECT_EQ(session().a_TipOperatie, 0);

    browser.click(page.TIWIButtonMenu[5]);
    browser.click(page.TIWIPhoneButton1);
    browser.click(page.TIWSaveDelButton);
    EXPECT_EQ(page.IWLabelInfo.caption(), "No change for this contact") << "the selection is the header";
}

TEST_F(Agenda, AMissingModifyRightShowsItsNoticeOnce)
{
    rights.modifyCommon = false;
    contact(kCommonAgenda, "Ana");
    TIWiPhoneAgenda& page = open(kCommonAgenda);
    for (wf::Button* b : {&page.TIWIButtonMenu[4], &page.TIWIButtonMenu[5], &page.TIWIButtonMenu[6]}) {
        SCOPED_TRACE(b->name().toStdString());
        const auto& a = browser.click(*b);
        EXPECT_EQ(a.kind, wf::AnswerKind::Page);
        EXPECT_EQ(&browser.form<TIWiPhoneAgenda>(), &page);
        EXPECT_TRUE(page.TIWAdvMessageDialog2.isShown());
        EXPECT_EQ(page.TIWAdvMessageDialog2.notesHtml(),
                  "<img src=\"/Files/Phone/icon_error32.png\" /><BR>You don&#39;t have rights to modify &quot;Common "
                  "Agenda&quot;<BR>Contact the system administrator!");
        EXPECT_EQ(page.TIWAdvMessageDialog2.caption(), "Restriction");
        EXPECT_EQ(page.TIWAdvMessageDialog2.buttons(), QStringList{"Close"});
        EXPECT_EQ(session().a_TipMesaj, 0);
        EXPECT_EQ(session().a_TipOperatie, 0);
        EXPECT_EQ(listed(page), (QStringList{"[A]", "Ana"}));
        browser.clickButton(page.TIWAdvMessageDialog2, 100);
        EXPECT_FALSE(page.TIWAdvMessageDialog2.isShown());
    }
    browser.click(page.TIWIButtonMenu[1]);
    EXPECT_FALSE(page.TIWAdvMessageDialog2.isShown()) << "the next render shows no notice";
}

TEST_F(Agenda, TheSearchPageSetsTheAdvancedFilterAndTheAgendaReturnsToIt)
{
    rights.personal = false;
    contact(kInternalAgenda, "Ana", "Acme", {}, {{15, "021 77"}});
    contact(kInternalAgenda, "Bob", "Acme", {}, {{8, "021 77"}});
    contact(kCommonAgenda, "Cris", "Acme", {}, {{8, "021 77"}});
    TIWiPhoneDesktop& desktop = logOn();
    browser.click(desktop.TIWAdvImage4);
    TIWiPhoneSearch& search = browser.form<TIWiPhoneSearch>();
    EXPECT_EQ(search.IWComboBox1.items(), (QStringList{"Internal Agenda", "Common Agenda"}));
    EXPECT_EQ(search.IWComboBox1.itemIndex(), 0) << "the personal phonebook has no entry: the first is chosen";
    EXPECT_TRUE(search.IWCheckBox1.isChecked());
    EXPECT_EQ(search.title(), "Advanced filter");

    browser.type(search.IWFilterFixPhone, "021 7");
    browser.check(search.IWCheckBox1, false);
    browser.click(search.TIWIPhoneButton1);
    TIWiPhoneAgenda& page = browser.form<TIWiPhoneAgenda>();
    EXPECT_EQ(session().a_TipAgenda, kInternalAgenda);
    EXPECT_TRUE(session().a_FiltruExtins);
    EXPECT_EQ(listed(page), (QStringList{"[Acme]", "Bob"})) << "no private columns";
    EXPECT_EQ(page.TIWIButtonMenu[7].color(), kMarkerOn);

    browser.click(page.TIWIButtonMenu[7]);
    TIWiPhoneSearch& again = browser.form<TIWiPhoneSearch>();
    EXPECT_EQ(again.IWFilterFixPhone.text(), "021 7");
    EXPECT_FALSE(again.IWCheckBox1.isChecked());

    browser.select(again.IWComboBox1, 1);
    browser.check(again.IWCheckBox1, true);
    browser.click(again.TIWIPhoneButton1);
    EXPECT_EQ(listed(browser.form<TIWiPhoneAgenda>()), (QStringList{"[C]", "Cris"}));

    browser.click(browser.form<TIWiPhoneAgenda>().TIWIButtonMenu[7]);
    TIWiPhoneSearch& third = browser.form<TIWiPhoneSearch>();
    EXPECT_EQ(third.IWComboBox1.itemIndex(), 1);
    const auto& cleared = browser.click(third.TIWIPhoneButton2);
    EXPECT_EQ(cleared.kind, wf::AnswerKind::Changes);
    EXPECT_TRUE(third.IWFilterFixPhone.text().isEmpty());
    EXPECT_TRUE(third.IWCheckBox1.isChecked());
    EXPECT_EQ(third.IWComboBox1.itemIndex(), 0);
    EXPECT_TRUE(session().a_FiltruExtins) << "the advanced mode stays";

    browser.click(third.TIWIPhoneButton3);
    browser.form<TIWiPhoneDesktop>();
    EXPECT_FALSE(session().a_FiltruExtins);
    EXPECT_EQ(session().a_TipAgenda, kPersonalAgenda);
}

TEST_F(Agenda, APhonebookClosedToTheUserIsNotOpened)
{
    rights.common = false;
    contact(kCommonAgenda, "Secret");
    TIWiPhoneDesktop& desktop = logOn();
    browser.click(desktop.TIWAdvImage4);
    TIWiPhoneSearch& search = browser.form<TIWiPhoneSearch>();
    EXPECT_EQ(search.IWComboBox1.items().size(), 2);
    // A choice the page never offered is refused by the list itself.
    browser.select(search.IWComboBox1, 2);
    browser.click(search.TIWIPhoneButton1);
    EXPECT_EQ(session().a_TipAgenda, kPersonalAgenda);

    // A search list that offers a phonebook the user may not open (its copy
    // of the rights is stale) still does not open it: the desktop says why.
    browser.click(browser.form<TIWiPhoneAgenda>().TIWIButtonMenu[3]);
    session().a_SearchCommon = true;
    browser.click(browser.form<TIWiPhoneDesktop>().TIWAdvImage4);
    TIWiPhoneSearch& stale = browser.form<TIWiPhoneSearch>();
    browser.select(stale.IWComboBox1, 2);
    browser.click(stale.TIWIPhoneButton1);
    TIWiPhoneDesktop& refused = browser.form<TIWiPhoneDesktop>();
    EXPECT_TRUE(refused.TIWAdvMessageDialog2.isShown());
    EXPECT_TRUE(refused.TIWAdvMessageDialog2.notesHtml().contains("Common Agenda"));
}

}  // namespace
