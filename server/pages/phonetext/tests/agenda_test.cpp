// The text phone Agenda page through the headless browser: the list and the
// fields taking turns, the rights notice in the page, and adding into two
// phonebooks through Continue. What the text families share is in
// tablettext/tests/agenda_test.cpp; the shared agenda rules are tested with
// the smartphone.

#include "phonetext/tests/phonetext_fixture.h"

using namespace vandrel;
using namespace vandrel::pages;
using namespace vandrel::pages::test;
using phonetext::TIWPhoneTextAgenda;
using phonetext::TIWPhoneTextDesktop;

namespace {

class PhoneTextAgenda : public PhoneTextTest {
protected:
    static QStringList paging(TIWPhoneTextAgenda& page)
    {
        QStringList out;
        for (wf::Button* b : {&page.LeftButton, &page.RightButton})
            if (b->isVisible())
                out << b->caption();
        return out;
    }
};

TEST_F(PhoneTextAgenda, AContactOpensInTheFieldsViewAndTheLeftButtonLeadsBack)
{
    numbered(kCommonAgenda, 5);
    TIWPhoneTextAgenda& page = openBook(kCommonAgenda);
    EXPECT_EQ(page.width(), 360);
    browser.clickItem(page.TIWIPhoneList1, 3);
    EXPECT_TRUE(page.IWRegionRight.isVisible());
    EXPECT_FALSE(page.IWRegionLeft.isVisible());
    browser.click(page.LeftButton);
    EXPECT_TRUE(page.IWRegionLeft.isVisible());
}

TEST_F(PhoneTextAgenda, AMissingModifyRightShowsItsNoticeInThePage)
{
    rights.modifyCommon = false;
    contact(kCommonAgenda, "Ana");
    TIWPhoneTextAgenda& page = openBook(kCommonAgenda);
    EXPECT_FALSE(page.notice.isShown());
    browser.clickItem(page.TIWIPhoneMenu1, 3);
    ASSERT_TRUE(page.notice.isShown());
    EXPECT_EQ(page.notice.IWRegionErr.top(), 22);
    EXPECT_EQ(page.notice.IWRegionErr.height(), 180);
    EXPECT_EQ(page.notice.IWLabelErr1.caption(), "Restriction");
    EXPECT_EQ(page.notice.IWLabelErr2.caption(), "You don't have rights to modify \"Common Agenda\"");
    EXPECT_EQ(page.notice.IWLabelErr3.caption(), "Contact the system administrator!");
    EXPECT_EQ(page.notice.IWButtonErr.caption(), "Close");
    EXPECT_FALSE(page.IWRegionAddEdit.isVisible());

    browser.click(page.notice.IWButtonErr);
    EXPECT_FALSE(page.notice.isShown());
    EXPECT_EQ(page.notice.IWRegionErr.height(), 0);
    browser.clickItem(page.TIWIPhoneMenu1, 0);
    EXPECT_FALSE(page.notice.isShown()) << "the next render shows no notice";
}

TEST_F(PhoneTextAgenda, AddThroughContinueWritesIntoTheTickedPhonebooks)
{
    TIWPhoneTextAgenda& page = openBook(kPersonalAgenda);
    browser.clickItem(page.TIWIPhoneMenu1, 3);
    EXPECT_EQ(paging(page), QStringList{"Continue"});
    browser.type(page.fields.edit(0), "Nina");
    browser.type(page.fields.edit(5), "021312");
    browser.click(page.LeftButton);
    EXPECT_TRUE(page.IWRegionAdauga.isVisible());
    browser.check(page.IWCheckBox1, true);
    browser.check(page.IWCheckBox3, true);
    browser.click(page.TIWAddButton);
    EXPECT_EQ(names(kPersonalAgenda), QStringList{"Nina"});
    EXPECT_EQ(names(kCommonAgenda), QStringList{"Nina"});
    EXPECT_EQ(names(kInternalAgenda), QStringList{});
    EXPECT_EQ(listed(page), (QStringList{"[N]", "Nina"}));
}

}  // namespace
