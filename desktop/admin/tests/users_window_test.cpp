// The phonebook users window and the user editor, on the phonebook database
// on SQLite and on PostgreSQL: adding, editing, refusing, deleting with the
// personal phonebook, deleting all, sorting; the editor's records.

#include "add_edit_utilizatori.h"
#include "data_grid.h"
#include "fake_host.h"
#include "utilizatori.h"

#include "bracket_record.h"
#include "password_hash.h"
#include "rights_record.h"
#include "secrets.h"
#include "test_support.h"
#include "widget_testing.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QAbstractButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QSqlError>
#include <QSqlQuery>

#include <gtest/gtest.h>

using namespace vandrel;
using namespace vandrel::desktop;
using namespace vandrel::desktop::test;

namespace {

// A field's value stands between its own marker and the next one: field 9 is 1, field 12, the SMS
// password, is empty, and [15] merely closes field 14.
const QString kDefaultC4 = "[1][2][3][4]1[5]1[6]1[7]1[8]1[9]1[10]0[11][12][13]1[14]1[15]\r\n";
// The fourth line of C5 for a new user. Fields 9 to 11 are the refresh, session and row numbers,
// here 1, 30 and 50.
const QString kDefaultLine4 = "[1]1[2]1[3]1[4]1[5]1[6]1[7]1[8]1[9]1[10]30[11]50[12]0[13]0[14]0[15][16][17][18]";

class UsersWindowTest : public ::testing::TestWithParam<db::DbEngine> {
protected:
    void SetUp() override
    {
        ensureWidgetsApp();
        QString error;
        host = FakeHost::withShippedTexts(folder.appFolder(), &error);
        ASSERT_TRUE(host) << error.toStdString();
        // "(local)" stands for the embedded database in the data folder; the PostgreSQL run
        // replaces these parameters below.
        db::PhonebookParams params = db::PhonebookParams::fromServerSetting("(local)", "", "", folder.dataFolder());
        if (GetParam() == db::DbEngine::PostgreSQL) {
            VANDREL_REQUIRE_POSTGRES(server);
            postgres = std::make_unique<vandrel::test::TempPostgresDatabase>(*server);
            ASSERT_TRUE(postgres->ok()) << postgres->error().toStdString();
            params = postgres->params();
        }
        // The connection and the tables come before the windows, which work on them.
        ASSERT_TRUE(state().ConnectUniConnection1(params, &error)) << error.toStdString();
        ASSERT_TRUE(state().UniConnection1()->createTables(&error)) << error.toStdString();
        host->createWindows({
            {"AddEditUtilizatori", [](DesktopProgram& p, QWidget* w) { return new TAddEditUtilizatori(p, w); }},
            {"Utilizatori", [](DesktopProgram& p, QWidget* w) { return new TUtilizatori(p, w); }},
        });
        host->Culoriformuri();
        window = dynamic_cast<TUtilizatori*>(host->window("Utilizatori")->widget());
    }

    void TearDown() override
    {
        // A failed check can leave a dialog open; it is closed while the program it belongs to
        // still exists.
        closeModals();
        host.reset();
    }

    DesktopState& state() { return host->state(); }
    QSqlDatabase db() { return state().UniConnection1()->connection(); }

