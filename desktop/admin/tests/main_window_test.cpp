#include "admin_fixture.h"

#include "parola.h"
#include "window_colours.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTabBar>
#include <QToolButton>

using namespace vandrel::desktop;
using namespace vandrel::desktop::test;

namespace {

// Actions that each logon state enables, among those of the built windows.
const char* const kAlways[] = {"Action3", "Action13", "Action14", "Action15", "Action16", "Action11"};

void touch(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

}  // namespace

TEST_F(AdminTest, StartsLoggedOutAndAsksForTheLogon)
{
    createProgram();
    EXPECT_TRUE(main->ribbon()->isHidden()) << "hidden until the texts are applied";
    EXPECT_EQ(main->windowTitle(), "Setup Vandrel");
    bool asked = false;
    whenModal([&](QWidget* modal) {
        asked = true;
        screenshot(modal, "Parola");
        static_cast<TParola*>(modal)->AdvSmoothButton2Click();
    });
    main->show();
    ASSERT_TRUE(waitFor([&] { return asked && !QApplication::activeModalWidget(); }));
    EXPECT_TRUE(state().StartDone);
    EXPECT_FALSE(main->ribbon()->isHidden());
    EXPECT_TRUE(main->action("Action1")->isEnabled());
    for (const char* name : {"Action2", "Action4", "Action9", "Action7", "Action27"})
        EXPECT_FALSE(main->action(name)->isEnabled()) << name;
    for (const char* name : kAlways)
        EXPECT_TRUE(main->action(name)->isEnabled()) << name;
    EXPECT_FALSE(main->Image1()->isVisible());
    EXPECT_EQ(main->statusPanel(2)->text(), " ");
    EXPECT_EQ(main->statusPanel(0)->text(), QDate::currentDate().toString("yyyy-MM-dd"));
    EXPECT_EQ(main->ribbonTabs()->tabText(0), "Autentificare");
    EXPECT_EQ(main->ribbonTabs()->tabText(2), QString::fromUtf8("Setări"));
    EXPECT_EQ(main->ribbonTabs()->currentIndex(), 0);
    // The start sequence listed the exchange's lines for the line dialog.
    EXPECT_EQ(state().LiniiTAPI, (QStringList{"Simulated line 1", "Simulated line 2", "Simulated line 3",
                                              "Simulated line 4", "PBX link", "No CTI line"}));
    EXPECT_EQ(state().UnicodeChars, QString::fromUtf8("ĂÂÎȘȚăâîșț"));
    screenshot(main.get(), "DesktopServer_loggedout");
}

TEST_F(AdminTest, AdministratorLogsOnAndOff)
{
    startProgram("admin", "parola");
    for (const char* name : {"Action2", "Action4", "Action5", "Action6", "Action24", "Action9", "Action7", "Action10",
                             "Action25", "Action26", "Action27"})
        EXPECT_TRUE(main->action(name)->isEnabled()) << name;
    EXPECT_FALSE(main->action("Action1")->isEnabled());
    EXPECT_EQ(main->statusPanel(2)->text(), "Ana Pop");
    EXPECT_EQ(state().User, "admin");
    EXPECT_EQ(state().UserRight, "Administrator");
    EXPECT_TRUE(main->Image1()->isVisible());
    screenshot(main.get(), "DesktopServer_loggedon");

    main->ribbonTabs()->setCurrentIndex(2);
    main->action("Action2")->trigger();
    EXPECT_EQ(main->statusPanel(2)->text(), " ");
    EXPECT_EQ(state().UserRight, "Fara drepturi");
    EXPECT_EQ(main->ribbonTabs()->currentIndex(), 2) << "the ribbon keeps its page";
    for (const char* name : {"Action2", "Action4", "Action9", "Action7", "Action10"})
        EXPECT_FALSE(main->action(name)->isEnabled()) << name;
    EXPECT_TRUE(main->action("Action1")->isEnabled());
}

TEST_F(AdminTest, LogonCases)
{
    addAdministrator("mic", "y", "administrator", "Mihai");
    startProgram();
    struct Case {
        const char* name;
        QString login, password;
        bool loggedOn, administrator;
        QString panel;
    } cases[] = {
        {"user", "ion", "x", true, false, "Ion Ionescu"},
        {"wrong password", "admin", "Parola", false, false, " "},
        {"empty password", "admin", "", false, false, " "},
        {"type in lower case", "mic", "y", false, false, "Mihai"},
        {"administrator", "admin", "parola", true, true, "Ana Pop"},
    };
    for (const Case& c : cases) {
        main->Action2Execute();
        logOn(c.login, c.password);
        EXPECT_EQ(main->action("Action9")->isEnabled(), c.loggedOn) << c.name;
        EXPECT_EQ(main->action("Action27")->isEnabled(), c.administrator) << c.name;
        EXPECT_EQ(main->action("Action1")->isEnabled(), !c.loggedOn) << c.name;
        EXPECT_EQ(main->statusPanel(2)->text(), c.panel) << c.name;
    }
}

TEST_F(AdminTest, LogonDialogKeepsTheLoginAndEmptiesThePassword)
{
    startProgram();
    auto* dialog = form<TParola>("Parola");
    whenModal([](QWidget* modal) {
        auto* d = static_cast<TParola*>(modal);
        d->Edit1()->setText("admin");
        d->Edit2()->setText("wrong");
        d->AdvSmoothButton2Click();
    });
    main->Action1Execute();
    EXPECT_FALSE(dialog->LoginOK);
    QString login, password = "not read";
    whenModal([&](QWidget* modal) {
        auto* d = static_cast<TParola*>(modal);
        login = d->Edit1()->text();
        password = d->Edit2()->text();
        // Enter in the login edit does what OK does.
        emit d->Edit1()->returnPressed();
    });
    main->Action1Execute();
    EXPECT_EQ(login, "admin");
    EXPECT_EQ(password, "");
    EXPECT_TRUE(dialog->LoginOK);
    EXPECT_EQ(dialog->LoginPassword, "");
    EXPECT_FALSE(main->action("Action2")->isEnabled()) << "an empty password is refused";
}

TEST_F(AdminTest, AFailingLineListingStillOpensTheLogon)
{
    createProgram([](DesktopServerOptions& o) { o.lines.provider = "no such exchange"; });
    startProgram("admin", "parola");
    EXPECT_TRUE(state().LiniiTAPI.isEmpty());
    EXPECT_TRUE(main->action("Action2")->isEnabled());
}

TEST_F(AdminTest, HelpOpensThePageOfTheContext)
{
    startProgram();
    main->FormHelp();
    EXPECT_TRUE(openedHelp.isEmpty()) << "nothing when the help is missing";
    const QString ro = state().HelpFolder + "RO_Help/";
    touch(ro + "index.html");
    touch(ro + "70.html");
    main->ribbonTabs()->setCurrentIndex(2);
    main->FormHelp();
    main->action("Action16")->trigger();
    EXPECT_EQ(openedHelp, (QStringList{ro + "70.html", ro + "index.html"}));
}

TEST_F(AdminTest, UnbuiltWindowsLeaveTheirActionsOut)
{
    createProgram({}, {"Agenda", "AddEdit", "Utilizatori"});
    startProgram("admin", "parola");
    EXPECT_TRUE(main->action("Action4")->associatedObjects().size() >= 1);
    for (QObject* o : main->action("Action4")->associatedObjects()) {
        if (auto* button = qobject_cast<QToolButton*>(o)) {
            EXPECT_TRUE(button->isHidden());
        }
    }
    EXPECT_TRUE(main->action("Action4")->isEnabled()) << "enabled by the logon all the same";
    EXPECT_FALSE(main->findChild<QMenu*>("PopupMenu1")->actions().contains(main->action("Action4")));
    EXPECT_TRUE(main->findChild<QMenu*>("AdvPreviewMenu1")->actions().contains(main->action("Action9")));
    EXPECT_FALSE(main->ribbonTabs()->isTabVisible(1)) << "a page with no window to open";
    EXPECT_EQ(main->ribbonTabs()->currentIndex(), 0);
    EXPECT_EQ(main->findChild<QMenu*>("AdvPreviewMenu1Item2"), nullptr) << "no phonebook to offer";
    EXPECT_NE(main->findChild<QMenu*>("AdvPreviewMenu1Item8"), nullptr);
}

TEST_F(AdminTest, ThePhonebooksOpenFromTheRibbonAndDatabaseErrorsShowInABox)
{
    startProgram("admin", "parola");
    EXPECT_TRUE(main->ribbonTabs()->isTabVisible(1));
    QString shown;
    whenModal([&](QWidget* modal) {
        shown = modal->objectName();
        modal->close();
    });
    main->action("Action5")->trigger();
    EXPECT_EQ(shown, "Agenda2");

    QString text;
    whenModal([&](QWidget* modal) {
        text = qobject_cast<QMessageBox*>(modal)->text();
        modal->close();
    });
    main->showDatabaseError(main.get(), "disk I/O error");
    EXPECT_EQ(text, state().Mesaje[73] + "\ndisk I/O error");
}

TEST_F(AdminTest, StyleButtonsRepaintEveryWindow)
{
    startProgram();
    EXPECT_TRUE(main->action("Action13")->isChecked());
    main->action("Action15")->trigger();
    EXPECT_EQ(state().Culori.StilCurent, 3);
    EXPECT_TRUE(main->action("Action15")->isChecked());
    EXPECT_FALSE(main->action("Action13")->isChecked());
    EXPECT_TRUE(main->findChild<QToolButton*>("AdvGlowButton03")->isChecked());
    auto* parola = form<TParola>("Parola");
    EXPECT_EQ(parola->palette().color(QPalette::Window), toQColor(10329501));
    EXPECT_EQ(parola->findChild<QLabel*>("Label1")->palette().color(QPalette::WindowText), QColor(Qt::black));
    screenshot(main.get(), "DesktopServer_black");

    // The configured style comes back with the next configured-style step.
    main->applyConfiguredStyle(true);
    EXPECT_EQ(state().Culori.StilCurent, 1);
    EXPECT_EQ(parola->palette().color(QPalette::Window), toQColor(15780518));
}

TEST_F(AdminTest, ConfiguredStyleAndScheduleAtCreation)
{
    {
        DesktopState s(folder.appFolder());
        ASSERT_TRUE(s.openSettings());
        s.SetParam_Integer("Style application", 1);
    }
    createProgram();
    EXPECT_EQ(state().Culori.StilCurent, 2) << "\"Style application\" 1 is gray";

    main.reset();
    {
        DesktopState s(folder.appFolder());
        ASSERT_TRUE(s.openSettings());
        s.SetParam_Integer("Style application", 5);
    }
    createProgram();
    EXPECT_EQ(state().Culori.StilCurent, 1) << "an unknown style is blue";
}

TEST_F(AdminTest, ClosingDropsTheTemporaryPhonebook)
{
    startProgram();
    DataSet& tb = state().TBTemporar();
    ASSERT_TRUE(tb.open());
    ASSERT_TRUE(tb.append());
    tb.setFieldValue("C0", "Ana");
    tb.setFieldValue("CNP", DesktopState::CodRec());
    ASSERT_TRUE(tb.post());
    main->close();
    EXPECT_FALSE(tb.isOpen());
    EXPECT_FALSE(state().temporarDatabase().isValid());
    EXPECT_FALSE(state().settingsOpen());
}

TEST_F(AdminTest, ASecondCopyBringsTheWindowBackAsItWas)
{
    startProgram();
    main->showMaximized();
    ASSERT_TRUE(waitFor([&] { return main->isMaximized(); }));
    const QSize maximised = main->size();
    struct Case {
        const char* name;
        Qt::WindowStates minimised;  // as the window manager leaves it
        bool maximisedAfter;
    } cases[] = {
        {"maximised, minimised", Qt::WindowMinimized | Qt::WindowMaximized, true},
        {"maximised, minimised by a manager that drops the flag", Qt::WindowMinimized, true},
        {"in front already", Qt::WindowMaximized, true},
    };
    for (const Case& c : cases) {
        main->setWindowState(c.minimised);
        emit main->AppDubluServer1().comeToFront();
        EXPECT_FALSE(main->isMinimized()) << c.name;
        EXPECT_EQ(main->isMaximized(), c.maximisedAfter) << c.name;
    }
    EXPECT_TRUE(waitFor([&] { return main->size() == maximised; }));
    screenshot(main.get(), "DesktopServer_front_again");

    // A window the administrator had made normal comes back normal.
    main->showNormal();
    main->resize(900, 600);
    main->setWindowState(Qt::WindowMinimized);
    emit main->AppDubluServer1().comeToFront();
    EXPECT_FALSE(main->isMinimized());
    EXPECT_FALSE(main->isMaximized());
}
