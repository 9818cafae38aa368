/*
 * Checks the shared event list through its formatted report: a count, a semicolon, then one
 * tab-separated line for each entry. An EventList object attaches to an entry by name and records
 * its operations there, while the report covers the whole list whichever object is asked. Entries
 * outlive the objects that made them, so the fixture clears the list before and after each test.
 */
#include "base/CEventList.h"
#include "base/tests/ServiceTest.h"

#include <thread>
#include <vector>

namespace {

class EventList : public qvbase::CEventList {
public:
    using CEventList::ReportState;
};

class CEventListTest : public qvbasetest::ServiceTest {
protected:
    // A temporary object is enough, since the list it clears does not belong to it.
    void SetUp() override { EventList().ClearList(); }
    void TearDown() override { EventList().ClearList(); }
};

// Builds one expected report line. A tab follows the last number too, ahead of the line break.
std::string line(const char* description, const char* name, const char* state, int attached,
                 int set, int reset, int waits)
{
    return std::string(description) + '\t' + name + '\t' + state + '\t' + std::to_string(attached) +
           '\t' + std::to_string(set) + '\t' + std::to_string(reset) + '\t' +
           std::to_string(waits) + "\t\n";
}

TEST_F(CEventListTest, EmptyListReportsACountOfZero)
{
    EXPECT_EQ(EventList().GetFormattedEventsState(), "0;");
}

TEST_F(CEventListTest, ObjectsAttachedToOneEventShareItsEntry)
{
    EventList a, b;
    a.CreateItem("QVHuv000", 0);
    b.CreateItem("QVHuv000", 5);
    a.CreateItem("QVHuv003", 3);
    EXPECT_EQ(a.GetFormattedEventsState(),
              "2;" + line("StopMsgServiceEvent", "QVHuv000", "<not-used>", 2, 0, 0, 0) +
                  line("StopLPDServiceEvent", "QVHuv003", "<not-used>", 1, 0, 0, 0));
    b.DecAttached("QVHuv000");
    EXPECT_EQ(a.GetFormattedEventsState(),
              "2;" + line("StopMsgServiceEvent", "QVHuv000", "<not-used>", 1, 0, 0, 0) +
                  line("StopLPDServiceEvent", "QVHuv003", "<not-used>", 1, 0, 0, 0));
    // QVHuv000 had two objects and kept its entry at 1; QVHuv003 had one, so its entry disappears
    // and the leading count falls from 2 to 1.
    a.DecAttached("QVHuv003");
    EXPECT_EQ(a.GetFormattedEventsState(),
              "1;" + line("StopMsgServiceEvent", "QVHuv000", "<not-used>", 1, 0, 0, 0));
}

TEST_F(CEventListTest, StateNamesTheLastOperationAndCountsEveryOne)
{
    EventList a;
    a.CreateItem("QVHuv006", 6);
    a.Set();
    a.Set();
    a.Waiting();
    // The state shows only the latest call, while the counters keep all three: 2 sets, 0 resets, 1
    // wait.
    EXPECT_EQ(a.GetFormattedEventsState(),
              "1;" + line("RefreshArchServiceEvent", "QVHuv006", "Waiting", 1, 2, 0, 1));
    a.AddAttached();
    a.Reset();
    EXPECT_EQ(a.GetFormattedEventsState(),
              "1;" + line("RefreshArchServiceEvent", "QVHuv006", "Reset", 2, 2, 1, 1));
}

TEST_F(CEventListTest, EventOutsideTheTableHasAnEmptyDescription)
{
    EventList a;
    a.CreateItem("QVHuv009", 9);
    EXPECT_EQ(a.GetFormattedEventsState(), "1;" + line("", "QVHuv009", "<not-used>", 1, 0, 0, 0));
}

TEST_F(CEventListTest, ObjectsWhoseEntryWasClearedRecordNothing)
{
    EventList a, b;
    a.CreateItem("QVHuv001", 1);
    b.ClearList();
    a.Set();
    a.DecAttached("QVHuv001");
    EXPECT_EQ(a.GetFormattedEventsState(), "0;");

    // A new entry of the same name is not the one `a` was attached to.
    b.CreateItem("QVHuv001", 1);
    // Had these calls reached the new entry, it would read "Set" with a set count of 1. The attach
    // count alone would not show it, because the add and the decrement cancel out.
    a.Set();
    a.AddAttached();
    a.DecAttached("QVHuv001");
    EXPECT_EQ(b.GetFormattedEventsState(),
              "1;" + line("StopRepServiceEvent", "QVHuv001", "<not-used>", 1, 0, 0, 0));
}

TEST_F(CEventListTest, ThreadsRecordUnderOneLock)
{
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([] {
            EventList own;
            own.CreateItem("QVHuv004", 4);
            for (int i = 0; i < 50; ++i)
                own.Set();
        });
    for (auto& t : threads)
        t.join();
    EventList a;
    a.CreateItem("QVHuv004", 4);
    // The 8 threads and this object make 9 attachments, none of them given back when the threads'
    // objects go, and 8 times 50 calls make 400 sets.
    EXPECT_EQ(a.GetFormattedEventsState(),
              "1;" + line("RefreshMsgServiceEvent", "QVHuv004", "Set", 9, 400, 0, 0));
}

TEST_F(CEventListTest, TableFlagsAndStateTexts)
{
    EventList a;
    EXPECT_EQ(a.GlobalNameNeeded(), 0);
    // 0 and 7 are the ends of the accepted range; -1 and 8 below lie just outside it and get no
    // flag.
    for (int id : {0, 7}) {
        a.SetEventID(id);
        EXPECT_EQ(a.GlobalNameNeeded(), 1);
        EXPECT_EQ(a.ExtraIdUsed(), 0);
        EXPECT_EQ(a.TSSessionNeeded(), 0);
    }
    for (int id : {-1, 8}) {
        a.SetEventID(id);
        EXPECT_EQ(a.GlobalNameNeeded(), 0);
    }
    const char* texts[] = {"<not-used>", "Set", "Reset", "Waiting"};
    for (int state = 0; state < 4; ++state)
        EXPECT_EQ(a.ReportState(state), texts[state]);
    EXPECT_EQ(a.ReportState(7), "?????");
    EXPECT_EQ(a.ReportState(-1), "?????");
}

} // namespace
