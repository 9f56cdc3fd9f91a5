// The tablet Agenda page through the headless browser: its switches on the
// one agenda controller, set against the smartphone's; the window arithmetic
// of Previous and Next; Up and Down over the cache; the side panel closed by
// paging and scrolling.

#include "shared/tests/actions_fixture.h"
#include "smartphone/tests/smartphone_fixture.h"
#include "tablet/tests/tablet_fixture.h"

#include <map>

using namespace vandrel;
using namespace vandrel::pages;
using namespace vandrel::pages::test;
using tablet::TIWTabletAgenda;
using tablet::TIWTabletDesktop;

namespace {

// How each layout gets back from the fields, which an item of the list or
// of a box shows: the smartphone shows one of them at a time, the tablet
// both.
template <class Pages>
struct Moves {
    static void toBox(wf::testing::Harness&, typename Pages::Agenda&) {}
    static void toList(wf::testing::Harness&, typename Pages::Agenda&) {}
};
template <>
struct Moves<SmartPhonePages> {
    static void toBox(wf::testing::Harness& b, smartphone::TIWSmartPhoneAgenda& p) { b.click(p.LeftButton); }
    static void toList(wf::testing::Harness& b, smartphone::TIWSmartPhoneAgenda& p) { b.click(p.LeftButton); }
};

// One walk through the agenda, the same clicks on either family; what it
// saw, by step.
template <class Pages>
class AgendaSwitches : public FamilyTest<Pages> {
protected:
    std::map<std::string, QString> walk()
    {
        using M = Moves<Pages>;
        auto& b = this->browser;
        std::map<std::string, QString> seen;
        this->logOn();
        this->contact(kCommonAgenda, "Ana");
        this->contact(kCommonAgenda, "Bob");
        this->contact(kInternalAgenda, "Solo");

        auto* page = &this->open(kCommonAgenda);
        seen["title after show"] = page->TIWIPhoneHeader1.caption();
        b.clickItem(page->TIWIPhoneList1, 3);
        seen["a tapped contact"] = page->fields.edit(0).text();
        seen["sides after a tap"] = QStringLiteral("%1 %2").arg(page->IWRegionLeft.isVisible() ? "list" : "-",
                                                                page->IWRegionRight.isVisible() ? "fields" : "-");
        M::toList(b, *page);

        b.clickItem(page->TIWIPhoneMenu1, 4);
        b.type(page->fields.edit(0), QStringLiteral("Zed"));
        M::toBox(b, *page);
        b.click(page->TIWSaveDelButton);
        seen["shown after save"] = page->fields.edit(0).text();
        seen["edit line after save"] = page->IWLabelInfo.caption();
        seen["title after save"] = page->TIWIPhoneHeader1.caption();

        b.clickItem(page->TIWIPhoneMenu1, 2);
        b.type(page->IWFilterName, QStringLiteral("a"));
        b.click(page->TIWFilterButton);
        seen["search item"] = shown(page->TIWIPhoneMenu1.items()[2].captionHtml);

        this->sql(QStringLiteral("CREATE TRIGGER keep BEFORE DELETE ON CommonAgenda BEGIN SELECT RAISE(ABORT, 'kept'); END"));
        b.clickItem(page->TIWIPhoneMenu1, 5);
        M::toBox(b, *page);
        b.click(page->TIWSaveDelButton);
        seen["failed delete"] = page->IWLabelInfo.caption();
        b.click(page->TIWCancelButton1);

        b.clickItem(page->TIWIPhoneMenu1, 6);
        b.click(b.template form<typename Pages::Desktop>().TIWAdvImage2);
        page = &b.template form<typename Pages::Agenda>();
        b.clickItem(page->TIWIPhoneMenu1, 5);
        M::toBox(b, *page);
        b.click(page->TIWSaveDelButton);
        seen["title after deleting the last contact"] = page->TIWIPhoneHeader1.caption();

        // Added into the personal phonebook only: the internal list stays empty.
        b.clickItem(page->TIWIPhoneMenu1, 3);
        b.type(page->fields.edit(0), QStringLiteral("Nina"));
        M::toBox(b, *page);
        b.check(page->IWCheckBox1, true);
        b.check(page->IWCheckBox2, false);
        b.click(page->TIWAddButton);
        seen["title after an add"] = page->TIWIPhoneHeader1.caption();
        seen["edit line after an add"] = page->IWLabelInfo.caption();
        return seen;
    }
};

struct Switch {
    const char* step;
    const char* tablet;
    const char* smartphone;
};
const Switch kSwitches[] = {
    {"title after show", "Ana (Common Agenda)", "Agenda personala"},
    {"a tapped contact", "Bob", "Bob"},
    {"sides after a tap", "list fields", "- fields"},
    // The tablet loads the list again from its top; the smartphone renews the item.
    {"shown after save", "Ana", "Zed"},
    {"edit line after save", "Save contact successfully", "Edit contact:"},
    {"title after save", "Ana (Common Agenda)", "Agenda personala"},
    {"search item", "Filter (1)", "Caută (1)"},
    {"failed delete", "Error delete contact", "Error delete contact"},
    {"title after deleting the last contact", "(Internal Agenda)", "Agenda personala"},
    {"title after an add", "Nina (Agenda Internă)", "Agenda personala"},
    {"edit line after an add", "Save contact successfully", "Delete contact:"},
};

using TabletSwitches = AgendaSwitches<TabletPages>;
using SmartPhoneSwitches = AgendaSwitches<SmartPhonePages>;

TEST_F(TabletSwitches, TheTabletsSwitchesOnTheOneAgendaController)
{
    const auto seen = walk();
    for (const Switch& s : kSwitches)
        EXPECT_EQ(seen.at(s.step), QString::fromUtf8(s.tablet)) << s.step;
    EXPECT_EQ(names(kPersonalAgenda), QStringList{"Nina"});
    EXPECT_EQ(names(kCommonAgenda), (QStringList{"Ana", "Zed"}));
}

TEST_F(SmartPhoneSwitches, TheSmartphonesSwitchesOnTheOneAgendaController)
{
    const auto seen = walk();
    for (const Switch& s : kSwitches)
        EXPECT_EQ(seen.at(s.step), QString::fromUtf8(s.smartphone)) << s.step;
}

class TabletAgenda : public TabletTest {
protected:
    // The names of the contacts the list shows, sections left out.
    static QStringList listed(TIWTabletAgenda& page) { return classicContacts(page); }
    static QString span(TIWTabletAgenda& page)
    {
        const QStringList l = listed(page);
        return l.isEmpty() ? QString() : l.first() + QStringLiteral(" - ") + l.last();
    }
    static QString paging(TIWTabletAgenda& page)
    {
        return QStringLiteral("%1%2").arg(page.LeftButton.isVisible() ? "P" : "-", page.RightButton.isVisible() ? "N" : "-");
    }
};

TEST_F(TabletAgenda, PreviousAndNextMoveAWindowOfAHundredOverTwoHundredFiftyRows)
{
    options.listRows = QStringLiteral("100");
    numbered(kCommonAgenda, 250);
    TIWTabletAgenda& page = open(kCommonAgenda);
    EXPECT_EQ(page.width(), 773);
    EXPECT_EQ(page.IWRegionLeft.width(), 330);
    EXPECT_EQ(page.IWRegionRight.left(), 330);
    const struct {
        wf::Button* button;
        const char* span;
        const char* paging;
    } steps[] = {{nullptr, "Row 001 - Row 100", "-N"},
                 {&page.RightButton, "Row 101 - Row 200", "PN"},
                 {&page.RightButton, "Row 151 - Row 250", "P-"},
                 {&page.LeftButton, "Row 051 - Row 150", "PN"}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.span);
        if (s.button)
            browser.click(*s.button);
        EXPECT_EQ(span(page), QLatin1String(s.span));
        EXPECT_EQ(paging(page), QLatin1String(s.paging));
        EXPECT_EQ(page.TIWIPhoneHeader1.caption(), listed(page).first() + " (Common Agenda)");
    }

