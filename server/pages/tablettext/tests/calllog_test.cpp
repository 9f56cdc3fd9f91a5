// The text families' CallLog page as one table over the text phone and the
// text tablet: the classic call log over its cache of 100 without pictures
// but the arrows, the clear question in the page (on the phone over the
// list in IWRegionErr, on the wide page in the confirmations' region with
// its own button), the recall by the GSM and SMS modes with its questions in
// IWRegionCTI, and the contact's links (the phone's by the dial string, the
// wide page's through the tel: and sms: clean-ups). Then what the wide page
// does alone: its fixed header, the list beside the contact.

#include "tablettext/tests/text_families_fixture.h"

#include "shared/tests/actions_fixture.h"

using namespace vandrel;
using namespace vandrel::pages;
using namespace vandrel::pages::test;
using tablettext::TIWTabletTextCallLog;

namespace {

template <class Family>
class TextCallLog : public FamilyActionsTest<typename Family::Pages> {
protected:
    using Page = typename Family::CallLog;

    Page& openLog()
    {
        this->addTheUser();
        this->logOnAs(QStringLiteral("ion"), QStringLiteral("pw"));
        return OpenFromDesktop<Family, Page>(this->browser, PageKind::CallLog);
    }

    static QStringList listed(Page& page)
    {
        QStringList out;
        for (const auto& item : page.TIWIPhoneList1.items()) {
            if (item.fixed)
                out << QLatin1Char('[') + shown(item.captionHtml) + QLatin1Char(']');
            else
                out << page.view().entries().cache().entry(item.tag.toInt()).Data.value(kEntryNumber);
        }
        return out;
    }

    void lines(int kind, int n, const QString& key)
    {
        QStringList out;
        for (int i = 1; i <= n; ++i)
            out << this->line(QStringLiteral("n%1").arg(i), key, QStringLiteral("Name %1").arg(i), "Co", "3");
        this->setHistory(kind, out);
    }

    // An entry's contact: on the phone the list gives way to it.
    void showEntry(Page& page, int item) { this->browser.clickItem(page.TIWIPhoneList1, item); }
    void backToList(Page& page)
    {
        if constexpr (!Family::kWide)
            this->browser.click(page.BackButton);
    }

    // The clear question: open, its texts, its two buttons.
    static bool clearAsked(Page& page)
    {
        if constexpr (Family::kWide)
            return page.region().isOpen() && page.IWButtonTel4.isVisible();
        else
            return page.clear.IWRegionErr.isVisible();
    }
    static wf::Control& clearRegion(Page& page)
    {
        if constexpr (Family::kWide)
            return page.region().IWRegionCTI;
        else
            return page.clear.IWRegionErr;
    }
    static QStringList clearTexts(Page& page)
    {
        if constexpr (Family::kWide) {
            const RegionConfirmations& r = page.region();
            return {r.IWLabelTel1.caption(), r.IWLabelTel2.caption(), page.IWButtonTel4.caption(),
                    r.IWButtonTel3.caption()};
        } else {
            return {page.clear.IWLabelErr1.caption(), page.clear.IWLabelErr2.caption(),
                    page.clear.IWButtonErr1.caption(), page.clear.IWButtonErr2.caption()};
        }
    }
    wf::Control& clearButton(Page& page)
    {
        if constexpr (Family::kWide)
            return page.IWButtonTel4;
        else
            return page.clear.IWButtonErr1;
    }
    wf::Control& cancelButton(Page& page)
    {
        if constexpr (Family::kWide)
            return page.region().IWButtonTel3;
        else
            return page.clear.IWButtonErr2;
    }
};

TYPED_TEST_SUITE(TextCallLog, TextPageFamilies);

TYPED_TEST(TextCallLog, TheListsShowTextOnlyOverTheirCacheAndUpAndDownMoveByFive)
{
    auto& page = this->openLog();
    EXPECT_EQ(this->listed(page), QStringList{"[Empty list]"});
    EXPECT_EQ(page.title(), "History commands");
    EXPECT_EQ(page.TIWIPhoneButton1.caption(), "Recall");
    EXPECT_FALSE(this->clearAsked(page));
    EXPECT_FALSE(page.region().isOpen());
    const QStringList menu{"GSM call", "SMS", "E-mail", "CTI call", "Skype", "Delete", "Close"};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(shown(page.TIWIPhoneMenu1.items()[size_t(i)].captionHtml), menu[i]);
        EXPECT_FALSE(page.TIWIPhoneMenu1.items()[size_t(i)].captionHtml.contains("<img")) << i;
    }
    EXPECT_EQ(page.TIWIPhoneMenu1.selectedIndex(), 0);
    this->browser.clickItem(page.TIWIPhoneMenu1, 5);
    EXPECT_FALSE(this->clearAsked(page)) << "nothing to clear";

