/*
 * Runs the built programs as child processes and judges them by exit code, output and the files
 * they leave. The fixture gives each test an application folder with an administrator and a
 * runtime folder, handed to the children as XDG_RUNTIME_DIR, where the running copy writes its
 * address file. The process id in that file tells the tests which copy is registered. They cover a
 * second copy giving way, a new copy taking over after a kill, folders without an installation, a
 * start without a display and the init tool run twice.
 */
#include "admin_fixture.h"

#include "installation_check.h"
#include "single_instance.h"

#include "password_hash.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QDirIterator>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <signal.h>

using namespace vandrel::desktop;
using namespace vandrel::desktop::test;

namespace {

// What the program needs of an installation: a settings file with an
// administrator.
void install(const QString& appFolder)
{
    vandrel::SettingsFile file(appFolder + "/Data/MainDatabase.dbe");
    ASSERT_TRUE(file.open());
    ASSERT_TRUE(file.ensureAdministratorsTable());
    QSqlQuery q(file.database());
    // C1 takes what GetPassword makes of the password, never the clear text, as a logon compares
    // against that form.
    ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO Users (C0, C1, C2, C3, CNP) VALUES ('admin', '%1', "
                                      "'Administrator', 'Ana', '1')")
                           .arg(vandrel::GetPassword("parola"))));
}

// Every file and folder under dir, relative to it.
QStringList tree(const QString& dir)
{
    QStringList out;
    // Hidden entries are listed too, so a hidden file left behind would also change the result.
    QDirIterator it(dir, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << QDir(dir).relativeFilePath(it.next());
    // Directory iteration has no fixed order; without sorting, two listings of an unchanged folder
    // could differ.
    out.sort();
    return out;
}

class ProgramProcessTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ensureWidgetsApp();
        // A failed ASSERT inside install returns only from install, but googletest then skips the
        // test body because a fatal failure is on record.
        install(folder.appFolder());
    }

    // With forwardErrors the child's error output goes straight to the test's own; pass false to
    // keep it for readAllStandardError. The caller owns the process, and destroying a QProcess
    // kills a child still running, so a test that stops early leaves no copy behind.
    std::unique_ptr<QProcess> start(const QString& appFolder, bool forwardErrors = true)
    {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // All children of one test share this folder and so find each other, while a copy running
        // in the user's own session stays out of it.
        env.insert("XDG_RUNTIME_DIR", runtime.path());
        env.insert("QT_QPA_PLATFORM", "offscreen");
        p->setProcessEnvironment(env);
        if (forwardErrors)
            p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(SETUPVANDREL_PATH, {"--app-folder", appFolder, "--splash-ms", "50,50"});
        EXPECT_TRUE(p->waitForStarted(60000));
        return p;
    }

    // The address the registered copy wrote.
    QString address()
    {
        QFile f(runtime.path() + "/vandrel-Setup_Vandrel-Server_WEB.address");
        // Before a copy has registered there is no file and the result is an empty string, so
        // callers can keep asking until their process id turns up.
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    QTemporaryDir runtime;
    vandrel::test::TempAppFolder folder;
};

}  // namespace

TEST_F(ProgramProcessTest, ASecondCopyRaisesTheFirstAndEnds)
{
    // This process is the running copy.
    TAppDubluServer first;
    // The two names and the folder have to match the program's own, or the child would not find
    // this copy and would start as the first. They also show in the address file's name, with
    // underscores for the spaces.
    first.IDApp = "Setup Vandrel";
    first.NumeApp = "Server WEB";
    first.Folder = runtime.path();
    first.Verifica();
    ASSERT_TRUE(first.Start());
    int raised = 0;
    QObject::connect(&first, &TAppDubluServer::comeToFront, [&] { ++raised; });

    auto second = start(folder.appFolder());
    // waitForFinished would block without running the event loop, and this process has to answer
    // the child while it waits.
    ASSERT_TRUE(waitFor([&] { return second->state() == QProcess::NotRunning; }));
    EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_EQ(raised, 1);
}

TEST_F(ProgramProcessTest, TwoProgramsAndALockLeftByACrash)
{
    auto first = start(folder.appFolder());
    // The second copy starts only after the first has registered; otherwise either of them could
    // win.
    ASSERT_TRUE(waitFor([&] { return address().contains(QString::number(first->processId())); }));
    auto second = start(folder.appFolder());
    ASSERT_TRUE(second->waitForFinished(60000));
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_EQ(first->state(), QProcess::Running);

    // The first copy dies without unlocking; the next one takes its place.
    ::kill(pid_t(first->processId()), SIGKILL);
    // SIGKILL cannot be caught, so the first copy runs no cleanup. The wait also reaps it, so its
    // process id no longer belongs to a process when the third copy starts.
    ASSERT_TRUE(first->waitForFinished(60000));
    auto third = start(folder.appFolder());
    // The address left behind names the first process, so finding the third one's id proves that
    // it was replaced.
    ASSERT_TRUE(waitFor([&] { return address().contains(QString::number(third->processId())); }));
    EXPECT_EQ(third->state(), QProcess::Running);
    third->terminate();
    ASSERT_TRUE(third->waitForFinished(60000));
}

