/*
 * Checks that one thread at a time holds the lock, that taking it twice or releasing it unheld
 * throws instead of hanging, and that a scoped release lets another thread in.
 */
#include "core_lock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

using vandrel::core::CoreLock;

TEST(CoreLock, TakenTwiceOnOneThreadIsRefusedNotDeadlocked)
{
    EXPECT_THROW(CoreLock::Unlocked u, std::logic_error);
    CoreLock::Guard g;
    EXPECT_TRUE(CoreLock::heldByThisThread());
    EXPECT_THROW(CoreLock::Guard again, std::logic_error);
    EXPECT_TRUE(CoreLock::heldByThisThread());
}

TEST(CoreLock, SerialisesThreadsAndUnlockedLetsOthersIn)
{
    std::atomic<int> inside{0};
    int maxInside = 0;
    auto work = [&] {
        for (int i = 0; i < 200; ++i) {
            CoreLock::Guard g;
            const int now = ++inside;
            maxInside = std::max(maxInside, now);
            --inside;
        }
    };
    std::thread a(work), b(work);
    a.join();
    b.join();
    EXPECT_EQ(maxInside, 1);

    CoreLock::Guard g;
    bool otherGotIn = false;
    {
        // The join has to happen inside this scope: g holds the lock again after it, and t would
        // then wait forever.
        CoreLock::Unlocked u;
        EXPECT_FALSE(CoreLock::heldByThisThread());
        std::thread t([&] {
            CoreLock::Guard inner;
            otherGotIn = true;
        });
        t.join();
    }
    EXPECT_TRUE(otherGotIn);
    EXPECT_TRUE(CoreLock::heldByThisThread());
}
