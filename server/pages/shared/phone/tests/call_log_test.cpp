/*
 * Runs the call log through a test browser, once for the iPhone pages and once for the Android
 * phone pages. A test stores contacts and history lines, opens the page from the desktop, clicks
 * its controls and then checks the page, the scripts sent to the browser, the desk calls and the
 * stored history. Between them the tests cover the empty list, the display of entries, clearing,
 * the menu, and recall under different rights and options. What differs between the families comes
 * from constants of the Pages type, such as kFaceTime.
 */
#include "androidphone/tests/androidphone_fixture.h"
#include "iphone/tests/iphone_fixture.h"
#include "shared/tests/actions_fixture.h"

using namespace vandrel;
using namespace vandrel::pages;
using namespace vandrel::pages::test;

namespace {

// The call log of the phone layout, as a table over the iPhone and the
// Android phone (which has no FaceTime list).
template <class Pages>
class CallLog : public FamilyActionsTest<Pages> {
protected:
    using Page = typename Pages::CallLog;
    // Goes the user's way, by logon and the desktop's picture, and returns the form the browser
    // then shows. Tests store their history before calling it, so the lines are there when the
    // page is created.
    Page& open()
    {
        // The base class depends on Pages, so inherited names need this->, and the member template
        // below needs the word template to parse.
        typename Pages::Desktop& desktop = this->logOn();
        this->browser.click(desktop.TIWAdvImage6);
        return this->browser.template form<Page>();
    }
    QStringList captions(const Page& page) const
    {
        QStringList out;
        for (const auto& it : page.TIWIPhoneList1.items())
            out << it.caption;
        return out;
    }
};

using Families = ::testing::Types<IPhonePages, AndroidPhonePages>;
// Every TYPED_TEST below runs once per type in Families, with TypeParam standing for that type.
TYPED_TEST_SUITE(CallLog, Families);

}  // namespace

// An empty history still gives one row, a section heading with empty data. Recall and clear have
// to recognise that row as no entry, which the last part of the test tries.
TYPED_TEST(CallLog, AUserWithoutHistorySeesTheEmptyList)
{
    typename TypeParam::CallLog& page = this->open();
    ASSERT_EQ(page.TIWIPhoneList1.count(), 1);
    EXPECT_EQ(page.TIWIPhoneList1.items()[0].caption, QString::fromUtf8("Listă goală"));
    EXPECT_TRUE(page.TIWIPhoneList1.items()[0].section);
    EXPECT_TRUE(page.TIWIPhoneList1.items()[0].data.isEmpty());
    EXPECT_EQ(page.TIWIPhoneButton1.caption(), "Recall");
    EXPECT_EQ(page.TIWIPhoneButton2.caption(), "Contacts");
    EXPECT_EQ(page.title(), TypeParam::kCallLogTitle);
    EXPECT_TRUE(page.IWRegionLeft.isVisible());
    EXPECT_FALSE(page.IWRegionRight.isVisible());
    EXPECT_EQ(page.fields.edit(0).text(), "");
    // With no contact the link is still drawn, but nothing follows "tel:".
    EXPECT_EQ(page.actions().linkLabel(IconKind::Phone, 1).html(),
              "<a href=\"tel:\"> <img src=\"/Files/Phone/icon_phone.png\" /></a>");
    EXPECT_EQ(page.TIWIButtonMenu[5].picture(), "/Files/Phone/icon_CTI_phone.png");

    // A recall without an entry, and a clear, do nothing.
    page.IWRegionRight.setVisible(true);
    // The recall button lies in the right region, which is hidden at the start, so the test shows
    // the region by hand for this click and hides it again before using the left region's button.
    this->browser.click(page.TIWIPhoneButton1);
    EXPECT_TRUE(this->scripts().isEmpty());
    page.IWRegionRight.setVisible(false);
    this->browser.click(page.TIWIButtonMenu[8]);
    EXPECT_FALSE(page.TIWAdvMessageDialog1.isShown());
}

