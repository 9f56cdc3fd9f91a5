// The phonebook windows: adding and editing through the contact dialog,
// deleting, searching and sorting, the status text, the busy flag, the
// personal window's owners and the desktop client's policy.

#include "agenda_fixture.h"

#include "add_edit_contacte.h"
#include "contact_record.h"
#include "clock_status_bar.h"
#include "data_grid.h"
#include "filtru_contacte.h"
#include "ribbon_tool_bar.h"
#include "smooth_button.h"

#include <QComboBox>
#include <QRegularExpression>
#include <QScrollBar>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTest>
#include <QToolButton>

using namespace vandrel::desktop;
using namespace vandrel::desktop::test;

namespace {

// Runs act on the contact dialog as soon as it shows.
void inDialog(std::function<void(TAddEditContacte*)> act)
{
    // The handler has to be registered before the action that opens the dialog, since that action
    // returns only when the dialog has closed. A failed ASSERT leaves just this lambda, so act
    // never gets a null dialog.
    whenModal([act](QWidget* modal) {
        auto* dialog = qobject_cast<TAddEditContacte*>(modal);
        ASSERT_NE(dialog, nullptr) << "the contact dialog";
        act(dialog);
    });
}

}  // namespace

// Opens the dialog three times in each window: closed by its second button, closed by the frame,
// and saved with nothing typed. Only the save may leave a row, and that row holds empty texts
// beside the window's code and a generated key.
TEST_F(AgendaTest, AddingStoresTheMembersCodeAndAFreshKeyOnlyOnSave)
{
    const struct {
        const char* window;
        const char* table;
        const char* code;
    } members[] = {{"Agenda2", "InternalAgenda", "2"}, {"Agenda3", "CommonAgenda", "3"}, {"Agenda4", "Temporar", "4"}};
    for (const auto& m : members) {
        TAgenda* window = show(m.window);
        ASSERT_NE(window, nullptr) << m.window;
        // Text is typed before cancelling, so the test also shows that a started contact leaves
        // nothing behind.
        inDialog([](TAddEditContacte* d) {
            d->DBEdit(1)->setText("typed");
            d->AdvSmoothButton2Click();
        });
        window->Action1Execute();
        inDialog([](TAddEditContacte* d) { d->close(); });
        window->Action1Execute();
        EXPECT_EQ(count(m.table), 0) << m.window << ": \"Renunţă\" and the title bar add nothing";
        EXPECT_EQ(window->dataSet().rowCount(), 0);

        QString caption;
        inDialog([&](TAddEditContacte* d) {
            caption = d->windowTitle();
            d->AdvSmoothButton1Click();
        });
        window->Action1Execute();
        ASSERT_EQ(count(m.table), 1) << m.window;
        QSqlQuery q(databaseOf(m.table));
        // C21 tells the phonebooks apart ("2", "3" or "4" here) and CNP is the row's key, 25
        // decimal digits. C20, the owner, stays empty in these three windows.
        ASSERT_TRUE(q.exec(QString("SELECT C0, C19, C20, C21, CNP FROM %1").arg(m.table)) && q.next());
        EXPECT_EQ(q.value(0).toString(), "");
        EXPECT_EQ(q.value(1).toString(), "");
        EXPECT_EQ(q.value(2).toString(), "") << m.window;
        EXPECT_EQ(q.value(3).toString(), m.code);
        EXPECT_TRUE(QRegularExpression("^[0-9]{25}$").match(q.value(4).toString()).hasMatch());
        EXPECT_EQ(caption, state().Mesaje[size_t(window->member().addCaption)]);
        EXPECT_EQ(window->dataSet().rowCount(), 1) << "the new row stays where it was added";
        window->Action8Execute();
        EXPECT_FALSE(window->isVisible());
    }
}