    // Paging closes an open side panel.
    browser.clickItem(page.TIWIPhoneMenu1, 2);
    EXPECT_TRUE(page.IWRegionAddEdit.isVisible() && page.IWRegionFilter.isVisible());
    EXPECT_FALSE(page.TIWIPhoneList1.isVisible());
    browser.click(page.RightButton);
    EXPECT_FALSE(page.IWRegionAddEdit.isVisible());
    EXPECT_TRUE(page.TIWIPhoneList1.isVisible());
    EXPECT_EQ(span(page), "Row 151 - Row 250") << "Next after Previous starts a window past the shown one";
}

TEST_F(TabletAgenda, UpAndDownScrollTheCachedEntriesAndCloseTheSidePanel)
{
    numbered(kCommonAgenda, 30);
    TIWTabletAgenda& page = open(kCommonAgenda);
    const struct {
        wf::Image* picture;
        const char* span;
    } steps[] = {{&page.TIWAdvImageDown, "Row 011 - Row 030"}, {&page.TIWAdvImageDown, "Row 021 - Row 030"},
                 {&page.TIWAdvImageDown, "Row 021 - Row 030"}, {&page.TIWAdvImageUp, "Row 011 - Row 030"},
                 {&page.TIWAdvImageUp, "Row 001 - Row 030"}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.span);
        browser.click(*s.picture);
        EXPECT_EQ(span(page), QLatin1String(s.span));
        EXPECT_EQ(page.TIWIPhoneList1.count(), listed(page).size()) << "no sections after a scroll";
        EXPECT_EQ(page.fields.edit(0).text(), listed(page).first());
        EXPECT_EQ(page.TIWIPhoneHeader1.caption(), listed(page).first() + " (Common Agenda)");
    }

    browser.clickItem(page.TIWIPhoneMenu1, 3);
    EXPECT_TRUE(page.IWRegionAdauga.isVisible());
    browser.click(page.TIWAdvImageDown);
    EXPECT_FALSE(page.IWRegionAddEdit.isVisible());
    EXPECT_TRUE(page.TIWIPhoneList1.isVisible());

    browser.clickItem(page.TIWIPhoneMenu1, 6);
    numbered(kInternalAgenda, 8);
    TIWTabletAgenda& eight = open(kInternalAgenda);
    browser.click(eight.TIWAdvImageDown);
    EXPECT_EQ(span(eight), "Row 001 - Row 008");
}

