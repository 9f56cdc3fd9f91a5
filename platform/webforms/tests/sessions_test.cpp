/*
 * Checks the life of sessions: their ids, time-out, current-session pointer and the rule that one
 * session serves one request at a time. Most tests drive an Application in process through a
 * Harness, whose clock is moved by hand, and read the outcome from the recording hooks and the
 * application's session count. The janitor test runs on real time with its own Application. The
 * concurrency test uses threads that meet at GateForm's static flags, so the order of resetting,
 * waiting, opening and joining matters.
 */
#include "test_forms.h"

#include <gtest/gtest.h>

#include <thread>

using namespace vandrel::webforms;
using namespace vandrel::webforms::test;
using vandrel::webforms::testing::Harness;

namespace {

// Gives each test a fresh Application with the probe forms and its own hook counters, so counts
// start at zero. The newSession hook is also what attaches a UserData to each session here.
class WebformsSessions : public ::testing::Test {
protected:
    WebformsSessions()
    {
        installProbe(app);
        app.setHooks(&hooks);
    }
    Application app;
    RecordingHooks hooks;
};

// Both kinds of id go into one set, so an id may not repeat an earlier session's track id either.
// Twenty browsers yield forty values.
TEST_F(WebformsSessions, IdsAndTrackIdsAreRandomAndDistinct)
{
    QSet<QString> seen;
    for (int i = 0; i < 20; ++i) {
        Harness b(app);
        b.open(QStringLiteral("/probe/"));
        ASSERT_NE(b.session(), nullptr);
        EXPECT_EQ(b.session()->id().size(), 32);
        EXPECT_FALSE(seen.contains(b.session()->id()));
        EXPECT_FALSE(seen.contains(b.session()->trackId()));
        seen << b.session()->id() << b.session()->trackId();
    }
}

TEST_F(WebformsSessions, ExpireAfterTheirOwnTimeOutWithoutRequests)
{
    Harness browser(app);
    browser.open(QStringLiteral("/probe/"));
    Session* s = browser.session();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->timeout(), std::chrono::minutes(1));
    // Copied as text because the session is freed further down, after which s must not be used.
    const QString id = s->id();

    browser.advance(std::chrono::seconds(59));
    EXPECT_TRUE(app.liveSessionEntryUrl(id).has_value());
    browser.open(QStringLiteral("/probe/"));  // a request restarts the clock
    // 118 seconds have now passed since the first request but only 59 since the latest, which is
    // inside the one-minute limit.
    browser.advance(std::chrono::seconds(59));
    EXPECT_EQ(app.liveSessionEntryUrl(id), QStringLiteral("/probe/"));

    // A page raises the time-out at run time (a logon does).
    browser.session()->setTimeoutMinutes(20);
    // Counted from the last request, the idle time is 59 seconds plus 19 minutes, so 19:59, just
    // under the new limit of 20 minutes.
    browser.advance(std::chrono::minutes(19));
    EXPECT_EQ(app.sessionCount(), 1);
    // The counter is static and shared by the whole program, so only the difference is meaningful.
    const int aliveBefore = UserData::alive;
    // Idle time is now 21:59, past the limit, and the session ends without any request coming in.
    browser.advance(std::chrono::minutes(2));
    EXPECT_EQ(app.sessionCount(), 0);
    EXPECT_EQ(hooks.ended, 1);
    EXPECT_EQ(UserData::alive, aliveBefore - 1) << "the session data is freed with the session";
    EXPECT_FALSE(app.liveSessionEntryUrl(id).has_value());

    // The expired session's page posts into nothing.
    PostedValues late;
    late.set(QStringLiteral("__ev"), QStringLiteral("IWButtonRead:click"));
    browser.post(late);
    EXPECT_EQ(browser.last().kind, AnswerKind::TimedOut);
    EXPECT_EQ(hooks.timedOut, 1);
    // Its entry path starts a new session.
    browser.open(QStringLiteral("/probe/"));
    // One from the first open and one from this one; the late post started none.
    EXPECT_EQ(hooks.newSessions, 2);
}

TEST_F(WebformsSessions, JanitorEndsTimedOutSessionsOnItsOwn)
{
    ApplicationConfig config;
    config.sweepInterval = std::chrono::milliseconds(5);
    Application quick(config);
    installProbe(quick);
    Harness browser(quick);
    // Real time is used because nothing advances the clock by hand here. It is set after the
    // harness is made, so this clock is the one in force.
    quick.setClock([] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
    });
    browser.open(QStringLiteral("/probe/"));
    browser.session()->setTimeout(std::chrono::milliseconds(20));
    quick.startJanitor();
    // Only an upper bound, so that a janitor that does nothing fails the test and does not hang
    // it. Normally the wait is a little over the 20 ms time-out.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (quick.sessionCount() > 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    EXPECT_EQ(quick.sessionCount(), 0);
    quick.stopJanitor();
}