// Follows three stored GSM lines to the screen: a normal one, one without a number and one whose
// contact does not exist. It then checks the contact panel, the escaping in the page's markup and
// the caption of the recall button for each list.
TYPED_TEST(CallLog, EntriesFollowTheStoredLinesAndOpenTheirContact)
{
    this->addTheUser();
    const QString anna =
        this->addContact(kInternalAgenda, {{0, "Anna"}, {1, "Acme"}, {5, "0211 234"}, {6, "+40 722-9"}});
    // A fresh key for which no contact is added, so the line that carries it stands for a deleted
    // contact.
    const QString gone = CodRec();
    // Three lines are stored but two entries are expected below, because the line with the empty
    // number is skipped.
    this->setHistory(kHistoryGsm, {this->line("0211234", anna, "Anna", "Acme", "2", "2026-03-04 05:06:07"),
                                   this->line("", anna, "Anna", "Acme", "2"),
                                   this->line("0999", gone, "Old <b>", "X&Y", "3")});
    this->setHistory(kHistorySms, {this->line("0722", anna, "Anna", "Acme", "2")});
    typename TypeParam::CallLog& page = this->open();

    EXPECT_EQ(this->captions(page), (QStringList{"Anna", "Old <b>"}));
    const auto& first = page.TIWIPhoneList1.items()[0];
    // The notes join the line's time, number and company with line breaks; the name is the
    // caption.
    EXPECT_EQ(first.notes, "2026-03-04 05:06:07\n0211234\nAcme");
    EXPECT_EQ(first.image, "/Files/Phone/icon_phone.png");
    EXPECT_TRUE(first.detail);
    // The item carries what a recall needs: the contact's key, its phonebook and the number.
    EXPECT_EQ(first.data.mid(0, 3), (QStringList{anna, "2", "0211234"}));
    // Entry 0 is selected and its contact read from the internal phonebook,
    // although the user's this->open phonebook is the personal one.
    EXPECT_EQ(page.TIWIPhoneList1.selectedIndex(), 0);
    EXPECT_EQ(page.fields.edit(0).text(), "Anna");
    EXPECT_EQ(page.fields.edit(6).text(), "+40 722-9");
    // The stored "+40 722-9" is turned into a number to dial: the plus becomes 00, the space goes
    // and the part from the dash on is cut, which gives 0040722. The field itself keeps the text
    // as it was entered.
    EXPECT_EQ(page.actions().numberLabel(IconKind::Phone, 2).value(), "0040722");
    EXPECT_EQ(page.actions().numberLabel(IconKind::Sms, 1).value(), "0040722");

    // The page escapes what the lines hold; the notes break into lines.
    this->browser.open(QLatin1String(TypeParam::kPath));
    // The caption and the company are escaped, while the line break between number and company
    // must reach the browser as a real tag.
    EXPECT_TRUE(this->browser.last().body.contains("Old &lt;b&gt;"));
    EXPECT_TRUE(this->browser.last().body.contains("0999<br>X&amp;Y"));
    EXPECT_FALSE(this->browser.last().body.contains("Old <b>"));

    // The entry of a deleted contact empties the panel.
    this->browser.clickItem(page.TIWIPhoneList1, 1);
    // A click on an entry swaps the regions even if its contact is gone. The fields must then be
    // empty, or Anna's data from entry 0 would appear under another entry.
    EXPECT_TRUE(page.IWRegionRight.isVisible());
    EXPECT_FALSE(page.IWRegionLeft.isVisible());
    EXPECT_EQ(page.fields.edit(0).text(), "");
    EXPECT_EQ(page.fields.edit(6).text(), "");
    EXPECT_EQ(page.actions().linkLabel(IconKind::Sms, 1).html(),
              "<a href=\"sms:\"> <img src=\"/Files/Phone/icon_SMS.png\" /></a>");
    this->browser.click(page.TIWIPhoneButton2);
    EXPECT_TRUE(page.IWRegionLeft.isVisible());
    EXPECT_FALSE(page.IWRegionRight.isVisible());

    // Lists 2 and 3 resend, the others recall (no FaceTime button on the Android phone).
    const auto m = page.menuButtons();
    EXPECT_EQ(m[6] != nullptr, TypeParam::kFaceTime);
    // Buttons are taken by menu index, so 4 is absent: it is the close button, not a list.
    const std::pair<wf::Button*, const char*> buttons[] = {{m[2], "Resend"}, {m[3], "Resend"}, {m[5], "Recall"},
                                                           {m[6], "Recall"}, {m[7], "Recall"}, {m[1], "Recall"}};
    for (const auto& [button, caption] : buttons) {
        // On the Android phone m[6] is null, and the row for it is passed over.
        if (!button)
            continue;
        this->browser.click(*button);
        EXPECT_EQ(this->browser.template form<typename TypeParam::CallLog>().TIWIPhoneButton1.caption(), caption)
            << button->name().toStdString();
    }
    this->browser.click(page.TIWIButtonMenu[2]);
    EXPECT_EQ(this->captions(page), QStringList{"Anna"});
    EXPECT_EQ(page.callLog().last_selection, 1);
}

