/*
 * Drives the iPhone call history page through a test browser and checks what it lists, dials,
 * records and clears. A test stores the contacts and history lines it needs, then open() logs on
 * and follows a desktop image to the page. From there the menu buttons choose a list, a click on
 * an item switches from IWRegionLeft to IWRegionRight, and the buttons on the page recall the
 * entry or go back. Results are read from the page's controls, from the scripts sent to the
 * browser and from the stored history, so a recall can be followed from the click to the recorded
 * line.
 */
#include "actions_fixture.h"

#include "iphone/iphone_calllog.h"

using namespace vandrel;
using namespace vandrel::pages;
using namespace vandrel::pages::test;
using iphone::TIWiPhoneCallLog;

namespace {

class CallLog : public ActionsTest {
protected:
    // Gets to the page the way a user does, by a logon and a click on the desktop, so the first
    // rendering is tested as well. History and contacts meant for that rendering must be stored
    // before this call.
    TIWiPhoneCallLog& open()
    {
        iphone::TIWiPhoneDesktop& desktop = logOn();
        browser.click(desktop.TIWAdvImage6);
        return browser.form<TIWiPhoneCallLog>();
    }
    // Captions in list order, so that one comparison covers both which entries are shown and their
    // sequence. An empty history gives one caption, the placeholder's, not an empty list.
    QStringList captions(const TIWiPhoneCallLog& page) const
    {
        QStringList out;
        for (const auto& it : page.TIWIPhoneList1.items())
            out << it.caption;
        return out;
    }
};

}  // namespace

// An empty history still gives one list item, a section row that says the list is empty. The tests
// below rely on it, so code that counts items must not take a count of 1 for one call.
TEST_F(CallLog, AUserWithoutHistorySeesTheEmptyList)
{
    TIWiPhoneCallLog& page = open();
    // An assertion that ends the test, because the lines after it index item 0.
    ASSERT_EQ(page.TIWIPhoneList1.count(), 1);
    EXPECT_EQ(page.TIWIPhoneList1.items()[0].caption, QString::fromUtf8("Listă goală"));
    EXPECT_TRUE(page.TIWIPhoneList1.items()[0].section);
    // The placeholder carries no data, while a real entry starts its data with contact key,
    // phonebook and number.
    EXPECT_TRUE(page.TIWIPhoneList1.items()[0].data.isEmpty());
    EXPECT_EQ(page.TIWIPhoneButton1.caption(), "Recall");
    EXPECT_EQ(page.TIWIPhoneButton2.caption(), "Contacts");
    EXPECT_EQ(page.title(), "Istoric");
    EXPECT_TRUE(page.IWRegionLeft.isVisible());
    EXPECT_FALSE(page.IWRegionRight.isVisible());
    EXPECT_EQ(page.fields.edit(0).text(), "");
    // Without a contact the action links are still drawn, with nothing after the scheme.
    EXPECT_EQ(page.actions().linkLabel(IconKind::Phone, 1).html(),
              "<a href=\"tel:\"> <img src=\"/Files/Phone/icon_phone.png\" /></a>");
    EXPECT_EQ(page.TIWIButtonMenu[5].picture(), "/Files/Phone/icon_CTI_phone.png");

    // A recall without an entry, and a clear, do nothing.
    page.IWRegionRight.setVisible(true);
    browser.click(page.TIWIPhoneButton1);
    // With the placeholder selected there is no number to call, so no link script may reach the
    // browser.
    EXPECT_TRUE(scripts().isEmpty());
    page.IWRegionRight.setVisible(false);
    browser.click(page.TIWIButtonMenu[8]);
    EXPECT_FALSE(page.TIWAdvMessageDialog1.isShown());
}