// Checks the length limits through real key events, then reads the row back to see that the
// shortened name is what gets stored.
TEST_F(AgendaTest, TheContactDialogLimitsEachFieldAndTabCyclesTheEdits)
{
    TAgenda* window = show("Agenda2");
    inDialog([](TAddEditContacte* d) {
        // Edits count from 1 and the size table from 0, so edit 20 is checked against entry 19.
        for (int k = 1; k <= 20; ++k)
            EXPECT_EQ(d->DBEdit(k)->maxLength(), vandrel::kContactSizes[size_t(k - 1)]) << k;
        d->activateWindow();
        // Focus is reported only for the active window, so without this wait the Tab check below
        // could fail for no fault of the dialog.
        ASSERT_TRUE(QTest::qWaitForWindowActive(d));
        d->DBEdit(1)->setFocus();
        QTest::keyClicks(d->DBEdit(1), QString(60, QChar('n')));
        EXPECT_EQ(d->DBEdit(1)->text().size(), 50) << "a name stops at 50";
        QTest::keyClicks(d->DBEdit(19), "ana.pop");
        d->DBEdit(20)->setFocus();
        QTest::keyClick(d->DBEdit(20), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), d->DBEdit(1)) << "Tab wraps to the first edit";
        screenshot(d, "AddEditContacte2");
        d->AdvSmoothButton1Click();
    });
    window->Action1Execute();
    QSqlQuery q(databaseOf("InternalAgenda"));
    // Edit k is stored in column C(k - 1): edit 1 lands in C0 and edit 19 in C18.
    ASSERT_TRUE(q.exec("SELECT C0, C18 FROM InternalAgenda") && q.next());
    EXPECT_EQ(q.value(0).toString(), QString(50, QChar('n')));
    EXPECT_EQ(q.value(1).toString(), "ana.pop");
}

// Makes add, delete and edit fail in turn by changing the database under an open window. Each
// failure must report exactly one error and leave the window usable.
TEST_F(AgendaTest, AFailedSaveShowsTheErrorAndKeepsWhatWasTyped)
{
    addUser("Ana Pop", "user-ana");
    for (const char* name : {"Agenda1", "Agenda2", "Agenda3", "Agenda4"}) {
        TAgenda* window = show(name);
        const QString table = window->member().table;
        // Only a window with an owner list needs this step. Entry 0 stands for all users and
        // refuses new contacts, so entry 1, the user added above, is chosen.
        if (window->ComboBox1()) {
            window->ComboBox1()->setCurrentIndex(1);
            window->ComboBox1Change(1);
        }
        // The table is gone behind the window's back.
        QSqlQuery q(databaseOf(table));
        ASSERT_TRUE(q.exec(QString("ALTER TABLE %1 RENAME TO Gone").arg(table))) << q.lastError().text().toStdString();
        bool stayed = false;
        inDialog([&](TAddEditContacte* d) {
            QTest::keyClicks(d->DBEdit(1), "Ion Pop");
            d->AdvSmoothButton1Click();
            // Read inside the handler, while the dialog is still open after the failed save. The
            // second button then closes it, so that Action1Execute can return.
            stayed = d->isVisible() && d->DBEdit(1)->text() == "Ion Pop";
            d->AdvSmoothButton2Click();
        });
        window->Action1Execute();
        EXPECT_TRUE(stayed) << name;
        EXPECT_EQ(host->databaseErrors.size(), 1) << name;
        // Emptied in each round, so that the size of 1 counts this window's error alone.
        host->databaseErrors.clear();
        EXPECT_EQ(window->dataSet().state(), DataSet::State::Browse) << "cancelled after all";
        // The table gets its name back before the next window is tried, as "Gone" can be used only
        // once per database.
        ASSERT_TRUE(q.exec(QString("ALTER TABLE Gone RENAME TO %1").arg(table)));
        window->Action8Execute();
    }

    // Deleting: the error shows and the contact stays listed.
    add("InternalAgenda", "Ana Pop");
    TAgenda* internal = show("Agenda2");
    QSqlQuery(databaseOf("InternalAgenda")).exec("ALTER TABLE InternalAgenda RENAME TO Gone");
    // The question is answered with OK, so the delete really reaches the database and fails there.
    answer({QMessageBox::Ok});
    internal->Action3Execute();
    EXPECT_EQ(host->databaseErrors.size(), 1);
    EXPECT_EQ(listed(internal), QStringList{"Ana Pop"});
    host->databaseErrors.clear();
    QSqlQuery(databaseOf("InternalAgenda")).exec("ALTER TABLE Gone RENAME TO InternalAgenda");
    // Removes the contact that could not be deleted, so the editing part starts with "Ion Pop" as
    // the only row.
    QSqlQuery(databaseOf("InternalAgenda")).exec("DELETE FROM InternalAgenda");
    internal->Action8Execute();

    // Editing: a contact deleted meanwhile elsewhere cannot be saved.
    add("InternalAgenda", "Ion Pop");
    TAgenda* window = show("Agenda2");
    // The window has already read the row, so the dialog still opens with "Ion Pop". The save then
    // finds no row to change, which has to count as an error and not as a silent success.
    QSqlQuery(databaseOf("InternalAgenda")).exec("DELETE FROM InternalAgenda");
    inDialog([&](TAddEditContacte* d) {
        EXPECT_EQ(d->DBEdit(1)->text(), "Ion Pop");
        QTest::keyClicks(d->DBEdit(2), "Acme");
        d->AdvSmoothButton1Click();
        EXPECT_TRUE(d->isVisible());
        d->close();
    });
    window->Action2Execute();
    EXPECT_EQ(host->databaseErrors.size(), 1);
    // "Acme" was typed into edit 2, which is column C1; its absence shows that the row went back
    // to its earlier values.
    EXPECT_EQ(window->dataSet().fieldValue("C1").toString(), "") << "the edit is cancelled";
}