// Gives one contact one GSM line and two SMS lines, so that clearing the SMS list can be told from
// clearing the whole history.
TYPED_TEST(CallLog, ClearingEmptiesOnlyTheListShown)
{
    this->addTheUser();
    const QString k = this->addContact(kCommonAgenda, {{0, "Bob"}});
    this->setHistory(kHistoryGsm, {this->line("1", k, "Bob", "", "3")});
    this->setHistory(kHistorySms, {this->line("2", k, "Bob", "", "3"), this->line("3", k, "Bob", "", "3")});
    typename TypeParam::CallLog& page = this->open();
    this->browser.click(page.TIWIButtonMenu[2]);

    // The second button clears nothing.
    this->browser.click(page.TIWIButtonMenu[8]);
    ASSERT_TRUE(page.TIWAdvMessageDialog1.isShown());
    EXPECT_EQ(page.TIWAdvMessageDialog1.caption(), "Attention");
    EXPECT_EQ(page.TIWAdvMessageDialog1.buttons(), (QStringList{"Delete", "Close"}));
    EXPECT_EQ(page.TIWAdvMessageDialog1.notesHtml(),
              "<img src=\"/Files/Phone/icon_warning.png\" /><BR>Do you want to clear SMS list?");
    // Dialog buttons are numbered from 100 in the order of buttons(): 100 is Delete and 101 is
    // Close. Both SMS lines must survive this answer.
    this->browser.clickButton(page.TIWAdvMessageDialog1, 101);
    EXPECT_FALSE(page.TIWAdvMessageDialog1.isShown());
    EXPECT_EQ(this->history(kHistorySms).size(), 2);

    this->browser.click(page.TIWIButtonMenu[8]);
    this->browser.clickButton(page.TIWAdvMessageDialog1, 100);
    EXPECT_TRUE(this->history(kHistorySms).isEmpty());
    // The GSM line is untouched, since the clear applies to the list chosen before the question.
    EXPECT_EQ(this->history(kHistoryGsm).size(), 1);
    EXPECT_EQ(this->captions(page), QStringList{QString::fromUtf8("Listă goală")});
    // With the last entry gone, its contact must leave the panel too.
    EXPECT_EQ(page.fields.edit(0).text(), "");

    // On the empty entry the clear button asks nothing.
    this->browser.click(page.TIWIButtonMenu[8]);
    EXPECT_FALSE(page.TIWAdvMessageDialog1.isShown());
}

