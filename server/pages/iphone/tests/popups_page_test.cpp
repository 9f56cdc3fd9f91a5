/*
 * Tests the popup menus that open when a field of a contact is tapped on the iPhone call log. One
 * menu offers actions for the tapped value, another chooses a kind of contact data, and a third
 * lists the contact's entries of that kind. A choice ends in a link sent as a script, a dialog
 * that asks before dialling, or a step back to the chooser, and the tests follow it into the
 * session and the history. Buttons are chosen by position and hidden ones count, so a position
 * does not always match the list of visible captions.
 */
#include "actions_fixture.h"

#include "iphone/iphone_calllog.h"
#include "shared/contact_popups.h"

using namespace vandrel;
using namespace vandrel::pages;
using namespace vandrel::pages::test;
using iphone::TIWiPhoneCallLog;

namespace {

class Popups : public ActionsTest {
protected:
    // Prepares the contact and one history line for it before the logon, so that the call log has
    // an entry to show. Clicking that entry brings the contact into the fields, which the taps
    // need. The right to dial from the device is switched on last, in the live session.
    TIWiPhoneCallLog& open(const std::map<int, QString>& cols)
    {
        addTheUser();
        key = addContact(kPersonalAgenda, cols);
        setHistory(kHistoryGsm, {line("seed", key, cols.count(0) ? cols.at(0) : QString(), "", "1")});
        browser.click(logOn().TIWAdvImage6);
        TIWiPhoneCallLog& page = browser.form<TIWiPhoneCallLog>();
        browser.clickItem(page.TIWIPhoneList1, 0);
        session().a_DialGSM = true;
        return page;
    }
    // Returns the captions that can be seen, in order. Hidden buttons are skipped, so an index
    // into this list is not a position for clickButton.
    static QStringList visible(const wf::PhonePopup& p)
    {
        QStringList out;
        for (const auto& b : p.buttons())
            if (b.visible)
                out << b.caption;
        return out;
    }
    // Set by open(), so it can be read only after that call.
    QString key;
};

}  // namespace

TEST_F(Popups, TheNameOpensTheKindChooserAndTheMenuListsTheKind)
{
    TIWiPhoneCallLog& page = open({{0, "Ana"}, {7, "b@x.ro"}, {14, "d@x.ro"}});
    ContactActionPanel& a = page.actions();
    FieldPopups& p = *a.popups();
    browser.click(page.fields.edit(0));
    ASSERT_TRUE(p.TIWIPhonePopup2.isVisible());
    EXPECT_EQ(p.TIWIPhonePopup2.anchor(), "IWEdit0");
    EXPECT_EQ(visible(p.TIWIPhonePopup2), (QStringList{"E-mail", "Phone", "SMS", "CTI phone", "Facetime", "Skype", "Close"}));

    browser.clickButton(p.TIWIPhonePopup2, 0);
    EXPECT_FALSE(p.TIWIPhonePopup2.isVisible());
    ASSERT_TRUE(p.TIWIPhonePopup3.isVisible());
    // The two addresses stand in columns 7 and 14, but the menu numbers them 1 and 2 by what is
    // filled in.
    EXPECT_EQ(visible(p.TIWIPhonePopup3), (QStringList{"E-mail 1 : b@x.ro", "E-mail 2 : d@x.ro", "Close"}));
    // The close entry stands at position 2; it returns to the kind chooser.
    browser.clickButton(p.TIWIPhonePopup3, 2);
    EXPECT_FALSE(p.TIWIPhonePopup3.isVisible());
    EXPECT_TRUE(p.TIWIPhonePopup2.isVisible());

    // A contact without phones: the phone menu holds the close entry only.
    browser.clickButton(p.TIWIPhonePopup2, 1);
    EXPECT_EQ(visible(p.TIWIPhonePopup3), QStringList{"Close"});
    browser.clickButton(p.TIWIPhonePopup3, 0);
    browser.clickButton(p.TIWIPhonePopup2, 6);
    EXPECT_FALSE(p.TIWIPhonePopup2.isVisible());
    EXPECT_FALSE(p.TIWIPhonePopup3.isVisible());

    // The e-mail entry opens its link even without the device right, and records it.
    session().a_DialGSM = false;
    browser.click(page.fields.edit(0));
    browser.clickButton(p.TIWIPhonePopup2, 0);
    browser.clickButton(p.TIWIPhonePopup3, 1);
    EXPECT_FALSE(p.TIWIPhonePopup3.isVisible());
    EXPECT_EQ(scripts(), QStringList{location("mailto:d@x.ro")});
    EXPECT_EQ(newest(kHistoryEmail).number, "d@x.ro");
    EXPECT_EQ(newest(kHistoryEmail).key, key);
    EXPECT_EQ(newest(kHistoryEmail).phonebook, "1");
}

