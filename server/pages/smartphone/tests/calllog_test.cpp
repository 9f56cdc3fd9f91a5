// The smartphone CallLog page through the headless browser: the history
// lists over their cache of 100 entries, Up and Down by five, the views,
// the clear of the shown list, the repeat of an entry's action by the GSM
// and SMS modes and rights, and the contact an entry shows.

#include "shared/tests/actions_fixture.h"
#include "smartphone/tests/smartphone_fixture.h"

#include "smartphone/smartphone_calllog.h"

using namespace vandrel;
using namespace vandrel::pages;
using namespace vandrel::pages::test;
using smartphone::TIWSmartPhoneCallLog;
using smartphone::TIWSmartPhoneDesktop;

namespace {

class SmartCallLog : public FamilyActionsTest<SmartPhonePages> {
protected:
    // Goes the user's way, by logging on and clicking the desktop's picture, instead of building
    // the page. browser.form then hands out the page now showing, which is why the tests also use
    // it to check where a click has led.
    TIWSmartPhoneCallLog& openLog()
    {
        browser.click(logOn().TIWAdvImage6);
        return browser.form<TIWSmartPhoneCallLog>();
    }

    // The list as "[line]" for the lines that are no entry and the numbers
    // of the entries the others show.
    static QStringList listed(TIWSmartPhoneCallLog& page)
    {
        return ClassicListed(page.TIWIPhoneList1, page.view().entries().cache(),
                             [](const TPhoneList& e) { return e.Data.value(kEntryNumber); });
    }

