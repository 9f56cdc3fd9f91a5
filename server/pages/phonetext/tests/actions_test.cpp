// The contact actions on the text phone Agenda page: the action labels, the
// questions asked in the page's confirmation region (where it opens, its
// box, its buttons), calls on the simulated exchange, the phone's own links
// and the history lines.

#include "phonetext/tests/phonetext_fixture.h"
#include "shared/tests/actions_fixture.h"

using namespace vandrel;
using namespace vandrel::pages;
using namespace vandrel::pages::test;
using phonetext::TIWPhoneTextAgenda;

namespace {

class TextActions : public FamilyActionsTest<PhoneTextPages> {
protected:
    TIWPhoneTextAgenda& open(const QString& mobile = QStringLiteral("+40 722 111"))
    {
        addTheUser();
        addContact(kCommonAgenda, {{0, "Ana <b>"}, {1, "Acme"}, {4, "ana@x.ro"}, {5, "021312-17"}, {6, mobile},
                                   {18, "alice; bob"}});
        browser.click(logOn().IWButton3);
        auto& page = browser.form<TIWPhoneTextAgenda>();
        browser.clickItem(page.TIWIPhoneList1, 1);
        return page;
    }

    static QStringList buttons(const RegionConfirmations& r)
    {
        QStringList out;
        for (const wf::Button* b : {&r.IWButtonTel1, &r.IWButtonTel2, &r.IWButtonTel3})
            if (b->isVisible())
                out << b->caption();
        return out;
    }
};

TEST_F(TextActions, TheLabelsAskInTheRegionAndDialOnTheExchange)
{
    struct Row {
        const char* name;
        ActionIcon label;
        int gsm;
        bool restricted;
        int tick;  // -1 leaves the box as the region offers it
        QString link;
        int command;
        QStringList buttons;
        bool boxShown, boxTicked;
        wf::Button RegionConfirmations::*answer;
        QString call;
        QStringList recorded;
    };
    using R = RegionConfirmations;
    const QStringList dial{"Dial", "Cancel"};
    const Row rows[] = {
        {"desk telephone: the box ticked dials the extension", {IconKind::CtiPhone, 1}, 0, false, -1, "", 5, dial,
         true, true, &R::IWButtonTel1, "201>17", {"4:021312-17"}},
        {"desk telephone, box unticked: the number", {IconKind::CtiPhone, 1}, 0, false, 0, "", 5, dial, true, true,
         &R::IWButtonTel1, "201>021312", {"4:021312-17"}},
        {"desk telephone, cancelled", {IconKind::CtiPhone, 1}, 0, false, -1, "", 5, dial, true, true, &R::IWButtonTel3,
         "", {}},
        {"desk telephone, restricted user: the phone's link", {IconKind::CtiPhone, 1}, 0, true, -1, "tel:021312", 0, {},
         false, false, nullptr, "", {"1:021312-17"}},
        {"SoftPhone: the box unticked dials the number", {IconKind::Phone, 1}, 1, false, -1, "", 1, dial, true, false,
         &R::IWButtonTel1, "202>021312", {"4:021312-17"}},
        {"SoftPhone, box ticked", {IconKind::Phone, 1}, 1, false, 1, "", 1, dial, true, false, &R::IWButtonTel1,
         "202>17", {"4:021312-17"}},
        {"MobilePhone", {IconKind::Phone, 1}, 2, false, -1, "", 2, dial, true, false, &R::IWButtonTel1, "203>021312",
         {"1:021312-17"}},
        {"the user chooses: Mobile", {IconKind::Phone, 2}, 3, false, -1, "", 3, {"SIP", "Mobile", "Cancel"}, false,
         false, &R::IWButtonTel2, "203>0040722111", {"1:0040722111"}},
        {"the user chooses, cancelled", {IconKind::Phone, 2}, 3, false, -1, "", 3, {"SIP", "Mobile", "Cancel"}, false,
         false, &R::IWButtonTel3, "", {}},
        {"phone, mode 0: the phone's link", {IconKind::Phone, 1}, 0, false, -1, "tel:021312", 0, {}, false, false,
         nullptr, "", {"1:021312-17"}},
        {"e-mail", {IconKind::Email, 1}, 0, false, -1, "mailto:ana@x.ro", 0, {}, false, false, nullptr, "",
         {"3:ana@x.ro"}},
        {"Skype2 keeps the blank", {IconKind::Skype, 2}, 0, false, -1, "skype: bob?call", 0, {}, false, false, nullptr,
         "", {"6: bob"}},
        {"an empty field does nothing", {IconKind::Phone, 3}, 1, false, -1, "", 0, {}, false, false, nullptr, "", {}},
    };
    TIWPhoneTextAgenda& page = open();
    RegionConfirmations& region = page.actions().region();
    ASSERT_FALSE(region.isOpen());
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        core::TIWUserSession& s = session();
        s.a_Action_GSM = r.gsm;
        s.a_UserRestrictionat = r.restricted;
        browser.click(page.actions().label(r.label.kind, r.label.slot));
        EXPECT_EQ(scripts(), r.link.isEmpty() ? QStringList{} : QStringList{location(r.link)});
        EXPECT_EQ(region.isOpen(), r.answer != nullptr);
        if (r.answer) {
            EXPECT_EQ(region.tip_comanda, r.command);
            EXPECT_EQ(buttons(region), r.buttons);
            EXPECT_EQ(region.IWLabelTel1.caption(), "Do you want to dial number:");
            EXPECT_EQ(region.IWLabelTel3.caption(), "Ana <b>");
            EXPECT_FALSE(region.IWEditTel1.isVisible());
            EXPECT_EQ(region.IWCheckBox4.isVisible(), r.boxShown);
            EXPECT_EQ(region.IWCheckBox4.isChecked(), r.boxTicked);
            if (r.tick >= 0)
                browser.check(region.IWCheckBox4, r.tick == 1);
            browser.click(region.*(r.answer));
            EXPECT_FALSE(region.isOpen());
            EXPECT_EQ(region.IWRegionCTI.height(), 0);
            EXPECT_EQ(region.IWLabelTel2.caption(), "");
            EXPECT_EQ(region.tip_comanda, r.command) << "closing keeps the command";
        }
        EXPECT_EQ(calls(), r.call.isEmpty() ? QStringList{} : QStringList{r.call});
        EXPECT_EQ(recorded(), r.recorded);
        hangUpAll();
    }
    EXPECT_FALSE(browser.last().body.contains("Ana <b>")) << "the contact's values stay text";
}

