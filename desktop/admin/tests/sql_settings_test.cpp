/*
 * Works the SQL settings window the way an administrator would, clicking buttons by number and
 * reading the result from captions, the table list, the grid and the database file. A click that
 * opens a dialog does not return until the dialog closes, so the answers are queued with
 * whenModals before the click, in the order the dialogs appear. Button 7 creates the database, 8
 * its tables, 3 connects or disconnects, 12 backs up and 13 restores. The tests take the embedded
 * file from creation to removal, then cover an unreachable server, the stored password and a
 * PostgreSQL server.
 */
#include "admin_fixture.h"

#include "app_sql_settings.h"
#include "data_grid.h"
#include "smooth_button.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QSpinBox>
#include <QSqlQuery>
#include <QToolButton>

using namespace vandrel;
using namespace vandrel::desktop;
using namespace vandrel::desktop::test;

namespace {

// Answers the modal windows that come up one after the other.
void whenModals(QList<std::function<void(QWidget*)>> acts)
{
    if (acts.isEmpty())
        return;
    // The list is this call's own copy. The rest of it is armed before the first window is
    // answered, because answering can open the next one at once, as when a confirmation leads to a
    // file dialog.
    auto first = acts.takeFirst();
    whenModal([first, acts](QWidget* modal) {
        whenModals(acts);
        first(modal);
    });
}

// A message box: its text is kept, then it is answered.
std::function<void(QWidget*)> box(QString* text, QMessageBox::StandardButton answer = QMessageBox::Ok)
{
    // The text goes through a pointer, so the caller's string must live until the box is answered.
    // It is read before the click, which closes the box.
    return [text, answer](QWidget* modal) {
        auto* b = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(b, nullptr) << modal->objectName().toStdString();
        if (text)
            *text = b->text();
        // The answer has to be a button the box really offers, because button() returns null for
        // one it lacks.
        b->button(answer)->click();
    };
}

// A file dialog: the name is chosen in it and accepted.
std::function<void(QWidget*)> fileDialog(const QString& name, QString* title = nullptr)
{
    return [name, title](QWidget* modal) {
        auto* d = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(d, nullptr) << modal->objectName().toStdString();
        if (title)
            *title = d->windowTitle();
        // A bare name is taken relative to the folder the dialog opened in, so a file found later
        // in the backup folder also proves that the dialog started there.
        d->selectFile(name);
        // accept is protected in QFileDialog and so is called by name through the meta-object.
        QMetaObject::invokeMethod(d, "accept");
    };
}

void type(QWidget* w, const QString& text)
{
    // Key events count as the user's editing, while setText clears the line edit's modified mark;
    // a test of what was typed needs the former.
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(w, &press);
    }
}

QStringList items(QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

}  // namespace

class SqlSettingsTest : public AdminTest {
protected:
    void SetUp() override
    {
        AdminTest::SetUp();
        startProgram("admin", "parola");
        w = form<TAppSQLSettings>("AppSQLSettings");
        ASSERT_NE(w, nullptr);
    }
    void TearDown() override
    {
        // The pointer is null when SetUp stopped early. The window is closed before the base class
        // takes the program down.
        if (w)
            w->done(0);
        AdminTest::TearDown();
    }

    QString message(int k) { return state().Mesaje[size_t(k)]; }
    QString phonebookFile() { return state().DataFolder + "TrovelDB_Vandrel.db"; }
    // What is in the embedded file, read apart from the window.
    QStringList users()
    {
        // A connection of its own sees only what has been committed, so an edit the window still
        // held back would not appear.
        db::PhonebookDatabase file(db::PhonebookParams::fromServerSetting("", "", "", state().DataFolder));
        QSqlQuery q(file.connection());
        QStringList out;
        // A failed query gives an empty list, the same as a table without users.
        if (q.exec("SELECT C0 FROM Users ORDER BY C0"))
            while (q.next())
                out << q.value(0).toString();
        return out;
    }
    void click(int button) { w->AdvSmoothButton(button)->click(); }
    QToolButton* navigator(const char* name)
    {
        return w->findChild<QWidget*>("DBAdvGlowNavigator1")->findChild<QToolButton*>(name);
    }

    TAppSQLSettings* w = nullptr;
};