TEST_F(AgendaTest, TheStatusTextCountsTheRows)
{
    for (int i = 1; i <= 10; ++i) {
        add("InternalAgenda", QString("Contact %1").arg(i));
        add("Temporar", QString("Contact %1").arg(i));
    }
    TAgenda* window = show("Agenda2");
    ASSERT_TRUE(window->dataSet().setCurrentRow(2));
    // Rows count from 0 but the text counts from 1, so current row 2 of ten contacts reads "3 /
    // 10".
    EXPECT_EQ(window->StatusBar1()->panel(2)->text(), state().Mesaje[25] + " 3 / 10");
    TAgenda* temporary = show("Agenda4");
    ASSERT_TRUE(temporary->dataSet().setCurrentRow(2));
    EXPECT_EQ(temporary->StatusBar1()->panel(2)->text(), " ") << "the temporary window keeps its design text";
    window->Action8Execute();
    temporary->Action8Execute();
}

// Refuses the question first and accepts it second, with the second contact current, so that
// deleting the first row by mistake would show.
TEST_F(AgendaTest, DeleteAsksAboutTheCurrentContact)
{
    add("CommonAgenda", "Ana Pop");
    add("CommonAgenda", "Ion Pop");
    TAgenda* window = show("Agenda3");
    ASSERT_TRUE(window->dataSet().setCurrentRow(1));
    answer({QMessageBox::Cancel});
    window->Action3Execute();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0], state().Mesaje[28] + " \"Ion Pop\"?");
    EXPECT_EQ(count("CommonAgenda"), 2);
    answer({QMessageBox::Ok});
    window->Action3Execute();
    EXPECT_EQ(count("CommonAgenda", "C0 = 'Ion Pop'"), 0);
    EXPECT_EQ(listed(window), QStringList{"Ana Pop"});
}

// Tries a refusal at each of the three questions before accepting them all. A phonebook without
// contacts must not get as far as the first question.
TEST_F(AgendaTest, DeleteAllNeedsThreeYesesAndAsksNothingOfAnEmptyPhonebook)
{
    TAgenda* window = show("Agenda2");
    answer({QMessageBox::Ok});
    window->Action4Execute();
    // The handler is used up when a box opens, so one still pending proves that none did. It is
    // cancelled next, or it would answer a later box.
    EXPECT_EQ(pendingModalHandlers(), 1) << "an empty phonebook asks nothing";
    cancelModalHandlers();

    for (int i = 0; i < 4; ++i)
        add("InternalAgenda", QString("Contact %1").arg(i));
    // The rows were inserted behind the window's back; closing and showing it again makes it list
    // them.
    window->Action8Execute();
    window = show("Agenda2");
    // Each list ends with a refusal, so its length is also the number of questions asked. The last
    // question is a Yes/No box, unlike the two OK/Cancel boxes before it.
    const QList<QList<QMessageBox::StandardButton>> refusals = {
        {QMessageBox::Cancel},
        {QMessageBox::Ok, QMessageBox::Cancel},
        {QMessageBox::Ok, QMessageBox::Ok, QMessageBox::No},
    };
    for (const auto& answers : refusals) {
        answer(answers);
        window->Action4Execute();
        EXPECT_EQ(count("InternalAgenda"), 4) << answers.size() << " questions";
    }
    // The refused rounds have filled this list too; clearing it leaves the three texts of the
    // accepted round, in order.
    asked.clear();
    answer({QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Yes});
    window->Action4Execute();
    EXPECT_EQ(asked, QStringList({state().Mesaje[47], state().Mesaje[30], state().Mesaje[31]}));
    EXPECT_EQ(count("InternalAgenda"), 0);
    EXPECT_EQ(window->AdvToolBar1()->caption(), "");
    EXPECT_EQ(window->dataSet().recordCount(), 0);
}