// One click on button 0 hides the others and a second brings them back. Buttons 1 and 8 are
// checked as samples after the first click, and button 8 again after the second.
TYPED_TEST(CallLog, MenuButtonShowsAndHidesTheOthersAndCloseReturnsToTheDesktop)
{
    typename TypeParam::CallLog& page = this->open();
    EXPECT_EQ(page.TIWIButtonMenu[0].tag(), 1);
    this->browser.click(page.TIWIButtonMenu[0]);
    EXPECT_FALSE(page.TIWIButtonMenu[1].isVisible());
    EXPECT_FALSE(page.TIWIButtonMenu[8].isVisible());
    this->browser.click(page.TIWIButtonMenu[0]);
    EXPECT_TRUE(page.TIWIButtonMenu[8].isVisible());
    this->browser.click(page.TIWIButtonMenu[4]);
    // Fetching the form as a Desktop is itself the check that the close button led back there.
    EXPECT_NO_THROW(this->browser.template form<typename TypeParam::Desktop>());
}

// Recalls one stored entry per list under different rights and compares the link sent to the
// browser with the line recorded. The CTI dialog is tried separately at the end, because it dials
// only after an answer.
TYPED_TEST(CallLog, RecallRepeatsTheEntrysActionAndRecordsIt)
{
    this->addTheUser();
    const QString k = this->addContact(kInternalAgenda, {{0, "Dan"}, {1, "Co"}});
    this->setHistory(kHistoryGsm, {this->line("0722", k, "Dan", "Co", "2")});
    this->setHistory(kHistorySms, {this->line("0733", k, "Dan", "Co", "2")});
    this->setHistory(kHistoryEmail, {this->line("d@x.ro", k, "Dan", "Co", "2")});
    this->setHistory(kHistoryCti, {this->line("0211234-12", k, "Dan", "Co", "2")});
    this->setHistory(kHistoryFaceTime, {this->line("d@x.ro", k, "Dan", "Co", "2")});
    this->setHistory(kHistorySkype, {this->line("dan.x", k, "Dan", "Co", "2")});

    struct Row {
        const char* name;
        int list;
        bool dialGsm, cti;
        QString url;        // empty: no link
        int kind;           // 0: nothing recorded
        QString recorded;
    };
    // The device right governs GSM and SMS but not e-mail or Skype. Without the CTI right a CTI
    // entry falls back to the device: "0211234-12" is dialled as 0211234, without the extension,
    // yet recorded whole and in the GSM history.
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
    typename TypeParam::CallLog& page = this->open();
    const auto m = page.menuButtons();
    // Turns a row's list number into its button. Index 0 is unused, and list 4 maps to m[5]
    // because m[4] closes the page.
    const wf::Button* lists[] = {nullptr, m[1], m[2], m[3], m[5], m[6], m[7]};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        if (!lists[r.list])
            continue;  // no FaceTime list
        this->browser.click(*lists[r.list]);
        this->browser.clickItem(page.TIWIPhoneList1, 0);
        // Both rights are set for every row, since the session keeps them from one row to the
        // next.
        this->session().a_DialGSM = r.dialGsm;
        this->session().a_ModCTI = r.cti;
        // Kind 0 means that no record is expected, so there is no history to count.
        const int before = r.kind ? int(this->history(r.kind).size()) : 0;
        this->browser.click(page.TIWIPhoneButton1);
        EXPECT_EQ(this->scripts(), r.url.isEmpty() ? QStringList{} : QStringList{this->location(r.url)});
        if (r.kind) {
            const HistoryEntry e = this->newest(r.kind);
            EXPECT_EQ(e.number, r.recorded);
            EXPECT_EQ(e.key, k);
            EXPECT_EQ(e.name, "Dan");
            EXPECT_EQ(e.company, "Co");
            EXPECT_EQ(e.phonebook, "2");
            // The newest line must carry a new time; with the count below this shows that the
            // recall was written and not just that the old line is still there.
            EXPECT_NE(e.dateTime, "2026-01-02 03:04:05");
            // Repeating a number already in the list replaces its line, so the count stays. The
            // CTI fallback is the exception: the GSM list held 0722 but not 0211234-12, so it
            // grows by one.
            EXPECT_EQ(int(this->history(r.kind).size()), r.kind == kHistoryGsm && r.list == 4 ? before + 1 : before);
        }
        // Returns to the left region, where the next row's list button lies.
        this->browser.click(page.TIWIPhoneButton2);
    }
    // No desk call so far: the one row that used the CTI list had the CTI right switched off.
    EXPECT_TRUE(this->calls().isEmpty());

    // With CTI dialling the recall asks first; the answer dials and records a CTI call.
    this->session().a_ModCTI = true;
    this->browser.click(page.TIWIButtonMenu[5]);
    this->browser.clickItem(page.TIWIPhoneList1, 0);
    this->browser.click(page.TIWIPhoneButton1);
    // Nothing goes to the browser here, because the question is shown first and the desk phone
    // makes the call.
    EXPECT_TRUE(this->scripts().isEmpty());
    ASSERT_TRUE(page.actions().deskDial.isShown());
    EXPECT_EQ(page.actions().deskDial.name(), "TIWAdvMessageDialog2");
    EXPECT_EQ(page.actions().deskDial.verificationText(), "Dial extension");
    EXPECT_TRUE(page.actions().deskDial.isVerificationChecked());
    // Clearing "Dial extension" shortens only what is dialled: the call goes to 0211234, while the
    // history keeps 0211234-12.
    this->browser.dialogCheck(page.actions().deskDial, false);
    this->browser.clickButton(page.actions().deskDial, 100);
    EXPECT_EQ(this->calls(), QStringList{"201>0211234"});
    EXPECT_EQ(this->newest(kHistoryCti).number, "0211234-12");
    // Still one line, since the same number for the same contact replaces the stored one.
    EXPECT_EQ(this->history(kHistoryCti).size(), 1);
}

