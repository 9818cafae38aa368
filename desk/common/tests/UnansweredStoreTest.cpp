// A store sent through the store gateway whose answer never came (the connection dropped, the
// reply cut short after the server made the change) is not told as refused: the note every
// box made of the result ends with says the change may have been made all the same. A store
// the server answered, refused or done, says nothing of the kind.
#include "desk/common/AutomationText.h"
#include "desk/common/LogonLapse.h"
#include "desk/common/StoreAction.h"
#include "desk/common/clsServer.h"
#include "desk/common/tests/DemoServer.h"
#include "desk/common/tests/DeskTest.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace desk::test {
namespace {

constexpr std::uint8_t kDeleteUserProfile = 81;
constexpr std::uint16_t kRefused = 44;

struct UnansweredCase {
    const char* name;
    std::optional<testserver::Fault> fault;
    bool mayHaveBeenMade; // the box says the change may have been made
    bool deleted;         // the server no longer holds the user
};

void PrintTo(const UnansweredCase& c, std::ostream* os)
{
    *os << c.name;
}

class UnansweredStoreTest : public DeskTest, public ::testing::WithParamInterface<UnansweredCase> {
protected:
    bool holdsUser(const char* id)
    {
        bool held = false;
        demo_.server().inspect(
            [&](testserver::ServerState& s) { held = s.catalogue.findUser(id) != nullptr; });
        return held;
    }

    DemoServer demo_;
};

TEST_P(UnansweredStoreTest, TheBoxSaysTheChangeMayHaveBeenMadeOnlyWhenNoAnswerCame)
{
    const UnansweredCase& c = GetParam();
    const auto server = demo_.logOn(QStringLiteral("ADMIN"), QStringLiteral("ADMIN1"));
    ASSERT_TRUE(server);
    ASSERT_TRUE(holdsUser("SALES"));
    if (c.fault) demo_.server().injectFault(*c.fault);
    qvlink::IClient* client = server->ServerConnection();
    ASSERT_NE(client, nullptr);
    const ServerResult deleted = storeAction(client, &qvlink::IClient::DeleteUserProfile,
                                             toBstr(QStringLiteral("SALES")).get());
    EXPECT_EQ(deleted.answered(), c.fault == std::nullopt);
    EXPECT_EQ(deleted.sentUnanswered(), c.mayHaveBeenMade);
    // The box a caller makes of the result, as most do.
    const QString box =
        withCallFailure(QStringLiteral("Unable to delete user profile: SALES"), deleted);
    EXPECT_TRUE(box.startsWith(QStringLiteral("Unable to delete user profile: SALES")))
        << box.toStdString();
    EXPECT_EQ(box.contains(unansweredStoreSentence()), c.mayHaveBeenMade) << box.toStdString();
    EXPECT_EQ(withLapse(box, deleted.logonLapse()), box) << "the note is said once";
    EXPECT_EQ(holdsUser("SALES"), !c.deleted);
}

const UnansweredCase kUnansweredCases[] = {
    {"Answered", std::nullopt, false, true},
    {"Refused", testserver::Fault::answering(kRefused).onOpcode(kDeleteUserProfile), false, false},
    {"Dropped", testserver::Fault::of(testserver::FaultKind::Drop).onOpcode(kDeleteUserProfile),
     true, false},
    {"CutAfterTheServerDeleted",
     testserver::Fault::of(testserver::FaultKind::ShortFrame).onOpcode(kDeleteUserProfile), true,
     true},
};

INSTANTIATE_TEST_SUITE_P(Faults, UnansweredStoreTest, ::testing::ValuesIn(kUnansweredCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace desk::test