// Follows one search through its life: set in the dialog, kept while sorting, shown again when the
// dialog reopens, and ended by closing it.
TEST_F(AgendaTest, SearchAndTitleClicksListAndSortOnTheServer)
{
    for (const char* name : {"Ion Pop", "ana Ionescu", "Radu Stan", "Bogdan Ion"})
        add("InternalAgenda", name);
    TAgenda* window = show("Agenda2");
    whenModal([](QWidget* modal) {
        auto* dialog = qobject_cast<TFiltruContacte*>(modal);
        ASSERT_NE(dialog, nullptr);
        dialog->Edit(1)->setText("ION");
        screenshot(dialog, "FiltruContacte");
        dialog->AdvSmoothButton1Click();
    });
    window->Action5Execute();
    EXPECT_TRUE(state().FiltruContacte.FiltruActiv);
    EXPECT_TRUE(window->AdvGlowButton(7)->isChecked());
    // "ION" matches anywhere in the name and in either case: "Ion Pop", "ana Ionescu" and "Bogdan
    // Ion" stay, "Radu Stan" drops out.
    EXPECT_EQ(window->dataSet().recordCount(), 3);

    const int name = window->DBGrid1()->dataModel().columnOfField("C0");
    // The first click sorts upwards and the second downwards. Case is ignored: by character code
    // "Bogdan" would come before "ana", but "ana Ionescu" is expected first.
    window->DBGrid1TitleClick(name);
    EXPECT_EQ(listed(window), QStringList({"ana Ionescu", "Bogdan Ion", "Ion Pop"})) << "within the search";
    window->DBGrid1TitleClick(name);
    EXPECT_EQ(listed(window), QStringList({"Ion Pop", "Bogdan Ion", "ana Ionescu"}));

    // The dialog shows the search in force; closing it ends the search.
    whenModal([](QWidget* modal) {
        auto* dialog = qobject_cast<TFiltruContacte*>(modal);
        EXPECT_EQ(dialog->Edit(1)->text(), "ION");
        dialog->close();
    });
    // Closing the dialog by its frame runs its done method, which clears the search, so all four
    // contacts are listed again.
    window->Action5Execute();
    EXPECT_FALSE(state().FiltruContacte.FiltruActiv);
    EXPECT_FALSE(window->AdvGlowButton(7)->isChecked());
    EXPECT_EQ(window->dataSet().recordCount(), 4);
    EXPECT_EQ(window->dataSet().sortField(), "") << "a search drops the sort";

    // A search set in one window ends when a window is shown.
    state().FiltruContacte.Cauta({"pop", "", "", ""});
    window->Action8Execute();
    // Showing any phonebook window starts without a search, even when the search was set while
    // another window was in use.
    show("Agenda3")->Action8Execute();
    EXPECT_FALSE(state().FiltruContacte.FiltruActiv);
    EXPECT_TRUE(state().FiltruContacte.Filtru.isEmpty());
}

