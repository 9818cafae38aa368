// Named objects between this process and a peer process (IpcPeer.cpp).
#include "platform/ipc/NamedEvent.h"
#include "platform/ipc/NamedMutex.h"
#include "platform/ipc/NamedSemaphore.h"
#include "testing/ChildProcess.h"
#include "testing/TempIpcDirectory.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace {

// The peer answers with the wait result as decimal text, so WAIT_TIMEOUT is compared as "258".
std::string code(win::DWORD result)
{
    return std::to_string(result);
}

class CrossProcessTest : public ::testing::Test {
protected:
    // Declared before the peer, so the directory is set up before the child starts and is
    // destroyed after it.
    qvtest::TempIpcDirectory ipcDir;
    qvtest::ChildProcess peer{IPC_PEER};
};

TEST_F(CrossProcessTest, EventSetInOneProcessWakesAWaiterInAnother)
{
    auto event = ipc::NamedEvent::create("wake", true, false);
    peer.send("event wake");
    EXPECT_EQ(peer.readLine(), "1");
    // 4294967295 is INFINITE. The answer is read only after the set below, as none comes before
    // it; with manual reset the set may fall before or after the start of the peer's wait.
    peer.send("wait wake 4294967295");
    event->set();
    EXPECT_EQ(peer.readLine(), code(ipc::WAIT_OBJECT_0));

    // Clears the first signal, so that only the peer's set can satisfy the wait below.
    event->reset();
    EXPECT_EQ(peer.ask("set wake"), "ok");
    EXPECT_EQ(event->wait(), ipc::WAIT_OBJECT_0);
}

TEST_F(CrossProcessTest, WaiterKilledWhileWaitingLeavesTheEventUsable)
{
    auto event = ipc::NamedEvent::create("orphaned", true, false);
    EXPECT_EQ(peer.ask("event orphaned"), "1");
    peer.send("wait orphaned 4294967295");
    peer.kill();
    event->set();
    EXPECT_EQ(event->wait(0), ipc::WAIT_OBJECT_0);
    event->reset();
    event->set();
    EXPECT_TRUE(event->isSet());
}

TEST_F(CrossProcessTest, TimedLockAgainstAnotherProcessGivesUpAfterItsLimit)
{
    EXPECT_EQ(peer.ask("mutex m 0"), code(ipc::WAIT_OBJECT_0));
    auto mutex = ipc::NamedMutex::open("m");
    ASSERT_NE(mutex, nullptr);
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(mutex->wait(100), ipc::WAIT_TIMEOUT);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));

    EXPECT_EQ(peer.ask("release m"), "1");
    EXPECT_EQ(mutex->wait(100), ipc::WAIT_OBJECT_0);
    EXPECT_TRUE(mutex->release());
}

TEST_F(CrossProcessTest, MutexOfAKilledOwnerIsAcquired)
{
    EXPECT_EQ(peer.ask("mutex dead 0"), code(ipc::WAIT_OBJECT_0));
    // This handle keeps the file in use when the peer dies; without it the file would count as a
    // leftover and the abandoned state would be lost with it.
    auto mutex = ipc::NamedMutex::create("dead");
    peer.kill();
    EXPECT_EQ(mutex->wait(), ipc::WAIT_ABANDONED);
    EXPECT_TRUE(mutex->release());
    // WAIT_OBJECT_0 here shows that the abandonment is reported once and the mutex is consistent
    // again.
    EXPECT_EQ(mutex->wait(0), ipc::WAIT_OBJECT_0);
    EXPECT_TRUE(mutex->release());
}

TEST_F(CrossProcessTest, SemaphoreOfAKilledHolderIsNoLongerHeld)
{
    EXPECT_EQ(peer.ask("sem single"), "0");
    EXPECT_TRUE(ipc::NamedSemaphore::isHeld("single"));
    bool existed = false;
    // The returned handle is destroyed at once, but the peer still holds the object, so the file
    // stays.
    EXPECT_NE(ipc::NamedSemaphore::create("single", 0, 1, nullptr, &existed), nullptr);
    EXPECT_TRUE(existed);

    peer.kill();
    // The file is still there, left by a process that could not remove it.
    EXPECT_TRUE(ipcDir.hasObject("single"));
    EXPECT_FALSE(ipc::NamedSemaphore::isHeld("single"));
    // Nobody holds the file now, so create removes it and starts a new object instead of opening
    // the old one.
    auto fresh = ipc::NamedSemaphore::create("single", 0, 1, nullptr, &existed);
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(existed);
}

TEST_F(CrossProcessTest, ObjectLivesWhileEitherProcessHoldsIt)
{
    auto event = ipc::NamedEvent::create("shared", true, true);
    EXPECT_EQ(peer.ask("event shared"), "1");
    // Resets the unique_ptr, not the event: this handle closes and the event stays signalled, as
    // the peer's wait shows.
    event.reset();
    EXPECT_EQ(peer.ask("wait shared 0"), code(ipc::WAIT_OBJECT_0));
    EXPECT_EQ(peer.ask("close shared"), "ok");
    EXPECT_FALSE(ipcDir.hasObject("shared"));
}

} // namespace
