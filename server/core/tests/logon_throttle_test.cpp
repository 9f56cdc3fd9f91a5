/*
 * Drives LogonThrottle on a fake clock to check how long a logon must wait after failures.
 * Failures count both for the login and for the address, and either count can impose the wait. A
 * success makes the address known for that login, and from there just the failures of that pair
 * matter. The later tests check the limits on age and memory, and that known addresses survive a
 * restart through the settings file.
 */
#include "logon_throttle.h"

#include "known_addresses.h"
#include "settings_file.h"
#include "test_support.h"

#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using vandrel::core::LogonThrottle;

namespace {

class Throttle : public ::testing::Test {
protected:
    // Milliseconds of the fake clock. The throttle reads the member through its lambda, so a test
    // lets time pass by adding to it.
    std::int64_t now = 1000;
    LogonThrottle throttle{LogonThrottle::Policy{}, [this] { return now; }};

    void fail(const char* login, const char* address, int times = 1)
    {
        for (int i = 0; i < times; ++i)
            throttle.failed(QString::fromLatin1(login), QString::fromLatin1(address));
    }
    std::int64_t wait(const char* login, const char* address)
    {
        return throttle.waitMs(QString::fromLatin1(login), QString::fromLatin1(address));
    }
};

}  // namespace

TEST_F(Throttle, TheDelayDoublesAfterTheFreeFailuresUpToTheCap)
{
    fail("ana", "10.0.0.1", 3);
    // The third failure is the first to cost time.
    EXPECT_EQ(wait("ana", "10.0.0.1"), 1000);
    // Doubling from 1000 would reach 32000 at the fifth step, so the cap of 30000 takes over there
    // and holds.
    const std::int64_t expected[] = {2000, 4000, 8000, 16000, 30000, 30000};
    for (std::int64_t delay : expected) {
        // Waits exactly as long as asked, which shows that a try is allowed at the very
        // millisecond the delay ends.
        now += wait("ana", "10.0.0.1");
        EXPECT_TRUE(throttle.mayTry("ana", "10.0.0.1"));
        fail("ana", "10.0.0.1");
        EXPECT_EQ(wait("ana", "10.0.0.1"), delay);
    }
    now += 29999;
    EXPECT_FALSE(throttle.mayTry("ana", "10.0.0.1"));
    now += 1;
    EXPECT_TRUE(throttle.mayTry("ana", "10.0.0.1")) << "nobody waits longer than the cap";
}

TEST_F(Throttle, LoginsAndAddressesCountApart)
{
    // Two failures from one address and one from another add up to three for the login, although
    // neither address has reached three itself.
    fail("ana", "10.0.0.1", 2);
    fail("ANA", "10.0.0.2");
    EXPECT_EQ(wait("Ana", "10.0.0.9"), 1000) << "a login counts in any letter case, from any address";
    EXPECT_EQ(wait("bob", "10.0.0.9"), 0);

    // Three logins with one failure apiece stay free themselves; the count of their shared address
    // is what makes bob wait.
    fail("x1", "10.0.0.7");
    fail("x2", "10.0.0.7");
    fail("x3", "10.0.0.7");
    EXPECT_EQ(wait("bob", "10.0.0.7"), 1000) << "one address trying many logins";
    EXPECT_EQ(wait("bob", "10.0.0.8"), 0);
}

TEST_F(Throttle, ASuccessMakesItsAddressKnownForItsLoginAndWipesNoCount)
{
    fail("ana", "10.0.0.1", 3);
    fail("x", "10.0.0.2", 3);
    throttle.succeeded("ana", "10.0.0.2");
    EXPECT_EQ(wait("ana", "10.0.0.2"), 0) << "ana's known address counts her failures there only";
    EXPECT_EQ(wait("ana", "10.0.0.3"), 1000) << "elsewhere her login still waits";
    EXPECT_EQ(wait("bob", "10.0.0.2"), 1000) << "an attacker's own account does not wipe the address's count";

    fail("ana", "10.0.0.2", 3);
    EXPECT_EQ(wait("ana", "10.0.0.2"), 1000) << "failures from the known address are throttled there too";
    // A second success clears the count kept for this login at its known address.
    throttle.succeeded("ANA", "10.0.0.2");
    EXPECT_EQ(wait("ana", "10.0.0.2"), 0);

    // Fresh failures are needed after the jump, because the old counts may have lapsed as well.
    // With the address no longer known, the login's new count applies there again.
    now += LogonThrottle::Policy{}.knownForMs;
    fail("ana", "10.0.0.9", 3);
    EXPECT_EQ(wait("ana", "10.0.0.2"), 1000) << "an address is known for a while only";
}

