// The text phone CallLog page: the classic call log over its cache of 100
// without pictures but the arrows, the clear question in the page's region,
// the recall by the GSM and SMS modes (its questions in IWRegionCTI) and
// the contact's links by the dial string.

#include "phonetext/tests/phonetext_fixture.h"
#include "shared/tests/actions_fixture.h"

#include "phonetext/phonetext_calllog.h"

using namespace vandrel;
using namespace vandrel::pages;
using namespace vandrel::pages::test;
using phonetext::TIWPhoneTextCallLog;
using phonetext::TIWPhoneTextDesktop;

namespace {

QString shown(QString html)
{
    html.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    html.remove(QStringLiteral("&nbsp;"));
    return html;
}

class TextCallLog : public FamilyActionsTest<PhoneTextPages> {
protected:
    TIWPhoneTextCallLog& openLog()
    {
        browser.click(logOn().IWButton6);
        return browser.form<TIWPhoneTextCallLog>();
    }

    static QStringList listed(TIWPhoneTextCallLog& page)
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
            out << line(QStringLiteral("n%1").arg(i), key, QStringLiteral("Name %1").arg(i), "Co", "3");
        setHistory(kind, out);
    }
};

TEST_F(TextCallLog, TheListsShowTextOnlyOverTheirCacheAndUpAndDownMoveByFive)
{
    TIWPhoneTextCallLog& page = openLog();
    EXPECT_EQ(listed(page), QStringList{"[Empty list]"});
    EXPECT_EQ(page.title(), "History commands");
    EXPECT_EQ(page.TIWIPhoneButton1.caption(), "Recall");
    EXPECT_FALSE(page.clear.IWRegionErr.isVisible());
    EXPECT_FALSE(page.region().isOpen());
    const QStringList menu{"GSM call", "SMS", "E-mail", "CTI call", "Skype", "Delete", "Close"};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(shown(page.TIWIPhoneMenu1.items()[size_t(i)].captionHtml), menu[i]);
        EXPECT_FALSE(page.TIWIPhoneMenu1.items()[size_t(i)].captionHtml.contains("<img")) << i;
    }
    browser.clickItem(page.TIWIPhoneMenu1, 5);
    EXPECT_FALSE(page.clear.IWRegionErr.isVisible()) << "nothing to clear";

    const QString k = addContact(kCommonAgenda, {{0, "Ana"}});
    QStringList many;
    for (int i = 1; i <= 130; ++i)
        many << line(i == 2 ? QString() : QStringLiteral("n%1").arg(i), k, "Ana", "", "3");
    setHistory(kHistoryGsm, many);
    lines(kHistorySms, 12, k);
    browser.clickItem(page.TIWIPhoneMenu1, 0);
    EXPECT_EQ(page.view().entries().cache().count(), 100);
    EXPECT_EQ(listed(page).mid(0, 2), (QStringList{"n1", "n3"})) << "a line without a number takes no entry";
    EXPECT_EQ(listed(page).last(), "n101");
    EXPECT_FALSE(page.TIWIPhoneList1.items()[0].captionHtml.contains("<img"));

    browser.clickItem(page.TIWIPhoneMenu1, 1);
    EXPECT_EQ(page.TIWIPhoneButton1.caption(), "Resend");
    const struct {
        wf::Image* arrow;
        QString first;
    } steps[] = {{&page.TIWAdvImageDown, "n6"}, {&page.TIWAdvImageDown, "n8"},
                 {&page.TIWAdvImageUp, "n3"},   {&page.TIWAdvImageUp, "n1"}};
    for (const auto& s : steps) {
        browser.click(*s.arrow);
        EXPECT_EQ(listed(page).first(), s.first);
        EXPECT_EQ(listed(page).last(), "n12");
    }
    for (int list : {3, 4, 0}) {
        browser.clickItem(page.TIWIPhoneMenu1, list);
        EXPECT_EQ(page.TIWIPhoneButton1.caption(), "Recall") << list;
    }
}