TEST_F(TabletAgenda, AnItemOfABoxClosesTheSidePanelWhicheverBoxItHolds)
{
    contact(kCommonAgenda, "Ana");
    TIWTabletAgenda& page = open(kCommonAgenda);
    browser.clickItem(page.TIWIPhoneMenu1, 3);
    EXPECT_TRUE(page.IWRegionAdauga.isVisible());
    EXPECT_TRUE(page.IWCheckBox3.isChecked());
    browser.clickItem(page.TIWIPhoneMenu1, 2);
    EXPECT_FALSE(page.IWRegionAddEdit.isVisible()) << "search closes the add box";
    EXPECT_EQ(listed(page), QStringList{"Ana"}) << "and the list comes back";
    EXPECT_EQ(session().a_TipOperatie, 0);
    browser.clickItem(page.TIWIPhoneMenu1, 4);
    EXPECT_EQ(page.IWLabelInfoEx.caption(), "Ana");
    browser.clickItem(page.TIWIPhoneMenu1, 5);
    EXPECT_FALSE(page.IWRegionAddEdit.isVisible()) << "delete closes the edit box";
}

class TabletActions : public FamilyActionsTest<TabletPages> {};

TEST_F(TabletActions, TheConfirmationsAndSkypeShowThePhoneFoldersPictures)
{
    addTheUser();
    addContact(kCommonAgenda, {{0, "Ana"}, {5, "0123 456"}, {6, "+40 722 111"}});
    browser.click(logOn().TIWAdvImage3);
    auto& page = browser.form<TIWTabletAgenda>();
    EXPECT_EQ(page.actions().popups(), nullptr);
    EXPECT_EQ(page.actions().numberLabel(IconKind::Phone, 1).value(), "0123456");
    EXPECT_TRUE(page.actions().linkLabel(IconKind::Phone, 1).html().contains("/Files/Pad/icon_phone.png"));
    EXPECT_EQ(page.actions().image(IconKind::Phone, 1).picture(), "/Files/Pad/icon_phone.png");
    EXPECT_EQ(page.actions().image(IconKind::Skype, 1).picture(), "/Files/Phone/icon_skype.png");

    browser.click(page.actions().image(IconKind::CtiPhone, 1));
    ASSERT_TRUE(page.actions().deskDial.isShown());
    EXPECT_TRUE(page.actions().deskDial.notesHtml().startsWith("<img src=\"/Files/Phone/icon_CTI_phone.png\" /> DeskPhone"));
    browser.clickButton(page.actions().deskDial, 100);
    deliver();
    ASSERT_EQ(exchange->calls().size(), 1);
    EXPECT_EQ(exchange->calls().first().calledNumber, "0123456");
}

}  // namespace