TEST_F(TextActions, TheRegionOpensAtTheLabelAndIsRetargetedWhileOpen)
{
    TIWPhoneTextAgenda& page = open();
    RegionConfirmations& region = page.actions().region();
    EXPECT_EQ(region.top_dialog, 22);
    EXPECT_EQ(region.IWCheckBox4.caption(), "Dial extension");
    wf::Label& cti = page.actions().label(IconKind::CtiPhone, 1);
    for (const auto& [labelTop, regionTop] : std::vector<std::pair<int, int>>{{80, 22}, {339, 239}, {1200, 22}}) {
        cti.setTop(labelTop);
        browser.click(cti);
        EXPECT_EQ(region.IWRegionCTI.top(), regionTop) << labelTop;
        EXPECT_EQ(region.IWRegionCTI.height(), 180);
        // Wherever it opens, the page opens at its first button.
        EXPECT_EQ(page.focusControl(), &region.IWButtonTel1) << labelTop;
    }
    EXPECT_EQ(region.IWRegionCTI.cssClass(), "vd-question") << "framed, its lines as high as their text";
    // Another label re-targets the open region.
    session().a_Action_GSM = 3;
    browser.click(page.actions().label(IconKind::Phone, 2));
    EXPECT_EQ(region.tip_comanda, 3);
    EXPECT_EQ(region.IWLabelTel2.caption(), "0040722111");
    EXPECT_FALSE(region.IWCheckBox4.isVisible());
    browser.click(region.IWButtonTel3);
    EXPECT_EQ(calls(), QStringList{});
}