TEST_F(TextCallLog, ClearAsksInTheRegionAndEmptiesOnlyTheShownColumn)
{
    addTheUser();
    const QString k = addContact(kCommonAgenda, {{0, "Bob"}});
    for (int kind : {kHistoryGsm, kHistorySms, kHistoryEmail, kHistoryCti, kHistorySkype})
        lines(kind, 2, k);
    TIWPhoneTextCallLog& page = openLog();
    browser.clickItem(page.TIWIPhoneMenu1, 4);

    browser.clickItem(page.TIWIPhoneMenu1, 5);
    ASSERT_TRUE(page.clear.IWRegionErr.isVisible()) << "shown by the render of the same request";
    EXPECT_EQ(page.region().IWRegionCTI.tag(), 0);
    EXPECT_EQ(page.region().tip_comanda, 6);
    EXPECT_EQ(page.clear.IWRegionErr.top(), 22);
    EXPECT_EQ(page.clear.IWRegionErr.height(), 180);
    EXPECT_EQ(page.clear.IWLabelErr1.caption(), "Attention");
    EXPECT_EQ(page.clear.IWLabelErr2.caption(), "Do you want to clear Skype call list?");
    EXPECT_EQ(page.clear.IWButtonErr1.caption(), "Delete");
    EXPECT_EQ(page.clear.IWButtonErr2.caption(), "Close");
    browser.click(page.clear.IWButtonErr2);
    EXPECT_FALSE(page.clear.IWRegionErr.isVisible());
    EXPECT_EQ(page.region().tip_comanda, 0);
    EXPECT_EQ(history(kHistorySkype).size(), 2);

    // An entry's click closes the question; the clear then waits for a new one.
    browser.clickItem(page.TIWIPhoneMenu1, 5);
    browser.clickItem(page.TIWIPhoneList1, 0);
    EXPECT_FALSE(page.clear.IWRegionErr.isVisible());
    browser.click(page.BackButton);

    browser.clickItem(page.TIWIPhoneMenu1, 5);
    browser.click(page.clear.IWButtonErr1);
    EXPECT_FALSE(page.clear.IWRegionErr.isVisible());
    EXPECT_TRUE(history(kHistorySkype).isEmpty());
    EXPECT_EQ(listed(page), QStringList{"[Empty list]"});
    for (int kind : {kHistoryGsm, kHistorySms, kHistoryEmail, kHistoryCti})
        EXPECT_EQ(history(kind).size(), 2) << kind;

    browser.clickItem(page.TIWIPhoneMenu1, 6);
    EXPECT_NO_THROW(browser.form<TIWPhoneTextDesktop>());
}

TEST_F(TextCallLog, AnEntryShowsItsContactWithDialStringLinksAndAGoneOneNothing)
{
    addTheUser();
    const QString anna = addContact(kInternalAgenda, {{0, "Anna"}, {5, "+40 21-12p3"}, {6, "0722-1"}});
    setHistory(kHistoryGsm, {line("1", anna, "Anna", "", "2"), line("2", CodRec(), "Gone", "", "3"),
                             line("<b>", anna, "<img src=x onerror=alert(1)>", "A&B", "2")});
    TIWPhoneTextCallLog& page = openLog();
    EXPECT_FALSE(browser.last().body.contains("<img src=x"));

    browser.clickItem(page.TIWIPhoneList1, 0);
    EXPECT_TRUE(page.IWRegionRight.isVisible());
    EXPECT_EQ(page.fields.edit(0).text(), "Anna");
    EXPECT_EQ(page.actions().link(IconKind::Phone, 1).value(), "004021-12,3") << "the dial string";
    EXPECT_EQ(page.actions().link(IconKind::Sms, 1).value(), "0722-1");

    browser.click(page.BackButton);
    browser.clickItem(page.TIWIPhoneList1, 1);
    EXPECT_EQ(page.fields.edit(0).text(), "");
    EXPECT_EQ(page.actions().link(IconKind::Phone, 1).value(), "");
    ASSERT_TRUE(page.callLog().SelectedContact());
    EXPECT_EQ(page.callLog().SelectedContact()->name, "Gone") << "the line's own contact";
}

TEST_F(TextCallLog, RecallFollowsTheModesAndAsksInTheRegionAtTheTop)
{
    addTheUser();
    const QString k = addContact(kInternalAgenda, {{0, "Dan"}, {1, "Co"}});
    setHistory(kHistoryGsm, {line("+40 722-9", k, "Dan", "Co", "2")});
    setHistory(kHistorySms, {line("0733 1", k, "Dan", "Co", "2")});
    setHistory(kHistoryCti, {line("0211234-12", k, "Dan", "Co", "2")});
    setHistory(kHistorySkype, {line("dan.x", k, "Dan", "Co", "2")});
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
    TIWPhoneTextCallLog& page = openLog();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        browser.clickItem(page.TIWIPhoneMenu1, r.list);
        browser.clickItem(page.TIWIPhoneList1, 0);
        core::TIWUserSession& s = session();
        s.a_Action_GSM = r.gsm;
        s.a_Action_SMS = r.sms;
        s.a_DialGSM = true;
        s.a_Istoric = true;
        page.region().top_dialog = 500;
        const QString before = history(r.list == 1 ? kHistorySms : r.list == 4 ? kHistorySkype : kHistoryGsm).value(0);
        browser.click(page.TIWIPhoneButton1);
        EXPECT_EQ(scripts(), r.url.isEmpty() ? QStringList{} : QStringList{location(r.url)});
        EXPECT_EQ(page.region().isOpen(), r.command != 0);
        if (r.command) {
            EXPECT_EQ(page.region().tip_comanda, r.command);
            EXPECT_EQ(page.region().IWRegionCTI.top(), 22);
        }
        if (!r.recorded.isEmpty()) {
            const int kind = r.recorded.at(0).digitValue();
            EXPECT_NE(history(kind).value(0), before);
            const HistoryEntry e = newest(kind);
            EXPECT_EQ(QStringLiteral("%1:%2").arg(kind).arg(e.number), r.recorded);
            EXPECT_EQ(e.key, k);
            EXPECT_EQ(e.name, "Dan");
        }
        // Back closes an open question.
        browser.click(page.BackButton);
        EXPECT_FALSE(page.region().isOpen());
    }
    EXPECT_TRUE(calls().isEmpty());
}

}  // namespace
