// Security and supervisor groups against the stand-in server on loopback: group lists,
// member lists of every size read whole and saved whole, supervisor assignments, and a
// failed read that must leave the server's list alone.
#include "qvlink/core/records/CQuivSecurityGroup.h"
#include "qvlink/core/records/CQuivSecurityGroupInfo.h"
#include "qvlink/core/records/CQuivSupervisorGroup.h"
#include "qvlink/core/records/CQuivSupervisorGroupInfo.h"
#include "qvlink/core/session/CQuivClient.h"

#include "testserver/SecurityCatalogue.h"
#include "testserver/Statuses.h"
#include "testserver/TestServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace qvlink;

namespace {

// These tests run a real client session against a test server in the same process and check both
// what the group objects report and what the server ends up holding. A catalogue of groups named
// after their member counts is built first; the fixture then starts a server on it, logs a session
// on and clears the request log. Tests change groups through the session and compare the server's
// own lists with lists computed here. The sizes must stay in ascending order, because the last one
// decides how many users the catalogue creates.
constexpr int kSizes[] = {0, 1, 999, 1000, 1001, 2500};

// Padding to five digits makes text order agree with number order: 2 gives "U00002" and 10 gives
// "U00010". The std::min keeps the unsigned subtraction from wrapping once a number has more than
// five digits.
std::string userId(int i)
{
    std::string digits = std::to_string(i);
    return "U" + std::string(5 - std::min<std::size_t>(5, digits.size()), '0') + digits;
}

// The result is already sorted, as the comparisons and the lower_bound search below need. users(2)
// is U00002 and U00004; a count of 0 gives an empty list.
std::vector<std::string> users(int count)
{
    std::vector<std::string> out;
    for (int i = 1; i <= count; ++i)
        out.push_back(userId(i * 2)); // even numbers, so odd ones fall between
    return out;
}

std::string groupNameOfSize(int size)
{
    return "G" + std::to_string(size);
}

testserver::Catalogue securityCatalogue()
{
    testserver::Catalogue c;
    testserver::User admin;
    admin.id = "ADMIN";
    admin.password = "admin1";
    admin.authority = 1;
    c.users.add(admin);
    // Whom the supervision and member tests name; the server refuses a supervision or a
    // member of nobody.
    std::vector<std::string> ids = {"ASMITH", "BOSS", "JDOE"};
    // The largest group, 2500, holds even ids up to U05000, so the loop runs to 2 * 2500 + 1 =
    // 5001. That covers every listed member and the odd id the tests add.
    for (int i = 1; i <= 2 * kSizes[std::size(kSizes) - 1] + 1; ++i)
        ids.push_back(userId(i));
    for (const std::string& id : ids) {
        testserver::User u;
        u.id = id;
        u.password = "secret1";
        c.users.add(u);
    }
    for (const int size : kSizes) {
        c.security.securityGroups.push_back(
            {groupNameOfSize(size), "Size " + std::to_string(size), users(size)});
        c.security.supervisorGroups.push_back({groupNameOfSize(size), "Leads", users(size)});
    }
    // Sorted by name, as the catalogue keeps them.
    for (auto* groups : {&c.security.securityGroups, &c.security.supervisorGroups})
        std::sort(groups->begin(), groups->end(),
                  [](const auto& a, const auto& b) { return a.name < b.name; });
    return c;
}

// Walks the group's own cursor until it returns null. An empty group gives null at the first call
// and so an empty list.
template <class Group> std::vector<std::string> readAll(Group& g)
{
    std::vector<std::string> out;
    for (const char* m = g.GetFirstMemberName(); m != nullptr; m = g.GetNextMemberName())
        out.push_back(m);
    return out;
}

class SecurityGroups : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The server has to be started before the session is built, since the session is given the
        // ports the server reports. Clearing the log last keeps requests made during setup out of
        // the counts.
        server = std::make_unique<testserver::TestServer>(securityCatalogue());
        server->start();
        session = std::make_unique<CQuivClient>(
            "ADMIN", "admin1",
            CQuivServer("TEST", "", "127.0.0.1", server->reportPort(), server->logonPort()), false,
            "", 1);
        server->clearRequestLog();
    }

    // Copies the members inside the inspect callback, straight from the server's state, so a
    // client that misreports its own list cannot hide a bad save. An unknown group gives an empty
    // list, just like a group without members.
    std::vector<std::string> serverMembers(bool supervisor, const std::string& name)
    {
        std::vector<std::string> out;
        server->inspect([&](testserver::ServerState& s) {
            auto& groups = supervisor ? s.catalogue.security.supervisorGroups
                                      : s.catalogue.security.securityGroups;
            if (auto* g = testserver::findGroup(groups, name)) out = g->members;
        });
        return out;
    }

    std::size_t requestsOf(std::uint8_t opcode) const
    {
        std::size_t n = 0;
        for (const auto& r : server->requestLog())
            n += r.opcode == opcode;
        return n;
    }

    // The flag must match the Group type, as it picks which of the server's two lists is compared.
    // U00003 is new to every size: size 0 ends as U00003 alone, size 1 as U00002, U00003, and
    // larger ones have it between U00002 and U00004. Adding it again returns 0.
    template <class Group> void loadsAndSavesWhole(bool supervisor)
    {
        for (const int size : kSizes) {
            SCOPED_TRACE(size);
            Group g(groupNameOfSize(size));
            ASSERT_EQ(g.Initialize(session.get()), 0);
            EXPECT_EQ(readAll(g), users(size));
            // An odd id falls between the even ones and is kept in name order.
            EXPECT_EQ(g.AddMember(userId(3)), 1);
            EXPECT_EQ(g.AddMember(userId(3)), 0);
            ASSERT_EQ(g.Update(), 1);
            auto expected = users(size);
            expected.insert(std::lower_bound(expected.begin(), expected.end(), userId(3)),
                            userId(3));
            EXPECT_EQ(serverMembers(supervisor, groupNameOfSize(size)), expected);
        }
    }

    // Members are destroyed in reverse order, so at teardown the session goes before the server it
    // is connected to.
    std::unique_ptr<testserver::TestServer> server;
    std::unique_ptr<CQuivClient> session;
};