// Puts the window into a run with beginRun and then tries its actions one by one. Each may do no
// more than raise StopFlag: no dialog, no change to the list, the owner or the data.
TEST_F(AgendaTest, WhileAnImportRunsTheOtherActionsOnlyAskItToStop)
{
    addUser("Ana Pop", "user-ana");
    add("PersonalAgenda", "Ion Pop", "user-ana");
    TAgenda* window = show("Agenda1");
    ASSERT_TRUE(window->beginRun());
    EXPECT_TRUE(state().OperatieInCurs);
    // A single handler watches over all the actions below. If one of them opened a dialog, the
    // handler would be used up and the pending count would fall to 0.
    whenModal([](QWidget* modal) { modal->close(); });
    const std::pair<const char*, std::function<void()>> actions[] = {
        {"add", [&] { window->Action1Execute(); }},
        {"edit", [&] { window->Action2Execute(); }},
        {"delete", [&] { window->Action3Execute(); }},
        {"delete all", [&] { window->Action4Execute(); }},
        {"search", [&] { window->Action5Execute(); }},
        {"import", [&] { window->Action6Execute(); }},
        {"export", [&] { window->Action7Execute(); }},
        {"title click", [&] { window->DBGrid1TitleClick(0); }},
        {"owner choice",
         [&] {
             window->ComboBox1()->setCurrentIndex(1);
             window->ComboBox1Change(1);
         }},
    };
    for (const auto& [what, act] : actions) {
        // Lowered before each action, so that every one has to raise it by itself.
        window->StopFlag = false;
        act();
        EXPECT_TRUE(window->StopFlag) << what;
    }
    EXPECT_EQ(pendingModalHandlers(), 1) << "nothing was asked";
    cancelModalHandlers();
    // The test moved the list to entry 1 before calling the handler, so 0 here means that the
    // handler put the old choice back.
    EXPECT_EQ(window->ComboBox1()->currentIndex(), 0) << "the owner under the import stays";
    EXPECT_EQ(window->dataSet().sortField(), "");
    EXPECT_EQ(count("PersonalAgenda"), 1);
    EXPECT_FALSE(state().FiltruContacte.FiltruActiv);

    // Closing waits for the run to end.
    window->Action8Execute();
    EXPECT_TRUE(window->isVisible());
    window->endRun();
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(state().OperatieInCurs);
}

// Takes the owner list through its states: no users, all users, one chosen user, and the chosen
// user together with a search.
TEST_F(AgendaTest, ThePersonalWindowListsAndAddsForTheChosenOwner)
{
    TAgenda* window = show("Agenda1");
    EXPECT_EQ(window->ComboBox1()->count(), 1);
    // ListaCNP runs parallel to the list box. Entry 0, all users, has an empty key, so it is there
    // even when no user exists.
    EXPECT_EQ(state().ListaCNP, QStringList{""});
    answer({QMessageBox::Ok});
    window->Action1Execute();
    EXPECT_EQ(asked, QStringList{state().Mesaje[33]}) << "no owner, no contact";
    window->Action8Execute();

    // The apostrophe in the name has to come through to the list entry unchanged.
    addUser("Ana O'Pop", "user-ana");
    addUser("Radu Stan", "user-radu");
    add("PersonalAgenda", "Ion Pop", "user-ana");
    add("PersonalAgenda", "Ion Rusu", "user-radu");
    add("PersonalAgenda", "Maria Pop", "user-radu");
    window = show("Agenda1");
    ASSERT_EQ(window->ComboBox1()->count(), 3);
    EXPECT_EQ(state().ListaCNP, QStringList({"", "user-ana", "user-radu"}));
    EXPECT_EQ(window->ComboBox1()->itemText(0), state().Mesaje[24]);
    EXPECT_EQ(window->ComboBox1()->itemText(1), state().Mesaje[23] + ": Ana O'Pop");
    EXPECT_EQ(window->dataSet().recordCount(), 3) << "every owner's contacts";

    // Entry 2 is "Radu Stan", since entry 0 is taken by all users; its key "user-radu" selects two
    // of the three contacts.
    window->ComboBox1()->setCurrentIndex(2);
    window->ComboBox1Change(2);
    EXPECT_EQ(listed(window), QStringList({"Ion Rusu", "Maria Pop"}));
    state().FiltruContacte.Cauta({"pop", "", "", ""});
    window->ComboBox1Change(2);
    // Both conditions apply: "Ion Pop" matches the search but has another owner, and "Ion Rusu"
    // has the right owner but does not match.
    EXPECT_EQ(listed(window), QStringList({"Maria Pop"})) << "the owner and the search";
    state().FiltruContacte.Renunta();
    window->ComboBox1Change(2);

    inDialog([](TAddEditContacte* d) {
        QTest::keyClicks(d->DBEdit(1), "Nou");
        d->AdvSmoothButton1Click();
    });
    window->Action1Execute();
    // The new row takes the chosen owner's key in C20 and the personal phonebook's code "1" in
    // C21.
    EXPECT_EQ(count("PersonalAgenda", "C0 = 'Nou' AND C20 = 'user-radu' AND C21 = '1'"), 1);
    screenshot(window, "Agenda1");

    // Delete all takes the chosen owner's contacts only.
    answer({QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Yes});
    window->Action4Execute();
    EXPECT_EQ(asked.last(), state().Mesaje[31]);
    // Four contacts are stored by now, three of them with "user-radu"; only "Ion Pop" of
    // "user-ana" is left.
    EXPECT_EQ(count("PersonalAgenda"), 1);

    window->Action8Execute();
    window = show("Agenda1");
    EXPECT_EQ(window->ComboBox1()->currentIndex(), 0) << "every showing starts with all users";
    EXPECT_EQ(listed(window), QStringList{"Ion Pop"});
    window->Action8Execute();
}

