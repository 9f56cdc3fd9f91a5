// The desktop client's windows on the offscreen platform: its texts and
// actions, the gates of the phonebook and users windows, the phonebook
// windows and the users window under the logon's rights, the options window,
// and a logon through the server core's logon server in process.

#include "client_desktop_server.h"
#include "client_optiuni.h"
#include "client_program.h"

#include "add_edit_utilizatori.h"
#include "agenda_window.h"
#include "clock_status_bar.h"
#include "core_test_support.h"
#include "filtru_contacte.h"
#include "free_port.h"
#include "parola.h"
#include "utilizatori.h"
#include "widget_testing.h"

#include "bracket_record.h"
#include "password_hash.h"
#include "record_key.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

#include <gtest/gtest.h>

using namespace vandrel;
using namespace vandrel::client;
using vandrel::desktop::TAgenda;
namespace wt = vandrel::desktop::test;

namespace {

const QString kProgram = QStringLiteral("cleintvandrel");

// Each test gets its own pair of temporary folders: server holds the phonebook database, client
// the program's settings and texts. SetUp builds one client program on them as main. The helpers
// act on that program, so a test connects the phonebook and sets the logon state before it shows a
// window.
class ClientWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Qt needs the application object before the first widget is constructed, so this precedes
        // everything that creates a window.
        wt::ensureWidgetsApp();
        QString error;
        // The folder is filled before the program is built on it. A failure here ends SetUp and
        // skips the test body, but TearDown still runs with main null, which reset() accepts.
        ASSERT_TRUE(prepareClientFolder(client.appFolder(), VANDREL_TEXTS_DIR, &error)) << error.toStdString();
        ClientOptions o;
        o.appFolder = client.appFolder();
        o.singleInstance = false;
        o.protocolKey = test::CoreFolder::kProtocolKey;
        o.connectPollMs = 10;
        o.closeMs = 50;
        // Help pages are collected in helpPages in the order they are asked for. The lambda holds
        // the fixture's pointer, which stays valid because TearDown destroys main first.
        o.openHelpPage = [this](const QString& page) { helpPages << page; };
        main = std::make_unique<ClientDesktopServer>(o);
        // The tests drive the start sequence's steps themselves.
        main->state().StartDone = true;
        main->createWindows(cleintVandrelWindows());
        main->SchimbaLimba();
        main->Culoriformuri();
    }

    void TearDown() override
    {
        // A modal window left open by a failed test is closed while the program behind it still
        // exists.
        wt::closeModals();
        main.reset();
    }

    desktop::DesktopState& state() { return main->state(); }
    // Gives null both for an unknown window name and for a window whose widget is not a T, so a
    // wrong type shows up as a null pointer instead of a bad cast.
    template <typename T>
    T* form(const QString& name)
    {
        desktop::DesktopForm* f = main->window(name);
        return f ? dynamic_cast<T*>(f->widget()) : nullptr;
    }

    // Connects the client straight to the database in the server folder, with no logon. The ASSERT
    // leaves only this helper on failure, not the calling test.
    void connectPhonebook()
    {
        QString error;
        ASSERT_TRUE(state().ConnectUniConnection1(
            db::PhonebookParams::fromServerSetting("(local)", "", "", server.dataFolder()), &error))
            << error.toStdString();
    }
    // This is the client's own phonebook connection, so the SQL of the helpers below and the
    // windows work on the same data. It needs connectPhonebook() or a logon first.
    QSqlDatabase db() { return state().UniConnection1()->connection(); }
    // The values are bound to the question marks in list order. A failing statement marks the test
    // as failed, though the caller goes on to its next line.
    void exec(const QString& sql, const QVariantList& values = {})
    {
        QSqlQuery q(db());
        q.prepare(sql);
        for (const QVariant& v : values)
            q.addBindValue(v);
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }
    // A query that fails gives -1, so it can't pass for an empty table. Both arguments are pasted
    // into the SQL text, so they must be valid SQL themselves.
    int count(const QString& table, const QString& where = "1 = 1")
    {
        QSqlQuery q(db());
        return q.exec(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where)) && q.next()
                   ? q.value(0).toInt()
                   : -1;
    }
    // C20 holds the key of the contact's owner, the same value as the CNP of that user's row. It
    // stays empty for the shared phonebooks.
    void addContact(const QString& table, const QString& name, const QString& owner = "")
    {
        exec(QStringLiteral("INSERT INTO %1 (C0, C20, CNP) VALUES (?, ?, ?)").arg(table), {name, owner, CodRec()});
    }
    // C1 receives the result of GetPassword, not the plain password, while the tests put the plain
    // one in UserPassword. The display name is derived from the login: "ana" becomes "Name ana".
    void addUser(const QString& login, const QString& password, const QString& type, const QString& key,
                 const QString& c4 = "", const QString& c5 = "")
    {
        exec("INSERT INTO Users (C0, C1, C2, C3, C4, C5, CNP) VALUES (?, ?, ?, ?, ?, ?, ?)",
             {login, GetPassword(password), "Name " + login, type, c4, c5, key});
    }

    // What an accepted logon leaves, without the server.
    void loggedOnAs(const QString& drepturi, const QString& type, const QString& key = "")
    {
        // Activare comes last, once the rights, the key and the type are in place, because the
        // actions it switches have to agree with them. The phonebook connection is left as it was.
        main->rights = ClientRights::fromString(drepturi);
        main->Drepturi = drepturi;
        main->UserCNP = key;
        state().UserRight = type;
        main->Activare(true, isAdministrator(type));
    }

    // The window an action shows (closed at once), or empty.
    QString opens(const QString& action)
    {
        QString shown;
        // The handler has to be in place before the trigger, since a modal window blocks inside
        // trigger() until something closes it. Rejecting it lets the call return.
        wt::whenModal([&](QWidget* w) {
            shown = w->objectName();
            qobject_cast<QDialog*>(w)->reject();
        });
        main->action(action)->trigger();
        // If the action opened nothing, the handler is still waiting. Withdrawing it keeps it from
        // catching a window of a later step.
        wt::cancelModalHandlers();
        return shown;
    }

    // A phonebook window shown as the client shows it, without blocking.
    TAgenda* showAgenda(const QString& name)
    {
        TAgenda* window = form<TAgenda>(name);
        // The policy is worked out from the rights at this moment, so loggedOnAs() must come
        // before showAgenda(), and a change of rights needs the window shown again.
        window->setPolicy(main->agendaPolicy(window->member()));
        window->show();
        return window;
    }
    // Fetches the remaining rows before counting, then sorts the names, so that expectations don't
    // depend on the order in which the data set delivers them.
    QStringList listed(TAgenda* window)
    {
        desktop::DataSet& ds = window->dataSet();
        ds.fetchAll();
        QStringList names;
        for (int r = 0; r < ds.rowCount(); ++r)
            names << ds.value(r, ds.fieldIndex("C0")).toString();
        names.sort();
        return names;
    }

    // Members are destroyed in reverse order, so even without TearDown the program would go before
    // the two folders it works in.
    test::CoreFolder server;
    test::TempAppFolder client;
    std::unique_ptr<ClientDesktopServer> main;
    QStringList helpPages;
};

