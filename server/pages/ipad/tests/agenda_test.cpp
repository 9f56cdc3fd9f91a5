// The iPad Agenda and Search pages through the headless browser: paging
// with the title bar's buttons, the menu bar's selection and filter count,
// the quick filter at the bottom of the list column, adds, saves and deletes
// kept in place, and the advanced filter of the Search page. The split view
// and the notices, which the Android tablet shares, are tested over both
// families in androidpad/tests/agenda_test.cpp.

#include "ipad/tests/ipad_fixture.h"

#include "ipad/ipad_search.h"
#include "shared/logic/phonebook_list.h"

using namespace vandrel;
using namespace vandrel::pages;
using namespace vandrel::pages::test;
using ipad::TIWiPadDesktop;
using ipad::TIWIPadAgenda;
using ipad::TIWiPadSearch;
using Side = wf::PhoneHeader::Side;

namespace {

class IPadAgenda : public IPadTest {
protected:
    // The list as "[header]" and contact names.
    static QStringList listed(const TIWIPadAgenda& page)
    {
        QStringList out;
        for (const auto& item : page.TIWIPhoneList1.items())
            out << (item.section ? QLatin1Char('[') + item.caption + QLatin1Char(']') : item.caption);
        return out;
    }

    static QStringList contacts(const TIWIPadAgenda& page)
    {
        QStringList out;
        for (const auto& item : page.TIWIPhoneList1.items())
            if (!item.section)
                out << item.caption;
        return out;
    }

    // The key of the row of phonebook book named name.
    QString keyOf(int book, const QString& name)
    {
        core::DbOperation op = data.database();
        QSqlQuery q = op.query();
        q.prepare(QStringLiteral("SELECT CNP FROM %1 WHERE C0 = ?").arg(PhonebookTable(book)));
        q.addBindValue(name);
        return op.exec(q) && q.next() ? q.value(0).toString() : QString();
    }

    QStringList itemData(const TIWIPadAgenda& page, int index)
    {
        return page.TIWIPhoneList1.items().at(size_t(index)).data;
    }

    const wf::testing::Answer& menu(TIWIPadAgenda& page, int item) { return browser.clickItem(page.TIWIPhoneMenu1, item); }