    const QString k = this->addContact(kCommonAgenda, {{0, "Ana"}});
    QStringList many;
    for (int i = 1; i <= 130; ++i)
        many << this->line(i == 2 ? QString() : QStringLiteral("n%1").arg(i), k, "Ana", "", "3");
    this->setHistory(kHistoryGsm, many);
    this->lines(kHistorySms, 12, k);
    this->browser.clickItem(page.TIWIPhoneMenu1, 0);
    EXPECT_EQ(page.view().entries().cache().count(), 100);
    EXPECT_EQ(this->listed(page).mid(0, 2), (QStringList{"n1", "n3"})) << "a line without a number takes no entry";
    EXPECT_EQ(this->listed(page).last(), "n101");
    EXPECT_FALSE(page.TIWIPhoneList1.items()[0].captionHtml.contains("<img"));

    this->browser.clickItem(page.TIWIPhoneMenu1, 1);
    EXPECT_EQ(page.TIWIPhoneButton1.caption(), "Resend");
    const struct {
        wf::Image* arrow;
        QString first;
    } steps[] = {{&page.TIWAdvImageDown, "n6"}, {&page.TIWAdvImageDown, "n8"},
                 {&page.TIWAdvImageUp, "n3"},   {&page.TIWAdvImageUp, "n1"}};
    for (const auto& s : steps) {
        this->browser.click(*s.arrow);
        EXPECT_EQ(this->listed(page).first(), s.first);
        EXPECT_EQ(this->listed(page).last(), "n12");
    }
    for (int list : {3, 4, 0}) {
        this->browser.clickItem(page.TIWIPhoneMenu1, list);
        EXPECT_EQ(page.TIWIPhoneButton1.caption(), "Recall") << list;
    }
}

TYPED_TEST(TextCallLog, ClearAsksInThePageAndEmptiesOnlyTheShownColumn)
{
    this->addTheUser();
    const QString k = this->addContact(kCommonAgenda, {{0, "Bob"}});
    for (int kind : {kHistoryGsm, kHistorySms, kHistoryEmail, kHistoryCti, kHistorySkype})
        this->lines(kind, 2, k);
    auto& page = this->openLog();
    this->browser.clickItem(page.TIWIPhoneMenu1, 4);

    this->browser.clickItem(page.TIWIPhoneMenu1, 5);
    ASSERT_TRUE(this->clearAsked(page)) << "shown by the render of the same request";
    EXPECT_EQ(page.region().IWRegionCTI.tag(), 0);
    EXPECT_EQ(page.region().tip_comanda, 6);
    EXPECT_EQ(this->clearRegion(page).top(), 22);
    EXPECT_EQ(this->clearRegion(page).height(), 180);
    EXPECT_EQ(this->clearTexts(page),
              (QStringList{"Attention", "Do you want to clear Skype call list?", "Delete",
                           TypeParam::kWide ? "Cancel" : "Close"}));
    if constexpr (TypeParam::kWide) {
        const RegionConfirmations& r = page.region();
        EXPECT_FALSE(r.IWButtonTel1.isVisible() || r.IWButtonTel2.isVisible() || r.IWEditTel1.isVisible());
        EXPECT_EQ(r.IWLabelTel3.caption(), "");
    }
    this->browser.click(this->cancelButton(page));
    EXPECT_FALSE(this->clearAsked(page));
    EXPECT_EQ(this->history(kHistorySkype).size(), 2);
    if constexpr (!TypeParam::kWide) {
        // On the phone an entry's click closes the question; the clear then waits for a new one.
        this->browser.clickItem(page.TIWIPhoneMenu1, 5);
        this->browser.clickItem(page.TIWIPhoneList1, 0);
        EXPECT_FALSE(this->clearAsked(page));
        this->browser.click(page.BackButton);
    }

    this->browser.clickItem(page.TIWIPhoneMenu1, 5);
    this->browser.click(this->clearButton(page));
    EXPECT_FALSE(this->clearAsked(page));
    EXPECT_FALSE(this->clearRegion(page).isVisible());
    EXPECT_EQ(page.region().tip_comanda, 0);
    EXPECT_TRUE(this->history(kHistorySkype).isEmpty()) << "C11 emptied";
    EXPECT_EQ(this->listed(page), QStringList{"[Empty list]"});
    for (int kind : {kHistoryGsm, kHistorySms, kHistoryEmail, kHistoryCti})
        EXPECT_EQ(this->history(kind).size(), 2) << kind;

    this->browser.clickItem(page.TIWIPhoneMenu1, 6);
    EXPECT_TRUE(ShowsDesktop<TypeParam>(this->browser));
}