TEST_F(ClientWindowTest, TheClientsOwnTextsTitleAndActions)
{
    EXPECT_EQ(main->windowTitle(), "Client Vandrel");
    EXPECT_EQ(state().Mesaje[69], QString::fromUtf8("Conectare la server"));
    EXPECT_EQ(state().Mesaje[73], QString::fromUtf8("Utilizator restricționat"));
    EXPECT_TRUE(state().Mesaje[74].isEmpty());
    auto* options = form<TOptiuni>("Optiuni");
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->findChild<QLabel*>("Label1")->text(), "Adresa IP server");
    EXPECT_EQ(options->findChild<QCheckBox*>("CheckBox1")->text(), "NAT");
    // window() gives null for a name that is not among the client's windows, and these two are
    // not.
    EXPECT_EQ(main->window("AppSQLSettings"), nullptr);
    EXPECT_EQ(main->window("LiniiCTI"), nullptr);
    EXPECT_NE(main->findChild<QMenu*>("AdvPreviewMenu1Item5"), nullptr);
    // The phonebook group leaves the users window to the ribbon and the
    // context menu; the context menu's disabled "Închide" item stands after it.
    auto* group = main->findChild<QMenu*>("AdvPreviewMenu1Item2");
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(group->actions().contains(main->action("Action4")));
    EXPECT_FALSE(group->actions().contains(main->action("Action10")));
    auto* popup = main->findChild<QMenu*>("AdvPopupMenu1");
    ASSERT_NE(popup, nullptr);
    QStringList entries;
    // Each entry becomes one string carrying both its text and its state: a separator is "|" and a
    // disabled item ends in "(off)".
    for (QAction* a : popup->actions())
        entries << (a->isSeparator() ? QStringLiteral("|") : a->text() + (a->isEnabled() ? "" : "(off)"));
    const int users = popup->actions().indexOf(main->action("Action10"));
    // A missing action gives index -1, and the next check would then look at the first entry, so
    // the test stops here instead.
    ASSERT_GE(users, 0) << entries.join(", ").toStdString();
    EXPECT_EQ(entries.value(users + 1), QString::fromUtf8("Închide(off)")) << entries.join(", ").toStdString();

    // Logged off: the logon and what never needs it.
    for (const char* a : {"Action1", "Action3", "Action7", "Action9", "Action11", "Action13", "Action16"})
        EXPECT_TRUE(main->action(a)->isEnabled()) << a;
    for (const char* a : {"Action2", "Action4", "Action5", "Action6", "Action24", "Action10"})
        EXPECT_FALSE(main->action(a)->isEnabled()) << a;
    // "User" and "Administrator" get the same actions.
    for (const char* type : {"User", "Administrator"}) {
        // The rights string stays the same for both types, so a difference between the two passes
        // could come only from the type.
        loggedOnAs("1010100", type);
        EXPECT_FALSE(main->action("Action1")->isEnabled()) << type;
        for (const char* a : {"Action2", "Action4", "Action5", "Action6", "Action24", "Action10", "Action7"})
            EXPECT_TRUE(main->action(a)->isEnabled()) << type << " " << a;
    }

    // A settings file that exists is never made again.
    state().SetParam_String("Server IP address", "10.0.0.9");
    QString error;
    ASSERT_TRUE(prepareClientFolder(client.appFolder(), VANDREL_TEXTS_DIR, &error));
    EXPECT_EQ(state().GetParam_String("Server IP address", ""), "10.0.0.9");
}