TEST_F(Throttle, GuessingFromManyAddressesIsBoundedAndLetsTheRealUserIn)
{
    // The real user logged on from his desk before the attack.
    throttle.succeeded("ana", "10.9.0.1");
    const std::int64_t start = now;
    int checked = 0, deskRefused = 0, tokenRefused = 0;
    // 270 guesses a second from 100 addresses for 90 seconds; the user
    // tries every 10 seconds from his desk and from his remembered phone.
    for (int tick = 0; tick < 90 * 270; ++tick) {
        // Spreads 270 ticks over each second: tick 135 falls 500 ms after the start.
        now = start + tick * 1000 / 270;
        const QString address = QStringLiteral("10.1.%1.%2").arg(tick % 100 / 10).arg(tick % 10);
        if (throttle.mayTry(QStringLiteral("ana"), address)) {
            ++checked;
            throttle.failed(QStringLiteral("ana"), address);
        }
        // 2700 ticks are 10 seconds. The offset of 1350 puts the user's first try at 5 seconds,
        // when the login is already being throttled.
        if (tick % 2700 == 1350) {
            throttle.mayTry(QStringLiteral("ana"), QStringLiteral("10.9.0.1")) ? throttle.succeeded("ana", "10.9.0.1")
                                                                              : void(++deskRefused);
            // The phone starts out as an address not known for ana. The remembered logon is asked
            // about by address alone, so the login's count cannot hold it back.
            throttle.mayTryRemembered(QStringLiteral("10.9.0.2")) ? throttle.succeeded("ana", "10.9.0.2")
                                                                  : void(++tokenRefused);
        }
    }
    EXPECT_EQ(deskRefused, 0);
    EXPECT_EQ(tokenRefused, 0);
    // Three free, then 1 + 2 + 4 + 8 + 16 seconds, then one every 30.
    EXPECT_LE(checked, 3 + 5 + 2) << "checked guesses in 90 seconds";
}

TEST_F(Throttle, QuietCountsAreForgottenAndMemoryIsBounded)
{
    fail("ana", "10.0.0.1", 5);
    now += LogonThrottle::Policy{}.forgetAfterMs;
    EXPECT_EQ(wait("ana", "10.0.0.1"), 0);
    // Had the five old failures still counted, this sixth one would impose a long wait.
    fail("ana", "10.0.0.1");
    EXPECT_EQ(wait("ana", "10.0.0.1"), 0) << "counting starts again";

    LogonThrottle::Policy small;
    small.maxEntries = 3;
    LogonThrottle bounded(small, [this] { return now; });
    for (int i = 0; i < 10; ++i) {
        // Gives each user a time of his own, so that it is clear which entries are the oldest.
        ++now;
        for (int k = 0; k < 3; ++k)
            bounded.failed(QStringLiteral("user%1").arg(i), QStringLiteral("10.1.0.%1").arg(i));
    }
    EXPECT_EQ(bounded.waitMs(QStringLiteral("user9"), QStringLiteral("10.1.0.9")), 1000) << "the newest are kept";
    EXPECT_EQ(bounded.waitMs(QStringLiteral("user0"), QStringLiteral("10.1.0.0")), 0) << "the oldest made room";
}

