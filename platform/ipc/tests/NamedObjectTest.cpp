/*
 * Exercises the named event, mutex and semaphore through their handles, looking into the object
 * directory where files or permissions matter. GoogleTest builds a new fixture for each test, so
 * each has its own ipcDir member. Threads that open a name for themselves play the part of other
 * users of the object. A refused create or open gives null, and its reason is read from
 * win::GetLastError straight afterwards, before another call can replace it.
 */
#include "platform/ipc/NamedEvent.h"
#include "platform/ipc/NamedMutex.h"
#include "platform/ipc/NamedSemaphore.h"
#include "platform/ipc/ObjectDirectory.h"
#include "platform/win/Errors.h"
#include "platform/win/LastError.h"
#include "testing/TempIpcDirectory.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <thread>

namespace {

class NamedObjectTest : public ::testing::Test {
protected:
    qvtest::TempIpcDirectory ipcDir;
};

TEST_F(NamedObjectTest, NamesThatAreNotPlainFileNamesAreRefused)
{
    for (const char* name : {"", "a/b", "..", "x..y", ".lock", "/abs"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ipc::NamedEvent::create(name, true, false), nullptr);
        EXPECT_EQ(win::GetLastError(), win::ERROR_INVALID_NAME);
    }
    // A backslash after Global is accepted, while the forward slash in "a/b" is not.
    EXPECT_NE(ipc::NamedEvent::create("Global\\QVHuv002", true, false), nullptr);
    // The letters themselves are harmless, so the length of 201 is what gets this name refused.
    EXPECT_FALSE(ipc::isValidObjectName(std::string(201, 'a')));
}

TEST_F(NamedObjectTest, DirectoryIsPrivateToTheUserAndRefusedOtherwise)
{
    auto event = ipc::NamedEvent::create("e", true, false);
    ASSERT_NE(event, nullptr);
    struct stat st {};
    ASSERT_EQ(::stat(ipcDir.path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    ASSERT_EQ(::stat((ipcDir.path() + "/e").c_str(), &st), 0);
    // Only the group and other bits are tested here; the owner's bits on the object's file are
    // left open.
    EXPECT_EQ(st.st_mode & 077, 0u);

    ::chmod(ipcDir.path().c_str(), 0755);
    // 0755 lets others list and enter the directory, and that stops a new name even while "e" is
    // still open.
    EXPECT_EQ(ipc::NamedEvent::create("other", true, false), nullptr);
    EXPECT_EQ(win::GetLastError(), win::ERROR_ACCESS_DENIED);
    ::chmod(ipcDir.path().c_str(), 0700);
}

TEST_F(NamedObjectTest, CreateOnAnExistingNameOpensItAndKeepsItsState)
{
    // Starts as true so that the false expected below must have been written by create.
    bool existed = true;
    auto first = ipc::NamedEvent::create("ev", true, true, nullptr, &existed);
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(existed);
    // Asks for an unset event but gets the set one: the initial state counts only for the call
    // that makes the object. The reset through second then shows in first, as both share one
    // state.
    auto second = ipc::NamedEvent::create("ev", true, false, nullptr, &existed);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(existed);
    EXPECT_TRUE(second->isSet());
    second->reset();
    EXPECT_FALSE(first->isSet());
}

TEST_F(NamedObjectTest, OpenFailsForMissingNamesAndObjectsOfAnotherKind)
{
    EXPECT_EQ(ipc::NamedEvent::open("none"), nullptr);
    EXPECT_EQ(win::GetLastError(), win::ERROR_FILE_NOT_FOUND);

    auto mutex = ipc::NamedMutex::create("taken");
    ASSERT_NE(mutex, nullptr);
    // The kinds share one set of names, so an event cannot take a name a mutex holds.
    EXPECT_EQ(ipc::NamedEvent::create("taken", true, false), nullptr);
    EXPECT_EQ(win::GetLastError(), win::ERROR_INVALID_HANDLE);
    EXPECT_FALSE(ipc::NamedSemaphore::isHeld("taken"));
}

TEST_F(NamedObjectTest, TheLastHolderRemovesTheObject)
{
    auto a = ipc::NamedEvent::create("gone", true, true);
    auto b = ipc::NamedEvent::open("gone");
    ASSERT_NE(b, nullptr);
    // This is the unique_ptr's reset, which drops the handle; second->reset() in the test above
    // clears the event instead. The object must outlive a because b still holds it.
    a.reset();
    EXPECT_TRUE(ipcDir.hasObject("gone"));
    EXPECT_TRUE(b->isSet());
    b.reset();
    EXPECT_FALSE(ipcDir.hasObject("gone"));

    bool existed = true;
    // The earlier object was set, so an unset event here shows that no state survived the last
    // handle.
    auto fresh = ipc::NamedEvent::create("gone", true, false, nullptr, &existed);
    EXPECT_FALSE(existed);
    EXPECT_FALSE(fresh->isSet());
}

TEST_F(NamedObjectTest, ManualResetEventWakesEveryWaiterAndStaysSet)
{
    auto event = ipc::NamedEvent::create("manual", true, false);
    EXPECT_EQ(event->wait(0), ipc::WAIT_TIMEOUT);
    std::vector<std::thread> waiters;
    std::atomic<int> woken{0};
    for (int i = 0; i < 3; ++i)
        waiters.emplace_back([&] {
            // The outer handle stays open until the joins, so the name is there to open. A thread
            // that starts waiting after set() still passes, because a manual-reset event stays
            // set.
            auto own = ipc::NamedEvent::open("manual");
            if (own->wait() == ipc::WAIT_OBJECT_0) ++woken;
        });
    event->set();
    for (auto& t : waiters)
        t.join();
    EXPECT_EQ(woken, 3);
    EXPECT_EQ(event->wait(0), ipc::WAIT_OBJECT_0);
}

TEST_F(NamedObjectTest, AutoResetEventReleasesOneWaitPerSignal)
{
    auto event = ipc::NamedEvent::create("auto", false, true);
    // The event starts set; this wait uses up the signal, so the next one times out.
    EXPECT_EQ(event->wait(0), ipc::WAIT_OBJECT_0);
    EXPECT_EQ(event->wait(0), ipc::WAIT_TIMEOUT);
    EXPECT_FALSE(event->isSet());
}

TEST_F(NamedObjectTest, WaitAnyPrefersTheFirstAndTimesOut)
{
    auto first = ipc::NamedEvent::create("first", true, false);
    auto second = ipc::NamedEvent::create("second", true, false);
    EXPECT_EQ(ipc::NamedEvent::waitAny(*first, *second, 30), ipc::WAIT_TIMEOUT);
    second->set();
    // The result is WAIT_OBJECT_0 plus the position of the event: 1 for second alone, 0 once both
    // are set.
    EXPECT_EQ(ipc::NamedEvent::waitAny(*first, *second, 0), ipc::WAIT_OBJECT_0 + 1);
    first->set();
    EXPECT_EQ(ipc::NamedEvent::waitAny(*first, *second, 0), ipc::WAIT_OBJECT_0);

    first->reset();
    second->reset();
    std::thread setter([&] { second->set(); });
    // Either order of the threads works: if set() runs first, the event is still set when the wait
    // begins.
    EXPECT_EQ(ipc::NamedEvent::waitAny(*first, *second), ipc::WAIT_OBJECT_0 + 1);
    setter.join();
}

TEST_F(NamedObjectTest, SemaphoreCountsWithinItsMaximum)
{
    EXPECT_EQ(ipc::NamedSemaphore::create("bad", 2, 1), nullptr);
    EXPECT_EQ(win::GetLastError(), win::ERROR_INVALID_PARAMETER);

    auto sem = ipc::NamedSemaphore::create("count", 0, 2);
    EXPECT_EQ(sem->wait(0), ipc::WAIT_TIMEOUT);
    win::LONG previous = -1;
    // The count goes from 0 to 2 and previous reports the 0. One more would make 3, above the
    // maximum of 2, so that release is refused and changes nothing: exactly two waits succeed
    // afterwards.
    EXPECT_TRUE(sem->release(2, &previous));
    EXPECT_EQ(previous, 0);
    EXPECT_FALSE(sem->release(1));
    EXPECT_EQ(win::GetLastError(), ipc::ERROR_TOO_MANY_POSTS);
    EXPECT_EQ(sem->wait(0), ipc::WAIT_OBJECT_0);
    EXPECT_EQ(sem->wait(0), ipc::WAIT_OBJECT_0);
    EXPECT_EQ(sem->wait(0), ipc::WAIT_TIMEOUT);
    // The count is 0 here, so isHeld tells of an open handle, not of an available count.
    EXPECT_TRUE(ipc::NamedSemaphore::isHeld("count"));
    sem.reset();
    EXPECT_FALSE(ipc::NamedSemaphore::isHeld("count"));
}

TEST_F(NamedObjectTest, MutexIsRecursiveForItsThreadAndOnlyItsOwnerReleasesIt)
{
    auto mutex = ipc::NamedMutex::create("rec");
    ASSERT_EQ(mutex->wait(), ipc::WAIT_OBJECT_0);
    // The second wait by the same thread succeeds at once, but the mutex now needs two releases;
    // after the first, other threads still time out.
    ASSERT_EQ(mutex->wait(0), ipc::WAIT_OBJECT_0);
    // Ownership goes by thread, so a second thread in this process is enough to be refused.
    std::thread other([&] {
        auto own = ipc::NamedMutex::open("rec");
        EXPECT_EQ(own->wait(20), ipc::WAIT_TIMEOUT);
        EXPECT_FALSE(own->release());
        EXPECT_EQ(win::GetLastError(), win::ERROR_NOT_OWNER);
    });
    other.join();
    EXPECT_TRUE(mutex->release());
    std::thread stillHeld(
        [&] { EXPECT_EQ(ipc::NamedMutex::open("rec")->wait(0), ipc::WAIT_TIMEOUT); });
    stillHeld.join();
    EXPECT_TRUE(mutex->release());
    EXPECT_FALSE(mutex->release());
    std::thread free([&] {
        auto own = ipc::NamedMutex::open("rec");
        EXPECT_EQ(own->wait(0), ipc::WAIT_OBJECT_0);
        EXPECT_TRUE(own->release());
    });
    free.join();
}

TEST_F(NamedObjectTest, MutexOfAThreadThatEndedIsAcquiredAsAbandoned)
{
    auto mutex = ipc::NamedMutex::create("orphan");
    // The thread ends owning the mutex. The outer handle keeps the object in being, so the next
    // wait can learn of it.
    std::thread owner([] { (void)ipc::NamedMutex::open("orphan")->wait(); });
    owner.join();
    // WAIT_ABANDONED still grants ownership, hence the release; the wait after it is an ordinary
    // one.
    EXPECT_EQ(mutex->wait(0), ipc::WAIT_ABANDONED);
    EXPECT_TRUE(mutex->release());
    EXPECT_EQ(mutex->wait(0), ipc::WAIT_OBJECT_0);
    EXPECT_TRUE(mutex->release());
}

} // namespace
