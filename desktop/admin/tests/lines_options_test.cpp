// The telephone lines windows, the server options window and the
// administrators window, on the settings file of a new installation.

#include "app_users.h"
#include "fake_host.h"
#include "field_editor.h"
#include "line_listing.h"
#include "linii_cti.h"
#include "optiuni.h"

#include "data_grid.h"
#include "password_hash.h"
#include "test_support.h"
#include "widget_testing.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QSqlQuery>

#include <gtest/gtest.h>

using namespace vandrel;
using namespace vandrel::desktop;
using namespace vandrel::desktop::test;

namespace {

// Runs the settings windows on a FakeHost in a temporary folder. lines and options point to
// windows that the host owns, so they are valid only until TearDown resets it.
class SettingsWindowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ensureWidgetsApp();
        QString error;
        host = FakeHost::withShippedTexts(folder.appFolder(), &error);
        ASSERT_TRUE(host) << error.toStdString();
        host->createWindows({
            {"Optiuni", [](DesktopProgram& p, QWidget* w) { return new TOptiuni(p, w); }},
            {"LiniiCTI", [](DesktopProgram& p, QWidget* w) { return new TLiniiCTI(p, w); }},
            {"AdaugaLiniiCTI", [](DesktopProgram& p, QWidget* w) { return new TAdaugaLiniiCTI(p, w); }},
        });
        // Colours the windows once after they are created, before a test shows them.
        host->Culoriformuri();
        // The names offered for a line, by index: 0 is A, 1 is B, 2 the PBX link and 3 the entry
        // for no line. addRun picks by this index, and a run of terminals moves along the list
        // from there.
        state().LiniiTAPI = {"A", "B", kPbxLink, kNoCtiLine};
        lines = dynamic_cast<TLiniiCTI*>(host->window("LiniiCTI")->widget());
        options = dynamic_cast<TOptiuni*>(host->window("Optiuni")->widget());
    }
    void TearDown() override
    {
        // Open dialogs are closed first, because resetting the host deletes the windows they
        // belong to.
        closeModals();
        host.reset();
    }
    DesktopState& state() { return host->state(); }

    // The stored lines as "name/extension/type", in the table's order.
    QStringList storedLines()
    {
        QSqlQuery q(state().settingsFile().database());
        QStringList out;
        // rowid follows the order of insertion here, so a run of terminals is listed in the order
        // in which it was stored.
        q.exec("SELECT C0, C1, C3 FROM LinesCTI ORDER BY rowid");
        while (q.next())
            out << QString("%1/%2/%3").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString());
        return out;
    }
    // Deletes behind the window's back; the window has to be loaded again with FormShow before it
    // is used.
    void clearLines() { QSqlQuery(state().settingsFile().database()).exec("DELETE FROM LinesCTI"); }
    // Adds through the dialog: line name index, extension, terminal type, count.
    void addRun(int line, const QString& extension, int type, int terminals, bool save = true)
    {
        // The answers are queued before Action1Execute opens the dialog. The values are captured
        // by copy, so the handler does not depend on the arguments still being there.
        whenModal([=](QWidget* modal) {
            auto* d = qobject_cast<TAdaugaLiniiCTI*>(modal);
            ASSERT_NE(d, nullptr);
            d->DBComboBox1()->setCurrentIndex(line);
            d->DBEdit1()->setText(extension);
            d->ComboBox1()->setCurrentIndex(type);
            d->SpinEdit1()->setValue(terminals);
            if (save)
                d->AdvSmoothButton1Click();
            else
                d->AdvSmoothButton2Click();
        });
        lines->Action1Execute();
    }
    QStringList listed()
    {
        DataSet& ds = lines->clientdataset1();
        // Fetches the remaining rows first, so that rowCount covers the whole list.
        ds.fetchAll();
        QStringList out;
        for (int r = 0; r < ds.rowCount(); ++r)
            out << ds.value(r, ds.fieldIndex("C1")).toString();
        return out;
    }

    vandrel::test::TempAppFolder folder;
    std::unique_ptr<FakeHost> host;
    TLiniiCTI* lines = nullptr;
    TOptiuni* options = nullptr;
};

