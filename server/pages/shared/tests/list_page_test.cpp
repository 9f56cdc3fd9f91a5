// The phonebook list of every family, as a table over the eight: the window
// arithmetic of its list's design for a window of 3, a window move that sees a
// contact another user added meanwhile, and the filter boxes of one family
// holding a megabyte posted into each.

#include "androidpad/tests/androidpad_fixture.h"
#include "androidphone/tests/androidphone_fixture.h"
#include "ipad/tests/ipad_fixture.h"
#include "iphone/iphone_search.h"
#include "iphone/tests/iphone_fixture.h"
#include "smartphone/tests/smartphone_fixture.h"
#include "tablet/tests/tablet_fixture.h"
#include "tablettext/tests/tablettext_fixture.h"

#include "shared/logic/phonebook_list.h"

#include "webforms/testing/process_memory.h"

using namespace vandrel;
using namespace vandrel::pages;
using namespace vandrel::pages::test;

namespace {

// How a family pages its list and shows it: Next, Previous, the two flags
// as "P"/"N" ("-" where hidden), the names listed.
struct PhoneLayout {
    template <class Page>
    static void next(wf::testing::Harness& b, Page& p)
    {
        b.click(p.TIWIButtonMenu[8]);
    }
    template <class Page>
    static void previous(wf::testing::Harness& b, Page& p)
    {
        b.click(p.TIWIButtonMenu[9]);
    }
    template <class Page>
    static QString flags(Page& p)
    {
        return QStringLiteral("%1%2").arg(p.TIWIButtonMenu[9].tag() == 1 ? "P" : "-",
                                          p.TIWIButtonMenu[8].tag() == 1 ? "N" : "-");
    }
    template <class Page>
    static QStringList contacts(Page& p)
    {
        QStringList out;
        for (const auto& item : p.TIWIPhoneList1.items())
            if (!item.section)
                out << item.caption;
        return out;
    }
};

struct PadLayout : PhoneLayout {
    using Side = wf::PhoneHeader::Side;
    template <class Page>
    static void next(wf::testing::Harness& b, Page& p)
    {
        b.clickButton(p.TIWIPhoneHeader1, Side::Right);
    }
    template <class Page>
    static void previous(wf::testing::Harness& b, Page& p)
    {
        b.clickButton(p.TIWIPhoneHeader1, Side::Left);
    }
    template <class Page>
    static QString flags(Page& p)
    {
        return QStringLiteral("%1%2").arg(p.TIWIPhoneHeader1.isButtonVisible(Side::Left) ? "P" : "-",
                                          p.TIWIPhoneHeader1.isButtonVisible(Side::Right) ? "N" : "-");
    }
};

struct ClassicLayout {
    template <class Page>
    static void next(wf::testing::Harness& b, Page& p)
    {
        b.click(p.RightButton);
    }
    template <class Page>
    static void previous(wf::testing::Harness& b, Page& p)
    {
        b.click(p.LeftButton);
    }
    template <class Page>
    static QString flags(Page& p)
    {
        return QStringLiteral("%1%2").arg(p.LeftButton.isVisible() ? "P" : "-", p.RightButton.isVisible() ? "N" : "-");
    }
    template <class Page>
    static QStringList contacts(Page& p)
    {
        QStringList out;
        for (const auto& item : p.TIWIPhoneList1.items())
            if (!item.fixed)
                out << p.view().contacts().cache().entry(item.tag.toInt()).Caption;
        return out;
    }
};

// A family: its pages, its layout, whether its desktop opens a phonebook by
// a button (the text families), and whether its list takes the window size
// as asked (the tablets).
template <class P, class L, bool Buttons, bool AsAsked>
struct Family {
    using Pages = P;
    using Layout = L;
    static constexpr bool kButtons = Buttons;
    static constexpr bool kAsAsked = AsAsked;
};

template <class F>
class ListPages : public FamilyTest<typename F::Pages> {
protected:
    using Agenda = typename F::Pages::Agenda;
    using L = typename F::Layout;