// Follows stored lines through the list, the contact panel and the rendered page, then walks the
// menu buttons. The order matters: the first checks need the state right after opening, before a
// click has changed the selection or the list.
TEST_F(CallLog, EntriesFollowTheStoredLinesAndOpenTheirContact)
{
    addTheUser();
    const QString anna = addContact(kInternalAgenda, {{0, "Anna"}, {1, "Acme"}, {5, "0211 234"}, {6, "+40 722-9"}});
    // A fresh key under which no contact is stored, so the line that uses it stands for a deleted
    // contact.
    const QString gone = CodRec();
    // The second line has an empty number and gets no list item: three lines stored, two captions
    // expected below. The fifth argument is the phonebook; these tests pair "2" with
    // kInternalAgenda and "3" with kCommonAgenda.
    setHistory(kHistoryGsm, {line("0211234", anna, "Anna", "Acme", "2", "2026-03-04 05:06:07"),
                             line("", anna, "Anna", "Acme", "2"), line("0999", gone, "Old <b>", "X&Y", "3")});
    setHistory(kHistorySms, {line("0722", anna, "Anna", "Acme", "2")});
    TIWiPhoneCallLog& page = open();

    EXPECT_EQ(captions(page), (QStringList{"Anna", "Old <b>"}));
    const auto& first = page.TIWIPhoneList1.items()[0];
    // The notes join date, number and company with line breaks, in that order.
    EXPECT_EQ(first.notes, "2026-03-04 05:06:07\n0211234\nAcme");
    EXPECT_EQ(first.image, "/Files/Phone/icon_phone.png");
    EXPECT_TRUE(first.detail);
    EXPECT_EQ(first.data.mid(0, 3), (QStringList{anna, "2", "0211234"}));
    // Entry 0 is selected and its contact read from the internal phonebook,
    // although the user's open phonebook is the personal one.
    EXPECT_EQ(page.TIWIPhoneList1.selectedIndex(), 0);
    EXPECT_EQ(page.fields.edit(0).text(), "Anna");
    EXPECT_EQ(page.fields.edit(6).text(), "+40 722-9");
    // The stored "+40 722-9" becomes "0040722": the plus turns into 00, the blank goes, and the
    // dash cuts off the rest. The edit field above keeps the number as stored.
    EXPECT_EQ(page.actions().numberLabel(IconKind::Phone, 2).value(), "0040722");
    EXPECT_EQ(page.actions().numberLabel(IconKind::Sms, 1).value(), "0040722");

    // The page escapes what the lines hold; the notes break into lines.
    browser.open("/iPhone/");
    EXPECT_TRUE(browser.last().body.contains("Old &lt;b&gt;"));
    EXPECT_TRUE(browser.last().body.contains("0999<br>X&amp;Y"));
    EXPECT_FALSE(browser.last().body.contains("Old <b>"));

    // The entry of a deleted contact empties the panel.
    browser.clickItem(page.TIWIPhoneList1, 1);
    EXPECT_TRUE(page.IWRegionRight.isVisible());
    EXPECT_FALSE(page.IWRegionLeft.isVisible());
    // Anna's fields were filled before this click. If they stayed, the panel would offer her
    // numbers for somebody else's entry.
    EXPECT_EQ(page.fields.edit(0).text(), "");
    EXPECT_EQ(page.fields.edit(6).text(), "");
    EXPECT_EQ(page.actions().linkLabel(IconKind::Sms, 1).html(),
              "<a href=\"sms:\"> <img src=\"/Files/Phone/icon_SMS.png\" /></a>");
    browser.click(page.TIWIPhoneButton2);
    EXPECT_TRUE(page.IWRegionLeft.isVisible());
    EXPECT_FALSE(page.IWRegionRight.isVisible());

    // Lists 2 and 3 resend, the others recall.
    const std::pair<wf::Button*, const char*> buttons[] = {
        {&page.TIWIButtonMenu[2], "Resend"}, {&page.TIWIButtonMenu[3], "Resend"}, {&page.TIWIButtonMenu[5], "Recall"},
        {&page.TIWIButtonMenu[6], "Recall"}, {&page.TIWIButtonMenu[7], "Recall"}, {&page.TIWIButtonMenu[1], "Recall"}};
    // Switching lists changes the caption of the recall button, so it is checked after each click;
    // the button's name in the message tells which list failed.
    for (const auto& [button, caption] : buttons) {
        browser.click(*button);
        EXPECT_EQ(browser.form<TIWiPhoneCallLog>().TIWIPhoneButton1.caption(), caption) << button->name().toStdString();
    }
    browser.click(page.TIWIButtonMenu[2]);
    EXPECT_EQ(captions(page), QStringList{"Anna"});
    EXPECT_EQ(page.callLog().last_selection, 1);
}

