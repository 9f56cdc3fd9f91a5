// The text phone Search page through the headless browser: the phonebooks
// offered with their codes, the filter applied on the text Agenda page and
// the way back. The shared search rules are tested with the smartphone.

#include "phonetext/tests/phonetext_fixture.h"

#include "phonetext/phonetext_search.h"

using namespace vandrel;
using namespace vandrel::pages;
using namespace vandrel::pages::test;
using phonetext::TIWPhoneTextAgenda;
using phonetext::TIWPhoneTextDesktop;
using phonetext::TIWPhoneTextSearch;

namespace {

class PhoneTextSearch : public PhoneTextTest {};

TEST_F(PhoneTextSearch, EntriesKeepTheirPhonebookAndTheFilterReachesTheAgenda)
{
    rights.internal = false;
    browser.click(logOn().IWButton4);
    TIWPhoneTextSearch& page = browser.form<TIWPhoneTextSearch>();
    EXPECT_EQ(page.IWRegion4.name(), "IWRegion4");
    EXPECT_EQ(page.title(), "Advanced filter");
    EXPECT_EQ(page.TIWIPhoneButton3.caption(), "Desktop");
    EXPECT_EQ(page.IWComboBox1.items(), (QStringList{"Personal Agenda", "Common Agenda"}));
    EXPECT_FALSE(page.renderPage().contains("<img"));

    contact(kCommonAgenda, "Ana", "Acme");
    contact(kCommonAgenda, "Bob", "Beta");
    browser.select(page.IWComboBox1, 1);
    browser.type(page.IWFilterCompany, "Acme");
    browser.click(page.TIWIPhoneButton1);
    auto& agenda = browser.form<TIWPhoneTextAgenda>();
    EXPECT_EQ(session().a_TipAgenda, kCommonAgenda) << "the second entry is the common phonebook";
    EXPECT_EQ(listed(agenda), (QStringList{"[A]", "Ana"}));

    browser.clickItem(agenda.TIWIPhoneMenu1, 2);
    TIWPhoneTextSearch& again = browser.form<TIWPhoneTextSearch>();
    EXPECT_EQ(again.IWFilterCompany.text(), "Acme");
    browser.click(again.TIWIPhoneButton3);
    browser.form<TIWPhoneTextDesktop>();
    EXPECT_FALSE(session().a_FiltruExtins);
}

}  // namespace
