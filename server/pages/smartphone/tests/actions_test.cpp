// The contact actions on the smartphone Agenda page's controls: the action
// pictures and labels beside the fields (no popups), the confirmations in
// the page's message dialogs, calls on the simulated exchange, links for the
// phone, the history lines, and an SMS that reaches a test gateway.

#include "shared/tests/actions_fixture.h"
#include "smartphone/tests/smartphone_fixture.h"

#include "smartphone/smartphone_agenda.h"

using namespace vandrel;
using namespace vandrel::pages;
using namespace vandrel::pages::test;
using smartphone::TIWSmartPhoneAgenda;

namespace {

class SmartActions : public FamilyActionsTest<SmartPhonePages> {
protected:
    TIWSmartPhoneAgenda& open()
    {
        addTheUser();
        addContact(kCommonAgenda, {{0, "Ana"}, {1, "Acme"}, {4, "ana@x.ro"}, {5, "0123 456-12"}, {6, "+40 722 111"},
                                   {18, "alice;bob"}});
        browser.click(logOn().TIWAdvImage3);
        auto& page = browser.form<TIWSmartPhoneAgenda>();
        browser.clickItem(page.TIWIPhoneList1, 1);  // the contact's fields
        return page;
    }
};

TEST_F(SmartActions, ThePicturesActByRightsAndModes)
{
    struct Row {
        const char* name;
        ActionIcon icon;
        int gsm;
        bool restricted;
        // A link the phone opens, or a confirmation answered with a button.
        QString link;
        QString dialog;
        QStringList buttons;
        int answer;
        QString call;
        QStringList recorded;
    };
    const QString desk = "TIWAdvMessageDialog1", ext = "TIWAdvMessageDialog4";
    const QStringList dial{"Dial", "Cancel"};
    const Row rows[] = {
        {"desk telephone: the box dials the extension", {IconKind::CtiPhone, 1}, 0, false, "", desk, dial, 100,
         "201>12", {"4:0123456-12"}},
        {"desk telephone, restricted user", {IconKind::CtiPhone, 1}, 0, true, "tel:0123456", "", {}, 0, "",
         {"1:0123456-12"}},
        {"phone, mode 0", {IconKind::Phone, 1}, 0, false, "tel:0123456", "", {}, 0, "", {"1:0123 456-12"}},
        {"phone, mode 1: the SoftPhone", {IconKind::Phone, 1}, 1, false, "", ext, dial, 100, "202>0123456",
         {"4:0123456-12"}},
        {"phone, mode 2: the MobilePhone", {IconKind::Phone, 1}, 2, false, "", ext, dial, 100, "203>0123456",
         {"1:0123456-12"}},
        {"phone, mode 3: the user chooses", {IconKind::Phone, 2}, 3, false, "", ext, {"SIP", "Mobile", "Cancel"}, 101,
         "203>0040722111", {"1:0040722111"}},
        {"phone, mode 3, restricted user", {IconKind::Phone, 2}, 3, true, "tel:0040722111", "", {}, 0, "",
         {"1:0040722111"}},
        {"e-mail", {IconKind::Email, 1}, 0, false, "mailto:ana@x.ro", "", {}, 0, "", {"3:ana@x.ro"}},
        {"skype 3 calls the last name", {IconKind::Skype, 3}, 0, false, "skype:bob?call", "", {}, 0, "",
         {"6:bob"}},
    };
    TIWSmartPhoneAgenda& page = open();
    ASSERT_EQ(page.fields.edit(0).text(), "Ana");
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        core::TIWUserSession& s = session();
        s.a_Action_GSM = r.gsm;
        s.a_UserRestrictionat = r.restricted;
        browser.click(page.actions().image(r.icon.kind, r.icon.slot));
        EXPECT_EQ(scripts(), r.link.isEmpty() ? QStringList{} : QStringList{location(r.link)});
        if (!r.dialog.isEmpty()) {
            auto* d = dynamic_cast<wf::MessageDialog*>(page.control(r.dialog));
            ASSERT_TRUE(d && d->isShown());
            EXPECT_EQ(d->buttons(), r.buttons);
            EXPECT_TRUE(d->notesHtml().contains("Ana"));
            browser.clickButton(*d, r.answer);
            EXPECT_FALSE(d->isShown());
        }
        EXPECT_EQ(calls(), r.call.isEmpty() ? QStringList{} : QStringList{r.call});
        EXPECT_EQ(recorded(), r.recorded);
        hangUpAll();
    }
}

TEST_F(SmartActions, TheLayoutHasNoPopupsAndTheFieldsKeepTheirWidths)
{
    TIWSmartPhoneAgenda& page = open();
    EXPECT_EQ(page.actions().popups(), nullptr);
    EXPECT_FALSE(browser.last().body.contains("TIWIPhonePopup"));
    EXPECT_FALSE(browser.last().body.contains("TIWIPhonePhone1")) << "no plain links either";
    EXPECT_THROW(browser.click(page.fields.edit(5)), std::logic_error) << "a tap on a field is no event";

    EXPECT_EQ(page.fields.edit(0).width(), 250);
    EXPECT_EQ(page.fields.edit(5).width(), 150);
    EXPECT_EQ(page.fields.edit(19).width(), 250);
    EXPECT_EQ(page.actions().image(IconKind::Phone, 1).left(), 166);
    EXPECT_EQ(page.actions().image(IconKind::CtiPhone, 1).left(), 210);
    EXPECT_EQ(page.actions().image(IconKind::Phone, 1).top(), page.fields.label(5).top());
    EXPECT_EQ(page.actions().label(IconKind::CtiPhone, 1).caption(), "CTI Phone");
    EXPECT_EQ(page.TIWAdvMessageDialog2.caption(), "Restriction");
    EXPECT_EQ(page.actions().deskDial.verificationText(), "Dial extension");
}

TEST_F(SmartActions, AGatewaySmsReachesTheGateway)
{
    vandrel::test::SmsGateway gateway;
    ASSERT_TRUE(gateway.listen());
    data.SMSServerPort = QString::number(gateway.port());
    TIWSmartPhoneAgenda& page = open();
    core::TIWUserSession& s = session();
    s.a_Action_SMS = 1;
    s.a_UserSMS = QStringLiteral("smsuser");
    s.a_PasswordSMS = QStringLiteral("smspass");

    browser.click(page.actions().label(IconKind::Sms, 1));
    wf::MessageDialog& d = page.actions().TIWAdvMessageDialog3;
    ASSERT_TRUE(d.isShown());
    EXPECT_EQ(d.buttons(), (QStringList{"Send SMS", "Cancel"}));
    browser.dialogInput(d, "Hello, Ana");
    browser.clickButton(d, 100);
    EXPECT_EQ(recorded(), QStringList{"2:0040722111"});

    data.TMCheckTimer();  // the sender connects, then sends on its own timer
    ASSERT_TRUE(vandrel::test::waitFor([&] { return !gateway.lines().isEmpty(); }));
    EXPECT_EQ(gateway.lines(), QStringList{"0040722111,smsuser,smspass,Hello, Ana"});
}

}  // namespace