// The clear button acts on the list that is open, here SMS, and only after the dialog's Delete.
// Two SMS lines and one GSM line let the sizes show which list was touched.
TEST_F(CallLog, ClearingEmptiesOnlyTheListShown)
{
    addTheUser();
    const QString k = addContact(kCommonAgenda, {{0, "Bob"}});
    setHistory(kHistoryGsm, {line("1", k, "Bob", "", "3")});
    setHistory(kHistorySms, {line("2", k, "Bob", "", "3"), line("3", k, "Bob", "", "3")});
    TIWiPhoneCallLog& page = open();
    browser.click(page.TIWIButtonMenu[2]);

    // The second button clears nothing.
    browser.click(page.TIWIButtonMenu[8]);
    // The dialog's buttons are clicked by number, counted from 100 in the order of buttons(): 100
    // is Delete and 101 is Close.
    ASSERT_TRUE(page.TIWAdvMessageDialog1.isShown());
    EXPECT_EQ(page.TIWAdvMessageDialog1.caption(), "Attention");
    EXPECT_EQ(page.TIWAdvMessageDialog1.buttons(), (QStringList{"Delete", "Close"}));
    EXPECT_EQ(page.TIWAdvMessageDialog1.notesHtml(),
              "<img src=\"/Files/Phone/icon_warning.png\" /><BR>Do you want to clear SMS list?");
    browser.clickButton(page.TIWAdvMessageDialog1, 101);
    EXPECT_FALSE(page.TIWAdvMessageDialog1.isShown());
    EXPECT_EQ(history(kHistorySms).size(), 2);

    browser.click(page.TIWIButtonMenu[8]);
    browser.clickButton(page.TIWAdvMessageDialog1, 100);
    EXPECT_TRUE(history(kHistorySms).isEmpty());
    EXPECT_EQ(history(kHistoryGsm).size(), 1);
    // After clearing, the open page is already refreshed: the placeholder is back and the contact
    // panel is empty, without a new visit.
    EXPECT_EQ(captions(page), QStringList{QString::fromUtf8("Listă goală")});
    EXPECT_EQ(page.fields.edit(0).text(), "");

    // On the empty entry the clear button asks nothing.
    browser.click(page.TIWIButtonMenu[8]);
    EXPECT_FALSE(page.TIWAdvMessageDialog1.isShown());
}

TEST_F(CallLog, MenuButtonShowsAndHidesTheOthersAndCloseReturnsToTheDesktop)
{
    TIWiPhoneCallLog& page = open();
    EXPECT_EQ(page.TIWIButtonMenu[0].tag(), 1);
    browser.click(page.TIWIButtonMenu[0]);
    EXPECT_FALSE(page.TIWIButtonMenu[1].isVisible());
    EXPECT_FALSE(page.TIWIButtonMenu[8].isVisible());
    browser.click(page.TIWIButtonMenu[0]);
    EXPECT_TRUE(page.TIWIButtonMenu[8].isVisible());
    browser.click(page.TIWIButtonMenu[4]);
    // The check relies on form() throwing when the current page is of another type.
    EXPECT_NO_THROW(browser.form<iphone::TIWiPhoneDesktop>());
}

// Runs one recall per row over six lists with different dialling rights, then the desk phone case
// that asks first. The rows share one session and one stored history, so a line recorded by one
// row is still there for the next ones.
TEST_F(CallLog, RecallRepeatsTheEntrysActionAndRecordsIt)
{
    addTheUser();
    const QString k = addContact(kInternalAgenda, {{0, "Dan"}, {1, "Co"}});
    setHistory(kHistoryGsm, {line("0722", k, "Dan", "Co", "2")});
    setHistory(kHistorySms, {line("0733", k, "Dan", "Co", "2")});
    setHistory(kHistoryEmail, {line("d@x.ro", k, "Dan", "Co", "2")});
    setHistory(kHistoryCti, {line("0211234-12", k, "Dan", "Co", "2")});
    setHistory(kHistoryFaceTime, {line("d@x.ro", k, "Dan", "Co", "2")});
    setHistory(kHistorySkype, {line("dan.x", k, "Dan", "Co", "2")});

    struct Row {
        const char* name;
        int list;
        // Copied into the live session before the recall, so the rows need no new logon.
        bool dialGsm, cti;
        QString url;        // empty: no link
        int kind;           // 0: nothing recorded
        QString recorded;
    };
    // In the fallback row the CTI entry "0211234-12" is dialled by the device as "0211234",
    // without the part after the dash, but recorded with its full number in the GSM history.
    const Row rows[] = {
        {"gsm", 1, true, true, "tel:0722", kHistoryGsm, "0722"},
        {"gsm without the device right", 1, false, true, "", 0, ""},
        {"sms", 2, true, true, "sms:0733", kHistorySms, "0733"},
        {"sms without the device right", 2, false, true, "", 0, ""},
        {"e-mail without the device right", 3, false, true, "mailto:d@x.ro", kHistoryEmail, "d@x.ro"},
        {"cti fallback to the device", 4, true, false, "tel:0211234", kHistoryGsm, "0211234-12"},
        {"facetime", 5, true, true, "facetime://d@x.ro", kHistoryFaceTime, "d@x.ro"},
        {"skype", 6, false, true, "skype:dan.x?call", kHistorySkype, "dan.x"},
    };
    TIWiPhoneCallLog& page = open();
    // Slot 0 is null so that Row::list, which starts at 1, can be the index. Menu button 4 is left
    // out because it closes the page.
    const wf::Button* lists[] = {nullptr, &page.TIWIButtonMenu[1], &page.TIWIButtonMenu[2], &page.TIWIButtonMenu[3],
                                 &page.TIWIButtonMenu[5], &page.TIWIButtonMenu[6], &page.TIWIButtonMenu[7]};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        browser.click(*lists[r.list]);
        browser.clickItem(page.TIWIPhoneList1, 0);
        session().a_DialGSM = r.dialGsm;
        session().a_ModCTI = r.cti;
        // Has to be read before the recall, which may add a line.
        const int before = r.kind ? int(history(r.kind).size()) : 0;
        browser.click(page.TIWIPhoneButton1);
        EXPECT_EQ(scripts(), r.url.isEmpty() ? QStringList{} : QStringList{location(r.url)});
        if (r.kind) {
            const HistoryEntry e = newest(r.kind);
            EXPECT_EQ(e.number, r.recorded);
            EXPECT_EQ(e.key, k);
            EXPECT_EQ(e.name, "Dan");
            EXPECT_EQ(e.company, "Co");
            EXPECT_EQ(e.phonebook, "2");
            EXPECT_NE(e.dateTime, "2026-01-02 03:04:05");
            // A recall of a number already in the list replaces its line, so one line stays one
            // line. The fallback adds one, because the GSM list held "0722" but not "0211234-12".
            EXPECT_EQ(int(history(r.kind).size()), r.kind == kHistoryGsm && r.list == 4 ? before + 1 : before);
        }
        browser.click(page.TIWIPhoneButton2);
    }
    // No row may reach the desk phone: the only CTI entry was recalled with CTI dialling off.
    EXPECT_TRUE(calls().isEmpty());

    // With CTI dialling the recall asks first; the answer dials and records a CTI call.
    session().a_ModCTI = true;
    browser.click(page.TIWIButtonMenu[5]);
    browser.clickItem(page.TIWIPhoneList1, 0);
    browser.click(page.TIWIPhoneButton1);
    EXPECT_TRUE(scripts().isEmpty());
    ASSERT_TRUE(page.actions().deskDial.isShown());
    EXPECT_EQ(page.actions().deskDial.name(), "TIWAdvMessageDialog2");
    EXPECT_EQ(page.actions().deskDial.verificationText(), "Dial extension");
    EXPECT_TRUE(page.actions().deskDial.isVerificationChecked());
    // With the box unticked the extension is not dialled: "0211234-12" goes out from 201 as
    // "0211234", while the history keeps the whole number.
    browser.dialogCheck(page.actions().deskDial, false);
    browser.clickButton(page.actions().deskDial, 100);
    EXPECT_EQ(calls(), QStringList{"201>0211234"});
    EXPECT_EQ(newest(kHistoryCti).number, "0211234-12");
    EXPECT_EQ(history(kHistoryCti).size(), 1);
}