    Agenda& openCommon()
    {
        if constexpr (F::kButtons) {
            auto& desktop = this->logOn();
            this->browser.click(desktop.IWButton3);
            return this->browser.template form<Agenda>();
        } else {
            return this->open(kCommonAgenda);
        }
    }
    QString span(Agenda& page)
    {
        const QStringList c = L::contacts(page);
        return c.isEmpty() ? QString() : c.first() + QStringLiteral(" - ") + c.last() + QLatin1Char(' ') + L::flags(page);
    }
};

using Families = ::testing::Types<Family<IPhonePages, PhoneLayout, false, false>,
                                  Family<AndroidPhonePages, PhoneLayout, false, false>,
                                  Family<IPadPages, PadLayout, false, false>,
                                  Family<AndroidPadPages, PadLayout, false, true>,
                                  Family<SmartPhonePages, ClassicLayout, false, false>,
                                  Family<TabletPages, ClassicLayout, false, true>,
                                  Family<PhoneTextPages, ClassicLayout, true, false>,
                                  Family<TabletTextPages, ClassicLayout, true, false>>;
TYPED_TEST_SUITE(ListPages, Families);

// A window of 3 over ten rows: the tablets read 5 rows and show rows 1-3
// with both buttons, then rows 6-8 and, back by twice the window, rows 5-7;
// the other families show windows of 5.
TYPED_TEST(ListPages, AWindowOf3PagesAsTheFamilysListDesignSays)
{
    using L = typename TypeParam::Layout;
    this->options.listRows = QStringLiteral("3");
    this->numbered(kCommonAgenda, 10);
    auto& page = this->openCommon();
    const bool asAsked = TypeParam::kAsAsked;
    EXPECT_EQ(this->span(page), asAsked ? "Row 001 - Row 003 PN" : "Row 001 - Row 005 -N");
    L::next(this->browser, page);
    EXPECT_EQ(this->span(page), asAsked ? "Row 006 - Row 008 PN" : "Row 006 - Row 010 PN");
    L::previous(this->browser, page);
    EXPECT_EQ(this->span(page), asAsked ? "Row 005 - Row 007 PN" : "Row 001 - Row 005 -N");
}

// Another user adds a contact that sorts first while the second window is
// shown: Previous shows it at the top, as the list now stands.
TYPED_TEST(ListPages, PreviousShowsAContactAddedMeanwhileThatSortsFirst)
{
    using L = typename TypeParam::Layout;
    this->options.listRows = QStringLiteral("30");
    this->numbered(kCommonAgenda, 100);
    auto& page = this->openCommon();
    L::next(this->browser, page);
    ASSERT_EQ(this->span(page), "Row 031 - Row 060 PN");
    this->contact(kCommonAgenda, QStringLiteral("Aaron"));
    L::previous(this->browser, page);
    EXPECT_EQ(this->span(page), "Aaron - Row 029 -N");
}

// ---- A megabyte in each filter box ----

using FilterBoxes = IPhoneTest;

QString firstLine(iphone::TIWiPhoneAgenda& page)
{
    const auto& items = page.TIWIPhoneList1.items();
    return items.empty() ? QString() : items.front().caption;
}

// A megabyte posted into each of the iPhone's filter boxes, the quick
// filter's three and the search page's eight: every post is answered with
// the empty list, each box keeps its design's length at most, and the
// process holds what it held before, within a tenth.
TEST_F(FilterBoxes, AMegabyteInEachBoxIsAnsweredAndLeavesNothingBehind)
{
    using iphone::TIWiPhoneAgenda;
    using iphone::TIWiPhoneSearch;
    using iphone::TIWiPhoneDesktop;
    numbered(kCommonAgenda, 40);
    const QString megabyte(1000 * 1000, QLatin1Char('a'));
    TIWiPhoneAgenda& agenda = open(kCommonAgenda);
    // Once round, so that what every request allocates once is allocated.
    browser.click(agenda.TIWIButtonMenu[7]);
    browser.type(agenda.IWFilterName, megabyte);
    browser.click(agenda.TIWFilterButton);
    browser.click(agenda.TIWIButtonMenu[7]);
    browser.type(agenda.IWFilterName, {});
    browser.click(agenda.TIWFilterButton);

    const long before = wf::testing::heldKb();
    for (wf::Edit* box : {&agenda.IWFilterName, &agenda.IWFilterCompany, &agenda.IWFilterPhone}) {
        SCOPED_TRACE(box->name().toStdString());
        browser.click(agenda.TIWIButtonMenu[7]);
        for (wf::Edit* other : {&agenda.IWFilterName, &agenda.IWFilterCompany, &agenda.IWFilterPhone})
            browser.type(*other, other == box ? megabyte : QString());
        const auto& answer = browser.click(agenda.TIWFilterButton);
        EXPECT_NE(answer.kind, wf::AnswerKind::NotFound);
        EXPECT_EQ(box->text().size(), wf::Edit::kDefaultMaxLength);
        EXPECT_EQ(firstLine(agenda), "No contact");
    }
    browser.click(agenda.TIWIButtonMenu[3]);
    browser.click(browser.form<TIWiPhoneDesktop>().TIWAdvImage4);
    for (int k = 0; k < 8; ++k) {
        TIWiPhoneSearch& search = browser.form<TIWiPhoneSearch>();
        wf::Edit* boxes[] = {&search.IWFilterName,        &search.IWFilterCompany, &search.IWFilterDeparment,
                             &search.IWFilterMail,        &search.IWFilterFixPhone, &search.IWFilterMobilePhone,
                             &search.IWFilterFax,         &search.IWFilterNote};
        SCOPED_TRACE(boxes[k]->name().toStdString());
        for (wf::Edit* b : boxes)
            browser.type(*b, b == boxes[k] ? megabyte : QString());
        browser.select(search.IWComboBox1, 2);
        browser.click(search.TIWIPhoneButton1);
        TIWiPhoneAgenda& listed = browser.form<TIWiPhoneAgenda>();
        EXPECT_EQ(firstLine(listed), "No contact");
        EXPECT_EQ(session().a_TipAgenda, kCommonAgenda);
        browser.click(listed.TIWIButtonMenu[7]);
    }
    const long after = wf::testing::heldKb();
    EXPECT_LE(after, before + before / 10) << before << " kB before, " << after << " kB after";
}

}  // namespace