    // On the common phonebook that holds "Bob" only: an add and a save of
    // a field longer than its column name it and its length, and nothing
    // is written, whatever the engine would take; then the page browses
    // "Bob" again. stored: the phonebook's names.
    void longFieldsAreRefusedWhole(TIWIPadAgenda& page, const std::function<QStringList()>& stored)
    {
        menu(page, 3);
        browser.type(page.fields.edit(0), QString(51, QLatin1Char('n')));
        browser.click(page.TIWAddButton);
        EXPECT_EQ(page.IWLabelInfoAdd.caption(), "Name: at most 50 characters");
        browser.type(page.fields.edit(0), QStringLiteral("Nina"));
        browser.type(page.fields.edit(19), QString(101, QLatin1Char('x')));
        browser.click(page.TIWAddButton);
        EXPECT_EQ(page.IWLabelInfoAdd.caption(), "Note: at most 100 characters");
        EXPECT_EQ(stored(), QStringList{"Bob"});

        menu(page, 3);
        menu(page, 4);
        ASSERT_EQ(page.fields.edit(0).text(), "Bob");
        browser.type(page.fields.edit(0), QString(51, QLatin1Char('b')));
        browser.click(page.TIWSaveDelButton);
        EXPECT_EQ(page.IWLabelInfo.caption(), "Name: at most 50 characters");
        EXPECT_EQ(stored(), QStringList{"Bob"});
        browser.type(page.fields.edit(0), QStringLiteral("Bob B."));
        browser.click(page.TIWSaveDelButton);
        EXPECT_EQ(page.IWLabelInfo.caption(), "Save contact successfully");
        EXPECT_EQ(stored(), QStringList{"Bob B."});
        browser.type(page.fields.edit(0), QStringLiteral("Bob"));
        browser.click(page.TIWSaveDelButton);
        menu(page, 4);
    }
};

TEST_F(IPadAgenda, TheTitleBarButtonsPageTheWindowsByTheirFlags)
{
    options.listRows = QStringLiteral("30");
    numbered(kCommonAgenda, 100);
    TIWIPadAgenda& page = open(kCommonAgenda);
    struct Step {
        int side;  // -1: the first window
        const char* first;
        const char* last;
        bool previous, next;
    };
    const Step steps[] = {
        {-1, "Row 001", "Row 030", false, true},     {Side::Right, "Row 031", "Row 060", true, true},
        {Side::Right, "Row 061", "Row 090", true, true}, {Side::Right, "Row 071", "Row 100", true, false},
        {Side::Left, "Row 041", "Row 070", true, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.first);
        if (s.side >= 0) {
            EXPECT_EQ(browser.clickButton(page.TIWIPhoneHeader1, s.side).kind, wf::AnswerKind::Changes);
        }
        const QStringList shown = contacts(page);
        EXPECT_EQ(shown.size(), 30);
        EXPECT_EQ(shown.first(), QLatin1String(s.first));
        EXPECT_EQ(shown.last(), QLatin1String(s.last));
        EXPECT_EQ(page.TIWIPhoneHeader1.isButtonVisible(Side::Left), s.previous);
        EXPECT_EQ(page.TIWIPhoneHeader1.isButtonVisible(Side::Right), s.next);
        EXPECT_EQ(page.TIWIPhoneHeader1.caption(), QLatin1String(s.first) + " (Common Agenda)");
    }
}

TEST_F(IPadAgenda, TheMenuBarSelectsTheSortInForceAndCountsTheFilterOnTheNameItem)
{
    options.listRows = QStringLiteral("5");
    // Names and companies in opposite orders.
    for (int i = 1; i <= 12; ++i)
        contact(kInternalAgenda, QStringLiteral("Name %1").arg(i, 2, 10, QLatin1Char('0')),
                QStringLiteral("Co %1").arg(13 - i, 2, 10, QLatin1Char('0')));
    TIWIPadAgenda& page = open(kInternalAgenda);
    const wf::PhoneMenuBar& bar = page.TIWIPhoneMenu1;
    EXPECT_EQ(contacts(page).first(), "Name 12");

    // Search opens the quick filter at the bottom of the list column.
    menu(page, 2);
    EXPECT_EQ(bar.selectedIndex(), 2);
    EXPECT_TRUE(page.IWRegionFilter.isVisible());
    EXPECT_EQ(page.IWRegionFilter.align(), wf::Align::Bottom);
    EXPECT_EQ(page.TIWIPhoneList1.height(), page.TIWIPhoneRegionSplit.height() - page.IWRegionFilter.height())
        << "the list stands above the box";
    EXPECT_EQ(page.focusControl(), &page.IWFilterName);

    // Paging after a tap on search keeps the company sort.
    browser.clickButton(page.TIWIPhoneHeader1, Side::Right);
    EXPECT_EQ(contacts(page).first(), "Name 07");
    EXPECT_EQ(listed(page).first(), "[Co 06]");

    browser.type(page.IWFilterCompany, "co 0");
    EXPECT_EQ(browser.click(page.TIWFilterButton).kind, wf::AnswerKind::Changes);
    EXPECT_EQ(contacts(page).first(), "Name 12") << "the filter loads from the first row";
    EXPECT_TRUE(page.IWRegionFilter.isVisible()) << "the box stays open";
    EXPECT_EQ(bar.selectedIndex(), 1);
    EXPECT_TRUE(bar.item(0).indicatorVisible);
    EXPECT_EQ(bar.item(0).indicator, "1");

    // Search again closes the box and leaves the list where it was (the
    // last window of the nine contacts found).
    browser.clickButton(page.TIWIPhoneHeader1, Side::Right);
    menu(page, 2);
    EXPECT_FALSE(page.IWRegionFilter.isVisible());
    EXPECT_EQ(page.TIWIPhoneList1.align(), wf::Align::Client);
    EXPECT_EQ(contacts(page).first(), "Name 08");
    EXPECT_EQ(bar.selectedIndex(), 1);

    struct Sort {
        int item;
        const char* first;
        const char* picture;
    } sorts[] = {{0, "Name 04", "icon_agenda_desc.png"}, {0, "Name 12", "icon_agenda_asc.png"}};
    for (const Sort& s : sorts) {
        menu(page, s.item);
        EXPECT_EQ(contacts(page).first(), QLatin1String(s.first));
        EXPECT_EQ(bar.selectedIndex(), 0);
        EXPECT_EQ(bar.item(0).picture, QStringLiteral("/Files/Pad/") + s.picture);
        EXPECT_EQ(bar.item(0).indicator, "1") << "the filter stays in force";
    }

    menu(page, 2);
    browser.click(page.TIWCancelButton3);
    EXPECT_FALSE(bar.item(0).indicatorVisible);
    EXPECT_EQ(contacts(page).size(), 5);
    EXPECT_EQ(bar.selectedIndex(), 0);

    // A filter that finds nothing: the header buttons keep their state, the fields empty.
    const bool next = page.TIWIPhoneHeader1.isButtonVisible(Side::Right);
    menu(page, 2);
    browser.type(page.IWFilterName, "nobody");
    browser.click(page.TIWFilterButton);
    EXPECT_EQ(listed(page), QStringList{"[No contact]"});
    EXPECT_EQ(page.TIWIPhoneHeader1.isButtonVisible(Side::Right), next);
    EXPECT_TRUE(page.fields.edit(0).text().isEmpty());
}

TEST_F(IPadAgenda, AnAddIsListedInPlaceAndTheBoxStaysOpenForTheNext)
{
    logOn();  // the user's key owns the personal rows
    contact(kInternalAgenda, "Old");
    TIWIPadAgenda& page = open(kInternalAgenda);
    menu(page, 3);
    EXPECT_EQ(session().a_TipOperatie, 1);
    EXPECT_EQ(listed(page), QStringList{"[Add new contact]"});
    EXPECT_TRUE(page.IWRegionAdauga.isVisible());
    EXPECT_EQ(page.IWRegionAdauga.align(), wf::Align::Bottom);
    EXPECT_TRUE(page.IWCheckBox2.isChecked() && !page.IWCheckBox1.isChecked() && !page.IWCheckBox3.isChecked());
    EXPECT_FALSE(page.TIWNewButton.isVisible());
    EXPECT_EQ(page.TIWNewButton.caption(), "New");
    EXPECT_FALSE(page.fields.edit(0).isReadOnly());

    browser.click(page.TIWAddButton);
    EXPECT_EQ(page.IWLabelInfoAdd.caption(), "No details about this contact");
    EXPECT_FALSE(page.TIWNewButton.isVisible());

    // Into the personal and the internal phonebook; the item is the internal row.
    browser.type(page.fields.edit(0), "Nina");
    browser.type(page.fields.edit(8), "021 8");
    browser.check(page.IWCheckBox1, true);
    browser.check(page.IWCheckBox2, true);
    EXPECT_EQ(browser.click(page.TIWAddButton).kind, wf::AnswerKind::Changes) << "no new page";
    EXPECT_EQ(names(kPersonalAgenda), QStringList{"Nina"});
    EXPECT_EQ(names(kInternalAgenda), (QStringList{"Nina", "Old"}));
    const QString internalKey = keyOf(kInternalAgenda, "Nina");
    EXPECT_NE(internalKey, keyOf(kPersonalAgenda, "Nina"));
    EXPECT_EQ(listed(page), (QStringList{"[Add new contact]", "Nina"}));
    EXPECT_EQ(itemData(page, 1).value(kDataPhonebook), "2");
    EXPECT_EQ(itemData(page, 1).value(kDataKey), internalKey);
    EXPECT_EQ(itemData(page, 1).value(8), "021 8");
    EXPECT_EQ(page.TIWIPhoneHeader1.caption(), "Nina (Internal Agenda)");
    EXPECT_EQ(page.IWLabelInfoAdd.caption(), "Save contact successfully");
    EXPECT_TRUE(page.TIWNewButton.isVisible());
    EXPECT_TRUE(page.IWRegionAdauga.isVisible());
    EXPECT_EQ(session().a_TipOperatie, 1);
    EXPECT_EQ(page.fields.edit(0).text(), "Nina") << "the fields keep what was typed";
    EXPECT_FALSE(page.actions().numberLabel(IconKind::Phone, 3).value().isEmpty())
        << "the value slots show the typed company phone 2";

    browser.click(page.TIWNewButton);
    EXPECT_TRUE(page.fields.edit(0).text().isEmpty());
    EXPECT_FALSE(page.fields.edit(0).isReadOnly());
    EXPECT_FALSE(page.TIWNewButton.isVisible());

    // Only the personal phonebook while the internal one is shown: the item
    // names the personal row, and a save on it changes that row.
    browser.type(page.fields.edit(0), "Pia");
    browser.check(page.IWCheckBox1, true);
    browser.check(page.IWCheckBox2, false);
    browser.click(page.TIWAddButton);
    const QString personalKey = keyOf(kPersonalAgenda, "Pia");
    EXPECT_EQ(listed(page), (QStringList{"[Add new contact]", "Nina", "Pia"}));
    EXPECT_EQ(itemData(page, 2).value(kDataPhonebook), "1");
    EXPECT_EQ(itemData(page, 2).value(kDataKey), personalKey);
    EXPECT_EQ(page.TIWIPhoneHeader1.caption(), "Pia (Personal Agenda)");

    browser.clickItem(page.TIWIPhoneList1, 2);
    menu(page, 4);
    EXPECT_FALSE(page.IWRegionAdauga.isVisible());
    EXPECT_EQ(listed(page).size(), 3) << "the added contacts stay listed for editing";
    browser.type(page.fields.edit(1), "Acme");
    browser.click(page.TIWSaveDelButton);
    EXPECT_EQ(page.IWLabelInfo.caption(), "Save contact successfully");
    EXPECT_EQ(row(kPersonalAgenda, personalKey, "C0, C1"), (QStringList{"Pia", "Acme"}));

    // Search after an add brings the phonebook back beside the filter box.
    menu(page, 3);
    menu(page, 2);
    EXPECT_EQ(contacts(page), (QStringList{"Nina", "Old"}));
    EXPECT_TRUE(page.IWRegionFilter.isVisible() && !page.IWRegionAdauga.isVisible());
}

TEST_F(IPadAgenda, ASaveRenewsTheItemAndStaysInEditMode)
{
    const QString key = contact(kCommonAgenda, "ana pop");
    contact(kCommonAgenda, "Bob");
    TIWIPadAgenda& page = open(kCommonAgenda);
    menu(page, 4);
    EXPECT_EQ(session().a_TipOperatie, 2);
    EXPECT_EQ(page.IWLabelInfo.caption(), "Edit contact:");
    EXPECT_EQ(page.TIWSaveDelButton.caption(), "Save");
    browser.click(page.TIWSaveDelButton);
    EXPECT_EQ(page.IWLabelInfo.caption(), "No change for this contact");

    browser.type(page.fields.edit(0), "Ana Pop");
    browser.click(page.TIWSaveDelButton);
    EXPECT_EQ(row(kCommonAgenda, key, "C0"), QStringList{"Ana Pop"}) << "a change of case is a change";
    EXPECT_EQ(listed(page), (QStringList{"[A]", "Ana Pop", "[B]", "Bob"}));
    EXPECT_EQ(page.TIWIPhoneHeader1.caption(), "Ana Pop (Common Agenda)");
    EXPECT_EQ(page.IWLabelInfo.caption(), "Save contact successfully");
    EXPECT_EQ(session().a_TipOperatie, 2);
    EXPECT_TRUE(page.IWRegionEditDel.isVisible());
    EXPECT_FALSE(page.fields.edit(0).isReadOnly());
    EXPECT_EQ(page.details().remembered().nsx_customer, "Ana Pop");

    // Delete switches the open box to deleting; edit again switches back,
    // and a second tap on it ends the operation.
    menu(page, 5);
    EXPECT_EQ(session().a_TipOperatie, 3);
    EXPECT_EQ(page.TIWSaveDelButton.caption(), "Delete");
    EXPECT_TRUE(page.IWRegionEditDel.isVisible());
    EXPECT_TRUE(page.fields.edit(0).isReadOnly());
    menu(page, 4);
    EXPECT_EQ(session().a_TipOperatie, 2);
    menu(page, 4);
    EXPECT_EQ(session().a_TipOperatie, 0);
    EXPECT_FALSE(page.IWRegionEditDel.isVisible());
}

TEST_F(IPadAgenda, ADeleteRemovesTheItemAndTheSelectionMovesUp)
{
    contact(kCommonAgenda, "Ana");
    contact(kCommonAgenda, "Andrei");
    contact(kCommonAgenda, "Bob");
    contact(kInternalAgenda, "Ana");
    TIWIPadAgenda& page = open(kCommonAgenda);
    menu(page, 5);
    EXPECT_EQ(page.IWLabelInfo.caption(), "Delete contact:");
    browser.click(page.TIWSaveDelButton);
    EXPECT_EQ(names(kCommonAgenda), (QStringList{"Andrei", "Bob"}));
    EXPECT_EQ(names(kInternalAgenda), QStringList{"Ana"}) << "a copy in another phonebook stays";
    EXPECT_EQ(listed(page), (QStringList{"[A]", "Andrei", "[B]", "Bob"}));
    EXPECT_EQ(page.TIWIPhoneList1.selectedIndex(), 0) << "the header above the deleted contact";
    EXPECT_EQ(page.fields.edit(0).text(), "Andrei");
    EXPECT_EQ(page.TIWIPhoneHeader1.caption(), "Andrei (Common Agenda)");
    EXPECT_EQ(session().a_TipOperatie, 3);
    EXPECT_TRUE(page.IWRegionEditDel.isVisible());

    browser.click(page.TIWSaveDelButton);
    EXPECT_EQ(names(kCommonAgenda).size(), 2) << "a header is no contact to delete";

    // The last contact of the window: its header stays, selected, the fields empty.
    browser.clickItem(page.TIWIPhoneList1, 3);
    browser.click(page.TIWSaveDelButton);
    EXPECT_EQ(listed(page), (QStringList{"[A]", "Andrei", "[B]"}));
    EXPECT_EQ(page.TIWIPhoneList1.selectedIndex(), 2);
    EXPECT_TRUE(page.fields.edit(0).text().isEmpty());
    EXPECT_EQ(page.TIWIPhoneHeader1.caption(), "Common Agenda");
}

TEST_F(IPadAgenda, TheSearchPageFiltersTheAgendaAndItsTitleBarLeadsBack)
{
    contact(kCommonAgenda, "Ana", "Acme");
    contact(kCommonAgenda, "Andrei", "Beta");
    TIWiPadDesktop& desktop = logOn();
    browser.click(desktop.TIWAdvImage4);
    TIWiPadSearch& search = browser.form<TIWiPadSearch>();
    EXPECT_EQ(search.TIWIPhoneHeader1.caption(), "Advanced filter");
    EXPECT_EQ(search.TIWIPhoneHeader1.buttonCaption(Side::Left), "Desktop");
    EXPECT_TRUE(search.TIWIPhoneHeader1.isButtonVisible(Side::Left));
    EXPECT_EQ(search.TIWIPhoneFooter1.caption(), "iPad");
    EXPECT_EQ(search.IWComboBox1.items(), (QStringList{"Personal Agenda", "Internal Agenda", "Common Agenda"}));

    browser.type(search.IWFilterName, "An");
    browser.type(search.IWFilterCompany, "Ac");
    browser.select(search.IWComboBox1, 2);
    browser.click(search.TIWIPhoneButton1);
    TIWIPadAgenda& page = browser.form<TIWIPadAgenda>();
    EXPECT_EQ(contacts(page), QStringList{"Ana"});
    EXPECT_EQ(page.TIWIPhoneMenu1.item(0).indicator, "2");

    menu(page, 2);
    TIWiPadSearch& again = browser.form<TIWiPadSearch>();
    EXPECT_EQ(again.IWFilterCompany.text(), "Ac");
    browser.clickButton(again.TIWIPhoneHeader1, Side::Left);
    browser.form<TIWiPadDesktop>();
    EXPECT_FALSE(session().a_FiltruExtins);
    EXPECT_TRUE(session().a_FiltruNume.isEmpty());
}

TEST_F(IPadAgenda, TheDeleteBoxNamesTheContactItsNextTapDeletes)
{
    for (const char* name : {"Ana", "Anca", "Andrei"})
        contact(kCommonAgenda, name);
    TIWIPadAgenda& page = open(kCommonAgenda);
    browser.clickItem(page.TIWIPhoneList1, 3);
    menu(page, 5);
    EXPECT_EQ(page.IWLabelInfoEx.caption(), "Andrei");
    browser.clickItem(page.TIWIPhoneList1, 2);
    EXPECT_EQ(page.IWLabelInfoEx.caption(), "Anca") << "a tap names the contact tapped";

    // The selection moves up onto the contact before: the box names it,
    // and it is the one the next tap deletes.
    browser.click(page.TIWSaveDelButton);
    EXPECT_EQ(listed(page), (QStringList{"[A]", "Ana", "Andrei"}));
    EXPECT_EQ(page.IWLabelInfoEx.caption(), "Ana");
    EXPECT_EQ(page.fields.edit(0).text(), "Ana");
    browser.click(page.TIWSaveDelButton);
    EXPECT_EQ(names(kCommonAgenda), QStringList{"Andrei"});

    // Onto the header: nobody is named, and nobody goes.
    EXPECT_EQ(page.TIWIPhoneList1.selectedIndex(), 0);
    EXPECT_EQ(page.IWLabelInfoEx.caption(), "No contact selected");
    browser.click(page.TIWSaveDelButton);
    EXPECT_EQ(names(kCommonAgenda), QStringList{"Andrei"});
}

TEST_F(IPadAgenda, TheAddBoxOffersNoPagingAndKeepsWhatWasTyped)
{
    options.listRows = QStringLiteral("30");
    numbered(kCommonAgenda, 40);
    TIWIPadAgenda& page = open(kCommonAgenda);
    ASSERT_TRUE(page.TIWIPhoneHeader1.isButtonVisible(Side::Right));
    menu(page, 3);
    EXPECT_FALSE(page.TIWIPhoneHeader1.isButtonVisible(Side::Left));
    EXPECT_FALSE(page.TIWIPhoneHeader1.isButtonVisible(Side::Right)) << "the list holds the new contacts only";
    browser.type(page.fields.edit(0), "Nina");
    browser.fire(QStringLiteral("TIWIPhoneHeader1"), QStringLiteral("button"), QString::number(Side::Right), true);
    EXPECT_EQ(listed(page), QStringList{"[Add new contact]"});
    EXPECT_EQ(page.fields.edit(0).text(), "Nina") << "nothing from a window fills the fields";
    browser.click(page.TIWAddButton);
    EXPECT_EQ(names(kCommonAgenda).count("Nina"), 1);
    EXPECT_EQ(names(kCommonAgenda).size(), 41);

    // The phonebook's window comes back with its paging when the box closes.
    browser.click(page.TIWcancelButton2);
    EXPECT_TRUE(page.TIWIPhoneHeader1.isButtonVisible(Side::Right));
}

TEST_F(IPadAgenda, AFieldLongerThanItsColumnIsRefusedWholeOnSQLite)
{
    contact(kCommonAgenda, "Bob");
    longFieldsAreRefusedWhole(open(kCommonAgenda), [this] { return names(kCommonAgenda); });
}

TEST_F(IPadAgenda, InPlaceWritesOnPostgreSQL)
{
    VANDREL_REQUIRE_POSTGRES(server);
    PostgresPhonebook pg(*server);
    ASSERT_TRUE(pg.ok()) << pg.error().toStdString();
    ASSERT_TRUE(pg.exec("INSERT INTO Users (C0, C1, C2, C3, C4, C5, CNP) VALUES ('ion', ?, 'Ion Pop', 'User', ?, ?, '1')",
                        {GetPassword("pw"), rights.text(), options.text()}));
    ASSERT_TRUE(pg.exec("INSERT INTO CommonAgenda (C0, C20, C21, CNP) VALUES ('Bob', '0', '3', '100')"));
    PostgresDataModule module(pg);
    ASSERT_TRUE(module.started());
    logOnAs("ion", "pw");
    browser.click(browser.form<TIWiPadDesktop>().TIWAdvImage3);
    TIWIPadAgenda& page = browser.form<TIWIPadAgenda>();
    auto stored = [&module] {
        core::DbOperation op = module.data().database();
        QSqlQuery q = op.query();
        QStringList out;
        if (op.exec(q, QStringLiteral("SELECT C0 FROM CommonAgenda ORDER BY C0")))
            while (q.next())
                out << q.value(0).toString();
        return out;
    };
    // A value longer than its column is refused as on SQLite, not by the
    // engine with a bare failure.
    longFieldsAreRefusedWhole(page, stored);

    menu(page, 3);
    browser.type(page.fields.edit(0), "nina");
    browser.click(page.TIWAddButton);
    ASSERT_EQ(listed(page), (QStringList{"[Add new contact]", "nina"}));
    browser.clickItem(page.TIWIPhoneList1, 1);
    menu(page, 4);
    browser.type(page.fields.edit(0), "Nina");
    browser.click(page.TIWSaveDelButton);
    EXPECT_EQ(page.IWLabelInfo.caption(), "Save contact successfully");
    EXPECT_EQ(contacts(page), QStringList{"Nina"});
    menu(page, 5);
    browser.click(page.TIWSaveDelButton);
    EXPECT_EQ(listed(page), QStringList{"[Add new contact]"});

    EXPECT_EQ(stored(), QStringList{"Bob"}) << "added, renamed and deleted again";
}

}  // namespace