// Sets two policies by hand: a read-only internal window, then a personal window tied to one
// owner.
TEST_F(AgendaTest, TheClientPolicyRefusesSilentlyAndFixesTheOwner)
{
    add("InternalAgenda", "Ion Pop");
    TAgenda* internal = form("Agenda2");
    internal->setPolicy({.readOnly = true, .connectFromSettings = false, .fixedOwner = {}, .helpContext = 80});
    show("Agenda2");
    // Stays pending if the four refused actions open neither the contact dialog nor a message box.
    whenModal([](QWidget* modal) { modal->close(); });
    internal->Action1Execute();
    internal->Action2Execute();
    internal->Action3Execute();
    internal->Action4Execute();
    EXPECT_EQ(pendingModalHandlers(), 1) << "refused without a word";
    cancelModalHandlers();
    EXPECT_EQ(count("InternalAgenda"), 1);
    internal->FormHelp();
    EXPECT_EQ(host->helpOpened, QList<int>{80});
    internal->Action8Execute();

    addUser("Ana Pop", "user-ana");
    addUser("Radu Stan", "user-radu");
    add("PersonalAgenda", "Ion Pop", "user-ana");
    add("PersonalAgenda", "Radu Pop", "user-radu");
    add("PersonalAgenda", "Ana Ionescu", "user-radu");
    TAgenda* personal = form("Agenda1");
    personal->setPolicy({.readOnly = false, .connectFromSettings = false, .fixedOwner = "user-radu", .helpContext = 70});
    show("Agenda1");
    EXPECT_FALSE(personal->ComboBox1()->isEnabled());
    // The entries are all users, "Ana Pop" and "Radu Stan", so the fixed owner "user-radu" stands
    // at 2 and the disabled list cannot leave it.
    EXPECT_EQ(personal->ComboBox1()->currentIndex(), 2) << "the user's own entry";
    EXPECT_EQ(listed(personal), QStringList({"Radu Pop", "Ana Ionescu"}));
    state().FiltruContacte.Cauta({"pop", "", "", ""});
    personal->ComboBox1Change(0);
    EXPECT_EQ(personal->dataSet().recordCount(), 2) << "no other owner's choice";
    // The dialog opens with "pop" already in its edit, so pressing search at once applies that
    // search to the fixed owner's contacts.
    whenModal([](QWidget* modal) { qobject_cast<TFiltruContacte*>(modal)->AdvSmoothButton1Click(); });
    personal->Action5Execute();
    EXPECT_EQ(listed(personal), QStringList{"Radu Pop"});
    answer({QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Yes});
    personal->Action4Execute();
    // Delete all follows the search as well as the owner. Of three contacts only "Radu Pop" goes;
    // "Ana Ionescu" has the same owner but was not listed.
    EXPECT_EQ(count("PersonalAgenda"), 2);
    EXPECT_EQ(count("PersonalAgenda", "C20 = 'user-ana'"), 1);
    personal->Action8Execute();
}

TEST_F(AgendaTest, TitlesFollowTheMembersFlagAndF1TheMembersContext)
{
    // The two flags get opposite values, so the alignment of a title shows which of them its
    // window follows: Agenda1 and Agenda2 the first, the other two not.
    state().ForceRightToLeft = true;
    state().RightAlignment = false;
    const struct {
        const char* window;
        bool right;
        int help;
    } cases[] = {{"Agenda2", true, 120}, {"Agenda3", false, 130}, {"Agenda1", true, 110}, {"Agenda4", false, 140}};
    for (const auto& c : cases) {
        TAgenda* window = show(c.window);
        const int align = window->DBGrid1()->model()->headerData(0, Qt::Horizontal, Qt::TextAlignmentRole).toInt();
        // The value can carry vertical alignment flags as well, so only the right-hand bit is
        // tested.
        EXPECT_EQ((align & Qt::AlignRight) != 0, c.right) << c.window;
        window->FormHelp();
        EXPECT_EQ(host->helpOpened.last(), c.help) << c.window;
        window->Action8Execute();
    }
}