// Names sort as text: G0, G1, G1000, G1001, G2500, G999. Three entries upward from G1000 therefore
// end at G2500, and the descending list starts with G999, not G2500.
TEST_F(SecurityGroups, GroupListsCarryNamesAndDescriptions)
{
    const auto security = session->RetrieveSecurityGroups("G1000", 1, 1, 3);
    ASSERT_TRUE(security);
    ASSERT_EQ(security->size(), 3u);
    EXPECT_EQ((*security)[0].Name(), "G1000");
    EXPECT_EQ((*security)[0].Description(), "Size 1000");
    EXPECT_EQ((*security)[2].Name(), "G2500");
    const auto supervisor = session->RetrieveSupervisorGroups("", 1, 0, 100);
    ASSERT_TRUE(supervisor);
    ASSERT_EQ(supervisor->size(), std::size(kSizes));
    EXPECT_EQ(supervisor->front().Name(), "G999"); // turned round: descending
    EXPECT_EQ(supervisor->front().Description(), "Leads");
}

TEST_F(SecurityGroups, SecurityMemberListsOfEverySizeLoadAndSaveWhole)
{
    loadsAndSavesWhole<CQuivSecurityGroup>(false);
}

TEST_F(SecurityGroups, SupervisorMemberListsOfEverySizeLoadAndSaveWhole)
{
    loadsAndSavesWhole<CQuivSupervisorGroup>(true);
}

