// The text families' Agenda pages through the headless browser. As one
// table over the text phone and the text tablet: the list and menu without
// pictures but the arrows, stored values kept as text, and the paging of a
// window. Then the text tablet's own layout and switches: the list beside the
// fields under the header naming the contact, the container closed by
// paging, scrolling and the menu's entries, the writes' headers, the quick
// filter's box kept in the closed container, the rights notice in the
// confirmation region, and a dial through it. The shared agenda rules are
// tested with the smartphone and the tablet.

#include "tablettext/tests/tablettext_fixture.h"

using namespace vandrel;
using namespace vandrel::pages;
using namespace vandrel::pages::test;
using tablettext::TIWTabletTextAgenda;
using tablettext::TIWTabletTextDesktop;

namespace {

template <class Agenda>
QStringList paging(Agenda& page)
{
    QStringList out;
    for (wf::Button* b : {&page.LeftButton, &page.RightButton})
        if (b->isVisible())
            out << b->caption();
    return out;
}

template <class Pages>
class TextAgenda : public TextFamilyTest<Pages> {};

TYPED_TEST_SUITE(TextAgenda, TextFamilies);

TYPED_TEST(TextAgenda, ListAndMenuShowTextOnlyAndTheWindowsPage)
{
    this->numbered(kCommonAgenda, 45);
    this->contact(kCommonAgenda, "<b>Eve</b> & \"co\"", "x<script>");
    auto& page = this->openBook(kCommonAgenda);
    EXPECT_EQ(page.title(), "Common Agenda");
    EXPECT_EQ(page.TIWIPhoneMenu1.count(), 7);
    EXPECT_EQ(shown(page.TIWIPhoneMenu1.items()[2].captionHtml), "Filter")
        << "the search item's word is page text 23";
    for (const auto& item : page.TIWIPhoneMenu1.items())
        EXPECT_FALSE(item.captionHtml.contains("<img"));
    for (const auto& item : page.TIWIPhoneList1.items())
        EXPECT_FALSE(item.captionHtml.contains("<img"));
    EXPECT_EQ(page.TIWAdvImageUp.picture(), QLatin1String(TypeParam::kArrows) + "icon_up.png")
        << "the arrows keep their pictures";
    EXPECT_EQ(page.TIWAdvImageDown.picture(), QLatin1String(TypeParam::kArrows) + "icon_down.png");
    const QString body = page.renderPage();
    EXPECT_FALSE(body.contains("<b>Eve")) << "stored values stay text";
    EXPECT_FALSE(body.contains("x<script>"));

    EXPECT_EQ(page.view().contacts().cache().count(), 30);
    EXPECT_TRUE(this->listed(page).contains("<b>Eve</b> & \"co\""));
    EXPECT_EQ(paging(page), QStringList{"Next"});
    this->browser.click(page.RightButton);
    EXPECT_EQ(this->listed(page).last(), "Row 045");
    EXPECT_EQ(paging(page), QStringList{"Previous"});
    this->browser.click(page.LeftButton);
    EXPECT_EQ(paging(page), QStringList{"Next"});

    this->browser.clickItem(page.TIWIPhoneMenu1, 6);
    this->browser.template form<typename TypeParam::Desktop>();
}

TYPED_TEST(TextAgenda, AQuestionStandsInsideItsSideAndThePageOpensAtItsFirstLine)
{
    this->startUserLines();
    this->addTheUser();
    this->contact(kCommonAgenda, "Ana", {}, {}, {{5, "021312"}, {6, "0722111"}});
    auto& page = this->openBook(kCommonAgenda);
    TextActionPanel& actions = [&]() -> TextActionPanel& {
        if constexpr (requires { page.textActions(); })
            return page.textActions();
        else
            return page.actions();
    }();
    RegionConfirmations& r = actions.region();
    this->session().a_Action_SMS = 1;
    this->browser.setScript(false);
    this->browser.clickItem(page.TIWIPhoneList1, 1);
    ASSERT_TRUE(r.IWRegionCTI.parent().asControl());
    EXPECT_LE(r.IWRegionCTI.left() + r.IWRegionCTI.width(), r.IWRegionCTI.parent().asControl()->width())
        << "the question's frame ends inside the side that holds it";
    // The fragment names the region, whose first line is the question; the
    // browser focuses the button or the box.
    const std::pair<ActionIcon, wf::Control*> questions[] = {{{IconKind::CtiPhone, 1}, &r.IWButtonTel1},
                                                            {{IconKind::Sms, 1}, &r.IWEditTel1}};
    for (const auto& [label, focused] : questions) {
        SCOPED_TRACE(focused->name().toStdString());
        this->browser.click(actions.label(label.kind, label.slot));
        ASSERT_TRUE(r.isOpen());
        EXPECT_TRUE(this->browser.last().postedTo.endsWith(QStringLiteral("#IWRegionCTI")))
            << this->browser.last().postedTo.toStdString();
        EXPECT_EQ(page.focusControl(), focused);
        EXPECT_TRUE(this->browser.last().body.contains(QStringLiteral(" autofocus")));
        this->browser.click(r.IWButtonTel3);
    }
}

class TabletTextAgenda : public TabletTextTest {
protected:
    void menu(TIWTabletTextAgenda& page, int item) { browser.clickItem(page.TIWIPhoneMenu1, item); }
    // The list's position of the contact named name.
    static int item(TIWTabletTextAgenda& page, const QString& name) { return int(listed(page).indexOf(name)); }
};

TEST_F(TabletTextAgenda, TheListStandsBesideTheFieldsUnderTheContactsName)
{
    TIWTabletTextAgenda& empty = openBook(kInternalAgenda);
    EXPECT_EQ(empty.IWLabelHeader.caption(), "Agenda personala") << "whatever the phonebook";
    EXPECT_EQ(empty.width(), 773);
    EXPECT_EQ(empty.noticeDialog, nullptr);
    EXPECT_FALSE(empty.renderPage().contains("IWRegionErr"));
    menu(empty, 6);

    contact(kInternalAgenda, "Bob", "Alfa", "IT", {{5, "021 5"}});
    contact(kInternalAgenda, "Ana", "Alfa", "IT");
    browser.click(browser.form<TIWTabletTextDesktop>().IWButton2);
    auto& page = browser.form<TIWTabletTextAgenda>();
    EXPECT_EQ(listed(page), (QStringList{"[Alfa]", "[: IT]", "Ana", "Bob"}));
    EXPECT_EQ(page.IWLabelHeader.caption(), "Ana (Internal Agenda)");
    EXPECT_EQ(page.TIWIPhoneHeader1.caption(), "") << "the label over the bar names the contact";
    EXPECT_EQ(page.IWRegionLeft.width(), 330);
    EXPECT_EQ(page.IWRegionRight.left(), 330);
    EXPECT_EQ(page.fields.label(18).caption(), "Skype");
    EXPECT_EQ(page.LeftButton.caption(), "Previous");

    browser.clickItem(page.TIWIPhoneList1, item(page, "Bob"));
    EXPECT_EQ(page.IWLabelHeader.caption(), "Bob (Internal Agenda)");
    EXPECT_EQ(page.fields.edit(5).text(), "021 5");
    EXPECT_TRUE(page.TIWIPhoneList1.isVisible() && page.IWRegionRight.isVisible()) << "both sides stay shown";
    EXPECT_FALSE(page.IWRegionAddEdit.isVisible());
    // The fields beside their action labels.
    EXPECT_EQ(page.fields.edit(0).width(), 380);
    EXPECT_EQ(page.fields.edit(5).width(), 210);
    EXPECT_EQ(page.fields.edit(19).width(), 380);
    const wf::Label& phone = page.textActions().label(IconKind::Phone, 1);
    EXPECT_TRUE(phone.isVisible());
    EXPECT_GT(phone.left(), page.fields.edit(5).left() + 210);
    EXPECT_LE(phone.left() + phone.width(), page.IWRegionRight.width());
}

TEST_F(TabletTextAgenda, PagingAndTheArrowsCloseAnOpenContainer)
{
    addTheUser();
    numbered(kPersonalAgenda, 45);
    TIWTabletTextAgenda& page = openBook(kPersonalAgenda);
    const struct {
        const char* name;
        int entry;
        wf::Control* control;
    } rows[] = {{"filter, Next", 2, &page.RightButton},
                {"add, Previous", 3, &page.LeftButton},
                {"edit, Down", 4, &page.TIWAdvImageDown},
                {"delete, Up", 5, &page.TIWAdvImageUp}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        menu(page, r.entry);
        ASSERT_TRUE(page.IWRegionAddEdit.isVisible());
        EXPECT_FALSE(page.TIWIPhoneList1.isVisible());
        browser.click(*r.control);
        EXPECT_FALSE(page.IWRegionAddEdit.isVisible());
        EXPECT_EQ(page.IWRegionAddEdit.width(), 2);
        EXPECT_TRUE(page.TIWIPhoneList1.isVisible());
    }
    EXPECT_EQ(listed(page).first(), "Row 001") << "the first window, scrolled back up";
}

TEST_F(TabletTextAgenda, TheMenuEntriesToggleTheContainerAsAWhole)
{
    addTheUser();
    contact(kPersonalAgenda, "Ana");
    TIWTabletTextAgenda& page = openBook(kPersonalAgenda);
    menu(page, 4);
    ASSERT_TRUE(page.IWRegionEditDel.isVisible());
    EXPECT_EQ(page.IWRegionAddEdit.width(), 310);
    EXPECT_EQ(page.IWLabelInfoEx.caption(), "Ana") << "the edit box beside the fields, no Continue";
    EXPECT_FALSE(page.fields.edit(0).isReadOnly());

    menu(page, 3);
    EXPECT_FALSE(page.IWRegionAddEdit.isVisible()) << "add while edit is open closes the container";
    EXPECT_EQ(session().a_TipOperatie, 0);
    EXPECT_EQ(listed(page), (QStringList{"[A]", "Ana"}));
    menu(page, 3);
    EXPECT_TRUE(page.IWRegionAdauga.isVisible());
    EXPECT_FALSE(page.IWRegionEditDel.isVisible());
    EXPECT_EQ(session().a_TipOperatie, 1);
}

TEST_F(TabletTextAgenda, TheWritesNameTheContactAndItsPhonebookInTheHeader)
{
    addTheUser();
    contact(kPersonalAgenda, "Ana");
    TIWTabletTextAgenda& page = openBook(kPersonalAgenda);

    // An add the reload shows: the first contact names itself.
    menu(page, 3);
    browser.type(page.fields.edit(0), "Nina");
    browser.click(page.TIWAddButton);
    EXPECT_EQ(listed(page), (QStringList{"[A]", "Ana", "[N]", "Nina"}));
    EXPECT_EQ(page.IWLabelHeader.caption(), "Ana (Personal Agenda)");
    EXPECT_FALSE(page.IWRegionAddEdit.isVisible());

    // A save: the list and the header show the new name.
    browser.clickItem(page.TIWIPhoneList1, item(page, "Ana"));
    menu(page, 4);
    browser.type(page.fields.edit(0), "Alina");
    browser.click(page.TIWSaveDelButton);
    EXPECT_EQ(listed(page), (QStringList{"[A]", "Alina", "[N]", "Nina"}));
    EXPECT_EQ(page.IWLabelHeader.caption(), "Alina (Personal Agenda)");
    EXPECT_EQ(page.IWLabelInfoEx.caption(), "Alina");
    EXPECT_EQ(session().a_TipOperatie, 0);

    // A save whose reload finds nothing keeps the fixed words.
    menu(page, 2);
    browser.type(page.IWFilterName, "Alina");
    browser.click(page.TIWFilterButton);
    menu(page, 4);
    browser.type(page.fields.edit(0), "Zed");
    browser.click(page.TIWSaveDelButton);
    EXPECT_EQ(listed(page), QStringList{"[No contact]"});
    EXPECT_EQ(page.IWLabelHeader.caption(), QString::fromUtf8("Zed (Agenda Personală)"));

    // So does an add into another phonebook than the one shown.
    menu(page, 3);
    browser.type(page.fields.edit(0), "Ion");
    browser.check(page.IWCheckBox1, false);
    browser.check(page.IWCheckBox3, true);
    browser.click(page.TIWAddButton);
    EXPECT_EQ(names(kCommonAgenda), QStringList{"Ion"});
    EXPECT_EQ(page.IWLabelHeader.caption(), QString::fromUtf8("Ion (Agenda Personală)"));
}

TEST_F(TabletTextAgenda, DeletingTheLastContactLeavesThePhonebooksName)
{
    addTheUser();
    contact(kPersonalAgenda, "Ana");
    TIWTabletTextAgenda& page = openBook(kPersonalAgenda);
    menu(page, 5);
    EXPECT_EQ(page.TIWSaveDelButton.caption(), "Delete");
    browser.click(page.TIWSaveDelButton);
    EXPECT_EQ(names(kPersonalAgenda), QStringList{});
    EXPECT_EQ(listed(page), QStringList{"[No contact]"});
    EXPECT_EQ(page.IWLabelHeader.caption(), "(Personal Agenda)");
    EXPECT_EQ(page.fields.edit(0).text(), "");
    EXPECT_FALSE(page.IWRegionAddEdit.isVisible());
    EXPECT_EQ(session().a_TipOperatie, 0);
}

TEST_F(TabletTextAgenda, TheQuickFiltersBoxStaysVisibleInTheClosedContainer)
{
    addTheUser();
    contact(kPersonalAgenda, "Ana");
    contact(kPersonalAgenda, "Bob");
    TIWTabletTextAgenda& page = openBook(kPersonalAgenda);
    menu(page, 2);
    EXPECT_EQ(page.IWLabelInfoCauta.name(), "IWLabelInfoCauta");
    browser.type(page.IWFilterName, "Bob");
    browser.click(page.TIWFilterButton);
    EXPECT_EQ(listed(page), (QStringList{"[B]", "Bob"}));
    EXPECT_FALSE(page.IWRegionAddEdit.isVisible());
    EXPECT_TRUE(page.IWRegionFilter.isVisible());
    menu(page, 2);
    EXPECT_TRUE(page.IWRegionAddEdit.isVisible()) << "the next search entry opens the filter again";
    EXPECT_TRUE(page.IWRegionFilter.isVisible());
}

TEST_F(TabletTextAgenda, AMissingModifyRightShowsItsNoticeInTheConfirmationRegion)
{
    rights.modifyCommon = false;
    contact(kCommonAgenda, "Ana");
    TIWTabletTextAgenda& page = openBook(kCommonAgenda);
    RegionConfirmations& r = page.region();
    EXPECT_FALSE(r.isOpen());
    for (int entry : {3, 4, 5}) {
        SCOPED_TRACE(entry);
        menu(page, entry);
        ASSERT_TRUE(r.isOpen());
        EXPECT_EQ(r.IWRegionCTI.top(), 22);
        EXPECT_EQ(r.IWRegionCTI.height(), 180);
        EXPECT_EQ(r.tip_comanda, 6);
        EXPECT_EQ(r.IWLabelTel1.caption(), "Restriction");
        EXPECT_EQ(r.IWLabelTel2.caption(), "You don't have rights to modify \"Common Agenda\"");
        EXPECT_EQ(r.IWLabelTel3.caption(), "Contact the system administrator!");
        EXPECT_FALSE(r.IWEditTel1.isVisible() || r.IWButtonTel1.isVisible() || r.IWButtonTel3.isVisible());
        EXPECT_TRUE(r.IWButtonTel2.isVisible());
        EXPECT_EQ(r.IWButtonTel2.caption(), "Close");
        EXPECT_EQ(r.IWButtonTel1.caption(), "Dial");
        EXPECT_EQ(r.IWButtonTel3.caption(), "Cancel");
        EXPECT_FALSE(page.IWRegionAddEdit.isVisible());
        // In the list's column, not over the fields it names; the page
        // opens at its button.
        EXPECT_EQ(&r.IWRegionCTI.parent(), static_cast<wf::Container*>(&page.TIWIPhoneRegionSplit));
        EXPECT_LE(r.IWRegionCTI.left() + r.IWRegionCTI.width(), page.IWRegionRight.left());
        EXPECT_EQ(r.IWRegionCTI.cssClass(), "vd-question");
        EXPECT_EQ(page.focusControl(), &r.IWButtonTel2);

        browser.click(r.IWButtonTel2);
        EXPECT_FALSE(r.isOpen());
        EXPECT_EQ(r.IWRegionCTI.height(), 0);
    }
    menu(page, 0);
    EXPECT_FALSE(r.isOpen()) << "the next render shows no notice";
}

TEST_F(TabletTextAgenda, ALabelDialsThroughTheRegionOnTheExchange)
{
    startUserLines();
    addTheUser();
    contact(kPersonalAgenda, "Ana", {}, {}, {{5, "021312"}});
    TIWTabletTextAgenda& page = openBook(kPersonalAgenda);
    RegionConfirmations& r = page.region();
    browser.click(page.textActions().label(IconKind::CtiPhone, 1));
    ASSERT_TRUE(r.isOpen());
    EXPECT_EQ(r.tip_comanda, 5);
    EXPECT_EQ(r.IWLabelTel2.caption(), "021312");
    browser.check(r.IWCheckBox4, false);
    browser.click(r.IWButtonTel1);
    deliver();
    ASSERT_EQ(exchange->calls().size(), 1);
    EXPECT_EQ(exchange->calls().first().calledNumber, "021312");
    EXPECT_FALSE(r.isOpen());
}

}  // namespace
