#include "ipad_fixture.h"

#include "shared/tests/actions_fixture.h"

using namespace vandrel;
using namespace vandrel::pages;
using namespace vandrel::pages::test;
using ipad::TIWiPadCallLog;
using Side = wf::PhoneHeader::Side;

namespace {

class IPadCallLog : public FamilyActionsTest<IPadPages> {
protected:
    TIWiPadCallLog& open()
    {
        browser.click(logOn().TIWAdvImage6);
        return browser.form<TIWiPadCallLog>();
    }
    const wf::testing::Answer& menu(TIWiPadCallLog& page, int item) { return browser.clickItem(page.TIWIPhoneMenu1, item); }
    static QStringList captions(const TIWiPadCallLog& page)
    {
        QStringList out;
        for (const auto& it : page.TIWIPhoneList1.items())
            out << it.caption;
        return out;
    }
};

}  // namespace

TEST_F(IPadCallLog, TheSplitViewShowsTheSixListsBesideTheContact)
{
    addTheUser();
    const QString k = addContact(kInternalAgenda, {{0, "Anna"}, {1, "Acme"}, {5, "0211 234"}});
    const char* const numbers[] = {"0211234", "0722", "a@x.ro", "0211234-1", "f@x.ro", "anna.s"};
    for (int kind = 1; kind <= 6; ++kind)
        setHistory(kind, {line(numbers[kind - 1], k, QStringLiteral("Entry %1").arg(kind), "Acme", "2")});
    TIWiPadCallLog& page = open();

    EXPECT_EQ(page.title(), "Istoric");
    EXPECT_EQ(page.TIWIPhoneHeader1.caption(), "History commands");
    EXPECT_FALSE(page.TIWIPhoneHeader1.isButtonVisible(Side::Left) || page.TIWIPhoneHeader1.isButtonVisible(Side::Right));
    EXPECT_EQ(page.TIWIPhoneRegionSplit.leftWidth(), 300);
    EXPECT_EQ(page.TIWIPhoneRegionSplit.rightLeft(), 320);
    EXPECT_TRUE(page.IWRegionLeft.isVisible() && page.IWRegionRight.isVisible());
    const wf::PhoneMenuBar& bar = page.TIWIPhoneMenu1;
    ASSERT_EQ(bar.count(), 8);
    const char* const items[][2] = {{"GSM call", "icon_phone.png"}, {"SMS", "icon_SMS.png"},
                                    {"E-mail", "icon_mail.png"},    {"CTI call", "icon_CTI_phone.png"},
                                    {"Facetime", "icon_facetime.png"}, {"Skype", "icon_skype.png"},
                                    {"Delete", "icon_delete.png"},  {"Close", "icon_close24.png"}};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(bar.item(i).caption, items[i][0]);
        EXPECT_EQ(bar.item(i).picture, QStringLiteral("/Files/Pad/") + items[i][1]);
    }
    EXPECT_EQ(bar.selectedIndex(), 0);

    // Each list reads its own column; its first entry's contact is shown beside it.
    const char* const recall[] = {"Recall", "Resend", "Resend", "Recall", "Recall", "Recall"};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        menu(page, i);
        EXPECT_EQ(captions(page), QStringList{QStringLiteral("Entry %1").arg(i + 1)});
        EXPECT_EQ(page.TIWIPhoneList1.items()[0].image, QStringLiteral("/Files/Pad/") + items[i][1]);
        EXPECT_EQ(page.TIWIPhoneList1.items()[0].data.value(kEntryNumber), numbers[i]);
        EXPECT_EQ(page.fields.edit(0).text(), "Anna");
        EXPECT_EQ(page.TIWIPhoneButton1.caption(), recall[i]);
        EXPECT_EQ(page.callLog().last_selection, i);
        EXPECT_EQ(bar.selectedIndex(), i);
    }
    menu(page, 7);
    EXPECT_NO_THROW(browser.form<ipad::TIWiPadDesktop>());
}

