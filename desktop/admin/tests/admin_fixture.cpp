#include "admin_fixture.h"

#include "parola.h"
#include "program_windows.h"

#include "password_hash.h"
#include "text_exchange.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QSqlQuery>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTimer>

namespace vandrel::desktop::test {

QApplication* ensureWidgetsApp()
{
    if (!QApplication::instance()) {
        static int argc = 1;
        static char name[] = "setupvandrel-tests";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    }
    return qobject_cast<QApplication*>(QApplication::instance());
}

bool waitFor(const std::function<bool()>& done)
{
    // Generous: under sanitizers on a loaded machine a program takes seconds
    // to start; a passing wait returns at once.
    QDeadlineTimer deadline(60000);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

void whenModal(std::function<void(QWidget*)> act)
{
    auto* poll = new QTimer(QCoreApplication::instance());
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act] {
        if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible()) {
            poll->stop();
            poll->deleteLater();
            act(modal);
        }
    });
    poll->start(5);
}

void screenshot(QWidget* widget, const QString& name)
{
    const QString folder = QStringLiteral(VANDREL_SCREENSHOTS);
    QDir().mkpath(folder);
    widget->grab().save(QStringLiteral("%1/setupvandrel_%2.png").arg(folder, name));
}

void AdminTest::SetUp()
{
    ensureWidgetsApp();
    // The shipped texts and the test's administrators. The language names
    // come with the web texts; until those are shipped the test adds them.
    QTemporaryDir texts;
    bool names = false;
    for (const QFileInfo& shipped : QDir(QStringLiteral(VANDREL_TEXTS_DIR)).entryInfoList({"*.tsv"}, QDir::Files)) {
        QFile f(shipped.filePath());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray content = f.readAll();
        names = names || content.startsWith("ID0000\t") || content.contains("\nID0000\t");
        QFile copy(texts.filePath(shipped.fileName()));
        ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
        copy.write(content);
    }
    if (!names) {
        QFile f(texts.filePath("names.tsv"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("ID0000\tRom\xc3\xa2n\xc4\x83\tEnglish\n");
    }
    SettingsFile file(folder.dataFolder() + "/MainDatabase.dbe");
    ASSERT_TRUE(file.open());
    QString error;
    ASSERT_TRUE(loadInterfaceTexts(file, texts.path(), nullptr, &error)) << error.toStdString();
    file.close();
    addAdministrator("admin", "parola", "Administrator", "Ana Pop");
    addAdministrator("ion", "x", "User", "Ion Ionescu");
}

void AdminTest::TearDown()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        modal->close();
    main.reset();
}

void AdminTest::addAdministrator(const QString& login, const QString& password, const QString& type,
                                 const QString& name)
{
    SettingsFile file(folder.dataFolder() + "/MainDatabase.dbe");
    ASSERT_TRUE(file.open());
    ASSERT_TRUE(file.ensureAdministratorsTable());
    QSqlQuery q(file.database());
    q.prepare("INSERT INTO Users (C0, C1, C2, C3, CNP) VALUES (?, ?, ?, ?, '1')");
    for (const QString& v : {login, GetPassword(password), type, name})
        q.addBindValue(v);
    ASSERT_TRUE(q.exec());
}

void AdminTest::createProgram(std::function<void(DesktopServerOptions&)> adjust)
{
    DesktopServerOptions options;
    options.appFolder = folder.appFolder();
    options.singleInstance = false;
    options.openHelpPage = [this](const QString& path) { openedHelp << path; };
    options.serviceControl = services;
    if (adjust)
        adjust(options);
    main = std::make_unique<TDesktopServer>(options);
    main->createWindows(setupVandrelWindows());
    main->resize(1100, 720);
}

void AdminTest::startProgram(const QString& login, const QString& password)
{
    if (!main)
        createProgram();
    bool started = false;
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