TYPED_TEST(TextCallLog, AnEntryShowsItsContactWithItsLinksAndAGoneOneNothing)
{
    this->addTheUser();
    const QString anna = this->addContact(kInternalAgenda, {{0, "Anna"}, {5, "+40 21-12p3"}, {6, "0722-1"}});
    this->setHistory(kHistoryGsm, {this->line("1", anna, "Anna", "", "2"), this->line("2", CodRec(), "Gone", "", "3"),
                                   this->line("<b>", anna, "<img src=x onerror=alert(1)>", "A&B", "2")});
    auto& page = this->openLog();
    EXPECT_FALSE(this->browser.last().body.contains("<img src=x"));

    this->showEntry(page, 0);
    EXPECT_TRUE(page.IWRegionRight.isVisible());
    EXPECT_EQ(page.fields.edit(0).text(), "Anna");
    // The phone's links carry the dial string, the wide page's the tel: and sms: clean-ups.
    EXPECT_EQ(page.actions().link(IconKind::Phone, 1).value(), TypeParam::kWide ? "004021" : "004021-12,3");
    EXPECT_EQ(page.actions().link(IconKind::Sms, 1).value(), TypeParam::kWide ? "0722" : "0722-1");

    // A question's region covers every action label it stands over on the
    // phone; the wide page asks in the list's column, beside the fields.
    const wf::Control& region = page.region().IWRegionCTI;
    if (TypeParam::kWide) {
        EXPECT_LE(region.left() + region.width(), page.IWRegionRight.left());
    } else {
        int labels = 0;
        for (const wf::Control* c : page.IWRegionRight.children()) {
            if (c->cssClass() != "wf-action")
                continue;
            ++labels;
            EXPECT_LE(c->left() + c->width(), region.left() + region.width()) << c->name().toStdString();
        }
        EXPECT_GT(labels, 0);
    }

    this->backToList(page);
    this->showEntry(page, 1);
    EXPECT_EQ(page.fields.edit(0).text(), "");
    EXPECT_EQ(page.actions().link(IconKind::Phone, 1).value(), "");
    ASSERT_TRUE(page.callLog().SelectedContact());
    EXPECT_EQ(page.callLog().SelectedContact()->name, "Gone") << "the line's own contact";
}

TYPED_TEST(TextCallLog, RecallFollowsTheModesAndAsksInTheRegionAtTheTop)
{
    this->addTheUser();
    const QString k = this->addContact(kInternalAgenda, {{0, "Dan"}, {1, "Co"}});
    this->setHistory(kHistoryGsm, {this->line("+40 722-9", k, "Dan", "Co", "2")});
    this->setHistory(kHistorySms, {this->line("0733 1", k, "Dan", "Co", "2")});
    this->setHistory(kHistoryCti, {this->line("0211234-12", k, "Dan", "Co", "2")});
    this->setHistory(kHistorySkype, {this->line("dan.x", k, "Dan", "Co", "2")});
    struct Row {
        const char* name;
        int list, gsm, sms;
        QString url;
        int command;  // the region's question; 0: none
        QString recorded;
    };
    const Row rows[] = {
        {"call, mode 0: the stored number", 0, 0, 0, "tel:+40 722-9", 0, "1:+40 722-9"},
        {"call, mode 3: the user chooses", 0, 3, 0, "", 3, ""},
        {"SMS, mode 0: the stored number", 1, 0, 0, "sms:0733 1", 0, "2:0733 1"},
        {"SMS through the gateway", 1, 0, 1, "", 4, ""},
        {"CTI call", 3, 0, 0, "", 5, ""},
        {"Skype", 4, 0, 0, "skype:dan.x?call", 0, "6:dan.x"},
    };
    auto& page = this->openLog();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        this->browser.clickItem(page.TIWIPhoneMenu1, r.list);
        this->showEntry(page, 0);
        core::TIWUserSession& s = this->session();
        s.a_Action_GSM = r.gsm;
        s.a_Action_SMS = r.sms;
        s.a_DialGSM = true;
        s.a_Istoric = true;
        page.region().top_dialog = 500;
        const int kind = r.list == 1 ? kHistorySms : r.list == 4 ? kHistorySkype : kHistoryGsm;
        const QString before = this->history(kind).value(0);
        this->browser.click(page.TIWIPhoneButton1);
        EXPECT_EQ(this->scripts(), r.url.isEmpty() ? QStringList{} : QStringList{this->location(r.url)});
        EXPECT_EQ(page.region().isOpen(), r.command != 0);
        if (r.command) {
            EXPECT_EQ(page.region().tip_comanda, r.command);
            EXPECT_EQ(page.region().IWRegionCTI.top(), 22);
        }
        if (!r.recorded.isEmpty()) {
            const int recordedKind = r.recorded.at(0).digitValue();
            EXPECT_NE(this->history(recordedKind).value(0), before);
            const HistoryEntry e = this->newest(recordedKind);
            EXPECT_EQ(QStringLiteral("%1:%2").arg(recordedKind).arg(e.number), r.recorded);
            EXPECT_EQ(e.key, k);
            EXPECT_EQ(e.name, "Dan");
        }
        // On the phone Back closes an open question.
        if constexpr (TypeParam::kWide) {
            if (page.region().isOpen())
                this->browser.click(page.region().IWButtonTel3);
        } else {
            this->browser.click(page.BackButton);
        }
        EXPECT_FALSE(page.region().isOpen());
    }
    EXPECT_TRUE(this->calls().isEmpty());
}

