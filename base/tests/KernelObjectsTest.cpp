/*
 * Checks the named kernel objects that processes share: service singletons, mutexes, events and
 * the shared security attributes. A test works one side of an object itself and, where a second
 * process matters, drives SampleService children by one-line commands whose answers are compared
 * as text. Each test has its own registry and object directory, so a name such as "guard" can
 * recur. Return codes differ: setting or resetting an event answers 0 on success, while locking a
 * mutex or claiming a singleton answers 0 on failure.
 */
#include "base/CKZEvent.h"
#include "base/COMEvents.h"
#include "base/COMMutex.h"
#include "base/CSingleton.h"
#include "base/GetAccessPtr.h"
#include "base/tests/ServiceTest.h"

#include <chrono>
#include <sys/stat.h>
#include <system_error>
#include <thread>

namespace {

using KernelObjectsTest = qvbasetest::ServiceTest;

TEST_F(KernelObjectsTest, OnlyTheFirstServiceOfAKindRunsUntilItEndsOrIsKilled)
{
    auto first = startService();
    auto second = startService();
    EXPECT_EQ(first->ask("start msg"), "1");
    EXPECT_EQ(second->ask("start msg"), "0");
    EXPECT_EQ(second->ask("start rs"), "1");
    EXPECT_EQ(qvbase::CMsgSingleton().ProgramIsRunning(), 1);
    EXPECT_EQ(qvbase::CArchSingleton().ProgramIsRunning(), 0);

    // A killed process never calls SingletonClosed, so the mark has to vanish with its owner for
    // second to take over.
    first->kill();
    EXPECT_EQ(qvbase::CMsgSingleton().ProgramIsRunning(), 0);
    EXPECT_EQ(second->ask("start msg"), "1");
    // SampleService builds a fresh CMsgSingleton for each command, so the mark belongs to the
    // process and another object of the kind can give it up.
    EXPECT_EQ(second->ask("stop msg"), "ok");
    EXPECT_EQ(qvbase::CMsgSingleton().ProgramIsRunning(), 0);
    EXPECT_EQ(qvbase::CRSSingleton().ProgramIsRunning(), 1);
}

TEST_F(KernelObjectsTest, SingletonInThisProcess)
{
    qvbase::CLPDSingleton lpd;
    EXPECT_EQ(lpd.GetName(), "kzqvpLPDS");
    EXPECT_EQ(lpd.VerifySingletonProcess(), 1);
    EXPECT_EQ(qvbase::CLPDSingleton().VerifySingletonProcess(), 0);
    auto other = startService();
    EXPECT_EQ(other->ask("running lpd"), "1");
    lpd.SingletonClosed();
    lpd.SingletonClosed();
    EXPECT_EQ(other->ask("running lpd"), "0");
    EXPECT_EQ(other->ask("start lpd"), "1");
}

TEST_F(KernelObjectsTest, StopEventOfTheConsoleEndsTheRunningService)
{
    auto service = startService();
    EXPECT_EQ(service->ask("serve arch"), "1");
    EXPECT_EQ(qvbase::CArchSingleton().ProgramIsRunning(), 1);
    // Row 2 is the archive stop event. The service answers 1 before it opens that event, so Set
    // may come first; stop stays alive until "stopped" is read, so a late opener still finds the
    // request.
    qvbase::COMEvents stop(2, "", false, 0);
    EXPECT_EQ(stop.Set(), 0);
    EXPECT_EQ(service->readLine(), "stopped");
    EXPECT_EQ(service->finish(), 0);
    EXPECT_EQ(qvbase::CArchSingleton().ProgramIsRunning(), 0);
}

TEST_F(KernelObjectsTest, SharedNamesGetTheGlobalPrefixOnATerminalServicesMachine)
{
    auto plain = startService();
    auto ts = startService({"--terminal-services"});
    EXPECT_EQ(plain->ask("name msg"), "kzqvpMsgS");
    EXPECT_EQ(ts->ask("name msg"), "Global\\kzqvpMsgS");
    EXPECT_EQ(plain->ask("event 2"), "QVHuv002");
    EXPECT_EQ(ts->ask("event 2"), "Global\\QVHuv002");
    // Both answer 1 because the prefix makes two separate objects, Global\kzqvpMsgS and kzqvpMsgS,
    // which do not exclude each other.
    EXPECT_EQ(ts->ask("start msg"), "1");
    EXPECT_EQ(plain->ask("start msg"), "1");
}

TEST_F(KernelObjectsTest, TimedLockAgainstAnotherProcessGivesUpAfterItsLimit)
{
    auto holder = startService();
    EXPECT_EQ(holder->ask("lock guard 0"), "1");
    qvbase::COMMutex mutex("guard");
    EXPECT_EQ(mutex.GetMutexName(), "guard");
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(mutex.Lock(100), 0);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
    EXPECT_EQ(holder->ask("unlock guard"), "1");
    EXPECT_NE(mutex.Lock(0), 0);
    EXPECT_EQ(holder->ask("lock guard 50"), "0");
}

TEST_F(KernelObjectsTest, MutexOfAKilledOwnerIsAcquired)
{
    auto holder = startService();
    EXPECT_EQ(holder->ask("lock guard 0"), "1");
    qvbase::COMMutex mutex("guard");
    holder->kill();
    // The owner died without unlocking. Any non-zero result counts as acquired, and the Unlock
    // below confirms that ownership passed to this thread.
    EXPECT_NE(mutex.Lock(0), 0);
    EXPECT_NE(mutex.Unlock(), 0);
}

TEST_F(KernelObjectsTest, DestroyingALockedMutexReleasesIt)
{
    {
        qvbase::COMMutex mutex("guard");
        ASSERT_NE(mutex.Lock(0), 0);
    }
    // Another thread asks because a Win32-style mutex lets its owning thread lock again, so a lock
    // from this thread would prove nothing.
    std::thread other([] { EXPECT_NE(qvbase::COMMutex("guard").Lock(100), 0); });
    other.join();
}

TEST_F(KernelObjectsTest, CopiedMutexHoldsItsOwnHandleAndStartsNotHolding)
{
    qvbase::COMMutex original("guard");
    ASSERT_NE(original.Lock(0), 0);
    {
        qvbase::COMMutex copy(original);
        EXPECT_EQ(copy.GetMutexName(), "guard");
    }
    // The copy's end neither released the mutex nor closed the original's handle.
    std::thread other([] { EXPECT_EQ(qvbase::COMMutex("guard").Lock(20), 0); });
    // Join before unlocking: a release during the other thread's 20 ms wait would let its Lock
    // succeed.
    other.join();
    EXPECT_NE(original.Unlock(), 0);
}

TEST_F(KernelObjectsTest, MutexThatCannotBeMadeThrows)
{
    // A mutex reports failure from its constructor; a CKZEvent that cannot be made still
    // constructs and answers -1 from its members.
    EXPECT_THROW(qvbase::COMMutex("../escape"), std::system_error);
}

TEST_F(KernelObjectsTest, EventOpenedByNameKeepsItsStateAndANewOneStartsNotSignalled)
{
    void* created = nullptr;
    qvbase::CKZEvent first("ev", &created);
    EXPECT_NE(created, nullptr);
    EXPECT_EQ(first.KZEventWait(0), 0);
    // This 0 means success, whereas the 0 from the wait above means the event was not signalled.
    EXPECT_EQ(first.KZEventSet(), 0);

    void* opened = nullptr;
    qvbase::CKZEvent second("ev", &opened);
    EXPECT_NE(opened, nullptr);
    EXPECT_EQ(second.KZEventWait(0), 1);
    // The wait above did not use up the signal: a third object, opened through the waiting
    // constructor, still sees it.
    EXPECT_EQ(qvbase::CKZEvent("ev", 1).KZEventWait(0), 1);
    EXPECT_EQ(second.KZEventReset(), 0);
    EXPECT_EQ(first.KZEventWait(0), 0);
}

TEST_F(KernelObjectsTest, EventThatCannotBeMadeFailsEveryMember)
{
    // Pointing handle at itself gives it a recognisable non-null value, so the check below shows
    // that a failed constructor leaves the output untouched.
    void* handle = &handle;
    qvbase::CKZEvent bad("no/such", &handle);
    EXPECT_EQ(handle, &handle);
    EXPECT_EQ(bad.KZEventWait(0), -1);
    EXPECT_EQ(bad.KZEventSet(), -1);
    EXPECT_EQ(bad.KZEventReset(), -1);
    EXPECT_EQ(bad.KZEventWaitWithExit(nullptr, 0), -1);
    // The waiting form gives up at once on such a name instead of looking for 30 seconds.
    EXPECT_EQ(qvbase::CKZEvent("no/such", 1).KZEventWait(0), -1);
}

TEST_F(KernelObjectsTest, WaitWithExitTellsWhichEventCame)
{
    void* exitHandle = nullptr;
    qvbase::CKZEvent work("work", nullptr);
    qvbase::CKZEvent exit("exit", &exitHandle);
    EXPECT_EQ(work.KZEventWaitWithExit(exitHandle, 50), 0);
    exit.KZEventSet();
    EXPECT_EQ(work.KZEventWaitWithExit(exitHandle, 50), 2);
    work.KZEventSet();
    // Nothing has reset exit since it was set, so both events are signalled here, and the work
    // event is the one reported: 1, not 2.
    EXPECT_EQ(work.KZEventWaitWithExit(exitHandle, 50), 1);
    EXPECT_EQ(work.KZEventWaitWithExit(nullptr, 50), -1);
}

// Only the handle of an event a CKZEvent holds is an exit handle; anything else fails
// the wait, though this event is signalled and any wait would answer at once.
TEST_F(KernelObjectsTest, WaitWithExitRefusesAHandleThatIsNoEvent)
{
    qvbase::CKZEvent work("work", nullptr);
    ASSERT_EQ(work.KZEventSet(), 0);
    void* gone = nullptr;
    {
        qvbase::CKZEvent exit("exit", &gone);
        EXPECT_EQ(work.KZEventWaitWithExit(gone, 0), 1);
    }
    qvbase::CLPDSingleton lpd;
    ASSERT_EQ(lpd.VerifySingletonProcess(), 1);
    int notAnEvent = 0;
    // Three kinds of wrong handle: the address of a plain int, a live semaphore, and the handle
    // accepted above whose CKZEvent has since been destroyed.
    for (void* handle : {static_cast<void*>(&notAnEvent), lpd.GetSemaphore(), gone})
        EXPECT_EQ(work.KZEventWaitWithExit(handle, 0), -1);
    lpd.SingletonClosed();
    EXPECT_EQ(work.KZEventWaitWithExit(work.GetHandle(), 0), 1);
}

// A kind takes over only a semaphore made for it: another handle, or one a kind holds
// already, changes nothing.
TEST_F(KernelObjectsTest, AKindTakesOverOnlyASemaphoreMadeForIt)
{
    qvbase::CMsgSingleton msg;
    qvbase::CRSSingleton rpt;
    ASSERT_EQ(msg.VerifySingletonProcess(), 1);
    void* held = msg.GetSemaphore();
    int notASemaphore = 0;
    rpt.SetSemaphore(&notASemaphore);
    rpt.SetSemaphore(held);
    msg.SetSemaphore(held);
    EXPECT_EQ(rpt.GetSemaphore(), nullptr);
    EXPECT_EQ(msg.GetSemaphore(), held);
    EXPECT_EQ(msg.ProgramIsRunning(), 1);
    msg.SingletonClosed();
    EXPECT_EQ(msg.GetSemaphore(), nullptr);
    EXPECT_EQ(msg.ProgramIsRunning(), 0);
    EXPECT_EQ(msg.VerifySingletonProcess(), 1) << "made again, and taken";
    msg.SingletonClosed();
}

TEST_F(KernelObjectsTest, SharedAttributesAreBuiltOnceAndKeepObjectsToTheUser)
{
    // Sized before the threads start, so each writes its own element without a lock; the joins
    // must precede the comparison.
    std::vector<qvbase::SECURITY_ATTRIBUTES*> seen(8);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&seen, i] { seen[i] = qvbase::GetAccessPtr(); });
    for (auto& t : threads)
        t.join();
    for (auto* p : seen)
        EXPECT_EQ(p, seen[0]);
    EXPECT_EQ(seen[0]->nLength, sizeof(qvbase::SECURITY_ATTRIBUTES));
    EXPECT_EQ(seen[0]->bInheritHandle, win::TRUE_);

    qvbase::CKZEvent event("owned", nullptr);
    struct stat st {};
    ASSERT_EQ(::stat((ipcDir.path() + "/owned").c_str(), &st), 0);
    // The event appears as a file under ipcDir; 0600 leaves group and others without access.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

} // namespace