TEST_F(ClientWindowTest, HelpFollowsTheRibbonPage)
{
    QDir().mkpath(state().HelpFolder + "RO_Help");
    // The files are empty because only their names matter: the number in each name is the help
    // context that the expectations compare.
    for (int c : {10, 20, 30, 40, 50}) {
        QFile f(state().HelpFolder + QStringLiteral("RO_Help/%1.html").arg(c));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    main->action("Action16")->trigger();
    for (int page = 0; page < 4; ++page) {
        main->ribbonTabs()->setCurrentIndex(page);
        // The context is read after the page has changed. Action16 has already added 10, and pages
        // 0 to 3 add 20, 30, 40 and 50.
        main->openHelp(main->helpContext());
    }
    QStringList contexts;
    for (const QString& p : helpPages)
        contexts << QFileInfo(p).baseName();
    EXPECT_EQ(contexts, QStringList({"10", "20", "30", "40", "50"}));
}

TEST_F(ClientWindowTest, GatesAsATableOfRightsAndActions)
{
    connectPhonebook();
    struct Case {
        const char* drepturi;
        bool connected;
        QStringList shown;  // by Action4, Action5, Action6, Action24, Action10
    };
    // The first, third and fifth digits open Agenda1, Agenda2 and Agenda3: "0010000" opens only
    // Agenda2 of these three. "101" has a 1 in first and third place but is too short, and it
    // opens no more than "0000000".
    const Case cases[] = {
        {"0000000", true, {"", "", "", "", "Utilizatori"}},
        {"0010000", true, {"", "Agenda2", "", "Agenda4", "Utilizatori"}},
        {"1010100", true, {"Agenda1", "Agenda2", "Agenda3", "Agenda4", "Utilizatori"}},
        {"1111111", true, {"Agenda1", "Agenda2", "Agenda3", "Agenda4", ""}},
        {"101", true, {"", "", "", "", "Utilizatori"}},
        // The temporary phonebook lives in memory: it opens without the database.
        {"1010100", false, {"", "", "", "Agenda4", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.drepturi) + (c.connected ? " connected" : " not connected"));
        // The connection is brought to the state the row asks for before the logon is set, so a
        // row doesn't depend on what the row before it left behind.
        if (c.connected && !state().UniConnection1Connected())
            connectPhonebook();
        if (!c.connected)
            state().DisconnectUniConnection1();
        loggedOnAs(c.drepturi, "User", "cnp-x");
        QStringList shown;
        for (const char* a : {"Action4", "Action5", "Action6", "Action24", "Action10"}) {
            shown << opens(a);
            // A button the rights do not open looks so.
            if (c.connected) {
                // Only rows with a connection are compared. There the rights alone keep a window
                // shut, not the lack of a database.
                EXPECT_EQ(main->action(a)->isEnabled(), !shown.last().isEmpty()) << a;
            }
        }
        EXPECT_EQ(shown, c.shown);
    }
    loggedOnAs("0010000", "User", "cnp-x");
    QCoreApplication::processEvents();
    wt::screenshot(main.get(), "DesktopServer_internal_only", kProgram);
}

TEST_F(ClientWindowTest, WithoutTheEditRightAPhonebookIsReadOnlyAndRefusesSilently)
{
    connectPhonebook();
    addContact("InternalAgenda", "Ana");
    addContact("InternalAgenda", "Bogdan");
    // The third digit opens the internal phonebook and the fourth allows editing it. Here they are
    // 1 and 0, so the window opens read-only; "0011000" further down has both set.
    loggedOnAs("0010100", "User", "cnp-x");
    TAgenda* window = showAgenda("Agenda2");
    EXPECT_TRUE(window->policy().readOnly);
    EXPECT_EQ(window->helpContext(), 80);
    EXPECT_EQ(listed(window), QStringList({"Ana", "Bogdan"}));
    int modals = 0;
    // An unexpected box is counted and rejected, so that it shows up in the count instead of
    // blocking the test.
    wt::whenModal([&](QWidget* w) {
        ++modals;
        qobject_cast<QDialog*>(w)->reject();
    });
    // These are the actions that the edit right governs. Numbers 5 and 7, search and export, are
    // left out because they stay available in a read-only window.
    for (int k : {1, 2, 3, 4, 6})
        window->Action(k)->trigger();
    // A box queued for later would appear only now, so pending events run before the count is
    // checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(modals, 0) << "nothing is asked or shown";
    wt::cancelModalHandlers();
    EXPECT_EQ(count("InternalAgenda"), 2);
    window->close();

    // The temporary phonebook takes imports and edits without any right.
    TAgenda* temporary = showAgenda("Agenda4");
    EXPECT_FALSE(temporary->policy().readOnly);
    EXPECT_EQ(temporary->helpContext(), 100);
    temporary->close();

    // With the right the same window edits.
    loggedOnAs("0011000", "User", "cnp-x");
    window = showAgenda("Agenda2");
    EXPECT_FALSE(window->policy().readOnly);
    window->close();

    // Opened from the ribbon, what the rights refuse looks disabled.
    for (const char* drepturi : {"0010100", "0011000"}) {
        SCOPED_TRACE(drepturi);
        loggedOnAs(drepturi, "User", "cnp-x");
        const bool editable = QString(drepturi)[3] == '1';
        QList<bool> enabled;
        // The checks run inside the handler, because trigger() does not return while the window is
        // open. The reject() at its end is what lets the test go on.
        wt::whenModal([&](QWidget* w) {
            auto* agenda = qobject_cast<TAgenda*>(w);
            ASSERT_NE(agenda, nullptr);
            for (int k : {1, 2, 3, 4, 6})
                enabled << agenda->Action(k)->isEnabled();
            EXPECT_TRUE(agenda->Action(5)->isEnabled()) << "search";
            EXPECT_TRUE(agenda->Action(7)->isEnabled()) << "export";
            if (!editable) {
                // The buttons' new state is painted once the pending updates ran.
                QCoreApplication::processEvents();
                wt::screenshot(agenda, "Agenda2_readonly", kProgram);
            }
            agenda->reject();
        });
        main->action("Action5")->trigger();
        // Five equal values are expected, one for each action number read in the handler. An empty
        // list, from a window that never opened, fails here too.
        EXPECT_EQ(enabled, QList<bool>(5, editable));
    }
}

TEST_F(ClientWindowTest, PersonalPhonebookShowsANonAdministratorOnlyTheirOwnContacts)
{
    connectPhonebook();
    addUser("ana", "pa", "User", "cnp-ana");
    addUser("dan", "pd", "Administrator", "cnp-dan");
    addContact("PersonalAgenda", "Ana 1", "cnp-ana");
    addContact("PersonalAgenda", "Ana 2", "cnp-ana");
    addContact("PersonalAgenda", "Dan 1", "cnp-dan");

    struct Case {
        const char* type;
        const char* key;
        QStringList listed;
        bool comboOpen;
    };
    // The type is compared with its case: "administrator" gets the view of an ordinary user. An
    // empty key must list nothing, not the contacts of everyone.
    const Case cases[] = {
        {"User", "cnp-ana", {"Ana 1", "Ana 2"}, false},
        {"administrator", "cnp-ana", {"Ana 1", "Ana 2"}, false},
        {"User", "", {}, false},
        {"Administrator", "cnp-dan", {"Ana 1", "Ana 2", "Dan 1"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.key);
        loggedOnAs("1100000", c.type, c.key);
        TAgenda* window = showAgenda("Agenda1");
        EXPECT_EQ(listed(window), c.listed);
        EXPECT_EQ(window->ComboBox1()->isEnabled(), c.comboOpen);
        if (!c.comboOpen && QString(c.key) == "cnp-ana") {
            // The closed combo box stands on the user's own entry, whose text ends in the name
            // that addUser() derived from the login.
            EXPECT_TRUE(window->ComboBox1()->currentText().endsWith("Name ana"));
        }
        if (QString(c.key).isEmpty()) {
            // The empty key set by loggedOnAs() has been replaced by kNoOwner, a value that
            // matches none of the contacts added above.
            EXPECT_EQ(main->UserCNP, ClientDesktopServer::kNoOwner) << "kept for the logon";
        }
        window->close();
    }

    // A search finds only the user's own contacts; delete all then takes
    // only those of them that match.
    loggedOnAs("1100000", "User", "cnp-ana");
    TAgenda* window = showAgenda("Agenda1");
    wt::whenModal([&](QWidget* w) {
        auto* search = qobject_cast<desktop::TFiltruContacte*>(w);
        ASSERT_NE(search, nullptr);
        // The text "1" matches "Ana 1" and "Dan 1" but not "Ana 2". Only "Ana 1" may be listed,
        // since "Dan 1" belongs to another owner.
        search->Edit(1)->setText("1");
        search->AdvSmoothButton1Click();
    });
    window->Action5Execute();
    EXPECT_EQ(listed(window), QStringList({"Ana 1"}));
    // The answers are queued before the call because the boxes block inside it. They are given in
    // this order, one to each box.
    wt::answerBoxes({QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Yes});
    window->Action4Execute();
    // "Ana 2" is left because it did not match the search, and "Dan 1" is left although it did,
    // because it belongs to someone else.
    EXPECT_EQ(count("PersonalAgenda", "C20 = 'cnp-ana'"), 1);
    EXPECT_EQ(count("PersonalAgenda", "C20 = 'cnp-dan'"), 1);
    window->close();

    // Without a search, delete all takes the rest of the user's own.
    window = showAgenda("Agenda1");
    wt::answerBoxes({QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Yes});
    window->Action4Execute();
    // "Ana 2", which the search had spared, is gone now: the reopened window no longer carries the
    // earlier filter.
    EXPECT_EQ(count("PersonalAgenda", "C20 = 'cnp-ana'"), 0);
    EXPECT_EQ(count("PersonalAgenda", "C20 = 'cnp-dan'"), 1);
    wt::screenshot(window, "Agenda1", kProgram);
    window->close();
}

TEST_F(ClientWindowTest, UsersWindowForAUserAndForAnAdministrator)
{
    connectPhonebook();
    // A record keeps numbered fields in one text, each value following its number in brackets.
    // Field 12 is the stored SMS password that the editor must neither show nor lose.
    BracketRecord c4(14);
    c4.set(1, "201");
    c4.set(12, "stored-sms-secret");
    addUser("ion", "secret", "User", "cnp-ion", c4.text());
    addUser("maria", "pm", "User", "cnp-maria");
    addUser("boss", "pb", "Administrator", "cnp-boss");

    // The own row is found by login and plain password together. loggedOnAs() sets neither, so
    // both are given here before usersPolicy() is called.
    state().User = "ion";
    main->UserPassword = "secret";
    loggedOnAs("1010100", "User", "cnp-ion");
    auto* users = form<desktop::TUtilizatori>("Utilizatori");
    users->setPolicy(main->usersPolicy());
    users->show();
    ASSERT_EQ(users->TBUsers().rowCount(), 1);
    EXPECT_EQ(users->TBUsers().fieldValue("C0").toString(), "ion");
    EXPECT_FALSE(users->Action(1)->isVisible());
    EXPECT_FALSE(users->Action(3)->isVisible());
    EXPECT_FALSE(users->Action(4)->isVisible());
    EXPECT_EQ(users->helpContext(), 110);

    // The own row: extensions, SMS and rights closed, the type too; a forward
    // number is stored as typed, the stored SMS password kept.
    auto* editor = form<desktop::TAddEditUtilizatori>("AddEditUtilizatori");
    // The handler uses the editor fetched above, not its argument. It runs while Action2Execute()
    // waits for the editor to close.
    wt::whenModal([&](QWidget*) {
        EXPECT_FALSE(editor->DBComboBox1()->isEnabled());
        EXPECT_FALSE(editor->Edit(1)->isEnabled());
        EXPECT_FALSE(editor->Edit(5)->isEnabled());
        // The field is empty although a password is stored. Saving must therefore not write this
        // blank over field 12, which the query after the save checks.
        EXPECT_TRUE(editor->Edit(5)->text().isEmpty());
        EXPECT_FALSE(editor->CheckBox(1)->isEnabled());
        EXPECT_TRUE(editor->DBEdit1()->isEnabled());
        EXPECT_TRUE(editor->Edit(6)->isEnabled());
        editor->Edit(6)->setText("+40 721-000 000");
        editor->CheckBox(18)->setChecked(true);
        editor->AdvSmoothButton1Click();
    });
    users->Action2Execute();
    QSqlQuery q(db());
    ASSERT_TRUE(q.exec("SELECT C4, C5 FROM Users WHERE C0 = 'ion'") && q.next());
    EXPECT_EQ(substr(12, q.value(0).toString()), "stored-sms-secret");
    // The forward number is field 15 of C5, so it stands between the markers [15] and [16], with
    // its plus sign, spaces and dash unchanged.
    EXPECT_TRUE(q.value(1).toString().contains("[15]+40 721-000 000[16]")) << q.value(1).toString().toStdString();
    users->close();

    // A wrong password finds no own row.
    main->UserPassword = "other";
    // The policy is built and set again because the changed password has to reach the window
    // through it.
    users->setPolicy(main->usersPolicy());
    users->show();
    EXPECT_EQ(users->TBUsers().rowCount(), 0);
    users->close();

    // An administrator sees and manages everyone; the type stays closed.
    state().User = "boss";
    main->UserPassword = "pb";
    loggedOnAs("1111110", "Administrator", "cnp-boss");
    users->setPolicy(main->usersPolicy());
    users->show();
    // All rows are fetched before the count, which must give the three users added at the start.
    users->TBUsers().fetchAll();
    EXPECT_EQ(users->TBUsers().rowCount(), 3);
    EXPECT_TRUE(users->Action(1)->isVisible());
    EXPECT_TRUE(users->Action(3)->isVisible());
    EXPECT_FALSE(users->Action(4)->isVisible());
    wt::whenModal([&](QWidget*) {
        EXPECT_FALSE(editor->DBComboBox1()->isEnabled());
        EXPECT_TRUE(editor->Edit(1)->isEnabled());
        EXPECT_FALSE(editor->Edit(5)->isEnabled()) << "the SMS password stays on the server's computer";
        EXPECT_TRUE(editor->CheckBox(1)->isEnabled());
        editor->AdvSmoothButton2Click();
    });
    users->Action2Execute();
    users->close();
}

TEST_F(ClientWindowTest, OptionsShowDefaultsThenCancelOrSave)
{
    auto* options = form<TOptiuni>("Optiuni");
    options->show();
    EXPECT_EQ(options->Edit1()->text(), "127.0.0.1");
    EXPECT_EQ(options->Edit2()->text(), "9090");
    EXPECT_EQ(options->ComboBox1()->currentIndex(), 0);
    EXPECT_EQ(options->Memo1()->toPlainText(), QString::fromUtf8("ĂÂÎȘȚăâîșț"));
    EXPECT_EQ(options->Memo2()->toPlainText(), "AAISTaaist");
    EXPECT_FALSE(options->CheckBox1()->isChecked());
    wt::screenshot(options, "Optiuni", kProgram);

    options->Edit1()->setText("10.1.2.3");
    options->Edit2()->setText("9191");
    options->ComboBox1()->setCurrentIndex(1);
    options->CheckBox1()->setChecked(true);
    options->AdvSmoothButton1Click();
    EXPECT_EQ(state().GetParam_String("Server IP address", ""), "10.1.2.3");
    EXPECT_EQ(state().GetParam_String("Port connection", ""), "9191");
    EXPECT_EQ(state().GetParam_Integer("Style application", 0), 1);
    EXPECT_TRUE(state().GetParam_Boolean("NAT", false));
    // The combo box index 1 is stored as 1, while the current style is numbered one higher, 2.
    EXPECT_EQ(state().Culori.StilCurent, 2) << "the style applies at once";

    // Defaults then cancel: nothing stored changes.
    options->show();
    options->AdvSmoothButton3Click();
    EXPECT_EQ(options->Edit1()->text(), "127.0.0.1");
    options->AdvSmoothButton2Click();
    EXPECT_EQ(state().GetParam_String("Server IP address", ""), "10.1.2.3");
    EXPECT_EQ(options->Edit1()->text(), "10.1.2.3");
    // Defaults then save stores them.
    options->show();
    options->AdvSmoothButton3Click();
    options->AdvSmoothButton1Click();
    EXPECT_EQ(state().GetParam_String("Server IP address", ""), "127.0.0.1");
    // The fallback passed here is true, so a false result can come only from a stored value.
    EXPECT_FALSE(state().GetParam_Boolean("NAT", true));
}

TEST_F(ClientWindowTest, OptionsRefuseAServerThatCannotBeReached)
{
    auto* options = form<TOptiuni>("Optiuni");
    options->show();
    const auto& m = state().Mesaje;
    // An address made of blanks counts as missing. A port that is too large, zero or empty gets
    // the same range message, and each refusal starts with the label of its field.
    const struct {
        const char* address;
        const char* port;
        QString refusal;
    } rows[] = {
        {"", "9191", QStringLiteral("Adresa IP server: ") + m[desktop::msg::kRequired]},
        {"   ", "9191", QStringLiteral("Adresa IP server: ") + m[desktop::msg::kRequired]},
        {"10.1.2.3", "99999", QStringLiteral("Port conectare: ") + m[desktop::msg::kServerPortRange]},
        {"10.1.2.3", "0", QStringLiteral("Port conectare: ") + m[desktop::msg::kServerPortRange]},
        {"10.1.2.3", "", QStringLiteral("Port conectare: ") + m[desktop::msg::kServerPortRange]},
    };
    // With an empty text the expected refusals would shrink to the bare label and prove little, so
    // the message itself is checked first.
    ASSERT_FALSE(m[desktop::msg::kServerPortRange].isEmpty());
    for (const auto& r : rows) {
        options->Edit1()->setText(r.address);
        options->Edit2()->setText(r.port);
        QStringList asked;
        wt::answerBoxes({QMessageBox::Ok}, &asked);
        options->AdvSmoothButton1Click();
        // Comparing the whole list also proves that each refusal brings exactly one box.
        EXPECT_EQ(asked, QStringList{r.refusal}) << r.address << " " << r.port;
        EXPECT_TRUE(options->isVisible()) << "the window stays open";
        // In the last three rows the address is acceptable and only the port is not. The address
        // is still not stored, so both fields are checked before either is written.
        EXPECT_FALSE(state().Param_Exists("Server IP address")) << "nothing is written";
        EXPECT_FALSE(state().Param_Exists("Port connection"));
    }
    // Blanks around the address are removed before it is stored, and 65535, the highest port
    // number there is, is still accepted.
    options->Edit1()->setText(" 10.1.2.3 ");
    options->Edit2()->setText("65535");
    options->AdvSmoothButton1Click();
    EXPECT_EQ(state().GetParam_String("Server IP address", ""), "10.1.2.3");
    EXPECT_EQ(state().GetParam_String("Port connection", ""), "65535");
}

// The logon through the server core's logon server: the logon dialog, the
// reply, the rights and the phonebook the reply names.
class ClientLogonWindowTest : public ClientWindowTest {
protected:
    // Adds the user to the server's database, starts the server core and points the client at it.
    // Tests of a successful or refused logon call this before logOn().
    void startServer()
    {
        ASSERT_TRUE(server.phonebookExec("INSERT INTO Users (C0, C1, C2, C3, C4, CNP) VALUES (?, ?, ?, ?, ?, ?)",
                                         {"ion", GetPassword("secret"), "<b>Ion</b> Pop", "User",
                                          "[1]101[2][3][4]1[5]0[6]1[7]1[8]1[9]0[10]0[11][12][13]1[14]1[15]",
                                          "cnp-ion"}));
        dc.StartApp(server.appFolder());
        ASSERT_TRUE(
            test::waitFor([&] { return dc.AppStarted.load() && dc.ClientServer.SocketState() == net::ssListening; }));
        // The port is read from the listening socket itself, so this works only after the wait
        // above has seen it listening.
        state().SetParam_String("Port connection", dc.ClientServer.SocketToPort(dc.ClientServer.LocalSocket()));
    }

    // Answers the logon dialog and waits for the reply's handling.
    bool logOn(const QString& login, const QString& password, QStringList* boxes = nullptr)
    {
        // Set by the loggedOn signal, which marks the end of the reply's handling for a refusal as
        // well as for an acceptance. The function returns false if the signal doesn't come in
        // time.
        bool handled = false;
        const QMetaObject::Connection watch =
            QObject::connect(main.get(), &ClientDesktopServer::loggedOn, main.get(), [&] { handled = true; });
        wt::whenModal([&](QWidget* w) {
            auto* dialog = qobject_cast<desktop::TParola*>(w);
            EXPECT_NE(dialog, nullptr);
            dialog->Edit1()->setText(login);
            dialog->Edit2()->setText(password);
            wt::screenshot(dialog, "Parola", kProgram);
            // The answer to a refusal box is prepared before the dialog is confirmed, because that
            // box comes later, with the reply.
            if (boxes)
                wt::answerBoxes({QMessageBox::Ok}, boxes);
            dialog->AdvSmoothButton1Click();
        });
        main->Action1Execute();
        const bool ok = wt::waitFor([&] { return handled; });
        // The lambda refers to a local variable, so the connection must be gone before the
        // function returns.
        QObject::disconnect(watch);
        return ok;
    }

    // As a member of the derived class it is destroyed before the base fixture's folders, so the
    // server core ends while its folder still exists.
    core::TDataConnection dc{nullptr, test::fastOptions()};
};

TEST_F(ClientLogonWindowTest, AcceptedLogonOpensThePhonebookUnderTheRights)
{
    startServer();
    main->show();
    ASSERT_TRUE(logOn("ion", "secret"));
    EXPECT_EQ(wt::shown(main->statusPanel(2)), (wt::Shown{"Conectat: <b>Ion</b> Pop", true})) << "a name, not markup";
    // The digits are fields 4 to 10 of the user's C4 record: 1, 0, 1, 1, 1, 0, 0. The first gives
    // access to the personal phonebook and the second, 0, withholds editing it.
    EXPECT_EQ(main->Drepturi, "1011100");
    EXPECT_TRUE(main->rights.DreptAccesPersonala);
    EXPECT_FALSE(main->rights.DreptEditarePersonala);
    EXPECT_EQ(main->UserCNP, "cnp-ion");
    EXPECT_TRUE(state().UniConnection1Connected());
    EXPECT_FALSE(main->action("Action1")->isEnabled());
    EXPECT_TRUE(main->action("Action4")->isEnabled());
    EXPECT_EQ(main->ribbonTabs()->currentIndex(), 1);
    wt::screenshot(main.get(), "DesktopServer", kProgram);
    EXPECT_EQ(opens("Action5"), "Agenda2");

    // Logging off undoes the logon as a whole: the actions switch back, the phonebook connection
    // closes and the user type returns to the one without rights.
    main->Action2Execute();
    EXPECT_TRUE(main->action("Action1")->isEnabled());
    EXPECT_FALSE(main->action("Action4")->isEnabled());
    EXPECT_FALSE(state().UniConnection1Connected());
    EXPECT_EQ(state().UserRight, "Fara drepturi");
}

TEST_F(ClientLogonWindowTest, RefusedLogonShowsItsBoxAndStaysLoggedOff)
{
    startServer();
    QStringList boxes;
    ASSERT_TRUE(logOn("ion", "wrong", &boxes));
    EXPECT_EQ(boxes, QStringList{QString::fromUtf8("Autentificare refuzată")});
    EXPECT_EQ(main->statusPanel(2)->text(), QString::fromUtf8("Autentificare refuzată")) << "no longer connecting";
    EXPECT_TRUE(main->action("Action1")->isEnabled());
    EXPECT_FALSE(main->action("Action4")->isEnabled());
}

TEST_F(ClientLogonWindowTest, AnUnreachableServerShowsConnectingThenOneTimeOutBox)
{
    // No server is started in this test, and the port is a free one, so nothing answers there.
    state().SetParam_String("Port connection", QString::number(test::freePort()));
    main->logon().timeoutMs = 300;
    QStringList boxes;
    wt::whenModal([&](QWidget* w) {
        auto* dialog = qobject_cast<desktop::TParola*>(w);
        dialog->Edit1()->setText("ion");
        dialog->Edit2()->setText("secret");
        // Only one answer is queued, so a second box would stay open and be found by the
        // activeModalWidget() check at the end.
        wt::answerBoxes({QMessageBox::Ok}, &boxes);
        dialog->AdvSmoothButton1Click();
    });
    main->Action1Execute();
    EXPECT_EQ(main->statusPanel(2)->text(), "Conectare la server 127.0.0.1");
    ASSERT_TRUE(wt::waitFor([&] { return !boxes.isEmpty(); }));
    // Waits twice the 300 ms time-out, long enough for a repeated time-out to show another box.
    QTest::qWait(600);
    EXPECT_EQ(boxes, QStringList{QString::fromUtf8("Serverul nu răspunde: 127.0.0.1")});
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the box comes once";
    EXPECT_TRUE(main->action("Action1")->isEnabled());
}

TEST_F(ClientLogonWindowTest, CancellingTheLogonDialogSendsNothing)
{
    wt::whenModal([](QWidget* w) { qobject_cast<desktop::TParola*>(w)->AdvSmoothButton2Click(); });
    main->Action1Execute();
    EXPECT_TRUE(main->logon().closed());
    EXPECT_TRUE(main->action("Action1")->isEnabled());
}

}  // namespace