TEST_F(Popups, AFieldTapOffersItsValueAndTheChoiceCountsHiddenButtons)
{
    // The Skype value starts with its separator, so its first piece is empty and the second is
    // "ben".
    TIWiPhoneCallLog& page = open({{0, "Ana"}, {6, "+40 722"}, {18, ";ben"}});
    ContactActionPanel& a = page.actions();
    FieldPopups& p = *a.popups();
    browser.click(page.fields.edit(6));
    ASSERT_TRUE(p.TIWIPhonePopup1.isVisible());
    EXPECT_EQ(p.TIWIPhonePopup1.anchor(), "IWEdit6");
    EXPECT_EQ(visible(p.TIWIPhonePopup1),
              (QStringList{"Phone: +40 722", "SMS: +40 722", "CTI Phone: +40 722", "Facetime: +40 722", "Close"}));
    // The button for an action that does not fit a phone number stays in the list and is only
    // hidden, which keeps the positions of the others.
    EXPECT_FALSE(p.TIWIPhonePopup1.buttons()[5].visible);

    // SMS by the device: the link and a kind-2 line without the scheme.
    browser.clickButton(p.TIWIPhonePopup1, 1);
    EXPECT_FALSE(p.TIWIPhonePopup1.isVisible());
    // The number is cleaned for dialling: the plus becomes 00 and the blank goes, so "+40 722"
    // turns into 0040722. The caption keeps the value as entered.
    EXPECT_EQ(scripts(), QStringList{location("sms:0040722")});
    EXPECT_EQ(newest(kHistorySms).number, "0040722");

    // The tel: entry in mode 2 asks through the MobilePhone and opens no link.
    session().a_ModCTI = true;
    session().a_DialCTI = true;
    session().a_Action_GSM = 2;
    browser.click(page.fields.edit(6));
    browser.clickButton(p.TIWIPhonePopup1, 0);
    EXPECT_TRUE(scripts().isEmpty());
    EXPECT_TRUE(a.TIWAdvMessageDialog4.isShown());
    // The number waits in the session until the dialog is answered, and it is the cleaned one.
    EXPECT_EQ(session().a_NumarGSM, "0040722");
    // Hidden by hand, so that the next tap starts without an open dialog.
    a.TIWAdvMessageDialog4.hide();

    // The CTI entry asks for the desk telephone whatever the modes.
    browser.click(page.fields.edit(6));
    browser.clickButton(p.TIWIPhonePopup1, 2);
    EXPECT_TRUE(a.deskDial.isShown());
    EXPECT_EQ(session().a_NumarCTI, "0040722");
    a.deskDial.hide();

    // The Skype field: the only name is the second piece, at position 0; the
    // close entry follows at position 1 and closes.
    browser.click(page.fields.edit(18));
    // The caption counts the pieces, including the empty one, while the position counts the
    // buttons. That is why "Skype 2" is chosen with 0.
    EXPECT_EQ(visible(p.TIWIPhonePopup1), (QStringList{"Skype 2: ben", "Close"}));
    browser.clickButton(p.TIWIPhonePopup1, 1);
    EXPECT_FALSE(p.TIWIPhonePopup1.isVisible());
    EXPECT_TRUE(scripts().isEmpty());

    // An empty field and a field without actions open nothing.
    browser.click(page.fields.edit(0));
    browser.click(page.fields.edit(4));
    // The tap on the name opened the chooser. The tap on the empty field 4 neither opened the
    // value menu nor closed the chooser.
    EXPECT_TRUE(p.TIWIPhonePopup2.isVisible());
    EXPECT_FALSE(p.TIWIPhonePopup1.isVisible());

    // While the fields are editable, taps open nothing.
    p.TIWIPhonePopup2.hide();
    page.details().PregatireDate(1);
    browser.click(page.fields.edit(0));
    browser.click(page.fields.edit(6));
    EXPECT_FALSE(p.TIWIPhonePopup1.isVisible());
    EXPECT_FALSE(p.TIWIPhonePopup2.isVisible());
}

TEST_F(Popups, TheSchemeOfTheCodeDecidesNotTextInsideTheValue)
{
    // Addresses that hold other schemes stay e-mails and FaceTime calls.
    TIWiPhoneCallLog& page = open({{0, "Ana"}, {4, "tel:1@x.ro"}, {11, "SMS:CTI:2@x.ro"}});
    ContactActionPanel& a = page.actions();
    FieldPopups& p = *a.popups();
    // These modes make a mistake visible: a value wrongly read as tel:, sms: or CTI: would raise a
    // dialog instead of sending the expected link.
    session().a_Action_GSM = 2;
    session().a_Action_SMS = 1;
    session().a_ModCTI = true;
    session().a_DialCTI = true;
    const struct {
        wf::Edit* field;
        int entry;
        QString url;
        int kind;
        QString recorded;
    } rows[] = {
        {&page.fields.edit(4), 0, "mailto:tel:1@x.ro", kHistoryEmail, "tel:1@x.ro"},
        {&page.fields.edit(4), 1, "facetime://tel:1@x.ro", kHistoryFaceTime, "tel:1@x.ro"},
        {&page.fields.edit(11), 0, "mailto:SMS:CTI:2@x.ro", kHistoryEmail, "SMS:CTI:2@x.ro"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.url.toStdString());
        browser.click(*r.field);
        browser.clickButton(p.TIWIPhonePopup1, r.entry);
        EXPECT_EQ(scripts(), QStringList{location(r.url)});
        EXPECT_EQ(newest(r.kind).number, r.recorded);
        EXPECT_FALSE(a.deskDial.isShown());
        EXPECT_FALSE(a.TIWAdvMessageDialog3.isShown());
        EXPECT_FALSE(a.TIWAdvMessageDialog4.isShown());
    }
}

TEST_F(Popups, ARenderClosesThePopupsAndShowsEveryButtonAgain)
{
    TIWiPhoneCallLog& page = open({{0, "Ana"}, {4, "a@x.ro"}});
    ContactActionPanel& a = page.actions();
    FieldPopups& p = *a.popups();
    browser.click(page.fields.edit(4));
    ASSERT_TRUE(p.TIWIPhonePopup1.isVisible());
    // An e-mail field hides this button, which gives the render below something to restore.
    EXPECT_FALSE(p.TIWIPhonePopup1.buttons()[4].visible);
    // Asks for the address again within the same session, so the same page is rendered anew and
    // the references taken above still apply.
    browser.open("/iPhone/");
    EXPECT_FALSE(p.TIWIPhonePopup1.isVisible());
    for (const auto& b : p.TIWIPhonePopup1.buttons())
        EXPECT_TRUE(b.visible);
}