TEST_F(SqlSettingsTest, CreateConnectBrowseAndEditTheEmbeddedDatabase)
{
    {
        // Two scripts are planted before the window is used: the first makes the table Extra, the
        // second fails because its table does not exist. The block ends the query before the
        // window works with the settings.
        QSqlQuery q(state().settingsFile().database());
        ASSERT_TRUE(q.exec("CREATE TABLE Scripts (Scripts TEXT)"));
        ASSERT_TRUE(
            q.exec("INSERT INTO Scripts VALUES ('CREATE TABLE Extra (A INTEGER); INSERT INTO Extra VALUES (7)')"));
        ASSERT_TRUE(q.exec("INSERT INTO Scripts VALUES ('INSERT INTO Missing VALUES (1)')"));
    }
    QWidget* shown = nullptr;
    whenModal([&](QWidget* modal) {
        shown = modal;
        qobject_cast<QDialog*>(modal)->reject();
    });
    main->action("Action25")->trigger();
    EXPECT_EQ(shown, w) << "shown modally from the ribbon";
    // The modal run ended with the reject above. Shown this way the window does not block, and the
    // test can go on clicking.
    w->show();
    EXPECT_EQ(w->windowTitle(), QString::fromUtf8("Setări SQL"));
    EXPECT_EQ(w->Edit1()->text(), "(local)");
    EXPECT_EQ(w->Edit2()->text(), "sa");
    EXPECT_EQ(w->Edit3()->text(), "");
    EXPECT_EQ(w->AdvSmoothButton(3)->text(), "Conectare") << "no database yet: nothing connected, nothing said";
    EXPECT_EQ(w->AdvSmoothListBox1()->count(), 0);

    // No answer is queued here: the first creation is silent, and only the repeat below, with the
    // file already there, brings up a message.
    click(7);
    EXPECT_TRUE(QFileInfo::exists(phonebookFile()));
    QString text;
    whenModals({box(&text)});
    click(7);
    EXPECT_EQ(text, message(71));

    // The program's tables, then each script; a failing one says so and
    // the others stay.
    whenModals({box(&text)});
    click(8);
    EXPECT_TRUE(text.startsWith(message(73) + "\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("Missing")) << text.toStdString();

    click(3);
    EXPECT_EQ(w->AdvSmoothButton(3)->text(), message(62));
    // Extra stands in the list although the script after it failed, so one failure does not undo
    // the others.
    EXPECT_EQ(items(w->AdvSmoothListBox1()),
              (QStringList{"CommonAgenda", "InternalAgenda", "PersonalAgenda", "Users", "Extra"}));
    EXPECT_EQ(w->Label5()->text(), message(9) + " CommonAgenda") << "an empty table has no row to count";
    EXPECT_EQ(w->DBGrid1()->model()->columnCount(), 20);
    EXPECT_EQ(w->DBGrid1()->model()->headerData(1, Qt::Horizontal).toString(), message(1));

    // The users' table: login, name and type; a new row gets its record
    // key, and an edited cell is stored at once.
    w->AdvSmoothListBox1()->setCurrentRow(3);
    QAbstractItemModel* grid = w->DBGrid1()->model();
    ASSERT_EQ(grid->columnCount(), 3);
    EXPECT_EQ(grid->headerData(2, Qt::Horizontal).toString(), message(22));
    // Two inserts follow each other with nothing typed, so the second must not lose or collide
    // with the first, still empty row.
    navigator("Insert")->click();
    navigator("Insert")->click();
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_TRUE(grid->setData(grid->index(0, 0), "ana"));
    EXPECT_TRUE(grid->setData(grid->index(1, 0), "ion"));
    EXPECT_TRUE(grid->setData(grid->index(1, 2), "User"));
    // Read over the other connection without any save step in between, which shows that each cell
    // was written when it was set.
    EXPECT_EQ(users(), (QStringList{"ana", "ion"}));
    // The label gives the table, the current row and the row count; after two inserts the second
    // row is current.
    EXPECT_EQ(w->Label5()->text(), "Users 2 / 2");
    navigator("First")->click();
    EXPECT_EQ(w->Label5()->text(), "Users 1 / 2");
    w->resize(1100, 560);
    screenshot(w, "AppSQLSettings");

    // The fill factor is brought into 60..100 before re-indexing.
    w->SpinEdit1()->setValue(150);
    click(14);
    EXPECT_EQ(w->SpinEdit1()->value(), 100);
    w->SpinEdit1()->setValue(20);
    click(14);
    EXPECT_EQ(w->SpinEdit1()->value(), 60);

    // Check and repair: the engine's verdict is shown.
    whenModals({box(&text)});
    click(9);
    // SQLite's integrity check answers with this single word when it finds nothing wrong.
    EXPECT_EQ(text, "ok");

    // The same button now disconnects, which empties the table list and the label again.
    click(3);
    EXPECT_EQ(w->AdvSmoothButton(3)->text(), message(61));
    EXPECT_EQ(w->AdvSmoothListBox1()->count(), 0);
    EXPECT_EQ(w->Label5()->text(), "");
}

TEST_F(SqlSettingsTest, BackupRestoreAndTheFileOfTheEmbeddedDatabase)
{
    w->show();
    // The order matters: the tables need the file, and the table list is filled on connecting.
    click(7);
    click(8);
    click(3);
    w->AdvSmoothListBox1()->setCurrentRow(3);
    navigator("Insert")->click();
    ASSERT_TRUE(w->DBGrid1()->model()->setData(w->DBGrid1()->model()->index(0, 0), "ana"));

    // A backup under the name typed, in the backup folder, ".bak" added.
    state().now = [] { return QDateTime(QDate(2014, 3, 5), QTime(9, 30, 7)); };
    // The fixed clock makes the proposed name predictable: 5 March 2014, 9:30:07 gives 20140305
    // and 093007, every part padded with zeros.
    EXPECT_EQ(w->Numefisier(), "Backup_20140305_093007.bak");
    QString confirmation, title;
    whenModals({box(&confirmation), fileDialog("Monday", &title)});
    click(12);
    EXPECT_EQ(confirmation, message(72) + " \"TrovelDB_Vandrel\"?");
    EXPECT_EQ(title, message(74));
    EXPECT_TRUE(QFileInfo::exists(state().BackupFolder + "Monday.bak"));

    // The navigator's delete names the table and the row first.
    QString asked;
    whenModals({box(&asked, QMessageBox::Cancel)});
    navigator("Delete")->click();
    EXPECT_EQ(asked, message(msg::kDeleteTableRow) + " Users: \"ana\"?");
    EXPECT_EQ(users(), QStringList{"ana"}) << "not without the administrator's OK";
    whenModals({box(nullptr)});
    navigator("Delete")->click();
    EXPECT_EQ(users(), QStringList{});
    whenModals({fileDialog("Monday.bak", &title)});
    click(13);
    EXPECT_EQ(title, message(75));
    EXPECT_EQ(users(), QStringList{"ana"});
    EXPECT_EQ(w->DBGrid1()->model()->rowCount(), 1) << "the grid shows the restored rows";

    // A file that is no backup is refused and changes nothing.
    {
        // The block closes the file, so its bytes are on disk before the restore reads it.
        QFile bad(state().BackupFolder + "bad.bak");
        ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
        bad.write("not a database");
    }
    QString text;
    whenModals({fileDialog("bad.bak"), box(&text)});
    click(13);
    EXPECT_TRUE(text.startsWith(message(73) + "\n")) << text.toStdString();
    // The user is still there, so the unusable file was turned down before the current data was
    // touched.
    EXPECT_EQ(users(), QStringList{"ana"});

    // Detach leaves the file alone; a copy under another name is attached
    // and shown; delete asks and removes the file.
    whenModals({box(&confirmation)});
    click(4);
    EXPECT_EQ(confirmation, message(68) + " \"TrovelDB_Vandrel\"?");
    EXPECT_EQ(w->AdvSmoothListBox1()->count(), 0);
    // SQLite folds the write-ahead log into the database and removes it when the last connection
    // closes. Its absence shows that nothing holds the file open and that the plain copy below is
    // complete.
    EXPECT_FALSE(QFileInfo::exists(phonebookFile() + "-wal"));
    ASSERT_TRUE(QFile::copy(phonebookFile(), state().DataFolder + "TrovelDB_Vandrel_old.db"));
    whenModals({fileDialog("TrovelDB_Vandrel_old.db")});
    click(5);
    EXPECT_EQ(w->AdvSmoothButton(3)->text(), message(62));
    EXPECT_EQ(w->AdvSmoothListBox1()->count(), 4);
    // The attached database goes by its file name without the ending.
    EXPECT_EQ(w->UniConnection1()->databaseName(), "TrovelDB_Vandrel_old");

    whenModals({box(nullptr, QMessageBox::No)});
    click(6);
    EXPECT_TRUE(QFileInfo::exists(phonebookFile())) << "not without the administrator's OK";
    whenModals({box(&confirmation)});
    // The window is connected to the copy by now, yet the deletion asks about and removes the
    // database under the usual name.
    click(6);
    EXPECT_EQ(confirmation, message(67) + " \"TrovelDB_Vandrel\"?");
    EXPECT_FALSE(QFileInfo::exists(phonebookFile()));
}

TEST_F(SqlSettingsTest, AServerDatabaseHasNoFileHere)
{
    w->show();
    // An address in place of "(local)" makes it a server database, and no server is expected to
    // listen on port 1, so connecting fails quickly.
    w->Edit1()->setText("127.0.0.1:1");
    QString text;
    whenModals({box(&text)});
    click(4);
    EXPECT_EQ(text, message(69) + "\n" + message(70));
    for (int button : {5, 6}) {
        // Cleared each time, so the text of the previous button cannot pass for this one's.
        text.clear();
        whenModals({box(&text)});
        click(button);
        EXPECT_EQ(text, message(70));
    }
    whenModals({box(&text)});
    click(3);
    EXPECT_TRUE(text.startsWith(message(73) + "\n")) << "the server cannot be reached";
    EXPECT_EQ(w->AdvSmoothButton(3)->text(), "Conectare");
}

TEST_F(SqlSettingsTest, ThePasswordIsNeverShownAndKeptUntilTyped)
{
    state().SetParam_Secret("Password SQL Server", "stored");
    w->show();
    EXPECT_EQ(w->Edit3()->text(), "");
    w->Edit1()->setText("127.0.0.1,1");
    click(1);
    EXPECT_EQ(state().GetParam_String("IP SQL Server", ""), "127.0.0.1,1");
    // The password field was shown empty and left alone, so saving the address must not overwrite
    // the stored password with nothing.
    EXPECT_EQ(state().GetParam_Secret("Password SQL Server"), "stored");

    w->show();
    EXPECT_EQ(w->Edit1()->text(), "127.0.0.1,1");
    // Sent as key presses, because here the field has to count as typed into.
    type(w->Edit3(), "new:one");
    click(1);
    EXPECT_EQ(state().GetParam_Secret("Password SQL Server"), "new:one");
    EXPECT_NE(state().GetParam_String("Password SQL Server", ""), "new:one") << "stored protected";
}

// The same window on a database server: the database made under its exact
// name, its tables as the server names them, a backup and a restore.
TEST_F(SqlSettingsTest, APostgreSQLServerFromCreationToRestore)
{
    VANDREL_REQUIRE_POSTGRES(server);
    vandrel::test::TempPostgresDatabase admin(*server);
    ASSERT_TRUE(admin.ok()) << admin.error().toStdString();
    // The quotes keep the capitals, which PostgreSQL would otherwise fold to lower case, and FORCE
    // ends sessions still connected, which would block the drop. It runs first for a database left
    // by an aborted run, and again at the end.
    const QString drop = "DROP DATABASE IF EXISTS \"TrovelDB_Vandrel\" WITH (FORCE)";
    admin.admin(drop);
    state().SetParam_String("IP SQL Server", QStringLiteral("%1:%2").arg(server->host).arg(server->port));
    state().SetParam_String("Username SQL Server", server->user);
    w->show();
    click(7);
    click(8);
    click(3);
    EXPECT_EQ(w->AdvSmoothButton(3)->text(), message(62));
    // Table names created without quotes are folded to lower case by the server, so the list
    // differs from the embedded database's.
    EXPECT_EQ(items(w->AdvSmoothListBox1()),
              (QStringList{"commonagenda", "internalagenda", "personalagenda", "users"}));
    w->AdvSmoothListBox1()->setCurrentRow(3);
    ASSERT_EQ(w->DBGrid1()->model()->columnCount(), 3) << "the users' columns, whatever case the name has";
    navigator("Insert")->click();
    ASSERT_TRUE(w->DBGrid1()->model()->setData(w->DBGrid1()->model()->index(0, 0), "ana"));

    whenModals({box(nullptr), fileDialog("Monday")});
    click(12);
    ASSERT_TRUE(QFileInfo::exists(state().BackupFolder + "Monday.bak"));
    whenModals({box(nullptr)});
    navigator("Delete")->click();
    EXPECT_EQ(w->DBGrid1()->model()->rowCount(), 0);
    whenModals({fileDialog("Monday.bak")});
    click(13);
    EXPECT_EQ(w->DBGrid1()->model()->rowCount(), 1) << "restored, and shown again";
    EXPECT_EQ(w->DBGrid1()->model()->index(0, 0).data().toString(), "ana");
    // The window is closed before its database is dropped.
    w->done(0);
    admin.admin(drop);
}
