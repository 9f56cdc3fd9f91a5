// The tablets' split call log as one table over the iPad and the Android
// tablet: the lists of each family (FaceTime or not), the empty line, the
// clear, the recall by the session's modes and rights, the phones' words.

#include "androidpad/tests/androidpad_fixture.h"
#include "ipad/tests/ipad_fixture.h"

#include "shared/tests/actions_fixture.h"

using namespace vandrel;
using namespace vandrel::pages;
using namespace vandrel::pages::test;
using Side = wf::PhoneHeader::Side;

namespace {

template <class Pages>
class PadCallLog : public FamilyActionsTest<Pages> {
protected:
    using Page = typename Pages::CallLog;
    Page& open()
    {
        this->browser.click(this->logOn().TIWAdvImage6);
        return this->browser.template form<Page>();
    }
    const wf::testing::Answer& menu(PadCallLogPage& page, int item)
    {
        return this->browser.clickItem(page.TIWIPhoneMenu1, item);
    }
    static QStringList captions(const PadCallLogPage& page)
    {
        QStringList out;
        for (const auto& it : page.TIWIPhoneList1.items())
            out << it.caption;
        return out;
    }
    // The history kinds the menu bar lists, in its order.
    static std::vector<int> kinds()
    {
        if (Pages::kFaceTime)
            return {kHistoryGsm, kHistorySms, kHistoryEmail, kHistoryCti, kHistoryFaceTime, kHistorySkype};
        return {kHistoryGsm, kHistorySms, kHistoryEmail, kHistoryCti, kHistorySkype};
    }
    static int deleteItem() { return int(kinds().size()); }
    static int closeItem() { return deleteItem() + 1; }
};

using Families = ::testing::Types<IPadPages, AndroidPadPages>;
TYPED_TEST_SUITE(PadCallLog, Families);

}  // namespace

TYPED_TEST(PadCallLog, TheSplitViewShowsTheFamilysListsBesideTheContact)
{
    this->addTheUser();
    const QString k = this->addContact(kInternalAgenda, {{0, "Anna"}, {1, "Acme"}, {5, "0211 234"}});
    const char* const numbers[] = {"0211234", "0722", "a@x.ro", "0211234-1", "f@x.ro", "anna.s"};
    for (int kind = 1; kind <= 6; ++kind)
        this->setHistory(kind, {this->line(numbers[kind - 1], k, QStringLiteral("Entry %1").arg(kind), "Acme", "2")});
    auto& page = this->open();

    EXPECT_EQ(page.title(), TypeParam::kCallLogTitle);
    EXPECT_EQ(page.TIWIPhoneHeader1.caption(), "History commands");
    EXPECT_FALSE(page.TIWIPhoneHeader1.isButtonVisible(Side::Left) || page.TIWIPhoneHeader1.isButtonVisible(Side::Right));
    EXPECT_EQ(page.TIWIPhoneRegionSplit.leftWidth(), 300);
    EXPECT_EQ(page.TIWIPhoneRegionSplit.rightLeft(), 320);
    EXPECT_TRUE(page.IWRegionLeft.isVisible() && page.IWRegionRight.isVisible());
    const wf::PhoneMenuBar& bar = page.TIWIPhoneMenu1;
    const std::vector<int> kinds = this->kinds();
    const int lists = int(kinds.size());
    ASSERT_EQ(bar.count(), lists + 2);
    // By history kind 1 to 6.
    const char* const items[][2] = {{"GSM call", "icon_phone.png"}, {"SMS", "icon_SMS.png"},
                                    {"E-mail", "icon_mail.png"},    {"CTI call", "icon_CTI_phone.png"},
                                    {"Facetime", "icon_facetime.png"}, {"Skype", "icon_skype.png"}};
    const char* const recall[] = {"Recall", "Resend", "Resend", "Recall", "Recall", "Recall"};
    for (int i = 0; i < lists; ++i) {
        EXPECT_EQ(bar.item(i).caption, items[kinds[size_t(i)] - 1][0]);
        EXPECT_EQ(bar.item(i).picture, QStringLiteral("/Files/Pad/") + items[kinds[size_t(i)] - 1][1]);
    }
    EXPECT_EQ(bar.item(lists).caption, "Delete");
    EXPECT_EQ(bar.item(lists).picture, "/Files/Pad/icon_delete.png");
    EXPECT_EQ(bar.item(lists + 1).caption, "Close");
    EXPECT_EQ(bar.item(lists + 1).picture, "/Files/Pad/icon_close24.png");
    EXPECT_EQ(bar.selectedIndex(), 0);

    // Each list reads its own column; its first entry's contact is shown beside it.
    for (int i = 0; i < lists; ++i) {
        SCOPED_TRACE(i);
        const int kind = kinds[size_t(i)];
        this->menu(page, i);
        EXPECT_EQ(this->captions(page), QStringList{QStringLiteral("Entry %1").arg(kind)});
        EXPECT_EQ(page.TIWIPhoneList1.items()[0].image, QStringLiteral("/Files/Pad/") + items[kind - 1][1]);
        EXPECT_EQ(page.TIWIPhoneList1.items()[0].data.value(kEntryNumber), numbers[kind - 1]);
        EXPECT_EQ(page.fields.edit(0).text(), "Anna");
        EXPECT_EQ(page.TIWIPhoneButton1.caption(), recall[kind - 1]);
        EXPECT_EQ(page.callLog().last_selection, i);
        EXPECT_EQ(bar.selectedIndex(), i);
    }
    this->menu(page, this->closeItem());
    EXPECT_NO_THROW(this->browser.template form<typename TypeParam::Desktop>());
}