TEST_F(Throttle, KnownAddressesOutliveARestartWithTheirAge)
{
    vandrel::test::ensureApp();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("MainDatabase.dbe"));
    // Wall time goes with the stored addresses, since the throttle's own clock starts anew with
    // the process and cannot tell an age across a restart.
    std::int64_t wall = 1'700'000'000'000;
    auto wallClock = [&] { return wall; };
    constexpr std::int64_t kDay = 24 * 3600 * 1000;
    LogonThrottle::Policy twoPerLogin;
    twoPerLogin.maxKnownPerLogin = 2;

    {
        LogonThrottle before(twoPerLogin, [this] { return now; });
        vandrel::core::keepKnownAddresses(before, path, wallClock);
        auto later = [&](std::int64_t ms) {
            wall += ms;
            now += ms;
        };
        before.succeeded(QStringLiteral("Ana"), QStringLiteral("10.9.0.1"));
        later(kDay);
        before.succeeded(QStringLiteral("ana"), QStringLiteral("10.9.0.2"));
        later(9 * kDay);
        before.succeeded(QStringLiteral("bob"), QStringLiteral("10.9.0.3"));
        // With two addresses per login, ana's third pushes out the one used longest ago. Bob's
        // address does not count towards her limit.
        before.succeeded(QStringLiteral("ANA"), QStringLiteral("10.9.0.4"));  // 10.9.0.1 makes room
    }
    // 22 days later, on a monotonic clock begun anew: 10.9.0.2 was last
    // used 31 days ago.
    wall += 22 * kDay;
    // Far below the earlier readings, so an age taken from this clock across the restart would
    // come out wrong.
    now = 5;
    LogonThrottle after(twoPerLogin, [this] { return now; });
    vandrel::core::keepKnownAddresses(after, path, wallClock);

    // Thirty seconds of guessing from 50 addresses keep ana's login throttled. A zero wait below
    // therefore shows that the address is known, and a wait above zero that it is not.
    for (int i = 0; i < 300; ++i) {
        now += 100;
        const QString guesser = QStringLiteral("10.1.0.%1").arg(i % 50);
        if (after.mayTry(QStringLiteral("ana"), guesser))
            after.failed(QStringLiteral("ana"), guesser);
    }
    EXPECT_EQ(after.waitMs(QStringLiteral("ana"), QStringLiteral("10.9.0.4")), 0) << "still known, 22 days on";
    EXPECT_EQ(after.waitMs(QStringLiteral("bob"), QStringLiteral("10.9.0.3")), 0);
    EXPECT_GT(after.waitMs(QStringLiteral("ana"), QStringLiteral("10.9.0.2")), 0) << "known too long ago";
    EXPECT_GT(after.waitMs(QStringLiteral("ana"), QStringLiteral("10.9.0.1")), 0) << "pushed out by a newer one";

    // Reads the file through a second SettingsFile to see what is really stored, not what the
    // throttle holds in memory.
    vandrel::SettingsFile file(path);
    QSqlQuery q(file.database());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT Login, Address FROM LogonKnownAddresses ORDER BY Login, Address")));
    QStringList kept;
    while (q.next())
        kept << q.value(0).toString() + QLatin1Char('@') + q.value(1).toString();
    EXPECT_EQ(kept, QStringList({QStringLiteral("ana@10.9.0.4"), QStringLiteral("bob@10.9.0.3")}))
        << "what is no longer known is not kept";
}

TEST_F(Throttle, TheKeeperHearsOfALogonFromAKnownAddressOnceAnHour)
{
    QStringList told;
    // The first callback hears of an address to keep, the second of one to drop. Both get the
    // login in lower case, whatever was typed.
    throttle.setKeeper({[&](const QString& login, const QString& address) { told << "kept " + login + "@" + address; },
                        [&](const QString& login, const QString& address) { told << "forgot " + login + "@" + address; }});
    throttle.succeeded(QStringLiteral("Ana"), QStringLiteral("10.0.0.1"));
    now += 59 * 60 * 1000;
    throttle.succeeded(QStringLiteral("ana"), QStringLiteral("10.0.0.1"));
    // Completes 60 minutes since the keeper was last told; the logon at 59 minutes did not restart
    // that hour.
    now += 60 * 1000;
    throttle.succeeded(QStringLiteral("ana"), QStringLiteral("10.0.0.1"));
    EXPECT_EQ(told, QStringList({QStringLiteral("kept ana@10.0.0.1"), QStringLiteral("kept ana@10.0.0.1")}));
}