TEST(LineRuns, NextExtensionKeepsTheWidth)
{
    // The width is kept while the number fits: "0999" gives "1000", but "99" has to grow to "100".
    // Text that is not all digits, and empty text, comes back unchanged. The 20-digit case is too
    // large for a signed 64-bit integer, so it guards against a plain conversion to one.
    const std::pair<const char*, const char*> cases[] = {
        {"201", "202"}, {"0201", "0202"}, {"0999", "1000"}, {"99", "100"}, {"20A", "20A"}, {"", ""},
        {"12345678901234567899", "12345678901234567900"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(nextExtension(in), out) << in;
}

TEST_F(SettingsWindowsTest, RunsOfTerminals)
{
    lines->show();
    addRun(0, "201", 2, 3, false);
    EXPECT_TRUE(storedLines().isEmpty()) << "a cancelled add leaves no row";

    // Each terminal takes the next line name and the next extension: three from index 0 and "201"
    // give A/201, B/202 and PBX link/203. A count of ten stops at the same three rows, before the
    // entry for no line. "20A" cannot be counted up, so both rows keep it. Starting at index 2
    // leaves room for one row only.
    const struct {
        const char* name;
        int line;
        const char* extension;
        int count;
        QStringList rows;
    } cases[] = {
        {"three", 0, "201", 3, {"A/201/2", "B/202/2", "PBX link/203/2"}},
        {"ten, the list ends", 0, "201", 10, {"A/201/2", "B/202/2", "PBX link/203/2"}},
        {"not a number", 0, "20A", 2, {"A/20A/2", "B/20A/2"}},
        {"leading zero", 0, "0201", 2, {"A/0201/2", "B/0202/2"}},
        {"from the fixed entry", 2, "7", 3, {"PBX link/7/2"}},
    };
    for (const auto& c : cases) {
        // The table is emptied and the window loaded again, so that no case sees the rows of the
        // one before.
        clearLines();
        lines->FormShow();
        addRun(c.line, c.extension, 2, c.count);
        EXPECT_EQ(storedLines(), c.rows) << c.name;
    }
    QSqlQuery q(state().settingsFile().database());
    // Looks at the row left by the last case. Type index 2 is stored twice, as the number in C3
    // and as its caption in C2.
    ASSERT_TRUE(q.exec("SELECT C2, CNP FROM LinesCTI") && q.next());
    EXPECT_EQ(q.value(0).toString(), "Terminal IP");
    EXPECT_EQ(q.value(1).toString().size(), 25);
}

TEST_F(SettingsWindowsTest, EditSortAndDeleteLines)
{
    lines->show();
    // No answer is queued here, because editing without a current row must not open the dialog at
    // all.
    lines->Action2Execute();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(storedLines().isEmpty()) << "editing an empty list does nothing";

    // Added out of order on purpose: B/301, A/210, A/250. Sorting by line name puts both A rows
    // first, which gives 210, 250, 301.
    addRun(1, "301", 0, 1);
    addRun(0, "210", 1, 1);
    addRun(0, "250", 1, 1);
    lines->FormShow();
    EXPECT_EQ(listed(), (QStringList{"210", "250", "301"})) << "ordered by line name";
    const int extension = lines->DBGrid1()->dataModel().columnOfField("C1");
    // The first click sorts by extension upwards, which happens to match the order by name; the
    // second turns it round and the third turns it back. Only the second click therefore changes
    // what is seen.
    lines->DBGrid1TitleClick(extension);
    EXPECT_EQ(listed(), (QStringList{"210", "250", "301"}));
    lines->DBGrid1TitleClick(extension);
    EXPECT_EQ(listed(), (QStringList{"301", "250", "210"}));
    lines->DBGrid1TitleClick(extension);
    EXPECT_EQ(listed(), (QStringList{"210", "250", "301"}));

    // Editing and deleting act on the current row, so the row is located before each of them.
    ASSERT_TRUE(lines->clientdataset1().locate("C1", "250"));
    whenModal([](QWidget* modal) {
        auto* d = qobject_cast<TAdaugaLiniiCTI*>(modal);
        ASSERT_NE(d, nullptr);
        screenshot(d, "AdaugaLiniiCTI");
        EXPECT_FALSE(d->SpinEdit1()->isVisible()) << "no run when editing";
        EXPECT_EQ(d->ComboBox1()->currentIndex(), 1);
        // The row was added with type 1; after saving, C3 must hold the new index 3 while name and
        // extension stay as they were.
        d->ComboBox1()->setCurrentIndex(3);
        d->AdvSmoothButton1Click();
    });
    lines->Action2Execute();
    EXPECT_TRUE(storedLines().contains("A/250/3"));
    screenshot(lines, "LiniiCTI");

    ASSERT_TRUE(lines->clientdataset1().locate("C1", "250"));
    // Action3 deletes the current row and Action4 all rows, each after a question. Of three rows
    // two remain; Cancel leaves both, and OK then empties the table.
    answerBoxes({QMessageBox::Ok});
    lines->Action3Execute();
    EXPECT_EQ(storedLines().size(), 2);
    answerBoxes({QMessageBox::Cancel});
    lines->Action4Execute();
    EXPECT_EQ(storedLines().size(), 2);
    answerBoxes({QMessageBox::Ok});
    lines->Action4Execute();
    EXPECT_TRUE(storedLines().isEmpty());
    EXPECT_TRUE(listed().isEmpty());
}

TEST_F(SettingsWindowsTest, ALineNeedsANameAndAnExtension)
{
    lines->show();
    const QString required = state().Mesaje[msg::kRequired];
    // An empty message would let the comparisons below pass without the reason for the refusal.
    ASSERT_FALSE(required.isEmpty());
    const struct {
        const char* name;
        QStringList names;  // what the exchange listed
        const char* extension;
        QString refusal;
    } cases[] = {
        {"no line listed", {}, "201", "Nume linie: " + required},
        {"no extension", {"A", kNoCtiLine}, "", "Interior: " + required},
        {"blanks for an extension", {"A", kNoCtiLine}, "  ", "Interior: " + required},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        state().LiniiTAPI = c.names;
        QStringList asked;
        bool stayed = false;
        whenModal([&](QWidget* modal) {
            auto* d = qobject_cast<TAdaugaLiniiCTI*>(modal);
            ASSERT_NE(d, nullptr);
            // With no names listed there is nothing to select, and index -1 stands for no choice.
            d->DBComboBox1()->setCurrentIndex(c.names.isEmpty() ? -1 : 0);
            d->DBEdit1()->setText(c.extension);
            // Queued inside the first handler, because the refusal opens on top of the add dialog
            // when its save button is clicked.
            answerBoxes({QMessageBox::Ok}, &asked);
            d->AdvSmoothButton1Click();
            // Read before the cancel button below, which closes the dialog; without that click
            // Action1Execute would keep waiting.
            stayed = d->isVisible();
            if (stayed)
                screenshot(d, "AdaugaLiniiCTI_refused");
            d->AdvSmoothButton2Click();
        });
        lines->Action1Execute();
        EXPECT_EQ(asked, QStringList{c.refusal});
        EXPECT_TRUE(stayed);
        EXPECT_TRUE(storedLines().isEmpty());
    }
}

TEST_F(SettingsWindowsTest, OptionsLoadSaveDefaultsAndRefusals)
{
    options->show();
    QStringList shown;
    // On a new installation the boxes show the defaults. The fourth is the certificate password,
    // which is empty here and is not shown even when one is stored.
    for (int k = 1; k <= 8; ++k)
        shown << options->Edit(k)->text();
    EXPECT_EQ(shown, (QStringList{"8080", "8090", "3000", "", "0", "6", "9000", "9090"}));
    EXPECT_EQ(options->Memo1()->toPlainText(), QString::fromUtf8("ĂÂÎȘȚăâîșț"));
    screenshot(options, "Optiuni");

    // An empty HTTP port is accepted and stored as 0, while the empty PBX link port further down
    // is refused.
    options->Edit(1)->setText("");
    options->Edit(4)->setText("cert-pass");
    options->Edit(6)->setText("4");
    options->ComboBox1()->setCurrentIndex(2);
    options->CheckBox1()->setChecked(true);
    ASSERT_TRUE(options->AdvSmoothButton1Click());
    DesktopState& s = state();
    EXPECT_EQ(s.GetParam_Integer("HTTP port", -1), 0) << "an empty HTTP port saves 0";
    EXPECT_EQ(s.GetParam_String("Extensions length number", ""), "4");
    EXPECT_EQ(s.GetParam_Integer("Style application", -1), 2);
    EXPECT_TRUE(s.GetParam_Boolean("Force SSL", false));
    EXPECT_EQ(s.GetParam_Secret("Password certificate"), "cert-pass");
    EXPECT_NE(s.GetParam_String("Password certificate", ""), "cert-pass") << "stored protected";

    // Shown again: the password box is empty, and an untouched one keeps it.
    options->show();
    EXPECT_EQ(options->Edit(1)->text(), "0");
    EXPECT_EQ(options->Edit(4)->text(), "");
    ASSERT_TRUE(options->AdvSmoothButton1Click());
    EXPECT_EQ(s.GetParam_Secret("Password certificate"), "cert-pass");

    // Defaults then cancel write nothing.
    options->show();
    // The defaults go only into the controls. Cancelling afterwards must leave the stored port at
    // 0 although the box already showed 8080.
    options->AdvSmoothButton3Click();
    EXPECT_EQ(options->Edit(1)->text(), "8080");
    options->AdvSmoothButton2Click();
    EXPECT_EQ(s.GetParam_Integer("HTTP port", -1), 0);
    EXPECT_EQ(s.GetParam_Secret("Password certificate"), "cert-pass");

    // A bad port writes nothing at all, and the refusal says which and why.
    const QString range = s.Mesaje[msg::kPortRange];
    ASSERT_FALSE(range.isEmpty());
    // One case for each way to fail: 70000 is above the highest port, 65535; an empty PBX link
    // port is no number; 99999999999 does not fit in 32 bits; and "4a" contains a letter.
    const struct {
        int edit;
        const char* text;
        QString refusal;
    } bad[] = {
        {3, "70000", "Port Server SMS: " + range},
        {7, "", "Port PBX link: " + range},
        {2, "99999999999", "Port HTTPS: " + range},
        {6, "4a", "Lungime numere interne: " + s.Mesaje[msg::kDigitsOnly]},
    };
    for (const auto& c : bad) {
        options->show();
        // A valid change goes along with each bad one. The trunk access code must still be "0"
        // afterwards, which shows that the fields are all checked before the first is written.
        options->Edit(5)->setText("9");
        options->Edit(c.edit)->setText(c.text);
        QStringList asked;
        answerBoxes({QMessageBox::Ok}, &asked);
        EXPECT_FALSE(options->AdvSmoothButton1Click()) << c.edit;
        EXPECT_EQ(asked, QStringList{c.refusal});
        EXPECT_TRUE(options->isVisible());
        EXPECT_EQ(s.GetParam_String("Trunk access code", ""), "0") << c.edit;
        // Cancelling drops both edits, so the next case starts from the stored values again.
        options->AdvSmoothButton2Click();
    }

    // Defaults saved clear the certificate password.
    options->show();
    // The password box is empty here just as when it is left untouched, yet this save clears the
    // password. Pressing the defaults button makes the difference, not the text in the box.
    options->AdvSmoothButton3Click();
    ASSERT_TRUE(options->AdvSmoothButton1Click());
    EXPECT_EQ(s.GetParam_Secret("Password certificate"), "");
    EXPECT_EQ(s.GetParam_Integer("HTTP port", -1), 8080);
}

}  // namespace

namespace {

// The program's administrators in the settings file.
class AppUsersTest : public SettingsWindowsTest {
protected:
    void SetUp() override
    {
        // The base class creates the host first; the second createWindows call then adds AppUsers
        // to the windows already there.
        SettingsWindowsTest::SetUp();
        host->createWindows({{"AppUsers", [](DesktopProgram& p, QWidget* w) { return new TAppUsers(p, w); }}});
        host->Culoriformuri();
        admins = dynamic_cast<TAppUsers*>(host->window("AppUsers")->widget());
        ASSERT_TRUE(state().settingsFile().ensureAdministratorsTable());
        add("admin", GetPassword("parola"), "Administrator", "Ana");
        // This password is stored as plain text and not as a hash, for the check that such a row
        // cannot be saved without a new password.
        add("ion", "clear", "User", "Ion");
    }
    void add(const QString& login, const QString& hash, const QString& type, const QString& name)
    {
        QSqlQuery q(state().settingsFile().database());
        q.prepare("INSERT INTO Users (C0, C1, C2, C3, CNP) VALUES (?, ?, ?, ?, ?)");
        for (const QString& v : {login, hash, type, name, DesktopState::CodRec()})
            q.addBindValue(v);
        ASSERT_TRUE(q.exec());
    }
    QString stored(const QString& login, const QString& column)
    {
        QSqlQuery q(state().settingsFile().database());
        // A column name cannot be bound as a value, so it goes into the statement's text; the
        // login is bound.
        q.prepare(QString("SELECT %1 FROM Users WHERE C0 = ?").arg(column));
        q.addBindValue(login);
        return q.exec() && q.next() ? q.value(0).toString() : QString("<none>");
    }
    QLineEdit* edit(const QString& field)
    {
        // An editor part is named after its field, so "c0" gives "c0camp". The result is null when
        // the part is missing or is not a line edit, as with the type's combo box.
        return qobject_cast<QLineEdit*>(admins->FieldEditor1()->part(field + "camp"));
    }
    void type(const QString& field, const QString& text)
    {
        QLineEdit* e = edit(field);
        ASSERT_NE(e, nullptr) << field.toStdString();
        e->setText(text);
        // setText does not emit textEdited, which Qt keeps for typing by the user, so the signal
        // is sent by hand.
        emit e->textEdited(text);
    }
    // Saves, answering a refusal; what the refusal said, empty when saved.
    QString refused()
    {
        QString asked;
        // Queued before post, because the refusal box has to be answered while post is still
        // running.
        whenModal([&asked](QWidget* m) {
            asked = qobject_cast<QMessageBox*>(m)->text();
            qobject_cast<QMessageBox*>(m)->button(QMessageBox::Ok)->click();
        });
        const bool posted = admins->post();
        // A successful save shows no box, so the waiting handler is removed; otherwise it would
        // take the next modal window for a refusal.
        if (posted)
            cancelModalHandlers();
        return posted ? QString() : asked;
    }
    QString because(int reason) { return state().Mesaje[size_t(reason)]; }
    TAppUsers* admins = nullptr;
};

}  // namespace

TEST_F(AppUsersTest, TheEditorLaysOutTheFieldsAndStoresHashes)
{
    admins->show();
    TFieldEditor* e = admins->FieldEditor1();
    ASSERT_NE(edit("c0"), nullptr);
    EXPECT_EQ(edit("c0")->width(), 120);
    EXPECT_EQ(edit("c1")->width(), 120);
    EXPECT_EQ(edit("c1")->echoMode(), QLineEdit::Password);
    EXPECT_EQ(edit("c3")->width(), 155);
    auto* typeBox = qobject_cast<QComboBox*>(e->part("c2camp"));
    ASSERT_NE(typeBox, nullptr);
    EXPECT_FALSE(typeBox->isEditable());
    EXPECT_EQ(typeBox->count(), 2);
    EXPECT_EQ(e->part("cnpcamp"), nullptr);
    EXPECT_LT(edit("c0")->y(), edit("c1")->y());
    EXPECT_EQ(edit("c0")->text(), "admin") << "ordered by login";
    EXPECT_EQ(edit("c1")->text(), "") << "the hash is never shown";

    // Editing the name keeps the hash.
    type("c3", "Ana Pop");
    ASSERT_TRUE(admins->post());
    EXPECT_EQ(stored("admin", "C3"), "Ana Pop");
    EXPECT_EQ(stored("admin", "C1"), GetPassword("parola"));

    // A new row needs a login no other row has and a password.
    admins->DBAdvGlowNavigator1BtnInsert();
    EXPECT_EQ(edit("c0")->text(), "");
    // Each refusal leaves the new row in place, so the values typed so far add up. The order of
    // the checks shows in turn: the login is missing, then the password, and only then is "ADMIN"
    // compared with the existing "admin".
    EXPECT_EQ(refused(), "Utilizator: " + because(msg::kRequired)) << "no login";
    type("c0", "ADMIN");
    EXPECT_EQ(refused(), "Parola: " + because(msg::kRequired)) << "no password";
    type("c1", "pw");
    EXPECT_EQ(refused(), "Utilizator: " + because(msg::kInUse)) << "a login taken without regard to case";
    type("c0", "maria");
    // Pressing insert again while the new row is unsaved must not discard it: the dataset stays in
    // Insert, and the row is then stored with the login and password typed before.
    admins->DBAdvGlowNavigator1BtnInsert();
    ASSERT_TRUE(admins->ClientDataset1().state() == DataSet::State::Insert);
    typeBox->setCurrentIndex(1);
    screenshot(admins, "AppUsers");
    ASSERT_TRUE(admins->post());
    EXPECT_EQ(stored("maria", "C1"), GetPassword("pw"));
    EXPECT_EQ(stored("maria", "C2"), "User");
    EXPECT_EQ(stored("maria", "CNP").size(), 25);

    // A type left untouched is "User": a row without one could never log on.
    admins->DBAdvGlowNavigator1BtnInsert();
    EXPECT_EQ(typeBox->currentText(), "User");
    type("c0", "dan");
    type("c1", "d");
    ASSERT_TRUE(admins->post());
    EXPECT_EQ(stored("dan", "C2"), "User");

    ASSERT_TRUE(admins->ClientDataset1().locate("C0", "ion"));
    // Only the name changes, but the stored password is not a hash, so the save is refused until a
    // new one is typed. For "admin", whose password is hashed, the same edit went through above.
    type("c3", "Ion I.");
    EXPECT_EQ(refused(), "Parola: " + because(msg::kRequired)) << "a clear-text password must be replaced";
    type("c1", "new");
    ASSERT_TRUE(admins->post());
    EXPECT_EQ(stored("ion", "C1"), GetPassword("new"));

    // Cancelled and closed changes are not stored.
    ASSERT_TRUE(admins->ClientDataset1().locate("C0", "maria"));
    type("c3", "gone");
    // Closes the window with the edit still pending. maria never had a name stored, so C3 must
    // still be empty.
    admins->AdvSmoothButton2Click();
    EXPECT_EQ(stored("maria", "C3"), "");
    EXPECT_FALSE(admins->isVisible());
}

TEST_F(AppUsersTest, TheLastAdministratorStaysAndTitlesSort)
{
    admins->show();
    ASSERT_TRUE(admins->ClientDataset1().locate("C0", "admin"));
    QStringList asked;
    answerBoxes({QMessageBox::Ok}, &asked);
    // The one box queued is the refusal itself: the last administrator is refused before any
    // question about deleting is asked.
    admins->DBAdvGlowNavigator1BtnDelete();
    EXPECT_EQ(stored("admin", "C2"), "Administrator") << "the last administrator cannot be deleted";
    EXPECT_EQ(asked, QStringList{"Tip Utilizator: " + because(msg::kLastAdministratorKept)});
    qobject_cast<QComboBox*>(admins->FieldEditor1()->part("c2camp"))->setCurrentIndex(1);
    // The password is changed together with the type, and the refusal must still name the type.
    type("c1", "x");
    EXPECT_EQ(refused(), "Tip Utilizator: " + because(msg::kLastAdministratorType)) << "nor made a user";
    // Drops the refused edit, so that loading the window again below does not meet a pending
    // change.
    admins->ClientDataset1().cancel();

    // One of two administrators can go, once the question naming him is
    // answered yes.
    add("zed", GetPassword("z"), "Administrator", "Zed");
    admins->FormShow();
    ASSERT_TRUE(admins->ClientDataset1().locate("C0", "admin"));
    asked.clear();
    answerBoxes({QMessageBox::Cancel}, &asked);
    admins->DBAdvGlowNavigator1BtnDelete();
    EXPECT_EQ(stored("admin", "C0"), "admin");
    EXPECT_EQ(asked, QStringList{because(msg::kDeleteAdministrator) + " \"admin\"?"});
    // The same row that was refused at first can now go, because zed remains as an administrator.
    answerBoxes({QMessageBox::Ok});
    admins->DBAdvGlowNavigator1BtnDelete();
    EXPECT_EQ(stored("admin", "C0"), "<none>");

    const int login = admins->DBGrid1()->dataModel().columnOfField("C0");
    QStringList order;
    // Notes the first login after each click. With ion and zed left, upwards gives ion, downwards
    // zed, and the third click gives ion again.
    for (int click = 0; click < 3; ++click) {
        admins->DBGrid1TitleClick(login);
        order << admins->ClientDataset1().value(0, 0).toString();
    }
    EXPECT_EQ(order, (QStringList{"ion", "zed", "ion"}));
}
