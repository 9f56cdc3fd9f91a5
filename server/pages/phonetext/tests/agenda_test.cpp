// The text phone Agenda page through the headless browser: what the family
// shows differently over the shared classic agenda (no pictures but the
// arrows, the search item's word from the page texts, the rights notice in
// the page), the paging of a window, and adding into two phonebooks. The
// shared agenda rules are tested with the smartphone.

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

TEST_F(PhoneTextAgenda, ListAndMenuShowTextOnlyAndTheWindowsPage)
{
    numbered(kCommonAgenda, 45);
    contact(kCommonAgenda, "<b>Eve</b> & \"co\"", "x<script>");
    TIWPhoneTextAgenda& page = openBook(kCommonAgenda);
    EXPECT_EQ(page.width(), 360);
    EXPECT_EQ(page.title(), "Common Agenda");
    EXPECT_EQ(page.TIWIPhoneMenu1.count(), 7);
    EXPECT_EQ(shown(page.TIWIPhoneMenu1.items()[2].captionHtml), "Filter") << "the search item's word is page text 23";
    for (const auto& item : page.TIWIPhoneMenu1.items())
        EXPECT_FALSE(item.captionHtml.contains("<img"));
    for (const auto& item : page.TIWIPhoneList1.items())
        EXPECT_FALSE(item.captionHtml.contains("<img"));
    EXPECT_EQ(page.TIWAdvImageUp.picture(), "/Files/Phone/icon_up.png") << "the arrows keep their pictures";
    const QString body = page.renderPage();
    EXPECT_FALSE(body.contains("<b>Eve")) << "stored values stay text";
    EXPECT_FALSE(body.contains("x<script>"));

    EXPECT_EQ(page.view().contacts().cache().count(), 30);
    EXPECT_TRUE(listed(page).contains("<b>Eve</b> & \"co\""));
    EXPECT_EQ(paging(page), QStringList{"Next"});
    browser.click(page.RightButton);
    EXPECT_EQ(listed(page).last(), "Row 045");
    EXPECT_EQ(paging(page), QStringList{"Previous"});
    browser.click(page.LeftButton);
    EXPECT_EQ(paging(page), QStringList{"Next"});

    // A contact opens in the fields view; the left button leads back.
    browser.clickItem(page.TIWIPhoneList1, 3);
    EXPECT_TRUE(page.IWRegionRight.isVisible());
    EXPECT_FALSE(page.IWRegionLeft.isVisible());
    browser.click(page.LeftButton);
    EXPECT_TRUE(page.IWRegionLeft.isVisible());

    browser.clickItem(page.TIWIPhoneMenu1, 6);
    browser.form<TIWPhoneTextDesktop>();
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