// Shows the window with three contacts and checks its title, its buttons and the visible import
// and export actions.
TEST_F(AgendaTest, TheInternalWindowAsItShows)
{
    add("InternalAgenda", "Ana Pop", "", "0721 000 111");
    add("InternalAgenda", "Ion Ionescu", "", "0722 123 456");
    add("InternalAgenda", "Ștefan Marin", "", "021 300 4000");
    host->Culoriformuri();
    TAgenda* window = show("Agenda2");
    ASSERT_TRUE(window->dataSet().setCurrentRow(1));
    EXPECT_EQ(window->windowTitle(), QString::fromUtf8(" Agenda internă"));
    for (int k : {1, 2, 3, 4, 5, 6, 7, 9})
        EXPECT_NE(window->AdvGlowButton(k), nullptr) << k;
    EXPECT_TRUE(window->Action(6)->isVisible()) << "import and export come with the exchange";
    EXPECT_TRUE(window->Action(7)->isVisible());
    // Lets pending events run, so that the picture shows the window after its layout and painting.
    QTest::qWait(10);
    screenshot(window, "Agenda2");
    window->Action8Execute();
}

// Jumps to the end of a long list in two ways and checks that only the rows near the start and the
// end are read.
TEST_F(AgendaTest, CtrlEndAndTheScrollBarReachTheLastContactAtOnce)
{
    constexpr int kContacts = 20000;
    QSqlQuery q(databaseOf("InternalAgenda"));
    // One recursive statement inserts all the rows, far quicker than 20000 single inserts. Names
    // are padded to five digits, and as 20000 has five itself, the last one can be compared with a
    // plain "Contact 20000".
    ASSERT_TRUE(q.exec(QString("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                               "INSERT INTO InternalAgenda (C0, C21, CNP) "
                               "SELECT printf('Contact %05d', i), '2', printf('%025d', i) FROM n")
                           .arg(kContacts)))
        << q.lastError().text().toStdString();
    TAgenda* window = show("Agenda2");
    DataGrid* grid = window->DBGrid1();
    DataSet& ds = window->dataSet();
    // Counts the rows whose values have been read. The row count alone says nothing here, since
    // the grid knows all 20000 rows from the start.
    auto readRows = [&] {
        int read = 0;
        for (int r = 0; r < ds.rowCount(); ++r)
            read += ds.isRead(r) ? 1 : 0;
        return read;
    };
    EXPECT_EQ(grid->model()->rowCount(), kContacts) << "the grid knows every row";

    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
    QTest::qWait(10);
    EXPECT_EQ(ds.currentRow(), kContacts - 1);
    EXPECT_EQ(ds.fieldValue("C0").toString(), QString("Contact %1").arg(kContacts));
    EXPECT_EQ(window->StatusBar1()->panel(2)->text(),
              state().Mesaje[25] + QString(" %1 / %1").arg(kContacts));
    // Showing the window reads the first block and the jump reads the last. A larger count would
    // mean that the rows between were fetched on the way.
    EXPECT_LE(readRows(), 2 * DataSet::kBlockSize) << "the first and the last block, nothing between";
    grid->horizontalScrollBar()->setValue(0);
    screenshot(window, "Agenda2_end");

    // The scroll bar dragged to the bottom from the top.
    window->FormShow();
    QTest::qWait(10);
    grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
    // Repaint draws at once instead of waiting for the event loop, so the rows now in view are
    // asked for before the checks below.
    grid->viewport()->repaint();
    EXPECT_TRUE(ds.isRead(kContacts - 1));
    EXPECT_EQ(grid->model()->index(kContacts - 1, 0).data().toString(), QString("Contact %1").arg(kContacts));
    EXPECT_LE(readRows(), 2 * DataSet::kBlockSize);
    screenshot(window, "Agenda2_scrolled_to_the_end");
    window->Action8Execute();
}