    // n lines of kind for the contact key, numbers "n1", "n2", ...
    void lines(int kind, int n, const QString& key, const QString& book = QStringLiteral("3"))
    {
        QStringList out;
        for (int i = 1; i <= n; ++i)
            out << line(QStringLiteral("n%1").arg(i), key, QStringLiteral("Name %1").arg(i), "Co", book);
        setHistory(kind, out);
    }
};

TEST_F(SmartCallLog, AnEmptyListShowsItsLineAndScrollingChangesNothing)
{
    TIWSmartPhoneCallLog& page = openLog();
    EXPECT_EQ(listed(page), QStringList{"[Empty list]"});
    EXPECT_EQ(page.TIWIPhoneList1.selectedIndex(), -1);
    EXPECT_EQ(page.title(), "History commands");
    EXPECT_EQ(page.TIWIPhoneHeader1.caption(), "History commands");
    EXPECT_EQ(page.TIWIPhoneButton1.caption(), "Recall");
    EXPECT_EQ(page.BackButton.caption(), "Contacts");
    EXPECT_FALSE(page.BackButton.isVisible());
    EXPECT_EQ(page.TIWIPhoneMenu1.count(), 7);
    EXPECT_EQ(page.TIWIPhoneMenu1.selectedIndex(), 0);
    // The other tests address the menu by these positions: 0 to 4 pick a history, 5 clears the one
    // shown and 6 closes the page.
    const QStringList menu{"GSM call", "SMS", "E-mail", "CTI call", "Skype", "Delete", "Close"};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(shown(page.TIWIPhoneMenu1.items()[size_t(i)].captionHtml), menu[i]);
    EXPECT_TRUE(page.TIWIPhoneMenu1.items()[3].captionHtml.contains("/Files/Phone/icon_CTI_Phone.png"));
    EXPECT_EQ(page.TIWAdvMessageDialog1.caption(), "Attention");
    EXPECT_EQ(page.actions().deskDial.name(), "TIWAdvMessageDialog2");
    EXPECT_EQ(page.actions().deskDial.verificationText(), "Dial extension");
    EXPECT_TRUE(page.IWTimerRefresh.isEnabled());
    EXPECT_EQ(page.fields.edit(0).text(), "");
    EXPECT_EQ(page.fields.edit(0).width(), 200) << "room for the recall button";

    for (wf::Image* picture : {&page.TIWAdvImageDown, &page.TIWAdvImageUp}) {
        browser.click(*picture);
        EXPECT_EQ(listed(page), QStringList{"[Empty list]"});
    }
    // Clear asks nothing while no entry is selected.
    browser.clickItem(page.TIWIPhoneMenu1, 5);
    EXPECT_FALSE(page.TIWAdvMessageDialog1.isShown());
    EXPECT_EQ(page.TIWIPhoneMenu1.selectedIndex(), 0) << "the menu shows the list again";
}

TEST_F(SmartCallLog, TheCacheKeepsAHundredEntriesAndUpAndDownMoveByFive)
{
    addTheUser();
    const QString k = addContact(kCommonAgenda, {{0, "Ana"}});
    QStringList many;
    // The second line has no number, so the cache takes n1 and n3 to n101: 1 + 99 = 100 entries.
    // n102 to n120 are left out.
    for (int i = 1; i <= 120; ++i)
        many << line(i == 2 ? QString() : QStringLiteral("n%1").arg(i), k, "Ana", "", "3");
    setHistory(kHistoryGsm, many);
    lines(kHistorySms, 7, k);
    setHistory(kHistoryEmail, {line("n1", k, "Ana", "", "3"), line("n2", k, "Ana", "", "3"),
                               line("n3", k, "Ana", "", "3")});
    TIWSmartPhoneCallLog& page = openLog();

    const PhoneListCache& cache = page.view().entries().cache();
    EXPECT_EQ(cache.count(), 100);
    EXPECT_EQ(listed(page).mid(0, 2), (QStringList{"n1", "n3"})) << "a line without a number takes no entry";
    EXPECT_EQ(listed(page).last(), "n101");
    EXPECT_EQ(page.TIWIPhoneList1.items()[1].tag, "2");

    // With seven SMS entries a full step of five would leave two, but Down stops with the last
    // five in the list: 7 - 5 = 2 go out at the top and n3 to n7 remain. Up brings n1 and n2 back.
    // Three entries are fewer than five, so Down leaves them as they are. The steps share one
    // page, so their order matters.
    const struct {
        int list;
        wf::Image* picture;
        QStringList shows;
    } steps[] = {
        {1, &page.TIWAdvImageDown, {"n3", "n4", "n5", "n6", "n7"}},
        {1, &page.TIWAdvImageUp, {"n1", "n2", "n3", "n4", "n5", "n6", "n7"}},
        {2, &page.TIWAdvImageDown, {"n1", "n2", "n3"}},
    };
    for (const auto& s : steps) {
        browser.clickItem(page.TIWIPhoneMenu1, s.list);
        browser.click(*s.picture);
        EXPECT_EQ(listed(page), s.shows);
        EXPECT_EQ(page.TIWIPhoneList1.selectedIndex(), 0);
    }
}

TEST_F(SmartCallLog, AnEntryOpensItsContactInTheFieldsViewAndBackLeadsToTheList)
{
    rights.common = false;
    addTheUser();
    const QString anna = addContact(kInternalAgenda, {{0, "Anna"}, {1, "Acme"}, {5, "0211 234"}});
    const QString mine = addContact(kPersonalAgenda, {{0, "Mine"}});
    // The key is made first because insertContact takes it from the caller. Field 20 names another
    // owner, which sets this contact apart from "Mine" in the same phonebook.
    const QString theirs = CodRec();
    insertContact(kPersonalAgenda, theirs, {{0, "Theirs"}, {20, "someone else"}});
    const QString common = addContact(kCommonAgenda, {{0, "Common"}});
    // The order here gives the item numbers used in rows below. Item 1 gets a fresh key that no
    // contact has, and item 5 carries markup in its number and name while still pointing at Anna.
    setHistory(kHistoryGsm,
               {line("0211234", anna, "Anna", "Acme", "2", "2026-03-04 05:06:07"), line("1", CodRec(), "Gone", "", "3"),
                line("2", mine, "Mine", "", "1"), line("3", theirs, "Theirs", "", "1"),
                line("4", common, "Common", "", "3"), line("<b>", anna, "<img src=x onerror=alert(1)>", "A&B", "2")});
    TIWSmartPhoneCallLog& page = openLog();

    EXPECT_EQ(page.fields.edit(0).text(), "Anna") << "the first entry's contact";
    EXPECT_EQ(page.TIWIPhoneList1.items()[0].captionHtml,
              "<img src=\"/Files/Phone/icon_phone.png\"/>&nbsp;&nbsp;&nbsp;<B class=\"vd-cut\">Anna</B><BR>"
              "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;<span class=\"vd-cut vd-in\">2026-03-04 05:06:07</span> <BR> "
              "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;<span class=\"vd-cut vd-in\">0211234</span> <BR> "
              "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;<span class=\"vd-cut vd-in\">Acme</span>");
    // What the lines hold stays text on the page.
    const QString body = browser.last().body;
    EXPECT_FALSE(body.contains("<img src=x"));
    EXPECT_TRUE(body.contains("&lt;img src=x onerror=alert(1)&gt;"));
    EXPECT_TRUE(body.contains("&lt;b&gt;</span> <BR>"));
    EXPECT_TRUE(body.contains("A&amp;B"));

    // The click swaps the two regions: the list and its menu go, the fields and Back come. As the
    // menu is hidden now, a test has to go back before it can pick another list.
    browser.clickItem(page.TIWIPhoneList1, 0);
    EXPECT_TRUE(page.IWRegionRight.isVisible());
    EXPECT_FALSE(page.IWRegionLeft.isVisible());
    EXPECT_FALSE(page.TIWIPhoneMenu1.isVisible());
    EXPECT_TRUE(page.BackButton.isVisible());
    EXPECT_EQ(page.TIWIPhoneHeader1.caption(), "");
    EXPECT_EQ(page.fields.edit(5).text(), "0211 234");
    EXPECT_TRUE(page.fields.edit(5).isReadOnly());
    // The link drops the blank of "0211 234", while the field above keeps the contact's own
    // spelling. Only the picture shows here; the link is filled but stays hidden.
    EXPECT_EQ(page.actions().linkLabel(IconKind::Phone, 1).html(),
              "<a href=\"tel:0211234\"> <img src=\"/Files/Phone/icon_phone.png\" /></a>");
    EXPECT_FALSE(page.actions().linkLabel(IconKind::Phone, 1).isVisible());
    EXPECT_TRUE(page.actions().image(IconKind::Phone, 1).isVisible());

    // A contact gone, another user's personal contact and one of a phonebook
    // the user may no longer open show nothing; the user's own shows.
    const struct {
        int item;
        QString name;
    } rows[] = {{1, ""}, {2, "Mine"}, {3, ""}, {4, ""}, {0, "Anna"}};
    // The fields view is still open from the click above, so each round starts with Back. Anna
    // comes last to prove that a contact shows again after an empty one, and her round leaves the
    // fields view open for the Back that follows the loop.
    for (const auto& r : rows) {
        SCOPED_TRACE(r.item);
        browser.click(page.BackButton);
        browser.clickItem(page.TIWIPhoneList1, r.item);
        EXPECT_EQ(page.fields.edit(0).text(), r.name);
        if (r.name.isEmpty()) {
            // Items 1, 3 and 4 hold the numbers 1, 3 and 4, yet the link is empty: it is built
            // from the contact shown and not from the entry, and nothing of the previous contact
            // may remain in it.
            EXPECT_EQ(page.actions().linkLabel(IconKind::Phone, 1).html(),
                      "<a href=\"tel:\"> <img src=\"/Files/Phone/icon_phone.png\" /></a>");
        }
    }

    browser.click(page.BackButton);
    EXPECT_TRUE(page.IWRegionLeft.isVisible());
    EXPECT_TRUE(page.TIWIPhoneMenu1.isVisible());
    EXPECT_FALSE(page.BackButton.isVisible());
    EXPECT_EQ(page.TIWIPhoneHeader1.caption(), "History commands");

    browser.clickItem(page.TIWIPhoneMenu1, 6);
    EXPECT_NO_THROW(browser.form<TIWSmartPhoneDesktop>());
}

TEST_F(SmartCallLog, ClearEmptiesOnlyTheShownColumnAfterItsQuestion)
{
    addTheUser();
    const QString k = addContact(kCommonAgenda, {{0, "Bob"}});
    for (int kind : {kHistoryGsm, kHistorySms, kHistoryEmail, kHistoryCti, kHistorySkype})
        lines(kind, 2, k);
    TIWSmartPhoneCallLog& page = openLog();
    browser.clickItem(page.TIWIPhoneMenu1, 4);  // Skype
    EXPECT_EQ(page.TIWIPhoneButton1.caption(), "Recall");

    // Delete is a command and not a list: the menu goes back to 4, Skype, so that the question and
    // the clear both act on that list.
    browser.clickItem(page.TIWIPhoneMenu1, 5);
    EXPECT_EQ(page.TIWIPhoneMenu1.selectedIndex(), 4);
    ASSERT_TRUE(page.TIWAdvMessageDialog1.isShown()) << "shown by the render of the same request";
    EXPECT_EQ(page.TIWAdvMessageDialog1.tag(), 0);
    EXPECT_EQ(page.TIWAdvMessageDialog1.buttons(), (QStringList{"Delete", "Close"}));
    EXPECT_EQ(page.TIWAdvMessageDialog1.notesHtml(),
              "<img src=\"/Files/Phone/icon_warning.png\" /><BR>Do you want to clear Skype call list?");
    // Button ids count from 100 in the order of buttons(): 100 is Delete and 101 is Close. Closing
    // must leave both the stored history and the shown list alone.
    browser.clickButton(page.TIWAdvMessageDialog1, 101);
    EXPECT_FALSE(page.TIWAdvMessageDialog1.isShown());
    EXPECT_EQ(history(kHistorySkype).size(), 2);
    EXPECT_EQ(listed(page), (QStringList{"n1", "n2"}));

    // A clear the database refuses leaves the list as it stands.
    browser.clickItem(page.TIWIPhoneMenu1, 5);
    // With C11 renamed, the statement that clears the column fails. The name is put back before
    // the checks, as the clear after this one needs it.
    sql("ALTER TABLE Users RENAME COLUMN C11 TO X11");
    browser.clickButton(page.TIWAdvMessageDialog1, 100);
    sql("ALTER TABLE Users RENAME COLUMN X11 TO C11");
    EXPECT_EQ(listed(page), (QStringList{"n1", "n2"}));
    EXPECT_EQ(page.fields.edit(0).text(), "Bob");

    browser.clickItem(page.TIWIPhoneMenu1, 5);
    browser.clickButton(page.TIWAdvMessageDialog1, 100);
    EXPECT_TRUE(history(kHistorySkype).isEmpty());
    EXPECT_EQ(listed(page), QStringList{"[Empty list]"});
    EXPECT_EQ(page.fields.edit(0).text(), "");
    for (int kind : {kHistoryGsm, kHistorySms, kHistoryEmail, kHistoryCti})
        EXPECT_EQ(history(kind).size(), 2) << kind;
}

TEST_F(SmartCallLog, RepeatFollowsTheModesAndTheRights)
{
    addTheUser();
    const QString k = addContact(kInternalAgenda, {{0, "Dan"}, {1, "Co"}});
    // The quote and the bracket would end a string in a script, so this address shows whether it
    // reaches the link whole. Its row below expects just the one script that location gives for
    // it.
    const QString tricky = "x\");alert(1);//";
    setHistory(kHistoryGsm, {line("+40 722-9", k, "Dan", "Co", "2")});
    setHistory(kHistorySms, {line("0733 1", k, "Dan", "Co", "2")});
    setHistory(kHistoryEmail, {line(tricky, k, "Dan", "Co", "2")});
    setHistory(kHistoryCti, {line("0211234-12", k, "Dan", "Co", "2")});
    setHistory(kHistorySkype, {line("dan.x", k, "Dan", "Co", "2")});

    // One row is one click on Recall. recorded is "kind:number", for example "2:0733 1" for a new
    // SMS line, and stays empty when the page only asks, since nothing has been dialled or sent
    // yet.
    struct Row {
        const char* name;
        int list;
        int gsm, sms;
        bool dialGsm;
        QString url;     // the link the phone opens; empty: none
        QString dialog;  // the question asked; empty: none
        QString recorded;
    };
    const QString ext = "TIWAdvMessageDialog4", desk = "TIWAdvMessageDialog2", gateway = "TIWAdvMessageDialog3";
    // Mode 0 opens the phone's own link and needs the dial right; modes 1 to 3 ask through the
    // same dialog. An SMS from the phone rests on the same right, but the gateway asks without it.
    // E-mail, CTI and Skype are tried with both modes at 0 and without the right.
    const Row rows[] = {
        {"call, mode 0: the stored number", 0, 0, 0, true, "tel:+40 722-9", "", "1:+40 722-9"},
        {"call, mode 0 without the right", 0, 0, 0, false, "", "", ""},
        {"call, mode 1: the SoftPhone", 0, 1, 0, false, "", ext, ""},
        {"call, mode 2: the MobilePhone", 0, 2, 0, true, "", ext, ""},
        {"call, mode 3: the user chooses", 0, 3, 0, true, "", ext, ""},
        {"SMS from the phone", 1, 0, 0, true, "sms:0733 1", "", "2:0733 1"},
        {"SMS from the phone without the right", 1, 0, 0, false, "", "", ""},
        {"SMS through the gateway", 1, 0, 1, false, "", gateway, ""},
        {"e-mail", 2, 0, 0, false, "mailto:" + tricky, "", "3:" + tricky},
        {"CTI call", 3, 0, 0, false, "", desk, ""},
        {"Skype", 4, 0, 0, false, "skype:dan.x?call", "", "6:dan.x"},
    };
    TIWSmartPhoneCallLog& page = openLog();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        browser.clickItem(page.TIWIPhoneMenu1, r.list);
        browser.clickItem(page.TIWIPhoneList1, 0);
        core::TIWUserSession& s = session();
        // Set after the entry is opened and right before the click, so the page has to take modes
        // and rights from the session at that moment and not keep those of its opening.
        s.a_Action_GSM = r.gsm;
        s.a_Action_SMS = r.sms;
        s.a_DialGSM = r.dialGsm;
        const QStringList before = history(kHistoryGsm) + history(kHistorySms) + history(kHistoryEmail) +
                                   history(kHistorySkype);
        browser.click(page.TIWIPhoneButton1);
        EXPECT_EQ(scripts(), r.url.isEmpty() ? QStringList{} : QStringList{location(r.url)});
        for (const QString& d : {ext, desk, gateway}) {
            auto* dialog = dynamic_cast<wf::MessageDialog*>(page.control(d));
            ASSERT_TRUE(dialog);
            EXPECT_EQ(dialog->isShown(), d == r.dialog) << d.toStdString();
            // Closed without an answer, so no call is placed and the next row starts with its
            // dialogs hidden.
            dialog->hide();
        }
        QString recorded;
        for (int kind : {kHistoryGsm, kHistorySms, kHistoryEmail, kHistorySkype}) {
            const QStringList now = history(kind);
            // A new line goes to the front, so the first one is enough to look at. The size check
            // stands before it because first() needs a list that is not empty.
            if (now.size() > 0 && !before.contains(now.first()))
                recorded = QStringLiteral("%1:%2").arg(kind).arg(ReadHistoryLine(now.first()).number);
        }
        EXPECT_EQ(recorded, r.recorded);
        if (!r.recorded.isEmpty()) {
            // The kind is the single digit before the colon: "6:dan.x" gives 6, the Skype history.
            // The repeated entry has to keep the contact's key, name and phonebook.
            const HistoryEntry e = newest(r.recorded.at(0).digitValue());
            EXPECT_EQ(e.key, k);
            EXPECT_EQ(e.name, "Dan");
            EXPECT_EQ(e.phonebook, "2");
        }
        browser.click(page.BackButton);
    }
    EXPECT_TRUE(calls().isEmpty());
}

}  // namespace