// ---- The wide page alone ----

class TabletTextCallLog : public TextCallLog<TabletTextFamily> {};

TEST_F(TabletTextCallLog, TheHeaderIsFixedAndTheListStandsBesideTheContact)
{
    addTheUser();
    const QString k = addContact(kCommonAgenda, {{0, "Ana"}});
    lines(kHistoryGsm, 12, k);
    auto& page = openLog();
    EXPECT_EQ(page.IWLabelHeader.caption(), "Istoric evenimente");
    EXPECT_EQ(page.IWRegionLeft.width(), 330);
    EXPECT_EQ(page.IWRegionRight.left(), 330);
    EXPECT_FALSE(page.control(QStringLiteral("BackButton")) || page.control(QStringLiteral("IWRegionErr")));
    EXPECT_EQ(page.region().IWCheckBox4.caption(), "Dial extension");
    EXPECT_EQ(page.TIWIPhoneMenu1.selectedIndex(), 0);
    EXPECT_EQ(page.fields.edit(0).text(), "Ana") << "the first entry shown at once";

    // An entry's click changes only the contact and the selection; an open question stays.
    browser.click(page.TIWAdvImageDown);
    const QString first = listed(page).first();
    browser.click(page.actions().label(IconKind::Phone, 1));
    const bool open = page.region().isOpen();
    browser.clickItem(page.TIWIPhoneList1, 2);
    EXPECT_EQ(listed(page).first(), first);
    EXPECT_EQ(page.TIWIPhoneList1.selectedIndex(), 2);
    EXPECT_TRUE(page.IWRegionLeft.isVisible() && page.IWRegionRight.isVisible());
    EXPECT_EQ(page.region().isOpen(), open);

    // The title follows the language's slot 70; the header stays.
    session().a_px[70] = QStringLiteral("Jurnal");
    browser.clickItem(page.TIWIPhoneMenu1, 0);
    EXPECT_EQ(page.title(), "Jurnal");
    EXPECT_EQ(page.IWLabelHeader.caption(), "Istoric evenimente");
}

TEST_F(TabletTextCallLog, ACancelledClearThenADialShowsTheDialButtonAndNoClearButton)
{
    addTheUser();
    const QString k = addContact(kInternalAgenda, {{0, "Dan"}, {5, "0211234"}});
    setHistory(kHistoryCti, {line("0211234", k, "Dan", "", "2")});
    auto& page = openLog();
    browser.clickItem(page.TIWIPhoneMenu1, 3);
    browser.clickItem(page.TIWIPhoneMenu1, 5);
    ASSERT_TRUE(page.IWButtonTel4.isVisible());
    browser.click(page.region().IWButtonTel3);
    EXPECT_FALSE(page.region().isOpen());
    EXPECT_FALSE(page.IWButtonTel4.isVisible());
    EXPECT_EQ(page.region().tip_comanda, 6) << "the cancel leaves the command";

    session().a_ModCTI = true;
    browser.click(page.TIWIPhoneButton1);
    ASSERT_TRUE(page.region().isOpen());
    EXPECT_EQ(page.region().tip_comanda, 5);
    EXPECT_TRUE(page.region().IWButtonTel1.isVisible());
    EXPECT_FALSE(page.IWButtonTel4.isVisible());
    browser.click(page.region().IWButtonTel1);
    EXPECT_FALSE(page.region().isOpen());
    EXPECT_FALSE(history(kHistoryCti).isEmpty()) << "the answer dials, it does not clear";
}

}  // namespace