TEST_F(WebformsSessions, CurrentSessionIsSetOnlyWhileServing)
{
    Harness browser(app);
    auto& f = browser.open<ProbeForm>(QStringLiteral("/probe/"));
    Session* seen = nullptr;
    // The handler runs inside the request, which is the one moment when the current session can be
    // observed.
    f.IWButtonRead.onAsyncClick([&] { seen = Session::current(); });
    browser.click(f.IWButtonRead);
    EXPECT_EQ(seen, browser.session());
    EXPECT_EQ(Session::current(), nullptr);
    EXPECT_EQ(browser.session()->entryUrl(), QStringLiteral("/probe/"));
}

// Thread a enters the gate's handler and blocks there while thread b sends an equal request, which
// has to wait outside. A third request then blocks again while a different session is served.
TEST_F(WebformsSessions, OneRequestOfASessionAtATime)
{
    Harness first(app);
    first.open(QStringLiteral("/gate/"));
    Session* s = first.session();
    ASSERT_NE(s, nullptr);
    auto& gate = first.form<GateForm>();
    // Static flags keep their values from earlier use, so they are reset here. No other thread is
    // running yet, hence no lock.
    GateForm::open = false;
    GateForm::entered = false;

    // Two browsers' worth of requests into one session, on two threads.
    auto fire = [&] {
        HttpRequest rq;
        rq.method = QStringLiteral("POST");
        rq.path = QStringLiteral("/gate/");
        rq.port = 8080;
        // The cookie's name ends in the port, so it has to agree with rq.port.
        rq.headers.insert(QStringLiteral("cookie"), QStringLiteral("WebForms_8080=") + s->id() + QStringLiteral("_1"));
        rq.headers.insert(QStringLiteral("content-type"), QStringLiteral("application/x-www-form-urlencoded"));
        rq.body = "__async=1&__ev=IWButtonGate%3Aclick&__track=" + s->trackId().toLatin1() +
                  "&__fid=" + QByteArray::number(gate.id()) + "&__seq=" + QByteArray::number(s->renderSequence());
        return app.handle(rq);
    };
    HttpResponse once;
    HttpResponse again;
    std::thread a([&] { once = fire(); });
    {
        std::unique_lock lock(GateForm::mutex);
        // The predicate also covers a handler that entered before this wait began; the wait then
        // returns at once.
        ASSERT_TRUE(GateForm::wake.wait_for(lock, std::chrono::seconds(20), [] { return GateForm::entered; }));
    }
    std::thread b([&] { again = fire(); });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The gate may open only once the second request is known to be queued. Otherwise the first
    // could finish before the second arrives, and nothing would have been shown about waiting.
    while (s->pendingRequests() < 2 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    EXPECT_EQ(s->pendingRequests(), 2) << "the second request waits for the first";
    {
        // Set under the mutex, so the change cannot slip in between the handler's check of the
        // flag and its going to sleep.
        std::lock_guard lock(GateForm::mutex);
        GateForm::open = true;
    }
    GateForm::wake.notify_all();
    a.join();
    b.join();
    // Had both been let in, the second would have counted itself as 2 and maxInside would have
    // kept that.
    EXPECT_EQ(GateForm::maxInside.load(), 1);
    // Both came from one rendering of the page: the second, served once the
    // first was answered, runs nothing and loads the page again.
    EXPECT_EQ(gate.count, 1);
    EXPECT_NE(once.body.find("\"u\":"), std::string::npos) << once.body;
    EXPECT_EQ(again.body, "{\"reload\":true}");

    // Another session is not held up by a busy one.
    GateForm::open = false;
    GateForm::entered = false;
    // The thread copies fire, but fire refers to this test's locals, so c must be joined before
    // the test ends. Its response is dropped.
    std::thread c(fire);
    {
        std::unique_lock lock(GateForm::mutex);
        ASSERT_TRUE(GateForm::wake.wait_for(lock, std::chrono::seconds(20), [] { return GateForm::entered; }));
    }
    Harness other(app);
    auto& probe = other.open<ProbeForm>(QStringLiteral("/probe/"));
    // This click is answered while c still sits in the gate; a lock shared by all sessions would
    // hold it up here.
    other.click(probe.IWButtonRead);
    EXPECT_EQ(other.last().kind, AnswerKind::Changes);
    {
        std::lock_guard lock(GateForm::mutex);
        GateForm::open = true;
    }
    GateForm::wake.notify_all();
    c.join();
}

}  // namespace
