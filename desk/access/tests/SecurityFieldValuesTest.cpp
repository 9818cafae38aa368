// The security field values of an owner, edited and sent through the real QvLink to the
// stand-in server over the demo catalogue (SALES holds REGION=NORTH).
#include "desk/access/frmSecurityFieldValuesLogic.h"
#include "desk/access/tests/AccessDemoTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace desk::test {
namespace {

class SecurityFieldValuesTest : public AccessDemoTest {
protected:
    frmSecurityFieldValuesLogic opened(const QString& user)
    {
        frmSecurityFieldValuesLogic logic;
        logic.setServer(server_);
        logic.setUserID(user);
        const FieldValuesOpening o = logic.Load();
        EXPECT_FALSE(o.message);
        EXPECT_EQ(o.ownerLabel, QStringLiteral("User ID:"));
        return logic;
    }
    static std::size_t rowOf(const frmSecurityFieldValuesLogic& logic, const QString& value)
    {
        const auto& rows = logic.rows();
        return static_cast<std::size_t>(
            std::find_if(rows.begin(), rows.end(),
                         [&](const FieldValueRow& r) { return r.value == value; }) -
            rows.begin());
    }
};

struct KeyCase {
    const char* name;
    std::function<void(frmSecurityFieldValuesLogic&)> edits;
    std::vector<std::string> held; // what SALES holds after OK
    std::size_t deletions;         // delete requests sent
};

TEST_F(SecurityFieldValuesTest, EachRecordIsFoundUnderTheValueItsRowShows)
{
    const KeyCase cases[] = {
        {"changed twice: one change, from the server's value to the last",
         [](auto& l) {
             l.Changed(rowOf(l, "NORTH"), "SOUTH");
             l.Changed(rowOf(l, "SOUTH"), "WEST");
             ASSERT_EQ(l.pending().changed().size(), 1U);
             EXPECT_EQ(l.pending().changed()[0].first, QStringLiteral("REGION:WEST"));
         },
         {"REGION=WEST"},
         0},
        {"changed then removed: the server's old value deleted, the new never created",
         [](auto& l) {
             l.Changed(rowOf(l, "NORTH"), "SOUTH");
             l.Removed({rowOf(l, "SOUTH")});
             EXPECT_TRUE(l.pending().changed().empty());
         },
         {},
         1},
        {"the pair held before a change added again",
         [](auto& l) {
             l.Changed(rowOf(l, "NORTH"), "SOUTH");
             l.Added("REGION", "NORTH");
         },
         {"REGION=NORTH", "REGION=SOUTH"},
         0},
        {"removed and added again: deleted, then created",
         [](auto& l) {
             l.Removed({rowOf(l, "NORTH")});
             l.Added("REGION", "NORTH");
         },
         {"REGION=NORTH"},
         1},
        {"added then changed: created once with the new value",
         [](auto& l) {
             l.Added("REGION", "EAST");
             l.Changed(rowOf(l, "EAST"), "WEST");
             l.Added("REGION", "EAST");
             l.Removed({rowOf(l, "EAST")});
         },
         {"REGION=NORTH", "REGION=WEST"},
         0},
    };
    for (const KeyCase& c : cases) {
        demo_.server().inspect([](testserver::ServerState& s) {
            s.catalogue.security.fieldValues = {{"SALES", "REGION", "NORTH"}};
        });
        demo_.server().clearRequestLog();
        frmSecurityFieldValuesLogic logic = opened(QStringLiteral("SALES"));
        c.edits(logic);
        EXPECT_FALSE(logic.Apply()) << c.name;
        EXPECT_TRUE(logic.Ok()) << c.name;
        EXPECT_EQ(valuesOf("SALES"), c.held) << c.name;
        EXPECT_EQ(requests(kDeleteSecurityFieldValueRequest).size(), c.deletions) << c.name;
    }
}

TEST_F(SecurityFieldValuesTest, AfterAFailedDeletionOkGoesOnFromIt)
{
    giveValue("SALES", "REGION", "EAST");
    giveValue("SALES", "REGION", "WEST");
    frmSecurityFieldValuesLogic logic = opened(QStringLiteral("SALES"));
    ASSERT_EQ(logic.rows().size(), 3U);
    logic.Removed({0, 1, 2});
    demo_.server().clearRequestLog();
    demo_.server().injectFault(
        testserver::Fault::answering(1).onOpcode(kDeleteSecurityFieldValueRequest).onNth(2));
    const auto failed = logic.Apply();
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->text, QStringLiteral("Error Deleting Security Field."));
    EXPECT_FALSE(logic.Ok());
    EXPECT_FALSE(logic.Apply());
    EXPECT_TRUE(logic.Ok());
    const auto sent = requests(kDeleteSecurityFieldValueRequest);
    ASSERT_EQ(sent.size(), 4U);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), sent[0]), 1);
    EXPECT_TRUE(valuesOf("SALES").empty());
}

TEST_F(SecurityFieldValuesTest, AnOwnerMustBeOneUserOrOneGroup)
{
    frmSecurityFieldValuesLogic neither;
    neither.setServer(server_);
    EXPECT_EQ(neither.Load().message->text,
              QStringLiteral("Internal error, Userid or SecurityGroup is required."));
    frmSecurityFieldValuesLogic both;
    both.setServer(server_);
    both.setUserID(QStringLiteral("SALES"));
    both.setSecurityGroupName(QStringLiteral("PAYVIEW"));
    const FieldValuesOpening o = both.Load();
    EXPECT_TRUE(o.close);
    EXPECT_EQ(o.message->text,
              QStringLiteral("Internal error, Userid or SecurityGroup is required, not both."));
    frmSecurityFieldValuesLogic group;
    group.setServer(server_);
    group.setSecurityGroupName(QStringLiteral("PAYVIEW"));
    EXPECT_EQ(group.Load().ownerLabel, QStringLiteral("Data Access Group:"));
    EXPECT_EQ(group.rows(), (std::vector<FieldValueRow>{{"EMPLOYEE", "1000"}}));
}

} // namespace
} // namespace desk::test