TEST_F(IPadCallLog, AnEmptyListShowsItsSlotAndAsksNothing)
{
    TIWiPadCallLog& page = open();
    ASSERT_EQ(page.TIWIPhoneList1.count(), 1);
    EXPECT_EQ(page.TIWIPhoneList1.items()[0].caption, "Empty list");
    EXPECT_TRUE(page.TIWIPhoneList1.items()[0].section);
    EXPECT_EQ(page.fields.edit(0).text(), "");
    EXPECT_EQ(page.actions().linkLabel(IconKind::Phone, 1).html(),
              "<a href=\"tel:\"> <img src=\"/Files/Pad/icon_phone.png\" /></a>");
    browser.click(page.TIWIPhoneButton1);
    EXPECT_TRUE(scripts().isEmpty());
    menu(page, 6);
    EXPECT_FALSE(page.TIWAdvMessageDialog1.isShown());

    // The slot's own text, in the user's language.
    session().a_px[69] = QStringLiteral("Nimic");
    menu(page, 2);
    EXPECT_EQ(captions(page), QStringList{"Nimic"});
}

TEST_F(IPadCallLog, DeleteAsksOnceAndClearsOnlyTheShownColumn)
{
    addTheUser();
    const QString k = addContact(kCommonAgenda, {{0, "Bob"}});
    setHistory(kHistoryGsm, {line("1", k, "Bob", "", "3")});
    setHistory(kHistorySms, {line("2", k, "Bob", "", "3"), line("3", k, "Bob", "", "3")});
    TIWiPadCallLog& page = open();
    menu(page, 1);

    // Delete keeps the shown list's item selected; the render shows the question once.
    menu(page, 6);
    EXPECT_EQ(page.TIWIPhoneMenu1.selectedIndex(), 1);
    ASSERT_TRUE(page.TIWAdvMessageDialog1.isShown());
    EXPECT_EQ(page.TIWAdvMessageDialog1.notesHtml(),
              "<img src=\"/Files/Pad/icon_warning.png\" /><BR>Do you want to clear SMS list?");
    EXPECT_EQ(page.TIWAdvMessageDialog1.tag(), 0);
    page.TIWAdvMessageDialog1.hide();
    browser.open("/iPad/");
    EXPECT_FALSE(page.TIWAdvMessageDialog1.isShown());

    menu(page, 6);
    browser.clickButton(page.TIWAdvMessageDialog1, 101);
    EXPECT_FALSE(page.TIWAdvMessageDialog1.isShown());
    EXPECT_EQ(history(kHistorySms).size(), 2);

    menu(page, 6);
    browser.clickButton(page.TIWAdvMessageDialog1, 100);
    EXPECT_TRUE(history(kHistorySms).isEmpty());
    EXPECT_EQ(history(kHistoryGsm).size(), 1);
    EXPECT_EQ(captions(page), QStringList{"Empty list"});
    EXPECT_EQ(page.TIWIPhoneMenu1.selectedIndex(), 1);
}

