// The tablet CallLog page through the headless browser: the list beside
// the contact, the pictures of the entries after scrolling, the clear in
// its dialog, the contact actions' dialogs on the simulated exchange, and
// the repeat of a gateway SMS under the CTI dial right.

#include "shared/tests/actions_fixture.h"
#include "smartphone/tests/smartphone_fixture.h"
#include "tablet/tests/tablet_fixture.h"

#include "tablet/tablet_calllog.h"

using namespace vandrel;
using namespace vandrel::pages;
using namespace vandrel::pages::test;
using tablet::TIWTabletCallLog;
using tablet::TIWTabletDesktop;

namespace {

class TabletCallLog : public FamilyActionsTest<TabletPages> {
protected:
    TIWTabletCallLog& openLog()
    {
        browser.click(logOn().TIWAdvImage6);
        return browser.form<TIWTabletCallLog>();
    }

    // The list as "[line]" for the lines that are no entry and the numbers
    // of the entries the others show.
    static QStringList listed(TIWTabletCallLog& page)
    {
        return ClassicListed(page.TIWIPhoneList1, page.view().entries().cache(),
                             [](const TPhoneList& e) { return e.Data.value(kEntryNumber); });
    }
};

TEST_F(TabletCallLog, TheListAndTheContactStandSideBySideWithTheirPictures)
{
    addTheUser();
    const QString ana = addContact(kCommonAgenda, {{0, "Ana"}, {4, "ana@x.ro"}, {5, "0211 234"}, {6, "0722 1"}});
    const QString bob = addContact(kCommonAgenda, {{0, "Bob"}});
    QStringList many;
    for (int i = 1; i <= 8; ++i)
        many << line(QStringLiteral("n%1").arg(i), i == 2 ? bob : ana, "Ana", "", "3");
    setHistory(kHistoryGsm, many);
    TIWTabletCallLog& page = openLog();

    EXPECT_EQ(page.title(), "History commands");
    EXPECT_EQ(page.IWLabelHeader.caption(), "History commands");
    EXPECT_EQ(page.control("BackButton"), nullptr);
    EXPECT_EQ(page.IWRegionLeft.width(), 330);
    EXPECT_EQ(page.IWRegionRight.left(), 330);
    EXPECT_TRUE(page.IWRegionLeft.isVisible());
    EXPECT_TRUE(page.IWRegionRight.isVisible());
    EXPECT_TRUE(page.TIWIPhoneMenu1.isVisible());
    EXPECT_EQ(page.fields.edit(0).text(), "Ana") << "the first entry's contact beside the list";
    EXPECT_TRUE(page.IWTimerRefresh.isEnabled());
    EXPECT_EQ(page.TIWIPhoneButton1.caption(), "Recall");
    const char* const menuPictures[] = {"icon_phone", "icon_SMS", "icon_mail", "icon_CTI_Phone",
                                        "icon_skype", "icon_delete", "icon_close24"};
    ASSERT_EQ(page.TIWIPhoneMenu1.count(), 7);
    for (int i = 0; i < 7; ++i) {
        EXPECT_TRUE(page.TIWIPhoneMenu1.items()[size_t(i)].captionHtml.startsWith(
            QStringLiteral("<P align=\"center\"><img src=\"/Files/Pad/%1.png\"/><BR>").arg(menuPictures[i])))
            << i;
    }
    // The contact's links carry the tablet's pictures; the actions' pictures
    // stand above their labels.
    EXPECT_EQ(page.actions().linkLabel(IconKind::Phone, 1).html(),
              "<a href=\"tel:0211234\"> <img src=\"/Files/Pad/icon_phone.png\" /></a>");
    EXPECT_EQ(page.actions().linkLabel(IconKind::Email, 1).html(),
              "<a href=\"mailto:ana@x.ro\"> <img src=\"/Files/Pad/icon_mail.png\" /></a>");
    EXPECT_EQ(page.actions().linkLabel(IconKind::Sms, 1).html(),
              "<a href=\"sms:07221\"> <img src=\"/Files/Pad/icon_SMS.png\" /></a>");
    EXPECT_LT(page.actions().image(IconKind::Phone, 1).top(), page.actions().label(IconKind::Phone, 1).top());
    EXPECT_EQ(page.actions().deskDial.name(), "TIWAdvMessageDialog2");

    // Every entry begins with its list's picture, also after Up and Down.
    auto pictured = [&] {
        for (const auto& item : page.TIWIPhoneList1.items())
            if (!item.captionHtml.startsWith("<img src=\"/Files/Pad/icon_phone.png\"/>&nbsp;&nbsp;&nbsp;<B "))
                return false;
        return true;
    };
    EXPECT_TRUE(pictured());
    browser.click(page.TIWAdvImageDown);
    EXPECT_EQ(listed(page), (QStringList{"n4", "n5", "n6", "n7", "n8"}));
    EXPECT_TRUE(pictured());
    browser.click(page.TIWAdvImageUp);
    EXPECT_EQ(listed(page).size(), 8);
    EXPECT_TRUE(pictured());

    // A tap only fills the contact: the list stays.
    browser.clickItem(page.TIWIPhoneList1, 1);
    EXPECT_EQ(page.fields.edit(0).text(), "Bob");
    EXPECT_TRUE(page.IWRegionLeft.isVisible());
    EXPECT_EQ(page.IWLabelHeader.caption(), "History commands");

    // A vanished contact empties the fields and its links point nowhere.
    sql("DELETE FROM CommonAgenda WHERE CNP = ?", {ana});
    browser.clickItem(page.TIWIPhoneList1, 0);
    EXPECT_EQ(page.fields.edit(0).text(), "");
    EXPECT_EQ(page.fields.edit(5).text(), "");
    EXPECT_EQ(page.actions().linkLabel(IconKind::Phone, 1).html(),
              "<a href=\"tel:\"> <img src=\"/Files/Pad/icon_phone.png\" /></a>");
    EXPECT_EQ(page.actions().linkLabel(IconKind::Email, 4).html(),
              "<a href=\"mailto:\"> <img src=\"/Files/Pad/icon_mail.png\" /></a>");
    EXPECT_EQ(page.actions().linkLabel(IconKind::Sms, 4).html(),
              "<a href=\"sms:\"> <img src=\"/Files/Pad/icon_SMS.png\" /></a>");

    browser.clickItem(page.TIWIPhoneMenu1, 6);
    EXPECT_NO_THROW(browser.form<TIWTabletDesktop>());
}

TEST_F(TabletCallLog, ClearAsksInItsDialogAndEmptiesOnlyTheShownList)
{
    addTheUser();
    const QString k = addContact(kCommonAgenda, {{0, "Bob"}});
    for (int kind : {kHistoryGsm, kHistorySms, kHistoryEmail, kHistoryCti, kHistorySkype})
        setHistory(kind, {line("n1", k, "Bob", "", "3"), line("n2", k, "Bob", "", "3")});
    setHistory(kHistorySms, {});
    TIWTabletCallLog& page = openLog();

    // No question over the empty list's line.
    browser.clickItem(page.TIWIPhoneMenu1, 1);
    EXPECT_EQ(listed(page), QStringList{"[Empty list]"});
    browser.clickItem(page.TIWIPhoneMenu1, 5);
    EXPECT_FALSE(page.TIWAdvMessageDialog1.isShown());
    EXPECT_EQ(page.TIWIPhoneMenu1.selectedIndex(), 1);

    browser.clickItem(page.TIWIPhoneMenu1, 4);  // Skype
    EXPECT_TRUE(page.TIWIPhoneList1.items()[0].captionHtml.startsWith("<img src=\"/Files/Pad/icon_skype.png\"/>"));
    browser.clickItem(page.TIWIPhoneMenu1, 5);
    ASSERT_TRUE(page.TIWAdvMessageDialog1.isShown()) << "shown by the render of the same request";
    EXPECT_EQ(page.TIWAdvMessageDialog1.tag(), 0);
    EXPECT_EQ(page.TIWAdvMessageDialog1.caption(), "Attention");
    EXPECT_EQ(page.TIWAdvMessageDialog1.buttons(), (QStringList{"Delete", "Close"}));
    EXPECT_EQ(page.TIWAdvMessageDialog1.notesHtml(),
              "<img src=\"/Files/Pad/icon_warning.png\" /><BR>Do you want to clear Skype call list?");
    browser.clickButton(page.TIWAdvMessageDialog1, 101);
    EXPECT_FALSE(page.TIWAdvMessageDialog1.isShown());
    EXPECT_EQ(history(kHistorySkype).size(), 2);

    browser.clickItem(page.TIWIPhoneMenu1, 5);
    browser.clickButton(page.TIWAdvMessageDialog1, 100);
    EXPECT_FALSE(page.TIWAdvMessageDialog1.isShown());
    EXPECT_TRUE(history(kHistorySkype).isEmpty());
    EXPECT_EQ(listed(page), QStringList{"[Empty list]"});
    for (int kind : {kHistoryGsm, kHistoryEmail, kHistoryCti})
        EXPECT_EQ(history(kind).size(), 2) << kind;
}

TEST_F(TabletCallLog, TheActionsAskInDialogsAndDialOnTheExchange)
{
    addTheUser();
    const QString k = addContact(kCommonAgenda, {{0, "<b>Ana & Co</b>"}, {5, "021312-204"}, {6, "0722 1"}});
    setHistory(kHistoryCti, {line("999", k, "Ana", "", "3")});
    TIWTabletCallLog& page = openLog();
    browser.clickItem(page.TIWIPhoneMenu1, 3);
    ASSERT_EQ(page.fields.edit(0).text(), "<b>Ana & Co</b>");

    struct Row {
        const char* name;
        ActionIcon icon;
        int gsm;
        wf::MessageDialog* dialog;
        QStringList buttons;
        bool boxShown, tick;
        int answer;
        QString call;
        QStringList recorded;
    };
    wf::MessageDialog* desk = &page.actions().deskDial;
    wf::MessageDialog* ext = &page.actions().TIWAdvMessageDialog4;
    const QStringList dial{"Dial", "Cancel"};
    const Row rows[] = {
        {"desk telephone, box left ticked: part B", {IconKind::CtiPhone, 1}, 0, desk, dial, true, true, 100, "201>204",
         {"4:021312-204"}},
        {"desk telephone, box unticked: part A", {IconKind::CtiPhone, 1}, 0, desk, dial, true, false, 100,
         "201>021312", {"4:021312-204"}},
        {"extension, mode 3, Mobile", {IconKind::Phone, 1}, 3, ext, {"SIP", "Mobile", "Cancel"}, true, false, 101,
         "203>021312", {"1:021312-204"}},
        {"extension, mode 3, cancel", {IconKind::Phone, 1}, 3, ext, {"SIP", "Mobile", "Cancel"}, true, false, 102, "",
         {}},
        {"extension, mode 1, a number without parts", {IconKind::Phone, 2}, 1, ext, dial, false, false, 100,
         "202>07221", {"4:07221"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        session().a_Action_GSM = r.gsm;
        // The picture and the label under it act alike.
        browser.click(page.actions().label(r.icon.kind, r.icon.slot));
        ASSERT_TRUE(r.dialog->isShown());
        r.dialog->hide();
        browser.click(page.actions().image(r.icon.kind, r.icon.slot));
        ASSERT_TRUE(r.dialog->isShown());
        EXPECT_EQ(r.dialog->buttons(), r.buttons);
        EXPECT_EQ(r.dialog->verificationText(), "Dial extension");
        EXPECT_EQ(r.dialog->isVerificationVisible(), r.boxShown);
        // The name is text in the notes; the phones' pictures come from the phone folder.
        EXPECT_TRUE(r.dialog->notesHtml().contains("&lt;b&gt;Ana &amp; Co&lt;/b&gt;"));
        EXPECT_FALSE(r.dialog->notesHtml().contains("<b>Ana"));
        EXPECT_TRUE(r.dialog->notesHtml().contains("/Files/Phone/"));
        if (r.boxShown)
            browser.dialogCheck(*r.dialog, r.tick);
        browser.clickButton(*r.dialog, r.answer);
        EXPECT_FALSE(r.dialog->isShown());
        // The call as the user's phone placed it (an extension dialled rings there too).
        EXPECT_EQ(calls().value(0), r.call);
        QStringList now = recorded();
        now.removeAll("4:999");  // the entry shown
        EXPECT_EQ(now, r.recorded);
        setHistory(kHistoryCti, {line("999", k, "Ana", "", "3")});
        hangUpAll();
    }
}

TEST_F(TabletCallLog, TheGatewaySmsNeedsTheCtiDialRight)
{
    addTheUser();
    const QString k = addContact(kCommonAgenda, {{0, "Ana"}, {6, "0722 1"}});
    setHistory(kHistorySms, {line("0722 1", k, "Ana", "", "3")});
    TIWTabletCallLog& page = openLog();
    browser.clickItem(page.TIWIPhoneMenu1, 1);
    wf::MessageDialog& d = page.actions().TIWAdvMessageDialog3;
    for (bool dialCti : {true, false}) {
        SCOPED_TRACE(dialCti);
        core::TIWUserSession& s = session();
        s.a_Action_SMS = 1;
        s.a_ModCTI = true;
        s.a_UserRestrictionat = false;
        s.a_DialGSM = true;
        s.a_DialCTI = dialCti;
        for (wf::Control* c : {static_cast<wf::Control*>(&page.TIWIPhoneButton1),
                               static_cast<wf::Control*>(&page.actions().image(IconKind::Sms, 1))}) {
            browser.click(*c);
            EXPECT_EQ(d.isShown(), dialCti);
            EXPECT_EQ(scripts(), dialCti ? QStringList{} : QStringList{location("sms:07221")});
            d.hide();
        }
    }
}

}  // namespace