// Switching the history off stops the recording but not the recall itself, so the mail link is
// still sent.
TEST_F(CallLog, WithTheHistoryOptionOffNothingIsRecorded)
{
    options.history = false;
    addTheUser();
    const QString k = addContact(kCommonAgenda, {{0, "Eve"}});
    setHistory(kHistoryEmail, {line("e@x.ro", k, "Eve", "", "3", "2000-01-01 00:00:00")});
    TIWiPhoneCallLog& page = open();
    browser.click(page.TIWIButtonMenu[3]);
    browser.clickItem(page.TIWIPhoneList1, 0);
    browser.click(page.TIWIPhoneButton1);
    EXPECT_EQ(scripts(), QStringList{location("mailto:e@x.ro")});
    // Compares the whole line, so a rewritten date would fail the test even if number and name
    // were unchanged.
    EXPECT_EQ(history(kHistoryEmail), QStringList{line("e@x.ro", k, "Eve", "", "3", "2000-01-01 00:00:00")});
}

// The contact panel is empty for such an entry, so name and company must come from the stored
// line. The first entry has a living contact and is shown before, which would expose values left
// over from it.
TEST_F(CallLog, AnEntryWhoseContactIsGoneRecordsTheNameItsLineHeld)
{
    addTheUser();
    const QString k = addContact(kCommonAgenda, {{0, "Shown"}, {1, "Before"}});
    setHistory(kHistorySkype, {line("s1", k, "Shown", "Before", "3"), line("s2", "gone", "Gone", "Away", "1")});
    TIWiPhoneCallLog& page = open();
    browser.click(page.TIWIButtonMenu[7]);
    EXPECT_EQ(page.fields.edit(0).text(), "Shown");
    browser.clickItem(page.TIWIPhoneList1, 1);
    browser.click(page.TIWIPhoneButton1);
    const HistoryEntry e = newest(kHistorySkype);
    EXPECT_EQ(e.number, "s2");
    EXPECT_EQ(e.key, "gone");
    EXPECT_EQ(e.name, "Gone");
    EXPECT_EQ(e.company, "Away");
    EXPECT_EQ(e.phonebook, "1");
}