TEST_F(TextActions, AnSmsIsTypedInTheRegionAndReachesTheGateway)
{
    vandrel::test::SmsGateway gateway;
    ASSERT_TRUE(gateway.listen());
    data.SMSServerPort = QString::number(gateway.port());
    TIWPhoneTextAgenda& page = open(QStringLiteral("+40 722 111,5"));
    core::TIWUserSession& s = session();
    s.a_Action_SMS = 1;
    s.a_PauseDial = QStringLiteral(",");
    s.a_UserSMS = QStringLiteral("smsuser");
    s.a_PasswordSMS = QStringLiteral("smspass");
    RegionConfirmations& region = page.actions().region();

    browser.click(page.actions().label(IconKind::Sms, 1));
    ASSERT_TRUE(region.isOpen());
    EXPECT_EQ(region.tip_comanda, 4);
    EXPECT_EQ(region.IWLabelTel1.caption(), "Do you want to send SMS to number:");
    EXPECT_EQ(region.IWLabelTel2.caption(), "0040722111") << "cut at the pause";
    EXPECT_EQ(buttons(region), (QStringList{"Send SMS", "Cancel"}));
    EXPECT_TRUE(region.IWEditTel1.isVisible());
    EXPECT_EQ(page.focusControl(), &region.IWEditTel1);
    browser.type(region.IWEditTel1, "Hello, Ana");
    // Asked again while open: the text typed stays.
    browser.click(page.actions().label(IconKind::Sms, 1));
    EXPECT_EQ(region.IWEditTel1.text(), "Hello, Ana");
    // Enter in the text sends it.
    browser.setScript(false);
    browser.type(region.IWEditTel1, "Hello, Ana!");
    browser.enter();
    EXPECT_FALSE(region.isOpen());
    EXPECT_EQ(recorded(), QStringList{"2:0040722111"});

    data.TMCheckTimer();
    ASSERT_TRUE(vandrel::test::waitFor([&] { return !gateway.lines().isEmpty(); }));
    EXPECT_EQ(gateway.lines(), QStringList{"0040722111,smsuser,smspass,Hello, Ana!"});
}

TEST_F(TextActions, LabelsFollowBrowsingEditingAndCtiMode)
{
    TIWPhoneTextAgenda& page = open();
    TextActionPanel& a = page.actions();
    EXPECT_TRUE(a.label(IconKind::CtiPhone, 1).isVisible());
    EXPECT_TRUE(a.label(IconKind::Skype, 3).isVisible());
    EXPECT_EQ(a.label(IconKind::Skype, 3).caption(), "Skype3");
    EXPECT_FALSE(a.link(IconKind::Phone, 1).isVisible());
    EXPECT_EQ(a.link(IconKind::Phone, 1).value(), "021312");
    EXPECT_EQ(page.fields.edit(0).width(), 250);
    EXPECT_EQ(page.fields.edit(5).width(), 150);
    EXPECT_EQ(page.fields.edit(19).width(), 250);
    // On the row of their field, after it, in order.
    EXPECT_EQ(a.label(IconKind::Phone, 2).top(), a.label(IconKind::Sms, 1).top());
    EXPECT_LT(a.label(IconKind::Phone, 2).left(), a.label(IconKind::Sms, 1).left());
    EXPECT_LT(a.label(IconKind::Sms, 1).left(), a.label(IconKind::CtiPhone, 2).left());
    EXPECT_LE(a.label(IconKind::CtiPhone, 2).left() + a.label(IconKind::CtiPhone, 2).width(), page.width());
    for (const char* html : {"TIWAdvImageEmail", "TIWAdvImagePhone", "TIWAdvImageCTIPhone", "TIWHTML"})
        EXPECT_FALSE(browser.last().body.contains(html));

    browser.click(page.LeftButton);
    browser.clickItem(page.TIWIPhoneMenu1, 4);  // edit the contact
    ASSERT_FALSE(page.fields.edit(0).isReadOnly());
    EXPECT_FALSE(a.label(IconKind::Phone, 1).isVisible());
    EXPECT_EQ(page.fields.edit(5).width(), 300);

    session().a_ModCTI = false;
    browser.click(page.LeftButton);
    browser.click(page.TIWCancelButton1);
    EXPECT_TRUE(a.label(IconKind::Phone, 1).isVisible());
    EXPECT_FALSE(a.label(IconKind::CtiPhone, 1).isVisible());
}

}  // namespace
