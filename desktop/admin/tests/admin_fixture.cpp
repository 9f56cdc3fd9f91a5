/*
 * Prepares an application folder with texts and two accounts, builds the main window over it and
 * answers its modal logon dialog. The accounts are written before a program exists; startProgram
 * then creates one if the test has not, so a test that needs other options calls createProgram
 * first. Each answer is queued with whenModal before the call that brings up the dialog.
 */
#include "admin_fixture.h"

#include "parola.h"
#include "program_windows.h"

#include "password_hash.h"

#include <QLineEdit>
#include <QSqlQuery>

#include <algorithm>

namespace vandrel::desktop::test {

void AdminTest::SetUp()
{
    ensureWidgetsApp();
    QString error;
    ASSERT_TRUE(installShippedTexts(folder.dataFolder(), &error)) << error.toStdString();
    addAdministrator("admin", "parola", "Administrator", "Ana Pop");
    addAdministrator("ion", "x", "User", "Ion Ionescu");
}

void AdminTest::TearDown()
{
    // Handlers still waiting are dropped first, so none of them acts on a dialog of the next test.
    cancelModalHandlers();
    if (QWidget* modal = QApplication::activeModalWidget())
        modal->close();
    // The window goes while the folder, the fake services and openedHelp, which its options refer
    // to, still exist.
    main.reset();
}

void AdminTest::addAdministrator(const QString& login, const QString& password, const QString& type,
                                 const QString& name)
{
    // Opens the settings file by itself, so accounts can be added without a main window.
    SettingsFile file(folder.dataFolder() + "/MainDatabase.dbe");
    ASSERT_TRUE(file.open());
    ASSERT_TRUE(file.ensureAdministratorsTable());
    QSqlQuery q(file.database());
    q.prepare("INSERT INTO Users (C0, C1, C2, C3, CNP) VALUES (?, ?, ?, ?, '1')");
    for (const QString& v : {login, GetPassword(password), type, name})
        q.addBindValue(v);
    ASSERT_TRUE(q.exec());
}

void AdminTest::createProgram(std::function<void(DesktopServerOptions&)> adjust, const QStringList& leaveOut)
{
    DesktopServerOptions options;
    options.appFolder = folder.appFolder();
    options.singleInstance = false;
    options.openHelpPage = [this](const QString& path) { openedHelp << path; };
    options.serviceControl = services;
    // Runs after the fixture's own values are set, so a test can replace each of them.
    if (adjust)
        adjust(options);
    main = std::make_unique<TDesktopServer>(options);
    std::vector<WindowKind> kinds;
    // The match is by prefix: "Agenda" leaves out Agenda1 and Agenda2 alike, and an empty string
    // would leave out every window.
    for (WindowKind& kind : setupVandrelWindows())
        if (std::none_of(leaveOut.begin(), leaveOut.end(), [&](const QString& p) { return kind.name.startsWith(p); }))
            kinds.push_back(std::move(kind));
    main->createWindows(kinds);
    main->resize(1100, 720);
}

void AdminTest::startProgram(const QString& login, const QString& password)
{
    if (!main)
        createProgram();
    bool started = false;
    // Connected before show, so that a start that finishes early is not missed.
    QObject::connect(main.get(), &TDesktopServer::started, [&] { started = true; });
    whenModal([login, password](QWidget* modal) {
        auto* dialog = qobject_cast<TParola*>(modal);
        if (!dialog)
            return;
        if (login.isEmpty()) {
            dialog->AdvSmoothButton2Click();
            return;
        }
        dialog->Edit1()->setText(login);
        dialog->Edit2()->setText(password);
        dialog->AdvSmoothButton1Click();
    });
    main->show();
    // Waits for the signal and for the last modal window to go, so an unanswered message box fails
    // the start.
    ASSERT_TRUE(waitFor([&] { return started && !QApplication::activeModalWidget(); }));
}

void AdminTest::logOn(const QString& login, const QString& password)
{
    whenModal([login, password](QWidget* modal) {
        auto* dialog = qobject_cast<TParola*>(modal);
        ASSERT_NE(dialog, nullptr);
        dialog->Edit1()->setText(login);
        dialog->Edit2()->setText(password);
        dialog->AdvSmoothButton1Click();
    });
    main->Action1Execute();
}

}  // namespace vandrel::desktop::test