TEST_F(ProgramProcessTest, AFolderWithoutAnInstallationIsRefusedAndLeftAsItWas)
{
    QTemporaryDir parent;
    const QString missing = parent.path() + "/typo";
    const QString empty = parent.path() + "/empty";
    // What an earlier start in a mistyped folder left: a settings file whose
    // logon nobody can pass.
    const QString leftover = parent.path() + "/left over";
    // A file where the folder was meant.
    const QString notAFolder = parent.path() + "/notes.txt";
    ASSERT_TRUE(QDir().mkpath(empty));
    {
        QFile f(notAFolder);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    {
        // The same steps as install but without the INSERT: a settings file whose administrators'
        // table is empty counts as no installation.
        vandrel::SettingsFile file(leftover + "/Data/MainDatabase.dbe");
        ASSERT_TRUE(file.open());
        ASSERT_TRUE(file.ensureAdministratorsTable());
    }
    const QStringList before = tree(parent.path());
    const struct {
        QString folder;
        // The suggested command has to work when pasted into a shell, so the path with a space is
        // expected in quotes. For a plain file the text says DIR, since that path cannot become a
        // folder.
        QStringList says;
        Installation found;
    } cases[] = {
        {missing, {"does not exist", "vandrel-init --app-folder " + missing}, Installation::NoFolder},
        {notAFolder, {notAFolder + " is a file, not a folder", "vandrel-init --app-folder DIR"}, Installation::NotAFolder},
        {empty, {"vandrel-init --app-folder " + empty}, Installation::NoInstallation},
        {leftover, {"vandrel-init --app-folder '" + leftover + "'"}, Installation::NoInstallation},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder.toStdString());
        // The function is asked in this process first, then the program is run on the same folder,
        // so the verdict and the message are checked together.
        EXPECT_EQ(findInstallation(c.folder), c.found);
        auto p = start(c.folder, false);
        ASSERT_TRUE(p->waitForFinished(60000));
        EXPECT_EQ(p->exitCode(), 1);
        const QString error = QString::fromUtf8(p->readAllStandardError());
        for (const QString& part : c.says)
            EXPECT_TRUE(error.contains(part)) << error.toStdString();
    }
    // Names are compared, not contents: a refused start may add no file or folder, not even in the
    // folder that already has a settings file.
    EXPECT_EQ(tree(parent.path()), before) << "nothing is created";
    EXPECT_EQ(findInstallation(folder.appFolder()), Installation::Present);
}

TEST_F(ProgramProcessTest, WithoutADisplayHelpAndVersionPrintAndAStartSaysWhyInOneLine)
{
    // The environment is built here and not by start, because start selects the offscreen
    // platform, with which windows can be made without a display.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(name);
    env.insert("XDG_RUNTIME_DIR", runtime.path());
    const struct {
        QStringList arguments;
        int exitCode;
        QString out, error;
    } rows[] = {
        {{"--help"}, 0, "--app-folder <DIR>", ""},
        {{"-h"}, 0, "--app-folder <DIR>", ""},
        {{"--version"}, 0, " 1.5\n", ""},
        {{"--app-folder", folder.appFolder()}, 1, "", "no display to show the windows on"},
    };
    for (const char* program : {SETUPVANDREL_PATH, CLEINTVANDREL_PATH})
        for (const auto& r : rows) {
            SCOPED_TRACE(std::string(program) + " " + r.arguments.join(' ').toStdString());
            QProcess p;
            p.setProcessEnvironment(env);
            p.start(program, r.arguments);
            ASSERT_TRUE(p.waitForFinished(60000));
            // Qt aborts the process when it can load no platform plugin, which would show here as
            // a crash; the program has to end by itself with code 1.
            EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(p.exitCode(), r.exitCode);
            const QString out = QString::fromUtf8(p.readAllStandardOutput());
            const QString error = QString::fromUtf8(p.readAllStandardError());
            EXPECT_TRUE(out.contains(r.out)) << out.toStdString();
            // A row without an error text demands silence, which contains could not check, as it
            // finds an empty text in any output.
            if (r.error.isEmpty()) {
                EXPECT_TRUE(error.isEmpty()) << error.toStdString();
            } else {
                EXPECT_TRUE(error.contains(r.error)) << error.toStdString();
                EXPECT_EQ(error.count('\n'), 1) << "one line:\n" << error.toStdString();
            }
        }
}

TEST_F(ProgramProcessTest, InitAddsTextsAndAdministratorOnce)
{
    QTemporaryDir app;
    QStringList outputs;
    // The second run meets the folder the first one filled; it has to succeed as well, but without
    // adding or printing anything again.
    for (int run = 0; run < 2; ++run) {
        QProcess init;
        init.start(VANDREL_INIT_PATH, {"--app-folder", app.path(), "--texts", VANDREL_TEXTS_DIR});
        ASSERT_TRUE(init.waitForFinished(30000));
        ASSERT_EQ(init.exitCode(), 0) << init.readAllStandardError().toStdString();
        outputs << QString::fromUtf8(init.readAllStandardOutput());
    }
    EXPECT_TRUE(outputs[0].contains("Desktop administration program"));
    EXPECT_EQ(outputs[0].count("administrator password:"), 1) << "scripts read the web administrator's";
    EXPECT_FALSE(outputs[1].contains("Desktop administration program")) << "the password is printed once";
    EXPECT_FALSE(outputs[1].contains("interface texts"));

    vandrel::SettingsFile file(app.path() + "/Data/MainDatabase.dbe");
    ASSERT_TRUE(file.open());
    QSqlQuery q(file.database());
    ASSERT_TRUE(q.exec("SELECT C0, C1, C2 FROM Users"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "admin");
    // The test does not know the password that was made, so it checks only the length of the
    // stored form.
    EXPECT_EQ(q.value(1).toString().size(), 32);
    EXPECT_EQ(q.value(2).toString(), "Administrator");
    // One row after two runs: the second found the administrator and added none.
    EXPECT_FALSE(q.next());
    ASSERT_TRUE(q.exec("SELECT C1 FROM Translate WHERE C0 = 'ID0001'"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "Deschide\r\nLog on\r\n");
}
