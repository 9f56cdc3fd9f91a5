// The tablets' split agenda as one table over the iPad and the Android
// tablet (the view, paging, the notices; what the iPad does alone is in
// ipad/tests/agenda_test.cpp), and the Android tablet's own
// switches: the side panel in the list's place, every write loading the
// list again, the fixed text of a failed save, the selection after a
// delete, and the popups without FaceTime.

#include "androidpad/tests/androidpad_fixture.h"
#include "ipad/tests/ipad_fixture.h"

#include "shared/logic/phonebook_list.h"

using namespace vandrel;
using namespace vandrel::pages;
using namespace vandrel::pages::test;
using androidpad::TIWAndroidPadAgenda;
using androidpad::TIWAndroidPadDesktop;
using Side = wf::PhoneHeader::Side;

namespace {

// The list as "[header]" and contact names.
QStringList listed(const PadAgendaPage& page)
{
    QStringList out;
    for (const auto& item : page.TIWIPhoneList1.items())
        out << (item.section ? QLatin1Char('[') + item.caption + QLatin1Char(']') : item.caption);
    return out;
}

QStringList contacts(const PadAgendaPage& page)
{
    QStringList out;
    for (const auto& item : page.TIWIPhoneList1.items())
        if (!item.section)
            out << item.caption;
    return out;
}

template <class Pages>
class PadAgenda : public FamilyTest<Pages> {
protected:
    const wf::testing::Answer& menu(PadAgendaPage& page, int item)
    {
        return this->browser.clickItem(page.TIWIPhoneMenu1, item);
    }
};

using Families = ::testing::Types<IPadPages, AndroidPadPages>;
TYPED_TEST_SUITE(PadAgenda, Families);

TYPED_TEST(PadAgenda, TheListStandsBesideTheContactNamedOnTheTitleBar)
{
    this->contact(kInternalAgenda, "Bob", "Alfa", "IT", {{12, "0744 1"}});
    this->contact(kInternalAgenda, "Ana", "Alfa", "IT");
    this->contact(kInternalAgenda, "<i>Zed</i>", "Beta");
    auto& page = this->open(kInternalAgenda);
    EXPECT_EQ(listed(page), (QStringList{"[Alfa]", "[: IT]", "Ana", "Bob", "[Beta]", "<i>Zed</i>"}));
    EXPECT_EQ(page.title(), "Internal Agenda");
    EXPECT_EQ(page.TIWIPhoneList1.selectedIndex(), 2);
    EXPECT_EQ(page.TIWIPhoneHeader1.caption(), "Ana (Internal Agenda)");
    EXPECT_TRUE(page.TIWIPhoneList1.isVisible() && page.IWRegionRight.isVisible());
    EXPECT_EQ(page.TIWIPhoneRegionSplit.leftWidth(), 300);
    EXPECT_EQ(page.TIWIPhoneRegionSplit.rightLeft(), 320);
    EXPECT_FALSE(page.TIWIPhoneHeader1.isButtonVisible(Side::Left) || page.TIWIPhoneHeader1.isButtonVisible(Side::Right));
    EXPECT_EQ(page.TIWIPhoneHeader1.buttonCaption(Side::Right), "Next");
    EXPECT_FALSE(page.TIWIPhoneFooter1.isVisible());

    const wf::PhoneMenuBar& bar = page.TIWIPhoneMenu1;
    ASSERT_EQ(bar.count(), 7);
    const char* captions[] = {"Name", "Company", "Filter", "Add", "Edit", "Delete", "Close"};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(bar.item(i).caption, QLatin1String(captions[i]));
    EXPECT_EQ(bar.item(5).picture, QLatin1String(TypeParam::kPictures) + "icon_contact_delete.png");
    EXPECT_EQ(bar.selectedIndex(), 1) << "the internal phonebook opens by company";
    EXPECT_FALSE(bar.item(0).indicatorVisible);

    const auto& tapped = this->browser.clickItem(page.TIWIPhoneList1, 3);
    EXPECT_EQ(tapped.kind, wf::AnswerKind::Changes);
    EXPECT_EQ(page.fields.edit(12).text(), "0744 1");
    EXPECT_EQ(page.TIWIPhoneHeader1.caption(), "Bob (Internal Agenda)");
    EXPECT_EQ(this->session().a_indexID, 3);
    this->browser.clickItem(page.TIWIPhoneList1, 5);
    const QString header = page.renderControl(page.TIWIPhoneHeader1);
    EXPECT_TRUE(header.contains("&lt;i&gt;Zed&lt;/i&gt; (Internal Agenda)"));
    EXPECT_FALSE(header.contains("<i>"));

    // An empty phonebook keeps the design's caption.
    this->menu(page, 6);
    auto& empty = this->open(kCommonAgenda);
    EXPECT_EQ(listed(empty), QStringList{"[No contact]"});
    EXPECT_EQ(empty.TIWIPhoneHeader1.caption(), "Agenda personala");
}

// 250 rows, window 100: the windows and the paging buttons.
TYPED_TEST(PadAgenda, TheTitleBarButtonsPageTheWindows)
{
    this->options.listRows = QStringLiteral("100");
    this->numbered(kCommonAgenda, 250);
    auto& page = this->open(kCommonAgenda);
    struct Step {
        int side;  // -1: the first window
        const char* first;
        const char* last;
        bool previous, next;
    };
    const Step steps[] = {
        {-1, "Row 001", "Row 100", false, true},         {Side::Right, "Row 101", "Row 200", true, true},
        {Side::Right, "Row 151", "Row 250", true, false}, {Side::Left, "Row 051", "Row 150", true, true},
        {Side::Right, "Row 151", "Row 250", true, true},  {Side::Right, "Row 151", "Row 250", true, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.first);
        if (s.side >= 0) {
            EXPECT_EQ(this->browser.clickButton(page.TIWIPhoneHeader1, s.side).kind, wf::AnswerKind::Changes);
        }
        const QStringList shown = contacts(page);
        ASSERT_EQ(shown.size(), 100);
        EXPECT_EQ(shown.first(), QLatin1String(s.first));
        EXPECT_EQ(shown.last(), QLatin1String(s.last));
        EXPECT_EQ(page.TIWIPhoneHeader1.isButtonVisible(Side::Left), s.previous);
        EXPECT_EQ(page.TIWIPhoneHeader1.isButtonVisible(Side::Right), s.next);
    }
}

TYPED_TEST(PadAgenda, AMissingModifyRightShowsItsNoticeOnce)
{
    this->rights.modifyCommon = false;
    this->contact(kCommonAgenda, "Ana");
    auto& page = this->open(kCommonAgenda);
    for (int item : {3, 4, 5}) {
        SCOPED_TRACE(item);
        EXPECT_EQ(this->menu(page, item).kind, wf::AnswerKind::Page);
        EXPECT_TRUE(page.TIWAdvMessageDialog2.isShown());
        EXPECT_EQ(page.TIWAdvMessageDialog2.notesHtml(),
                  "<img src=\"/Files/Pad/icon_error32.png\" /><BR>You don&#39;t have rights to modify &quot;Common "
                  "Agenda&quot;<BR>Contact the system administrator!");
        EXPECT_EQ(this->session().a_TipOperatie, 0);
        EXPECT_EQ(listed(page), (QStringList{"[A]", "Ana"}));
        EXPECT_FALSE(page.IWRegionAdauga.isVisible() || page.IWRegionEditDel.isVisible());
        this->browser.clickButton(page.TIWAdvMessageDialog2, 100);
        EXPECT_FALSE(page.TIWAdvMessageDialog2.isShown());
    }
    this->menu(page, 1);
    EXPECT_FALSE(page.TIWAdvMessageDialog2.isShown()) << "the next render shows no notice";
}

class AndroidPadAgenda : public PadAgenda<AndroidPadPages> {
protected:
    // The side panel open, with the box it holds.
    static bool sidePanelOpen(const TIWAndroidPadAgenda& page)
    {
        const wf::Control* side = page.sidePanel();
        return side && side->isVisible() && !page.TIWIPhoneList1.isVisible();
    }
};

TEST_F(AndroidPadAgenda, AnAddOpensTheSidePanelInTheListsPlaceAndLoadsTheListAgain)
{
    options.listRows = QStringLiteral("5");
    logOn();  // the user's key owns the personal rows
    numbered(kInternalAgenda, 8);
    TIWAndroidPadAgenda& page = open(kInternalAgenda);
    browser.clickButton(page.TIWIPhoneHeader1, Side::Right);
    EXPECT_EQ(contacts(page).first(), "Row 004");

    menu(page, 3);
    EXPECT_TRUE(sidePanelOpen(page));
    EXPECT_TRUE(page.IWRegionAdauga.isVisible());
    EXPECT_EQ(page.IWRegionAdauga.align(), wf::Align::Top);
    EXPECT_TRUE(page.IWCheckBox2.isChecked() && !page.IWCheckBox1.isChecked());
    EXPECT_EQ(session().a_TipOperatie, 1);
    EXPECT_FALSE(page.fields.edit(0).isReadOnly());
    EXPECT_EQ(page.fields.edit(0).width(), 380) << "the family's wide fields";

    browser.type(page.fields.edit(0), "Aaron");
    browser.check(page.IWCheckBox1, true);
    browser.click(page.TIWAddButton);
    EXPECT_EQ(names(kPersonalAgenda), QStringList{"Aaron"});
    EXPECT_FALSE(sidePanelOpen(page));
    EXPECT_FALSE(page.IWRegionAdauga.isVisible());
    EXPECT_EQ(session().a_TipOperatie, 0);
    EXPECT_EQ(contacts(page).first(), "Aaron") << "the list again from its first row";
    EXPECT_EQ(contacts(page).size(), 5);
    EXPECT_EQ(page.TIWIPhoneHeader1.caption(), "Aaron (Internal Agenda)");
    EXPECT_TRUE(page.fields.edit(0).isReadOnly());
    EXPECT_FALSE(page.TIWNewButton.isVisible());
}

TEST_F(AndroidPadAgenda, AModeItemClosesTheOpenSidePanelWhateverItHolds)
{
    options.listRows = QStringLiteral("5");
    numbered(kCommonAgenda, 8);
    TIWAndroidPadAgenda& page = open(kCommonAgenda);
    for (int opened : {2, 3, 4, 5}) {
        for (int pressed : {2, 3, 4, 5}) {
            SCOPED_TRACE(QStringLiteral("%1 then %2").arg(opened).arg(pressed).toStdString());
            browser.clickButton(page.TIWIPhoneHeader1, Side::Right);
            menu(page, opened);
            ASSERT_TRUE(sidePanelOpen(page));
            menu(page, pressed);
            EXPECT_FALSE(sidePanelOpen(page));
            EXPECT_FALSE(page.IWRegionFilter.isVisible() || page.IWRegionAdauga.isVisible() ||
                         page.IWRegionEditDel.isVisible());
            EXPECT_EQ(session().a_TipOperatie, 0);
            EXPECT_TRUE(page.fields.edit(0).isReadOnly());
            EXPECT_EQ(contacts(page).first(), "Row 001") << "loaded again";
        }
    }
    // Closed, an item opens its own box; the filter box with its title.
    menu(page, 2);
    EXPECT_TRUE(page.IWRegionFilter.isVisible());
    EXPECT_EQ(page.IWLabelInfoCauta->caption(), "Search contact:");
    browser.type(page.IWFilterName, "row 00");
    browser.click(page.TIWFilterButton);
    EXPECT_FALSE(sidePanelOpen(page)) << "the filtered list takes its place again";
    EXPECT_EQ(page.TIWIPhoneMenu1.item(0).indicator, "1");
}

TEST_F(AndroidPadAgenda, PagingWithTheSidePanelOpenAbandonsTheOperation)
{
    options.listRows = QStringLiteral("5");
    numbered(kCommonAgenda, 8);
    TIWAndroidPadAgenda& page = open(kCommonAgenda);
    for (int item : {3, 4, 5}) {
        SCOPED_TRACE(item);
        menu(page, item);
        ASSERT_TRUE(sidePanelOpen(page));
        browser.clickButton(page.TIWIPhoneHeader1, Side::Right);
        EXPECT_FALSE(sidePanelOpen(page));
        EXPECT_EQ(session().a_TipOperatie, 0);
        EXPECT_TRUE(page.fields.edit(0).isReadOnly());
        EXPECT_EQ(contacts(page).first(), "Row 004");
        browser.clickButton(page.TIWIPhoneHeader1, Side::Left);
    }
}

TEST_F(AndroidPadAgenda, ASaveLoadsTheListAgainAndAFailedOneSaysSoInItsFixedWords)
{
    const QString key = contact(kCommonAgenda, "Bob");
    contact(kCommonAgenda, "Cora");
    TIWAndroidPadAgenda& page = open(kCommonAgenda);
    menu(page, 4);
    EXPECT_EQ(page.IWLabelInfo.caption(), "Edit contact:");
    EXPECT_EQ(page.IWLabelInfoEx.caption(), "Bob");
    browser.click(page.TIWSaveDelButton);
    EXPECT_EQ(page.IWLabelInfo.caption(), "No change for this contact");

    sql(QStringLiteral("CREATE TRIGGER keep BEFORE UPDATE ON CommonAgenda BEGIN SELECT RAISE(ABORT, 'kept'); END"));
    browser.type(page.fields.edit(0), "Dan");
    browser.click(page.TIWSaveDelButton);
    EXPECT_EQ(page.IWLabelInfo.caption(), "Eroare salvare contact");
    EXPECT_TRUE(sidePanelOpen(page) && page.IWRegionEditDel.isVisible()) << "the box stays open";
    EXPECT_EQ(page.fields.edit(0).text(), "Dan");

    sql(QStringLiteral("DROP TRIGGER keep"));
    browser.click(page.TIWSaveDelButton);
    EXPECT_EQ(row(kCommonAgenda, key, "C0"), QStringList{"Dan"});
    EXPECT_FALSE(sidePanelOpen(page));
    EXPECT_EQ(session().a_TipOperatie, 0);
    EXPECT_EQ(listed(page), (QStringList{"[C]", "Cora", "[D]", "Dan"}));
    EXPECT_EQ(page.TIWIPhoneHeader1.caption(), "Cora (Common Agenda)") << "the reload shows its first contact";
}

TEST_F(AndroidPadAgenda, ADeleteLoadsTheListAgainWithTheSelectionOnTheHeaderAbove)
{
    contact(kCommonAgenda, "Ana");
    contact(kCommonAgenda, "Andrei");
    contact(kCommonAgenda, "Bob");
    TIWAndroidPadAgenda& page = open(kCommonAgenda);
    menu(page, 5);
    EXPECT_EQ(page.IWLabelInfo.caption(), "Delete contact:");
    EXPECT_EQ(page.TIWSaveDelButton.caption(), "Delete");
    browser.click(page.TIWSaveDelButton);
    EXPECT_EQ(names(kCommonAgenda), (QStringList{"Andrei", "Bob"}));
    EXPECT_EQ(listed(page), (QStringList{"[A]", "Andrei", "[B]", "Bob"}));
    EXPECT_FALSE(sidePanelOpen(page));
    EXPECT_EQ(page.TIWIPhoneList1.selectedIndex(), 0) << "the header above the first contact";
    EXPECT_EQ(page.fields.edit(0).text(), "Andrei");

    // On the header, the next save finds no change.
    menu(page, 4);
    browser.type(page.fields.edit(1), "Acme");
    browser.click(page.TIWSaveDelButton);
    EXPECT_EQ(page.IWLabelInfo.caption(), "No change for this contact");
    menu(page, 4);

    // The last contact: the list says so, the header names the phonebook.
    contact(kInternalAgenda, "Solo");
    menu(page, 6);
    browser.click(browser.form<TIWAndroidPadDesktop>().TIWAdvImage2);
    TIWAndroidPadAgenda& internal = browser.form<TIWAndroidPadAgenda>();
    menu(internal, 5);
    browser.click(internal.TIWSaveDelButton);
    EXPECT_EQ(listed(internal), QStringList{"[No contact]"});
    EXPECT_EQ(internal.TIWIPhoneHeader1.caption(), "(Internal Agenda)");
    EXPECT_TRUE(internal.fields.edit(0).text().isEmpty());
}

TEST_F(AndroidPadAgenda, ThePopupsOfferNoFaceTime)
{
    addTheUser();
    contact(kPersonalAgenda, "Ana", "", "", {{6, "0722"}});
    TIWAndroidPadAgenda& page = open(kPersonalAgenda);
    FieldPopups& p = *page.actions().popups();
    EXPECT_EQ(p.TIWIPhonePopup1.buttons().size(), 5u);
    EXPECT_EQ(p.TIWIPhonePopup2.buttons().size(), 6u);
    EXPECT_EQ(p.TIWIPhonePopup3.buttons().size(), 11u);
    browser.click(page.fields.edit(0));
    QStringList kinds;
    for (const auto& b : p.TIWIPhonePopup2.buttons())
        if (b.visible)
            kinds << b.caption;
    EXPECT_EQ(kinds, (QStringList{"E-mail", "Phone", "SMS", "CTI phone", "Skype", "Close"}));
}

}  // namespace