// The recall of the GSM and SMS lists follows the session's modes and
// rights through the contact actions; the others repeat their own action.
TEST_F(IPadCallLog, RecallFollowsTheDialModesAndRights)
{
    addTheUser();
    const QString k = addContact(kInternalAgenda, {{0, "Dan"}, {1, "Co"}});
    setHistory(kHistoryGsm, {line("0722 1", k, "Dan", "Co", "2")});
    setHistory(kHistorySms, {line("0733", k, "Dan", "Co", "2")});
    setHistory(kHistoryCti, {line("0211234-12", k, "Dan", "Co", "2")});
    struct Row {
        const char* name;
        int list, gsm, sms;
        bool dialGsm, ctiOpen;
        QString link;    // the phone's own link, or
        QString dialog;  // the question asked, answered with its first button
        QString call;    // what the exchange then holds, "extension>number"
        int kind;        // the list the repeat is recorded in (0: none)
        QString recorded;
    };
    const QString ext = "TIWAdvMessageDialog4", sms = "TIWAdvMessageDialog3", desk = "TIWAdvMessageDialog2";
    const Row rows[] = {
        {"gsm by the device", 1, 0, 0, true, true, "tel:0722 1", "", "", kHistoryGsm, "0722 1"},
        {"gsm, no mode and no device right", 1, 0, 0, false, true, "", "", "", 0, ""},
        {"gsm through the SoftPhone", 1, 1, 0, true, true, "", ext, "202>07221", kHistoryCti, "07221"},
        {"gsm through the MobilePhone", 1, 2, 0, false, true, "", ext, "203>07221", kHistoryGsm, "07221"},
        {"gsm asking, SIP chosen", 1, 3, 0, true, true, "", ext, "202>07221", kHistoryCti, "07221"},
        {"gsm mode without CTI dialling", 1, 1, 0, true, false, "tel:07221", "", "", kHistoryGsm, "07221"},
        {"sms by the gateway", 2, 0, 1, false, true, "", sms, "", kHistorySms, "0733"},
        {"sms gateway mode without CTI dialling", 2, 0, 1, true, false, "sms:0733", "", "", kHistorySms, "0733"},
        {"sms by the device", 2, 0, 0, true, true, "sms:0733", "", "", kHistorySms, "0733"},
        {"sms without any right", 2, 0, 0, false, true, "", "", "", 0, ""},
        {"cti", 4, 0, 0, false, true, "", desk, "201>12", kHistoryCti, "0211234-12"},
    };
    TIWiPadCallLog& page = open();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        for (int kind : {kHistoryGsm, kHistorySms, kHistoryCti})
            setHistory(kind, {line(kind == kHistoryGsm ? "0722 1" : kind == kHistorySms ? "0733" : "0211234-12", k,
                                   "Dan", "Co", "2")});
        menu(page, r.list - 1);
        core::TIWUserSession& s = session();
        s.a_Action_GSM = r.gsm;
        s.a_Action_SMS = r.sms;
        s.a_DialGSM = r.dialGsm;
        s.a_UserRestrictionat = !r.ctiOpen;
        s.a_UserSMS = QStringLiteral("u");
        s.a_PasswordSMS = QStringLiteral("p");
        browser.click(page.TIWIPhoneButton1);
        EXPECT_EQ(scripts(), r.link.isEmpty() ? QStringList{} : QStringList{location(r.link)});
        wf::MessageDialog* shown = nullptr;
        for (wf::MessageDialog* d : {&page.actions().deskDial, &page.actions().TIWAdvMessageDialog3,
                                     &page.actions().TIWAdvMessageDialog4})
            if (d->isShown())
                shown = d;
        EXPECT_EQ(shown ? shown->name() : QString(), r.dialog);
        if (shown)
            browser.clickButton(*shown, 100);
        EXPECT_EQ(calls(), r.call.isEmpty() ? QStringList{} : QStringList{r.call});
        for (const auto& c : exchange->calls())
            exchange->hangUp(c.id);
        deliver();
        if (r.kind) {
            const HistoryEntry e = newest(r.kind);
            EXPECT_EQ(e.number, r.recorded);
            EXPECT_EQ(e.key, k);
            EXPECT_EQ(e.name, "Dan");
            EXPECT_EQ(e.phonebook, "2");
            EXPECT_NE(e.dateTime, "2026-01-02 03:04:05");
        } else {
            for (int kind : {kHistoryGsm, kHistorySms, kHistoryCti})
                EXPECT_EQ(newest(kind).dateTime, "2026-01-02 03:04:05") << kind;
        }
    }
    EXPECT_EQ(data.smsQueue(), QStringList{"0733,u,p,"});
}

TEST_F(IPadCallLog, TheDeskQuestionNamesThePhonesShortly)
{
    addTheUser();
    const QString k = addContact(kCommonAgenda, {{0, "Eve"}, {5, "0211"}});
    setHistory(kHistoryCti, {line("0211", k, "Eve", "", "3")});
    TIWiPadCallLog& page = open();
    menu(page, 3);
    const std::pair<QString, QString> phones[] = {
        {"201", "<img src=\"/Files/Pad/icon_CTI_phone.png\" /> Deskphone"},
        {"202", "<img src=\"/Files/Pad/icon_SIP_phone.png\" /> Softphone"},
        {"203", "<img src=\"/Files/Pad/icon_phone.png\" /> Mobile"},
    };
    for (const auto& [active, head] : phones) {
        session().a_ActivCTI = active;
        browser.click(page.TIWIPhoneButton1);
        EXPECT_TRUE(page.actions().deskDial.notesHtml().startsWith(head + "<BR>")) << active.toStdString();
        page.actions().deskDial.hide();
    }
}
