/*
 * Checks Event and Mutex by the Win32 codes their waits return, with further threads where a
 * second waiter or a non-owner is needed.
 */
#include "platform/win/Sync.h"

#include "platform/win/Errors.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>

using namespace win;

TEST(Sync, ManualResetEventReleasesEveryWaiterUntilReset)
{
    Event e(true, false);
    EXPECT_EQ(e.wait(10), WAIT_TIMEOUT);
    std::atomic<int> woke{0};
    std::thread a([&] {
        if (e.wait(5000) == WAIT_OBJECT_0) ++woke;
    });
    std::thread b([&] {
        if (e.wait(5000) == WAIT_OBJECT_0) ++woke;
    });
    // May run before either thread waits: the event stays set, so a late waiter gets it too.
    e.set();
    a.join();
    b.join();
    EXPECT_EQ(woke, 2);
    EXPECT_EQ(e.wait(0), WAIT_OBJECT_0);
    e.reset();
    EXPECT_EQ(e.wait(0), WAIT_TIMEOUT);
}

TEST(Sync, AutoResetEventReleasesOneWaitAtATime)
{
    Event e(false, true);
    EXPECT_EQ(e.wait(0), WAIT_OBJECT_0);
    EXPECT_EQ(e.wait(0), WAIT_TIMEOUT);
    e.set();
    // Looking takes nothing: the wait below still succeeds, and that wait is what clears the
    // event.
    EXPECT_TRUE(e.isSet());
    EXPECT_EQ(e.wait(INFINITE), WAIT_OBJECT_0);
    EXPECT_FALSE(e.isSet());
}

TEST(Sync, MutexIsRecursiveForItsOwnerAndTimesOutForOthers)
{
    Mutex m;
    ASSERT_EQ(m.wait(), WAIT_OBJECT_0);
    ASSERT_EQ(m.wait(0), WAIT_OBJECT_0);
    DWORD other = 0;
    bool otherRelease = true;
    std::thread t([&] {
        other = m.wait(20);
        otherRelease = m.release();
    });
    t.join();
    EXPECT_EQ(other, WAIT_TIMEOUT);
    EXPECT_FALSE(otherRelease);
    // Two waits by this thread need two releases; the third finds nothing held and fails. Only
    // then can thread u get the mutex.
    EXPECT_TRUE(m.release());
    EXPECT_TRUE(m.release());
    EXPECT_FALSE(m.release());
    std::thread u([&] {
        other = m.wait(1000);
        m.release();
    });
    u.join();
    EXPECT_EQ(other, WAIT_OBJECT_0);
}
