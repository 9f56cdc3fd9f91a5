#include "logon_throttle.h"

#include <gtest/gtest.h>

using vandrel::core::LogonThrottle;

namespace {

class Throttle : public ::testing::Test {
protected:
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
    EXPECT_EQ(wait("ana", "10.0.0.1"), 1000);
    const std::int64_t expected[] = {2000, 4000, 8000, 16000, 30000, 30000};
    for (std::int64_t delay : expected) {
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
    fail("ana", "10.0.0.1", 2);
    fail("ANA", "10.0.0.2");
    EXPECT_EQ(wait("Ana", "10.0.0.9"), 1000) << "a login counts in any letter case, from any address";
    EXPECT_EQ(wait("bob", "10.0.0.9"), 0);

    fail("x1", "10.0.0.7");
    fail("x2", "10.0.0.7");
    fail("x3", "10.0.0.7");
    EXPECT_EQ(wait("bob", "10.0.0.7"), 1000) << "one address trying many logins";
    EXPECT_EQ(wait("bob", "10.0.0.8"), 0);
}

TEST_F(Throttle, ASuccessResetsItsLoginNotItsAddress)
{
    fail("ana", "10.0.0.1", 3);
    fail("x", "10.0.0.2", 3);
    throttle.succeeded("ana", "10.0.0.2");
    EXPECT_EQ(wait("ana", "10.0.0.3"), 0);
    EXPECT_EQ(wait("bob", "10.0.0.2"), 1000) << "an attacker's own account does not wipe the address's count";
}

TEST_F(Throttle, QuietCountsAreForgottenAndMemoryIsBounded)
{
    fail("ana", "10.0.0.1", 5);
    now += LogonThrottle::Policy{}.forgetAfterMs;
    EXPECT_EQ(wait("ana", "10.0.0.1"), 0);
    fail("ana", "10.0.0.1");
    EXPECT_EQ(wait("ana", "10.0.0.1"), 0) << "counting starts again";

    LogonThrottle::Policy small;
    small.maxEntries = 3;
    LogonThrottle bounded(small, [this] { return now; });
    for (int i = 0; i < 10; ++i) {
        ++now;
        for (int k = 0; k < 3; ++k)
            bounded.failed(QStringLiteral("user%1").arg(i), QStringLiteral("10.1.0.%1").arg(i));
    }
    EXPECT_EQ(bounded.waitMs(QStringLiteral("user9"), QStringLiteral("10.1.0.9")), 1000) << "the newest are kept";
    EXPECT_EQ(bounded.waitMs(QStringLiteral("user0"), QStringLiteral("10.1.0.0")), 0) << "the oldest made room";
}
