/*
 * Checks that one copy of a program runs at a time and that a second one brings the first to the
 * front. Verifica() returns the handle of the copy that holds the registration, which is the
 * caller's own handle when it is the first. The client then contacts that handle and compares it
 * with its own to tell a duplicate. The answers arrive through the event loop, so the tests pump
 * it while they wait.
 */
#include "single_instance.h"

#include "test_support.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLockFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

using namespace vandrel::desktop;

namespace {

// Runs the event loop until done() holds; false when it never does.
template <typename Done>
bool waitFor(Done done)
{
    // Gives up after 10 seconds. done() is asked once more at the end, so a condition met during
    // the last round of events still counts.
    QDeadlineTimer deadline(10000);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override { vandrel::test::ensureApp(); }

    // Copies made within one test share identity and folder, so they compete for the same
    // registration. The folder is new for each test.
    std::unique_ptr<TAppDubluServer> server()
    {
        auto s = std::make_unique<TAppDubluServer>();
        s->IDApp = "Setup Vandrel";
        s->NumeApp = "Server WEB";
        s->Folder = folder.path();
        return s;
    }

    QTemporaryDir folder;
};

}  // namespace

TEST_F(SingleInstanceTest, TheOnlyCopyAnswersItself)
{
    auto registration = server();
    const QString remote = registration->Verifica();
    EXPECT_EQ(remote, registration->AppHandle());
    TAppDubluClient probe;
    probe.Start(remote, registration->AppHandle());
    ASSERT_TRUE(waitFor([&] { return probe.AppRaspuns; }));
    EXPECT_FALSE(probe.dublat);
    EXPECT_TRUE(registration->Start());
}

TEST_F(SingleInstanceTest, ASecondCopyRaisesTheFirstAndCannotRegister)
{
    auto first = server();
    first->Verifica();
    ASSERT_TRUE(first->Start());
    int raised = 0;
    QObject::connect(first.get(), &TAppDubluServer::comeToFront, [&] { ++raised; });

    auto second = server();
    const QString remote = second->Verifica();
    EXPECT_EQ(remote, first->AppHandle());
    TAppDubluClient probe;
    int duplicates = 0;
    QObject::connect(&probe, &TAppDubluClient::OnDublura, [&] { ++duplicates; });
    probe.Start(remote, second->AppHandle());
    ASSERT_TRUE(waitFor([&] { return raised == 1; }));
    EXPECT_TRUE(probe.dublat);
    EXPECT_TRUE(probe.AppRaspuns);
    EXPECT_EQ(duplicates, 1);
    EXPECT_FALSE(second->Start()) << "the lock is held; two copies never both run";

    // Once the first copy ends, a new copy takes its place.
    first.reset();
    auto third = server();
    const QString own = third->Verifica();
    EXPECT_EQ(own, third->AppHandle());
    EXPECT_FALSE(own.isEmpty());
}

TEST_F(SingleInstanceTest, ALockLeftByACrashedCopyIsTakenOver)
{
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A copy that ends without unlocking, as a crash would.
        auto crashed = server();
        crashed->Verifica();
        // _exit() runs no destructors, so the lock stays behind. The exit code tells the parent
        // whether the child got a handle, as a failed assertion in the child would not reach it.
        _exit(crashed->AppHandle().isEmpty() ? 1 : 0);
    }
    int status = 0;
    // The child must be waited for first: until then its process ID still exists, and the lock
    // would not look abandoned.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    auto next = server();
    const QString remote = next->Verifica();
    EXPECT_EQ(remote, next->AppHandle()) << "the stale lock is taken at once";
    TAppDubluClient probe;
    probe.Start(remote, next->AppHandle());
    ASSERT_TRUE(waitFor([&] { return probe.AppRaspuns; }));
    EXPECT_FALSE(probe.dublat);
}

TEST_F(SingleInstanceTest, WithoutANameNothingIsRegistered)
{
    auto registration = server();
    registration->NumeApp.clear();
    EXPECT_EQ(registration->Verifica(), "");
    TAppDubluClient probe;
    probe.Start("", "");
    probe.Restart();
    QCoreApplication::processEvents();
    EXPECT_FALSE(probe.AppRaspuns);
    EXPECT_FALSE(probe.dublat);
}