// Recall has two effects, the link and the record, and the option turns off only the second. The
// stored line is compared whole, with its old time, so a rewrite with a new time would be noticed
// as well.
TYPED_TEST(CallLog, WithTheHistoryOptionOffNothingIsRecorded)
{
    // Set before the page is opened, so the option is off for the whole visit.
    this->options.history = false;
    this->addTheUser();
    const QString k = this->addContact(kCommonAgenda, {{0, "Eve"}});
    this->setHistory(kHistoryEmail, {this->line("e@x.ro", k, "Eve", "", "3", "2000-01-01 00:00:00")});
    typename TypeParam::CallLog& page = this->open();
    this->browser.click(page.TIWIButtonMenu[3]);
    this->browser.clickItem(page.TIWIPhoneList1, 0);
    this->browser.click(page.TIWIPhoneButton1);
    EXPECT_EQ(this->scripts(), QStringList{this->location("mailto:e@x.ro")});
    EXPECT_EQ(this->history(kHistoryEmail),
              QStringList{this->line("e@x.ro", k, "Eve", "", "3", "2000-01-01 00:00:00")});
}

// The list holds one entry with a contact and one whose key matches none. Recalling the second
// must record the name and company from its own line, as the panel has no contact to take them
// from.
TYPED_TEST(CallLog, AnEntryWhoseContactIsGoneRecordsTheNameItsLineHeld)
{
    this->addTheUser();
    const QString k = this->addContact(kCommonAgenda, {{0, "Shown"}, {1, "Before"}});
    this->setHistory(kHistorySkype,
                     {this->line("s1", k, "Shown", "Before", "3"), this->line("s2", "gone", "Gone", "Away", "1")});
    typename TypeParam::CallLog& page = this->open();
    this->browser.click(page.TIWIButtonMenu[7]);
    // Entry 0 fills the panel first, so a recall that took leftover fields would record "Shown"
    // and not "Gone".
    EXPECT_EQ(page.fields.edit(0).text(), "Shown");
    this->browser.clickItem(page.TIWIPhoneList1, 1);
    this->browser.click(page.TIWIPhoneButton1);
    const HistoryEntry e = this->newest(kHistorySkype);
    EXPECT_EQ(e.number, "s2");
    // The key and the phonebook are also carried over unchanged, although no contact answers to
    // them.
    EXPECT_EQ(e.key, "gone");
    EXPECT_EQ(e.name, "Gone");
    EXPECT_EQ(e.company, "Away");
    EXPECT_EQ(e.phonebook, "1");
}
