/*
 * Checks how COMEvents objects name, share, count and fail on named events. Objects with the same
 * id work on one event, within a process and across processes, and tracked objects also keep a row
 * of use counts in a list that belongs to the process. Because that list outlives a single object,
 * the fixture empties it around each test. Calls answer 0 or -1 for done or failed, while Wait
 * answers 1 for set, 0 for not set in time and -1 for failure.
 */
#include "base/COMEvents.h"
#include "base/CKZEvent.h"
#include "base/COMMutex.h"
#include "base/CSingleton.h"
#include "base/tests/ServiceTest.h"
#include "testing/TempDir.h"
#include "testing/VanishedIpcDirectory.h"

#include <filesystem>
#include <system_error>

namespace {

class COMEventsTest : public qvbasetest::ServiceTest {
protected:
    void SetUp() override
    {
        qvbase::COMEvents(0, "", false, 0).ClearList();
        tracked.ClearList();
    }
    void TearDown() override { tracked.ClearList(); }

    // An object whose only use is to read and clear the process's list.
    qvbase::COMEvents tracked{true};
};

TEST_F(COMEventsTest, NamesFollowTheEventId)
{
    EXPECT_EQ(qvbase::COMEvents(2, "x", false, 0).GetEventName(), "QVHuv002");
    EXPECT_EQ(qvbase::COMEvents(7, "", false, 0).GetEventName(), "QVHuv007");
    // A default-constructed object has id -1; the sign goes in front of the three digits.
    EXPECT_EQ(qvbase::COMEvents().GetEventName(), "QVHuv-001");
}

TEST_F(COMEventsTest, IdsWithoutARowAreRefused)
{
    qvbase::COMEvents event;
    EXPECT_EQ(event.Set(), -1);
    EXPECT_EQ(event.Wait(0), -1);
    // Id 8 is refused like -1, but Attach tells so with 0 where the other calls give -1.
    event.Initialize(8, "", true);
    EXPECT_EQ(event.Attach(), 0);
    EXPECT_EQ(event.Set(), -1);
    EXPECT_EQ(event.Reset(), -1);
    EXPECT_EQ(event.Wait(0), -1);
    EXPECT_EQ(event.GetAllEventStatus(), "0;");
}

TEST_F(COMEventsTest, UntrackedObjectsLeaveTheListAlone)
{
    qvbase::COMEvents event(1, "", true, 0);
    EXPECT_EQ(event.Set(), 0);
    EXPECT_EQ(event.Reset(), 0);
    // An untracked object gives no report at all, which differs from the "0;" of a tracked object
    // reading an empty list.
    EXPECT_EQ(event.GetAllEventStatus(), "");
    tracked.Initialize(8, "", true);
    EXPECT_EQ(tracked.GetAllEventStatus(), "0;");
}

TEST_F(COMEventsTest, TrackedObjectsRecordTheirUseUntilTheyGo)
{
    {
        qvbase::COMEvents event;
        event.Initialize(3, "", true);
        EXPECT_EQ(event.Wait(10), 0);
        EXPECT_EQ(event.Set(), 0);
        EXPECT_EQ(event.Wait(10), 1);
        EXPECT_EQ(event.Wait(-1), 1);
        qvbase::COMEvents copy(event);
        // The numbers read: two objects attached (event and copy), one Set, no Reset so far, three
        // Waits. The Wait that timed out counts too.
        EXPECT_EQ(event.GetAllEventStatus(),
                  "1;StopLPDServiceEvent\tQVHuv003\tWaiting\t2\t1\t0\t3\t\n");
        EXPECT_EQ(copy.Reset(), 0);
        // The copy's Reset shows here because both objects hold the same event.
        EXPECT_EQ(event.Wait(0), 0);
    }
    // Id 8 adds no row of its own, so "0;" proves that the row went with the last object attached
    // to it.
    tracked.Initialize(8, "", true);
    EXPECT_EQ(tracked.GetAllEventStatus(), "0;");
}

TEST_F(COMEventsTest, SecondInitializeMovesTheAttachment)
{
    qvbase::COMEvents event;
    event.Initialize(0, "", true);
    event.Initialize(4, "", true);
    // The row for id 0 is gone: its sole user moved to id 4, whose counts start at zero.
    EXPECT_EQ(event.GetAllEventStatus(),
              "1;RefreshMsgServiceEvent\tQVHuv004\t<not-used>\t1\t0\t0\t0\t\n");
}

TEST_F(COMEventsTest, WaitingObjectOpensAnEventThatExistsAtOnce)
{
    qvbase::COMEvents creator(5, "", false, 0);
    qvbase::COMEvents waiting(5, "", false, 1);
    EXPECT_EQ(creator.Set(), 0);
    EXPECT_EQ(waiting.Wait(0), 1);
    EXPECT_EQ(waiting.Reset(), 0);
    EXPECT_EQ(creator.Wait(0), 0);
}

TEST_F(COMEventsTest, EventSetByAnotherProcessStaysSetUntilReset)
{
    auto console = startService();
    EXPECT_EQ(console->ask("set 0"), "0");
    qvbase::COMEvents stop(0, "", false, 0);
    EXPECT_EQ(stop.Wait(0), 1);
    // A second Wait still succeeds, since waiting does not use up the set state; it takes a Reset.
    EXPECT_EQ(stop.Wait(0), 1);
    EXPECT_EQ(stop.Reset(), 0);
    EXPECT_EQ(stop.Wait(0), 0);
    EXPECT_EQ(console->ask("wait 0 0"), "0");
}

// The folder of the named objects gone (its parent went with a session): each way a
// service event, its list lock or another named object comes into being fails its calls
// instead of ending the program, and works again once the folder can be made.
TEST_F(COMEventsTest, AVanishedFolderOfNamedObjectsFailsTheCallsNotTheProgram)
{
    // The folder alone gone: it is made again.
    tracked.ClearList();
    std::filesystem::remove_all(ipcDir.path());
    {
        qvbase::COMEvents again(2, "", true, 0);
        EXPECT_EQ(again.Set(), 0);
        EXPECT_EQ(again.Wait(0), 1);
    }
    qvtest::TempDir dir;
    const qvtest::VanishedIpcDirectory gone(dir.path() + "/session");
    // The four objects cover construction by id, Initialize, copying and assignment, all done
    // while the folder cannot be made.
    qvbase::COMEvents byId(0, "", true, 0);
    qvbase::COMEvents initialized;
    initialized.Initialize(1, "", true);
    qvbase::COMEvents copied(initialized);
    qvbase::COMEvents assigned;
    assigned = initialized;
    for (qvbase::COMEvents* event : {&byId, &initialized, &copied, &assigned}) {
        EXPECT_EQ(event->Set(), -1) << event->GetEventName();
        EXPECT_EQ(event->Reset(), -1) << event->GetEventName();
        EXPECT_EQ(event->Wait(0), -1) << event->GetEventName();
    }
    // No report rather than the report of an empty list.
    EXPECT_EQ(initialized.GetAllEventStatus(), "");
    void* handle = nullptr;
    qvbase::CKZEvent named("QVHuvVanished", &handle);
    EXPECT_EQ(handle, nullptr);
    EXPECT_EQ(named.KZEventSet(), -1);
    EXPECT_EQ(qvbase::CMsgSingleton().VerifySingletonProcess(), 0);
    // A mutex made directly fails as its constructor says.
    EXPECT_THROW(qvbase::COMMutex("kzqvpVanished"), std::system_error);

    ASSERT_TRUE(gone.comeBack());
    initialized.Initialize(1, "", true);
    EXPECT_EQ(initialized.Set(), 0);
    EXPECT_EQ(initialized.Wait(0), 1);
    // One attachment, one Set and one Wait: the calls that failed earlier left no counts, nor did
    // the copied and assigned objects.
    EXPECT_EQ(initialized.GetAllEventStatus(),
              "1;StopRepServiceEvent\tQVHuv001\tWaiting\t1\t1\t0\t1\t\n");
    // TearDown runs after gone and dir are destroyed, so the list is emptied here while its folder
    // still exists.
    initialized.ClearList();
}

} // namespace
