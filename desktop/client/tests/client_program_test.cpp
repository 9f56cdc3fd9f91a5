// The built programs: a second cleintvandrel raises the first and ends, and
// the client logs on to the built vandrel of a new installation and adds a
// contact that the server's database then holds.

#include "client_desktop_server.h"
#include "client_program.h"

#include "add_edit_contacte.h"
#include "agenda_window.h"
#include "core_test_support.h"
#include "free_port.h"
#include "parola.h"
#include "single_instance.h"
#include "widget_testing.h"

#include "install_config.h"
#include "settings_file.h"
#include "settings_store.h"

#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <unistd.h>

#include <gtest/gtest.h>

using namespace vandrel;
using namespace vandrel::client;
namespace wt = vandrel::desktop::test;

namespace {

TEST(ClientProgram, ASecondCopyRaisesTheFirstAndEnds)
{
    wt::ensureWidgetsApp();
    QTemporaryDir runtime;
    test::CoreFolder folder(false);
    // This process is the running copy.
    desktop::TAppDubluServer first;
    first.IDApp = "CLient Vandrel";
    first.NumeApp = "Client WEB";
    first.Folder = runtime.path();
    first.Verifica();
    ASSERT_TRUE(first.Start());
    int raised = 0;
    QObject::connect(&first, &desktop::TAppDubluServer::comeToFront, [&] { ++raised; });

    QProcess second;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_RUNTIME_DIR", runtime.path());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    second.setProcessEnvironment(env);
    second.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    second.start(CLEINTVANDREL_PATH, {"--app-folder", folder.appFolder(), "--splash-ms", "50,50"});
    ASSERT_TRUE(second.waitForStarted(60000));
    ASSERT_TRUE(wt::waitFor([&] { return second.state() == QProcess::NotRunning; }));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(raised, 1);
}

TEST(ClientProgram, WithoutTheInstallationsKeyItEndsAndMakesNothing)
{
    // The program alone in a folder of its own: no vandrel.conf beside it
    // either, nor in the application folder.
    QTemporaryDir programFolder, runtime;
    const QString program = programFolder.filePath("cleintvandrel");
    if (::link(CLEINTVANDREL_PATH, QFile::encodeName(program).constData()) != 0) {
        ASSERT_TRUE(QFile::copy(CLEINTVANDREL_PATH, program));
    }
    QTemporaryDir app;
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_RUNTIME_DIR", runtime.path());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p.setProcessEnvironment(env);
    p.start(program, {"--app-folder", app.path()});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 1);
    const QString error = QString::fromUtf8(p.readAllStandardError());
    EXPECT_TRUE(error.contains("vandrel.conf into " + app.path())) << error.toStdString();
    EXPECT_TRUE(QDir(app.path()).isEmpty()) << "no settings file is made";
}

TEST(ClientProgram, AFileNamedForItsFolderIsRefused)
{
    QTemporaryDir parent, runtime;
    const QString file = parent.filePath("notes.txt");
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_RUNTIME_DIR", runtime.path());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p.setProcessEnvironment(env);
    p.start(CLEINTVANDREL_PATH, {"--app-folder", file});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 1);
    const QString error = QString::fromUtf8(p.readAllStandardError());
    EXPECT_TRUE(error.contains(file + " is a file, not a folder")) << error.toStdString();
}

TEST(ClientProgram, AMissingSettingsFileIsMadeWithTheClientsTexts)
{
    test::TempAppFolder folder;
    QString error;
    ASSERT_TRUE(prepareClientFolder(folder.appFolder(), VANDREL_TEXTS_DIR, &error)) << error.toStdString();
    SettingsFile file(folder.dataFolder() + "/MainDatabase.dbe");
    ASSERT_TRUE(file.open());
    QSqlQuery q(file.database());
    ASSERT_TRUE(q.exec("SELECT C0, C1 FROM Translate WHERE C0 IN ('ID0001', 'ID0081') ORDER BY C0"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(1).toString(), "Deschide\r\nLog on\r\n") << "the shared texts";
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(1).toString(), QString::fromUtf8("Conectarea la baza de date a eșuat\r\nThe database connection failed\r\n"));

    // Texts that cannot be read leave no settings file behind.
    test::TempAppFolder other;
    EXPECT_FALSE(prepareClientFolder(other.appFolder(), other.path("no-texts"), &error));
    EXPECT_FALSE(QFile::exists(other.dataFolder() + "/MainDatabase.dbe"));
}

