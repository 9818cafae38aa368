// The stand-in server fixture: demo users log on through the registered QvLink, the server
// sees their logons, and a fault set for a later logon reaches that logon only.
#include "desk/common/tests/DemoServer.h"
#include "desk/common/tests/DeskTest.h"
#include "testserver/Statuses.h"

#include <gtest/gtest-spi.h>

namespace desk::test {
namespace {

constexpr std::uint8_t kLogonRequest = 202;

class DemoServerTest : public DeskTest {
protected:
    // Port and opcode must both match, so a request with the same number on the report port is not
    // counted. Each comparison adds 0 or 1.
    int logonRequests()
    {
        int count = 0;
        for (const testserver::Request& request : demo_.server().requestLog())
            count += request.port == testserver::Port::Logon && request.opcode == kLogonRequest;
        return count;
    }

    // As a member of the derived fixture it is made after DeskTest has set up the temporary
    // registry and destroyed before that registry goes, which its registration relies on.
    DemoServer demo_;
};

TEST_F(DemoServerTest, DemoUsersLogOnThroughQvLinkAsTheCatalogueHasThem)
{
    struct Case {
        const char* user;
        const char* password;
        std::int16_t level;
        const char* department;
    };
    for (const Case& c :
         {Case{"ADMIN", "ADMIN1", 1, "HEAD OFFICE"}, Case{"CLERK", "CLERK1", 3, "ACCOUNTS"}}) {
        SCOPED_TRACE(c.user);
        const auto server =
            demo_.logOn(QString::fromLatin1(c.user), QString::fromLatin1(c.password));
        // A failed logon returns null, so the test must stop here before the pointer is used.
        ASSERT_TRUE(server);
        EXPECT_EQ(server->Name(), QStringLiteral("DEMO"));
        EXPECT_EQ(server->userID(), QString::fromLatin1(c.user));
        EXPECT_EQ(server->AuthorityLevel(), c.level);
        EXPECT_EQ(server->Department(), QString::fromLatin1(c.department));
        EXPECT_EQ(server->LogonPort(), demo_.server().logonPort());
    }
    // The fixture is new for each test, so two cases give exactly two logon requests.
    EXPECT_EQ(logonRequests(), 2);
}

TEST_F(DemoServerTest, AFaultSetForTheSecondLogonFailsThatLogonOnly)
{
    // onNth(2) lets the first logon through and refuses the second; the third shows that the fault
    // is spent.
    demo_.server().injectFault(testserver::Fault::answering(testserver::status::InvalidUser)
                                   .onPort(testserver::Port::Logon)
                                   .onOpcode(kLogonRequest)
                                   .onNth(2));
    EXPECT_TRUE(demo_.logOn(QStringLiteral("CLERK"), QStringLiteral("CLERK1")));
    // logOn reports its own failure through ADD_FAILURE, which this macro catches and requires, so
    // the refusal does not fail the test.
    EXPECT_NONFATAL_FAILURE((void)demo_.logOn(QStringLiteral("CLERK"), QStringLiteral("CLERK1")),
                            "CLERK did not log on to DEMO");
    EXPECT_TRUE(demo_.logOn(QStringLiteral("CLERK"), QStringLiteral("CLERK1")));
    // The refused logon reached the server too, so it counts: 3, not 2.
    EXPECT_EQ(logonRequests(), 3);
}

} // namespace
} // namespace desk::test