TYPED_TEST(PadCallLog, AnEmptyListShowsItsSlotAndAsksNothing)
{
    auto& page = this->open();
    ASSERT_EQ(page.TIWIPhoneList1.count(), 1);
    EXPECT_EQ(page.TIWIPhoneList1.items()[0].caption, "Empty list");
    EXPECT_TRUE(page.TIWIPhoneList1.items()[0].section);
    EXPECT_EQ(page.fields.edit(0).text(), "");
    EXPECT_EQ(page.actions().linkLabel(IconKind::Phone, 1).html(),
              "<a href=\"tel:\"> <img src=\"/Files/Pad/icon_phone.png\" /></a>");
    this->browser.click(page.TIWIPhoneButton1);
    EXPECT_TRUE(this->scripts().isEmpty());
    this->menu(page, this->deleteItem());
    EXPECT_FALSE(page.TIWAdvMessageDialog1.isShown());

    // The slot's own text, in the user's language.
    this->session().a_px[69] = QStringLiteral("Nimic");
    this->menu(page, 2);
    EXPECT_EQ(this->captions(page), QStringList{"Nimic"});
}

TYPED_TEST(PadCallLog, DeleteAsksOnceAndClearsOnlyTheShownColumn)
{
    this->addTheUser();
    const QString k = this->addContact(kCommonAgenda, {{0, "Bob"}});
    this->setHistory(kHistoryGsm, {this->line("1", k, "Bob", "", "3")});
    this->setHistory(kHistorySms, {this->line("2", k, "Bob", "", "3"), this->line("3", k, "Bob", "", "3")});
    auto& page = this->open();
    this->menu(page, 1);

    // Delete keeps the shown list's item selected; the render shows the question once.
    this->menu(page, this->deleteItem());
    EXPECT_EQ(page.TIWIPhoneMenu1.selectedIndex(), 1);
    ASSERT_TRUE(page.TIWAdvMessageDialog1.isShown());
    EXPECT_EQ(page.TIWAdvMessageDialog1.notesHtml(),
              "<img src=\"/Files/Pad/icon_warning.png\" /><BR>Do you want to clear SMS list?");
    EXPECT_EQ(page.TIWAdvMessageDialog1.tag(), 0);
    page.TIWAdvMessageDialog1.hide();
    this->browser.open(QLatin1String(TypeParam::kPath));
    EXPECT_FALSE(page.TIWAdvMessageDialog1.isShown());

    this->menu(page, this->deleteItem());
    this->browser.clickButton(page.TIWAdvMessageDialog1, 101);
    EXPECT_FALSE(page.TIWAdvMessageDialog1.isShown());
    EXPECT_EQ(this->history(kHistorySms).size(), 2);

    this->menu(page, this->deleteItem());
    this->browser.clickButton(page.TIWAdvMessageDialog1, 100);
    EXPECT_TRUE(this->history(kHistorySms).isEmpty());
    EXPECT_EQ(this->history(kHistoryGsm).size(), 1);
    EXPECT_EQ(this->captions(page), QStringList{"Empty list"});
    EXPECT_EQ(page.TIWIPhoneMenu1.selectedIndex(), 1);
}

