// The text families' Search page through the headless browser, as one table
// over the text phone and the text tablet: the phonebooks offered with their
// codes, the filter applied on the family's own Agenda page and the way back.
// The shared search rules are tested with the smartphone.

#include "tablettext/tests/tablettext_fixture.h"

using namespace vandrel;
using namespace vandrel::pages;
using namespace vandrel::pages::test;

namespace {

// Follows a filter from the text desktop to the Search page, on to the Agenda page and back, once
// for each text family, and then checks the layout of the phone's and the tablet's Search page
// separately. The filter and the chosen phonebook travel in the session, so the pages have to be
// visited in this order for the checks to hold.
template <class Pages>
class TextSearch : public TextFamilyTest<Pages> {};

TYPED_TEST_SUITE(TextSearch, TextFamilies);

TYPED_TEST(TextSearch, EntriesKeepTheirPhonebookAndTheFilterReachesTheAgenda)
{
    // Refusing the internal phonebook shortens the list to two entries. The common one moves up to
    // index 1, so the page must map an entry to its phonebook by a stored code and not by its
    // position.
    this->rights.internal = false;
    this->browser.click(this->logOn().IWButton4);
    auto& page = this->browser.template form<typename TypeParam::Search>();
    EXPECT_EQ(page.title(), "Advanced filter");
    EXPECT_EQ(page.IWLabelHeader.caption(), "Advanced filter");
    EXPECT_EQ(page.TIWIPhoneButton3.caption(), "Desktop");
    EXPECT_EQ(page.IWComboBox1.items(), (QStringList{"Personal Agenda", "Common Agenda"}));
    EXPECT_FALSE(page.renderPage().contains("<img"));

    this->contact(kCommonAgenda, "Ana", "Acme");
    this->contact(kCommonAgenda, "Bob", "Beta");
    this->browser.select(page.IWComboBox1, 1);
    this->browser.type(page.IWFilterCompany, "Acme");
    this->browser.click(page.TIWIPhoneButton1);
    auto& agenda = this->browser.template form<typename TypeParam::Agenda>();
    EXPECT_EQ(this->session().a_TipAgenda, kCommonAgenda) << "the second entry is the common phonebook";
    // Both contacts are in the common phonebook, but Bob's company is Beta. With the filter Acme
    // he is missing, and so is a heading for his letter.
    EXPECT_EQ(this->listed(agenda), (QStringList{"[A]", "Ana"}));

    // The Agenda's menu leads back to the Search page with the filter still filled in. Leaving
    // from there to the desktop is what clears a_FiltruExtins.
    this->browser.clickItem(agenda.TIWIPhoneMenu1, 2);
    auto& again = this->browser.template form<typename TypeParam::Search>();
    EXPECT_EQ(again.IWFilterCompany.text(), "Acme");
    this->browser.click(again.TIWIPhoneButton3);
    this->browser.template form<typename TypeParam::Desktop>();
    EXPECT_FALSE(this->session().a_FiltruExtins);
}

class PhoneTextSearch : public PhoneTextTest {};

TEST_F(PhoneTextSearch, TheColumnIsRegion4)
{
    browser.click(logOn().IWButton4);
    auto& page = browser.form<phonetext::TIWPhoneTextSearch>();
    // Control names are compared letter by letter: the phone has IWCheckBox1 and the tablet
    // IWCheckbox1, with a small b.
    EXPECT_EQ(page.IWRegion4.name(), "IWRegion4");
    EXPECT_EQ(page.IWCheckBox1.name(), "IWCheckBox1");
}

class TabletTextSearch : public TabletTextTest {};

TEST_F(TabletTextSearch, TheColumnStandsBetweenTheBandsAndTheWayBackOnTheTopOne)
{
    browser.click(logOn().IWButton4);
    auto& page = browser.form<tablettext::TIWTabletTextSearch>();
    EXPECT_EQ(page.height(), 618);
    EXPECT_EQ(page.IWRegion1.left(), 223);
    EXPECT_EQ(page.IWRegion1.top(), 49);
    EXPECT_EQ(page.IWRegion1.width(), 320);
    EXPECT_EQ(page.IWCheckbox1.name(), "IWCheckbox1");
    // The cast turns the page's address into that of its Container part, the type parent() is
    // compared as. The button must hang on the page itself, not in the column.
    EXPECT_EQ(&page.TIWIPhoneButton3.parent(), static_cast<wf::Container*>(&page));
    EXPECT_EQ(page.TIWIPhoneButton3.left(), 5);
    EXPECT_EQ(page.TIWIPhoneButton3.top(), 2);
    // Top and height together stay below the band's height, so the button fits inside the top
    // band. The lower band ends exactly at the page height of 618.
    EXPECT_LT(page.TIWIPhoneButton3.top() + page.TIWIPhoneButton3.height(), page.TIWGradientLabel1.height());
    EXPECT_EQ(page.TIWGradientLabel2.top(), 618 - page.TIWGradientLabel2.height());
}

}  // namespace