    void addUser(const QString& login, const QString& name, const QString& key, const QString& c4 = "",
                 const QString& c5 = "")
    {
        QSqlQuery q(db());
        q.prepare("INSERT INTO Users (C0, C1, C2, C3, C4, C5, CNP) VALUES (?, ?, ?, 'User', ?, ?, ?)");
        // The values are bound in the order of the question marks. C3 is the fixed 'User' in the
        // statement, so six values fill six marks.
        for (const QString& v : {login, GetPassword("pw-" + login), name, c4, c5, key})
            q.addBindValue(v);
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }
    void addContact(const QString& table, const QString& name, const QString& owner)
    {
        QSqlQuery q(db());
        // SQL cannot bind a table name, so it is put into the text; the values are bound.
        q.prepare(QString("INSERT INTO %1 (C0, C20, CNP) VALUES (?, ?, ?)").arg(table));
        q.addBindValue(name);
        q.addBindValue(owner);
        // Each contact gets its own key of 25 digits padded with zeros, the length the program's
        // own keys have: the first ends in 1, the next in 2.
        q.addBindValue(QString("%1").arg(++serial_, 25, 10, QLatin1Char('0')));
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }
    int count(const QString& table, const QString& where = "1 = 1")
    {
        QSqlQuery q(db());
        // A failed query gives -1, so it cannot pass for a table with no rows.
        if (!q.exec(QString("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where)) || !q.next())
            return -1;
        return q.value(0).toInt();
    }
    QString column(const QString& login, const QString& c)
    {
        QSqlQuery q(db());
        q.prepare(QString("SELECT %1 FROM Users WHERE C0 = ?").arg(c));
        q.addBindValue(login);
        return q.exec() && q.next() ? q.value(0).toString() : QString("<none>");
    }
    QStringList listed()
    {
        DataSet& ds = window->TBUsers();
        // The data set may hold only part of the rows until asked for all. The logins come out in
        // its current order, so sorting can be checked here too.
        ds.fetchAll();
        QStringList out;
        for (int r = 0; r < ds.rowCount(); ++r)
            out << ds.value(r, ds.fieldIndex("C0")).toString();
        return out;
    }
    void select(const QString& login)
    {
        // Makes the row current, and that is the row the edit and delete actions work on.
        ASSERT_TRUE(window->TBUsers().locate("C0", login)) << login.toStdString();
    }
    // Runs act on the editor as soon as it shows.
    static void inEditor(std::function<void(TAddEditUtilizatori*)> act)
    {
        // Must be called before the action that opens the editor, since that action returns only
        // when the editor has closed. The act therefore has to end by closing it.
        whenModal([act](QWidget* modal) {
            auto* editor = qobject_cast<TAddEditUtilizatori*>(modal);
            ASSERT_NE(editor, nullptr) << "the user editor";
            act(editor);
        });
    }
    void answer(QList<QMessageBox::StandardButton> buttons) { answerBoxes(buttons, &asked); }

    // Members are destroyed in reverse order, so the host with its connection goes before the
    // temporary database and the folder holding the files.
    vandrel::test::TempAppFolder folder;
    std::unique_ptr<vandrel::test::TempPostgresDatabase> postgres;
    std::unique_ptr<FakeHost> host;
    TUtilizatori* window = nullptr;
    // Texts of the boxes answered so far; it grows over several calls of answer until a test
    // clears it.
    QStringList asked;
    int serial_ = 0;
};

TEST_P(UsersWindowTest, AddCancelSaveAndEditKeepWhatIsNotTyped)
{
    window->show();
    inEditor([](TAddEditUtilizatori* e) {
        e->DBEdit1()->setText("typed");
        e->AdvSmoothButton2Click();
    });
    window->Action1Execute();
    EXPECT_EQ(count("Users"), 0) << "a cancelled add leaves no row";
    EXPECT_EQ(window->TBUsers().rowCount(), 0);

    QString caption;
    inEditor([&](TAddEditUtilizatori* e) {
        caption = e->windowTitle();
        screenshot(e, "AddEditUtilizatori");
        EXPECT_EQ(e->DBComboBox1()->currentText(), "User");
        e->DBEdit1()->setText("Ana");
        e->DBEdit2()->setText("secret");
        e->DBEdit3()->setText("Ana Pop");
        e->Edit(5)->setText("sms-pass");
        e->AdvSmoothButton1Click();
    });
    window->Action1Execute();
    EXPECT_EQ(caption, state().Mesaje[54]);
    ASSERT_EQ(count("Users"), 1);
    EXPECT_EQ(column("Ana", "C1"), GetPassword("secret"));
    EXPECT_EQ(column("Ana", "C3"), "User");
    EXPECT_TRUE(QRegularExpression("^[0-9]{25}$").match(column("Ana", "CNP")).hasMatch());
    const QString c4 = column("Ana", "C4");
    EXPECT_FALSE(c4.contains("sms-pass")) << "the SMS password is stored protected";
    // Once unprotected, the record equals the default with field 12 filled in, so saving changed
    // nothing else.
    EXPECT_EQ(unprotectRightsRecord(c4, state().secrets()),
              QString(kDefaultC4).replace("[12][13]", "[12]sms-pass[13]"));
    // Lines are parted by CR LF and counted from 0, so index 3 is the fourth line.
    EXPECT_EQ(column("Ana", "C5").split("\r\n").value(3), kDefaultLine4);
    EXPECT_TRUE(column("Ana", "C5").endsWith("[18]\r\n"));

    // An edit shows no secret, and keeps what is left untouched.
    select("Ana");
    inEditor([&](TAddEditUtilizatori* e) {
        caption = e->windowTitle();
        EXPECT_EQ(e->DBEdit2()->text(), "") << "the hash is never shown";
        EXPECT_EQ(e->Edit(5)->text(), "") << "nor the SMS password";
        EXPECT_EQ(e->DBEdit3()->text(), "Ana Pop");
        e->DBEdit3()->setText("Ana P.");
        // Brackets are what divides the record: a typed "[2]" would otherwise be read as the start
        // of field 2 and shift what follows.
        e->Edit(1)->setText("2[0]1\n");
        e->AdvSmoothButton1Click();
    });
    window->Action2Execute();
    EXPECT_EQ(caption, state().Mesaje[55]);
    EXPECT_EQ(column("Ana", "C2"), "Ana P.");
    // The password field was empty on saving, which means unchanged and not an empty password.
    EXPECT_EQ(column("Ana", "C1"), GetPassword("secret"));
    // The expected text is built with clean itself, so what is checked is that the editor applies
    // it and that the SMS password, shown empty, survived.
    EXPECT_EQ(unprotectRightsRecord(column("Ana", "C4"), state().secrets()),
              QString(kDefaultC4).replace("[1][2]", "[1]" + BracketRecord::clean("2[0]1\n") + "[2]").replace("[12][13]", "[12]sms-pass[13]"))
        << "markers and line breaks typed into a field are dropped";

    select("Ana");
    inEditor([](TAddEditUtilizatori* e) {
        e->DBEdit2()->setText("other");
        e->AdvSmoothButton1Click();
    });
    window->Action2Execute();
    EXPECT_EQ(column("Ana", "C1"), GetPassword("other"));

    select("Ana");
    inEditor([](TAddEditUtilizatori* e) {
        e->DBEdit3()->setText("changed");
        // Closed by the window itself and not by the cancel button; the typed name has to be
        // dropped all the same.
        e->close();
    });
    window->Action2Execute();
    EXPECT_EQ(column("Ana", "C2"), "Ana P.") << "closing the editor cancels the row";
    screenshot(window, "Utilizatori");
}

TEST_P(UsersWindowTest, RefusesAUserWithoutLoginOrPasswordOrWithAnotherUsersLogin)
{
    addUser("Ion", "Ion Pop", "1");
    window->show();
    // Each refusal names the field and why.
    const QString required = state().Mesaje[msg::kRequired];
    // With an empty message the expected refusals below would shrink to the field's name and prove
    // little.
    ASSERT_FALSE(required.isEmpty());
    const struct {
        const char* name;
        const char* login;
        const char* password;
        // A login of blanks counts as none, and "iON" collides with "Ion" because logins are
        // compared without regard to case.
        QString refusal;
    } cases[] = {{"no login", "  ", "x", "Utilizator: " + required},
                 {"no password", "new", "", QString::fromUtf8("Parolă: ") + required},
                 {"login taken", "iON", "x", "Utilizator: " + state().Mesaje[msg::kInUse]}};
    for (const auto& c : cases) {
        bool stayedOpen = false;
        inEditor([&](TAddEditUtilizatori* e) {
            e->DBEdit1()->setText(c.login);
            e->DBEdit2()->setText(c.password);
            // Queued inside the editor's own handler, because the refusal comes up on top of the
            // open editor when saving is tried.
            answer({QMessageBox::Ok});
            e->AdvSmoothButton1Click();
            // Read after the refusal and before the cancel, the one moment that tells whether the
            // editor stayed open for correction.
            stayedOpen = e->isVisible();
            e->AdvSmoothButton2Click();
        });
        window->Action1Execute();
        EXPECT_TRUE(stayedOpen) << c.name;
        EXPECT_EQ(count("Users"), 1) << c.name;
    }
    QStringList refusals;
    for (const auto& c : cases)
        refusals << c.refusal;
    EXPECT_EQ(asked, refusals);

    // Renaming a user to another's login is refused as well; his own is his.
    addUser("Dan", "Dan", "2");
    // Dan was added by plain SQL, so the list has to be loaded again before he can be selected.
    window->FormShow();
    select("Dan");
    inEditor([&](TAddEditUtilizatori* e) {
        e->DBEdit1()->setText("ION");
        answer({QMessageBox::Ok});
        e->AdvSmoothButton1Click();
        // DAN differs from the row's own login in case alone. A search that did not leave out the
        // edited row would refuse it.
        e->DBEdit1()->setText("DAN");
        e->AdvSmoothButton1Click();
    });
    window->Action2Execute();
    // Key 2 under the new spelling shows that the same row was renamed, not a new one added.
    EXPECT_EQ(column("DAN", "CNP"), "2");
}

TEST_P(UsersWindowTest, DeletingAUserTakesHisPersonalContactsOnly)
{
    addUser("ana", "Ana", "1");
    addUser("ion", "Ion", "2");
    addContact("PersonalAgenda", "a1", "1");
    addContact("PersonalAgenda", "a2", "1");
    addContact("PersonalAgenda", "i1", "2");
    // These two contacts carry ana's key as well, so a deletion by owner reaching beyond the
    // personal phonebook would show.
    addContact("InternalAgenda", "in", "1");
    addContact("CommonAgenda", "co", "1");
    window->show();
    select("ana");
    // Three attempts: declined at the first question, declined at the second, then confirmed at
    // both.
    answer({QMessageBox::Cancel});
    window->Action3Execute();
    select("ana");
    answer({QMessageBox::Ok, QMessageBox::No});
    window->Action3Execute();
    EXPECT_EQ(count("Users"), 2) << "declined";
    select("ana");
    answer({QMessageBox::Ok, QMessageBox::Yes});
    window->Action3Execute();
    EXPECT_EQ(asked.value(0), state().Mesaje[56] + " \"Ana\"?");
    // The attempts asked one, two and two questions, so index 2 is the second question of the
    // second attempt.
    EXPECT_EQ(asked.value(2), state().Mesaje[57] + " \"Ana\".\n" + state().Mesaje[37]) << "on two lines";
    EXPECT_EQ(listed(), QStringList{"ion"});
    EXPECT_EQ(count("PersonalAgenda"), 1);
    EXPECT_EQ(count("PersonalAgenda", "C20 = '2'"), 1);
    EXPECT_EQ(count("InternalAgenda"), 1);
    EXPECT_EQ(count("CommonAgenda"), 1);
}

TEST_P(UsersWindowTest, DeleteAllAsksFourQuestions)
{
    window->show();
    window->Action4Execute();
    EXPECT_TRUE(asked.isEmpty()) << "an empty list asks nothing";
    addUser("ana", "Ana", "1");
    addUser("ion", "Ion", "2");
    addContact("PersonalAgenda", "a1", "1");
    addContact("CommonAgenda", "co", "1");
    // The rows came in by plain SQL; without loading the list again it would still count as empty
    // and nothing would be asked.
    window->FormShow();
    using B = QMessageBox::StandardButton;
    // Each row goes one question further than the last before declining, so a refusal at any of
    // the four is shown to delete nothing.
    const QList<QList<B>> declined = {
        {B::Cancel}, {B::Ok, B::Cancel}, {B::Ok, B::Ok, B::No}, {B::Ok, B::Ok, B::Yes, B::No}};
    for (const auto& answers : declined) {
        answer(answers);
        window->Action4Execute();
        EXPECT_EQ(count("Users"), 2) << "declined at question " << answers.size();
    }
    // The declined rounds left 1 + 2 + 3 + 4 = 10 texts; they are dropped so that the last round
    // can be counted alone.
    asked.clear();
    answer({B::Ok, B::Ok, B::Yes, B::Yes});
    window->Action4Execute();
    EXPECT_EQ(asked.size(), 4);
    EXPECT_EQ(count("Users"), 0);
    EXPECT_EQ(count("PersonalAgenda"), 0);
    EXPECT_EQ(count("CommonAgenda"), 1);
    EXPECT_TRUE(listed().isEmpty());
}

TEST_P(UsersWindowTest, TitleClicksToggleTheSortAndShowingAgainUnsorts)
{
    addUser("b", "Bea", "1");
    // By name the order is Ana, Bea, Cris, so the logins read c, b, a. That is neither the order
    // of insertion nor the order of the logins.
    addUser("a", "Cris", "2");
    addUser("c", "Ana", "3");
    window->show();
    // The column is looked up by its field, so the test does not depend on where the grid shows
    // it.
    const int nameColumn = window->DBGrid1()->dataModel().columnOfField("C2");
    window->DBGrid1TitleClick(nameColumn);
    EXPECT_EQ(listed(), (QStringList{"c", "b", "a"}));
    window->DBGrid1TitleClick(nameColumn);
    EXPECT_EQ(listed(), (QStringList{"a", "b", "c"}));
    window->DBGrid1TitleClick(nameColumn);
    EXPECT_EQ(listed(), (QStringList{"c", "b", "a"}));
    window->hide();
    window->show();
    EXPECT_EQ(window->TBUsers().sortField(), "");
}

// Runs every test above once for each engine; the function gives the readable ending of the test's
// name.
INSTANTIATE_TEST_SUITE_P(Engines, UsersWindowTest, ::testing::Values(db::DbEngine::SQLite, db::DbEngine::PostgreSQL),
                         [](const auto& info) { return info.param == db::DbEngine::SQLite ? "SQLite" : "PostgreSQL"; });

// The editor's reading of stored records, without a database.
class UserEditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ensureWidgetsApp();
        // Neither shipped texts nor a connection are set up, as these tests only read and write
        // the editor's fields.
        host = std::make_unique<FakeHost>(folder.appFolder());
        editor = std::make_unique<TAddEditUtilizatori>(*host, nullptr);
    }
    vandrel::test::TempAppFolder folder;
    std::unique_ptr<FakeHost> host;
    // Declared after the host it refers to, and so destroyed before it. It has no parent widget
    // that could delete it as well.
    std::unique_ptr<TAddEditUtilizatori> editor;
};

TEST_F(UserEditorTest, ReadsMissingAndJunkFieldsAsSpecified)
{
    // Reading leaves a field as it was when its part of the record is absent, so the fields are
    // set to their defaults before each case.
    editor->StergeCampuri();
    editor->CitesteSetari1("");
    for (int k = 1; k <= 9; ++k)
        EXPECT_FALSE(editor->CheckBox(k)->isChecked()) << "an empty C4 leaves box " << k << " clear";
    EXPECT_EQ(editor->Edit(1)->text(), "");

    editor->StergeCampuri();
    editor->EditI(13)->setText("left");
    // A page holds six pairs, EditI in the odd fields and EditE in the even ones. On the second
    // page field 2 is thus EditE(7) and field 12 is EditE(12), while EditI(13) would begin the
    // third page, which is not given.
    editor->ListaSetari2 = {"[1]201[2]Ana[3][4][5][6][7][8][9][10][11][12][13]",
                            "[1]301[2]Dan[3][4][5][6][7][8][9][10][11][12]x[13]"};
    editor->CitesteSetari2();
    EXPECT_EQ(editor->EditI(1)->text(), "201");
    EXPECT_EQ(editor->EditE(7)->text(), "Dan");
    EXPECT_EQ(editor->EditE(12)->text(), "x");
    EXPECT_EQ(editor->EditI(13)->text(), "left") << "a missing page keeps the defaults";
    // The options are in the fourth line, also not given, so the session number keeps its default
    // of 30.
    EXPECT_EQ(editor->SpinEdit(2)->value(), 30);

    // Text that is no number gives 15, 20 and 50, which are not all the defaults of a new user.
    // Numbers out of range go to the nearest limit: 0 becomes 1, 99999 becomes 3600 and 5 rows
    // become 10. The last row passes unchanged.
    const struct {
        const char* refresh;
        const char* session;
        const char* rows;
        int r, s, n;
    } numbers[] = {{"abc", "", "x", 15, 20, 50}, {"0", "99999", "5", 1, 3600, 10}, {"900", "45", "500", 900, 45, 500}};
    for (const auto& c : numbers) {
        editor->StergeCampuri();
        // Three empty pages put the options in the fourth line. The first eight fields alternate
        // between 0 and 1, so reading one field too far would show in boxes 10 and 11.
        editor->ListaSetari2 = {"", "", "",
                                QString("[1]0[2]1[3]0[4]1[5]0[6]1[7]0[8]1[9]%1[10]%2[11]%3[12]1[13]0[14]1[15]+40 (21) "
                                        "1-2[16][17]p,9#[18]")
                                    .arg(c.refresh, c.session, c.rows)};
        editor->CitesteSetari2();
        EXPECT_EQ(editor->SpinEdit(1)->value(), c.r) << c.refresh;
        EXPECT_EQ(editor->SpinEdit(2)->value(), c.s) << c.session;
        EXPECT_EQ(editor->SpinEdit(3)->value(), c.n) << c.rows;
        EXPECT_FALSE(editor->CheckBox(10)->isChecked());
        EXPECT_TRUE(editor->CheckBox(11)->isChecked());
        EXPECT_TRUE(editor->CheckBox(18)->isChecked());
        EXPECT_EQ(editor->Edit(6)->text(), "+40 (21) 1-2") << "shown as stored";
    }
    // The editor still holds the last row. The leading + becomes 00 and blanks and brackets go, so
    // "+40 (21) 1-2" is written as 0040211-2.
    EXPECT_EQ(editor->optionLines().forwardNumbers[0], "0040211-2") << "cleaned when written";
    EXPECT_EQ(editor->optionLines().forwardNumbers[2], "p,9#");
}

TEST_F(UserEditorTest, VerificaNumarKeepsDialCharactersAndPauses)
{
    // A plus sign counts only at the start, where it becomes 00; inside a number it is dropped, so
    // "12+34" gives 1234. Digits, p, P, comma, #, * and - are kept, other letters are not.
    const std::pair<const char*, const char*> cases[] = {
        {"+40 (721) 123-456", "0040721123-456"}, {"12+34", "1234"}, {"p,0123#*P", "p,0123#*P"},
        {"abc", ""},                             {"+", "00"},       {"", ""},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(TAddEditUtilizatori::VerificaNumar(in), out) << in;
    // The whole text has to be a number: "1x" gives the fallback 3, not the 1 it begins with.
    EXPECT_EQ(TAddEditUtilizatori::StrToNum("12", 3), 12);
    EXPECT_EQ(TAddEditUtilizatori::StrToNum("1x", 3), 3);
    // Blanks around the 1 do not matter, but a word such as "yes" does not count as true.
    EXPECT_TRUE(TAddEditUtilizatori::GetBoolean(" 1 "));
    EXPECT_FALSE(TAddEditUtilizatori::GetBoolean("yes"));
    EXPECT_EQ(TAddEditUtilizatori::SetBoolean(true), "1");
    // Field 2 is what lies between [2] and [3], the rule the stored records above follow.
    EXPECT_EQ(TAddEditUtilizatori::substr(2, "[1]a[2]b[3]"), "b");
}

}  // namespace
