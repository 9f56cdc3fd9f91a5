// The smartphone Search page through the headless browser: the phonebooks
// offered and the one preselected, the filter applied on the Agenda page,
// the clear that keeps the advanced filter, and the way back that ends it.

#include "smartphone/tests/smartphone_fixture.h"

#include "smartphone/smartphone_search.h"

using namespace vandrel;
using namespace vandrel::pages;
using namespace vandrel::pages::test;
using smartphone::TIWSmartPhoneAgenda;
using smartphone::TIWSmartPhoneDesktop;
using smartphone::TIWSmartPhoneSearch;

namespace {

class SmartSearch : public SmartPhoneTest {
protected:
    TIWSmartPhoneSearch& openSearch()
    {
        browser.click(logOn().TIWAdvImage4);
        return browser.form<TIWSmartPhoneSearch>();
    }
};

TEST_F(SmartSearch, OffersThePhonebooksTheUserMaySearchAndPreselectsTheOpenOne)
{
    rights.personal = false;
    TIWSmartPhoneSearch& page = openSearch();
    // The control's name differs from the member's: a lookup by name has to ask for IWRegion4.
    EXPECT_EQ(page.IWRegion1.name(), "IWRegion4");
    EXPECT_EQ(page.IWLabelHeader.caption(), "Advanced filter");
    EXPECT_EQ(page.title(), "Advanced filter");
    EXPECT_EQ(page.TIWIPhoneButton3.caption(), "Desktop");
    EXPECT_EQ(page.TIWIPhoneButton1.caption(), "Filter");
    EXPECT_EQ(page.IWLabel8.caption(), "Skype / Note");
    // The box holds just the phonebooks the rights allow, so its positions shift: 1 is the common
    // phonebook here, while in the next test, with all three offered, it is 2.
    EXPECT_EQ(page.IWComboBox1.items(), (QStringList{"Internal Agenda", "Common Agenda"}));
    EXPECT_EQ(page.IWComboBox1.itemIndex(), 0) << "the personal phonebook is not offered: the first one is";
    EXPECT_TRUE(page.IWCheckBox1.isChecked());

    // Of the three, only Bob may come through: Ana's company lacks the blanks, and Cris has
    // neither the blanks nor the chosen phonebook.
    contact(kCommonAgenda, "Ana", "Acme");
    contact(kCommonAgenda, "Bob", " Acme ");
    contact(kInternalAgenda, "Cris", "Acme");
    browser.select(page.IWComboBox1, 1);
    browser.type(page.IWFilterCompany, " Acme ");
    browser.click(page.TIWIPhoneButton1);
    auto& agenda = browser.form<TIWSmartPhoneAgenda>();
    core::TIWUserSession& s = session();
    EXPECT_EQ(s.a_TipAgenda, kCommonAgenda);
    EXPECT_EQ(s.a_FiltruCompanie, " Acme ") << "the blanks are part of the text";
    EXPECT_TRUE(s.a_FiltruExtins);
    EXPECT_EQ(agenda.title(), "Common Agenda");
    EXPECT_EQ(agenda.fields.edit(0).text(), "Bob") << "only the company with the blanks matches";
    EXPECT_EQ(agenda.view().contacts().cache().count(), 1);

    // The agenda's search item leads back here, showing the filter.
    browser.clickItem(agenda.TIWIPhoneMenu1, 2);
    TIWSmartPhoneSearch& again = browser.form<TIWSmartPhoneSearch>();
    EXPECT_EQ(again.IWFilterCompany.text(), " Acme ");
    EXPECT_EQ(again.IWComboBox1.itemIndex(), 1);
}

TEST_F(SmartSearch, ClearKeepsTheAdvancedFilterAndTheDesktopButtonEndsIt)
{
    TIWSmartPhoneSearch& page = openSearch();
    core::TIWUserSession& s = session();
    // The session gets values that differ from the cleared ones, and the page gets input that no
    // button has acted on yet. Clear has to reset both, or an old value would come back with the
    // next filter.
    s.a_TipAgenda = kCommonAgenda;
    s.a_FiltruNume = "Old";
    s.a_FiltruTelefon = "0721";
    s.a_FultruAsc = false;
    browser.type(page.IWFilterName, "Ana");
    browser.check(page.IWCheckBox1, false);
    browser.select(page.IWComboBox1, 2);

    browser.click(page.TIWIPhoneButton2);
    EXPECT_EQ(&browser.form<TIWSmartPhoneSearch>(), &page) << "the page stays";
    EXPECT_TRUE(s.a_FiltruExtins);
    // Clearing also moves the choice from the common phonebook to the personal one, the first
    // offered to a user with all rights.
    EXPECT_EQ(s.a_TipAgenda, kPersonalAgenda);
    EXPECT_TRUE(s.a_FiltruNume.isEmpty());
    EXPECT_TRUE(s.a_FiltruTelefon.isEmpty());
    EXPECT_TRUE(s.a_FultruAsc);
    EXPECT_EQ(page.IWFilterName.text(), "");
    EXPECT_TRUE(page.IWCheckBox1.isChecked());
    EXPECT_EQ(page.IWComboBox1.itemIndex(), 0);

    // With the cleared filter the personal phonebook lists in full.
    contact(kPersonalAgenda, "Zoe");
    browser.click(page.TIWIPhoneButton1);
    EXPECT_EQ(browser.form<TIWSmartPhoneAgenda>().fields.edit(0).text(), "Zoe");

    browser.clickItem(browser.form<TIWSmartPhoneAgenda>().TIWIPhoneMenu1, 2);
    TIWSmartPhoneSearch& back = browser.form<TIWSmartPhoneSearch>();
    // Typed and then left by the desktop button instead of Filter: the text must not stay in the
    // session, and the filter flag has to go off with it.
    browser.type(back.IWFilterName, "Zoe");
    browser.click(back.TIWIPhoneButton3);
    EXPECT_NO_THROW(browser.form<TIWSmartPhoneDesktop>());
    EXPECT_FALSE(s.a_FiltruExtins);
    EXPECT_TRUE(s.a_FiltruNume.isEmpty()) << "nothing typed is kept";
}

}  // namespace