// A new installation made by vandrel-init, served by the built vandrel.
class ClientWithServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        wt::ensureWidgetsApp();
        QProcess init;
        init.start(VANDREL_INIT_PROGRAM,
                   {"--app-folder", server.path(), "--texts", VANDREL_TEXTS_DIR, "--http-port",
                    QString::number(test::freePort()), "--https-port", QString::number(test::freePort())});
        ASSERT_TRUE(init.waitForFinished(60000));
        ASSERT_EQ(init.exitCode(), 0) << init.readAllStandardError().toStdString();
        const auto found = QRegularExpression("administrator password: *(\\S+)")
                               .match(QString::fromUtf8(init.readAllStandardOutput()));
        ASSERT_TRUE(found.hasMatch());
        password = found.captured(1);

        port = test::freePort();
        {
            SettingsFile file(server.path() + "/Data/MainDatabase.dbe");
            ASSERT_TRUE(file.open());
            SettingsStore store(file);
            ASSERT_TRUE(store.SetParam_String("Clients connection port", QString::number(port)));
            ASSERT_TRUE(store.SetParam_String("SMS Server port", "1"));
        }
        vandrel.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        vandrel.start(VANDREL_PROGRAM, {"--app-folder", server.path()});
        ASSERT_TRUE(vandrel.waitForStarted(60000));
        ASSERT_TRUE(wt::waitFor([&] {
            QTcpSocket probe;
            probe.connectToHost("127.0.0.1", quint16(port));
            return probe.waitForConnected(200);
        })) << "the logon port listens";
    }

    void TearDown() override
    {
        wt::closeModals();
        if (vandrel.state() != QProcess::NotRunning) {
            ::kill(pid_t(vandrel.processId()), SIGTERM);
            vandrel.waitForFinished(60000);
        }
    }

    QTemporaryDir server;
    test::TempAppFolder client;
    QString password;
    int port = 0;
    QProcess vandrel;
};

TEST_F(ClientWithServerTest, LogsOnOverLoopbackAndAddsAnInternalContact)
{
    QString error;
    ASSERT_TRUE(prepareClientFolder(client.appFolder(), VANDREL_TEXTS_DIR, &error)) << error.toStdString();
    const auto config = InstallConfig::load(server.path(), &error);
    ASSERT_TRUE(config) << error.toStdString();
    ClientOptions o;
    o.appFolder = client.appFolder();
    o.singleInstance = false;
    o.protocolKey = config->protocolKey;
    o.connectPollMs = 10;
    auto main = std::make_unique<ClientDesktopServer>(o);
    main->state().StartDone = true;
    main->createWindows(cleintVandrelWindows());
    main->SchimbaLimba();
    main->state().SetParam_String("Port connection", QString::number(port));

    bool accepted = false;
    QObject::connect(main.get(), &ClientDesktopServer::loggedOn, [&](bool ok) { accepted = ok; });
    wt::whenModal([&](QWidget* w) {
        auto* dialog = qobject_cast<desktop::TParola*>(w);
        dialog->Edit1()->setText("admin");
        dialog->Edit2()->setText(password);
        dialog->AdvSmoothButton1Click();
    });
    main->Action1Execute();
    ASSERT_TRUE(wt::waitFor([&] { return accepted; }));
    ASSERT_TRUE(main->state().UniConnection1Connected()) << "the server's own file, opened in place";
    EXPECT_TRUE(main->rights.DreptEditareInterna);

    auto* agenda = dynamic_cast<desktop::TAgenda*>(main->window("Agenda2")->widget());
    agenda->setPolicy(main->agendaPolicy(agenda->member()));
    agenda->show();
    wt::whenModal([&](QWidget* w) {
        auto* dialog = qobject_cast<desktop::TAddEditContacte*>(w);
        ASSERT_NE(dialog, nullptr);
        QTest::keyClicks(dialog->DBEdit(1), "Client Contact");
        QTest::keyClicks(dialog->DBEdit(6), "0721000111");
        dialog->AdvSmoothButton1Click();
        if (dialog->isVisible())
            dialog->AdvSmoothButton2Click();
    });
    agenda->Action1Execute();
    agenda->close();
    main.reset();

    db::PhonebookDatabase phonebook(db::PhonebookParams::fromServerSetting("(local)", "", "", server.path() + "/Data"));
    QSqlQuery q(phonebook.connection());
    ASSERT_TRUE(q.exec("SELECT C0, C5 FROM InternalAgenda"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "Client Contact");
    EXPECT_EQ(q.value(1).toString(), "0721000111");
    EXPECT_FALSE(q.next());
}

}  // namespace