// The Skype list is the last one, cleared from its own column whatever
// the family lists before it; the FaceTime column stays.
TYPED_TEST(PadCallLog, ClearingTheSkypeListEmptiesItsColumnOnly)
{
    this->addTheUser();
    const QString k = this->addContact(kCommonAgenda, {{0, "Bob"}});
    this->setHistory(kHistoryFaceTime, {this->line("f@x.ro", k, "Bob", "", "3")});
    this->setHistory(kHistorySkype, {this->line("bob.s", k, "Bob", "", "3")});
    auto& page = this->open();
    this->menu(page, this->deleteItem() - 1);
    EXPECT_EQ(page.TIWIPhoneList1.items()[0].data.value(kEntryNumber), "bob.s");
    this->menu(page, this->deleteItem());
    EXPECT_TRUE(page.TIWAdvMessageDialog1.notesHtml().endsWith("Do you want to clear Skype call list?"));
    this->browser.clickButton(page.TIWAdvMessageDialog1, 100);
    EXPECT_TRUE(this->history(kHistorySkype).isEmpty());
    EXPECT_EQ(this->history(kHistoryFaceTime).size(), 1);
}

// The recall of the GSM and SMS lists follows the session's modes and
// rights through the contact actions; the others repeat their own action.
TYPED_TEST(PadCallLog, RecallFollowsTheDialModesAndRights)
{
    this->addTheUser();
    const QString k = this->addContact(kInternalAgenda, {{0, "Dan"}, {1, "Co"}});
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
    auto& page = this->open();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        for (int kind : {kHistoryGsm, kHistorySms, kHistoryCti})
            this->setHistory(kind, {this->line(kind == kHistoryGsm   ? "0722 1"
                                               : kind == kHistorySms ? "0733"
                                                                     : "0211234-12",
                                               k, "Dan", "Co", "2")});
        this->menu(page, r.list - 1);
        core::TIWUserSession& s = this->session();
        s.a_Action_GSM = r.gsm;
        s.a_Action_SMS = r.sms;
        s.a_DialGSM = r.dialGsm;
        s.a_UserRestrictionat = !r.ctiOpen;
        s.a_UserSMS = QStringLiteral("u");
        s.a_PasswordSMS = QStringLiteral("p");
        this->browser.click(page.TIWIPhoneButton1);
        EXPECT_EQ(this->scripts(), r.link.isEmpty() ? QStringList{} : QStringList{this->location(r.link)});
        wf::MessageDialog* shown = nullptr;
        for (wf::MessageDialog* d : {&page.actions().deskDial, &page.actions().TIWAdvMessageDialog3,
                                     &page.actions().TIWAdvMessageDialog4})
            if (d->isShown())
                shown = d;
        EXPECT_EQ(shown ? shown->name() : QString(), r.dialog);
        if (shown)
            this->browser.clickButton(*shown, 100);
        EXPECT_EQ(this->calls(), r.call.isEmpty() ? QStringList{} : QStringList{r.call});
        for (const auto& c : this->exchange->calls())
            this->exchange->hangUp(c.id);
        this->deliver();
        if (r.kind) {
            const HistoryEntry e = this->newest(r.kind);
            EXPECT_EQ(e.number, r.recorded);
            EXPECT_EQ(e.key, k);
            EXPECT_EQ(e.name, "Dan");
            EXPECT_EQ(e.phonebook, "2");
            EXPECT_NE(e.dateTime, "2026-01-02 03:04:05");
        } else {
            for (int kind : {kHistoryGsm, kHistorySms, kHistoryCti})
                EXPECT_EQ(this->newest(kind).dateTime, "2026-01-02 03:04:05") << kind;
        }
    }
    EXPECT_EQ(this->data.smsQueue(), QStringList{"0733,u,p,"});
}

TYPED_TEST(PadCallLog, TheDeskQuestionNamesThePhonesShortly)
{
    this->addTheUser();
    const QString k = this->addContact(kCommonAgenda, {{0, "Eve"}, {5, "0211"}});
    this->setHistory(kHistoryCti, {this->line("0211", k, "Eve", "", "3")});
    auto& page = this->open();
    this->menu(page, 3);
    const std::pair<QString, QString> phones[] = {
        {"201", "<img src=\"/Files/Pad/icon_CTI_phone.png\" /> Deskphone"},
        {"202", "<img src=\"/Files/Pad/icon_SIP_phone.png\" /> Softphone"},
        {"203", "<img src=\"/Files/Pad/icon_phone.png\" /> Mobile"},
    };
    for (const auto& [active, head] : phones) {
        this->session().a_ActivCTI = active;
        this->browser.click(page.TIWIPhoneButton1);
        EXPECT_TRUE(page.actions().deskDial.notesHtml().startsWith(head + "<BR>")) << active.toStdString();
        page.actions().deskDial.hide();
    }
}