TEST_F(SecurityGroups, AFailedLoadSendsNoUpdate)
{
    struct Case {
        const char* name;
        testserver::Fault fault;
    };
    const Case cases[] = {
        {"transport failure", testserver::Fault::of(testserver::FaultKind::Drop).onOpcode(132)},
        {"unexpected status",
         testserver::Fault::answering(testserver::status::Unsupported).onOpcode(132)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp(); // a fresh server and session for each case
        CQuivSecurityGroup g(groupNameOfSize(2500));
        ASSERT_EQ(g.Initialize(session.get()), 0);
        // Each call tries the read again: both meet the fault.
        server->injectFault(c.fault);
        // AddMember uses up the first fault, so Update needs a second one for its own attempt at
        // the read.
        server->injectFault(c.fault);
        EXPECT_EQ(g.AddMember(userId(3)), 0);
        EXPECT_EQ(g.Update(), 0);
        EXPECT_EQ(requestsOf(134), 0u);
        EXPECT_EQ(serverMembers(false, groupNameOfSize(2500)), users(2500));
    }
}

// RemoveAll returns 1 even when no members have been read, but it then clears nothing: the
// following Update leaves all 1001 in place. Only the second call, made after that Update, empties
// the group.
TEST_F(SecurityGroups, RemoveAllBeforeAnyReadSavesTheServersMembers)
{
    CQuivSecurityGroup g(groupNameOfSize(1001));
    ASSERT_EQ(g.Initialize(session.get()), 0);
    EXPECT_EQ(g.RemoveAll(), 1);
    ASSERT_EQ(g.Update(), 1);
    EXPECT_EQ(serverMembers(false, groupNameOfSize(1001)), users(1001));
    // Once read, RemoveAll empties it and the empty list is saved.
    EXPECT_EQ(g.RemoveAll(), 1);
    EXPECT_EQ(g.RemoveMember(userId(2)), 0);
    ASSERT_EQ(g.Update(), 1);
    EXPECT_TRUE(serverMembers(false, groupNameOfSize(1001)).empty());
}

TEST_F(SecurityGroups, NewGroupIsFilledSavedAndDeleted)
{
    CQuivSupervisorGroup g("NEWLEADS", "New leads");
    ASSERT_EQ(g.Initialize(session.get()), 0);
    EXPECT_EQ(g.AddMember("JDOE"), 1);
    EXPECT_EQ(g.AddMember("ASMITH"), 1);
    EXPECT_EQ(g.RemoveMember("JDOE"), 1);
    ASSERT_EQ(g.Update(), 1);
    EXPECT_EQ(serverMembers(true, "NEWLEADS"), std::vector<std::string>{"ASMITH"});
    EXPECT_EQ(session->DeleteSupervisorGroup("NEWLEADS"), 1);
    EXPECT_EQ(session->DeleteSupervisorGroup("NEWLEADS"), 0);
    // A null group is refused with 0 and sends nothing. The count below stays at zero although a
    // supervisor group was saved above, so that save does not use opcode 134.
    EXPECT_EQ(session->UpdateSecurityGroup(nullptr, "", nullptr), 0);
    EXPECT_EQ(requestsOf(134), 0u);
}

// JDOE is assigned first, yet the list comes back in name order. Removing an assignment that is
// already gone returns 0 and leaves the other one alone.
TEST_F(SecurityGroups, SupervisorAssignmentsRoundTrip)
{
    ASSERT_EQ(session->AssignSupervisor("BOSS", "JDOE"), 1);
    ASSERT_EQ(session->AssignSupervisor("BOSS", "ASMITH"), 1);
    auto supervised = session->RetrieveSupervisedUsers("BOSS", "", 1, 1, 999);
    ASSERT_TRUE(supervised);
    EXPECT_EQ(*supervised, (std::vector<std::string>{"ASMITH", "JDOE"}));
    ASSERT_EQ(session->UnassignSupervisor("BOSS", "ASMITH"), 1);
    EXPECT_EQ(session->UnassignSupervisor("BOSS", "ASMITH"), 0);
    supervised = session->RetrieveSupervisedUsers("BOSS", "", 1, 1, 999);
    ASSERT_TRUE(supervised);
    EXPECT_EQ(*supervised, std::vector<std::string>{"JDOE"});
}

} // namespace
