// Command security: the 165- and 313-byte payloads byte for byte, the 148-byte block of a
// retrieve reply, and each level retrieved, updated and deleted through the stand-in.
#include "qvlink/core/session/CQuivClient.h"
#include "qvlink/core/session/CommandSecurityRequests.h"

#include "testing/HexBytes.h"
#include "testserver/TestServer.h"

#include <gtest/gtest.h>

#include <memory>

using namespace qvlink;
using namespace qvlink::cmdsecurityop;
using qvtest::fromHex;
using qvtest::zeros;

namespace {

TEST(CommandSecurityRequests, KeyPayloadIsTheFieldsAndAZeroBlock)
{
    const auto p = cmdSecurityKey("JDOE", "PAYROLL");
    ASSERT_TRUE(p);
    EXPECT_BYTES_EQ(fromHex("4a 44 4f 45 00 00 00 00 00" // 0 user id (9)
                            "50 41 59 52 4f 4c 4c 00") + // 9 profile (8)
                        zeros(148),
                    *p);
    const auto general = cmdSecurityKey("", "");
    ASSERT_TRUE(general);
    EXPECT_BYTES_EQ(zeros(165), *general);
    EXPECT_FALSE(cmdSecurityKey("", "PAYROLL1")); // one byte past the profile slot
}

TEST(CommandSecurityRequests, UpdatePayloadCarriesBothBlocks)
{
    Permissions local{}, remote{};
    local[0] = 1;
    local[9] = 1;
    local[31] = -1;
    remote[1] = 1;
    const auto p = cmdSecurityUpdate("", "PAYROLL", local, remote);
    ASSERT_TRUE(p);
    const std::string expected = zeros(9) +
                                 fromHex("50 41 59 52 4f 4c 4c 00")
                                 // 17: local positions 0 to 31, then 20 zero bytes.
                                 + fromHex("01 00 00 00") + zeros(32) + fromHex("01 00 00 00") +
                                 zeros(84) + fromHex("ff ff ff ff") +
                                 zeros(20)
                                 // 165: remote positions 0 to 31, then 20 zero bytes.
                                 + zeros(4) + fromHex("01 00 00 00") + zeros(120) + zeros(20);
    ASSERT_EQ(expected.size(), 313u);
    EXPECT_BYTES_EQ(expected, *p);
}

testserver::Catalogue catalogue()
{
    testserver::Catalogue c;
    testserver::User admin;
    admin.id = "ADMIN";
    admin.password = "admin1";
    admin.authority = 1;
    c.users.add(admin);
    // The users and the report profile the blocks name: the server keeps none for nobody.
    for (const char* id : {"ASMITH", "JDOE"}) {
        testserver::User u;
        u.id = id;
        u.password = "secret1";
        c.users.add(u);
    }
    testserver::Profile payroll;
    payroll.name = "PAYROLL";
    c.profiles.push_back(payroll);
    return c;
}

class CommandSecurity : public ::testing::Test {
protected:
    void SetUp() override
    {
        server = std::make_unique<testserver::TestServer>(catalogue());
        server->start();
        session = std::make_unique<CQuivClient>(
            "ADMIN", "admin1",
            CQuivServer("TEST", "", "127.0.0.1", server->reportPort(), server->logonPort()), false,
            "", 1);
    }
    void setBoth(std::int32_t local, std::int32_t remote)
    {
        for (int i = 0; i < 10; ++i) {
            session->SetSecurityArrayVal(i, (local >> i) & 1);
            session->SetRemoteSecurityArrayVal(i, (remote >> i) & 1);
        }
    }
    std::int32_t localBits() const
    {
        std::int32_t bits = 0;
        for (int i = 0; i < 10; ++i)
            bits |= (session->GetSecurityArrayVal(i) & 1) << i;
        return bits;
    }

    std::unique_ptr<testserver::TestServer> server;
    std::unique_ptr<CQuivClient> session;
};

TEST_F(CommandSecurity, LevelsAreStoredAndFoundFromTheMostParticular)
{
    std::string level;
    setBoth(0x3ff, 0x001);
    ASSERT_EQ(session->UpdateGeneralDefaultCmdSecurity(), 1);
    setBoth(0x00f, 0x002);
    ASSERT_EQ(session->UpdateProfileDefaultCmdSecurity("PAYROLL"), 1);
    setBoth(0x0f0, 0x004);
    ASSERT_EQ(session->UpdateUserRptProfileCmdSecurity("JDOE", "PAYROLL"), 1);

    ASSERT_EQ(session->RetrieveUserRptProfileCmdSecurity("JDOE", "PAYROLL", level), 1);
    EXPECT_EQ(localBits(), 0x0f0);
    EXPECT_EQ(level, "UserProfileActive");
    ASSERT_EQ(session->RetrieveUserRptProfileCmdSecurity("ASMITH", "PAYROLL", level), 1);
    EXPECT_EQ(localBits(), 0x00f);
    EXPECT_EQ(level, "ProfileActive");
    ASSERT_EQ(session->RetrieveUserDefaultCmdSecurity("ASMITH", level), 1);
    EXPECT_EQ(localBits(), 0x3ff);
    EXPECT_EQ(level, "GeneralActive");

    // The remote values arrive in the local array; the remote array stays as it was.
    setBoth(0, 0x155);
    ASSERT_EQ(session->RetrieveRemoteUserRptProfileCmdSecurity("JDOE", "PAYROLL", level), 1);
    EXPECT_EQ(localBits(), 0x004);
    ASSERT_EQ(session->UpdateUserDefaultCmdSecurity("JDOE"), 1);
    ASSERT_EQ(session->RetrieveRemoteUserDefaultCmdSecurity("JDOE", level), 1);
    EXPECT_EQ(localBits(), 0x155);

    ASSERT_EQ(session->DeleteUserRptProfileCmdSecurity("JDOE", "PAYROLL"), 1);
    EXPECT_EQ(session->DeleteUserRptProfileCmdSecurity("JDOE", "PAYROLL"), 0);
    // The user's own default comes before the profile's.
    ASSERT_EQ(session->RetrieveUserRptProfileCmdSecurity("JDOE", "PAYROLL", level), 1);
    EXPECT_EQ(level, "UserActive");
    EXPECT_EQ(localBits(), 0x004); // what the remote retrieve had left in the local array
}

TEST_F(CommandSecurity, RetrieveReplyBlockIsTakenWholeIntoTheLocalArray)
{
    // The reply after its header: 32 values (print allowed, e-mail not, ..., position 31
    // -1), then the 20-byte text naming the level.
    const std::string block = fromHex("01 00 00 00 00 00 00 00 01 00 00 00 00 00 00 00"
                                      "01 00 00 00 00 00 00 00 01 00 00 00 00 00 00 00"
                                      "01 00 00 00 00 00 00 00") +
                              zeros(84) + fromHex("ff ff ff ff") +
                              fromHex("50 72 6f 66 69 6c 65 41 63 74 69 76 65 00 00 00"
                                      "00 00 00 00");
    ASSERT_EQ(block.size(), 148u);
    server->addHandler(testserver::Port::Logon, kRetrieveProfileDefault,
                       [block](testserver::RequestContext&) {
                           return testserver::Reply::final(kRetrieveProfileDefault, 0, block);
                       });
    session->SetRemoteSecurityArrayVal(0, 7);
    std::string level;
    ASSERT_EQ(session->RetrieveProfileDefaultCmdSecurity("PAYROLL", level), 1);
    EXPECT_EQ(level, "ProfileActive");
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(session->GetSecurityArrayVal(i), (i + 1) % 2) << i;
    EXPECT_EQ(session->GetSecurityArrayVal(31), -1);
    // Positions 32 to 36 hold the level text's bytes, four to a value.
    EXPECT_EQ(session->GetSecurityArrayVal(32), 0x666f7250); // "Prof"
    EXPECT_EQ(session->GetSecurityArrayVal(35), 0x00000065); // "e\0\0\0"
    EXPECT_EQ(session->GetSecurityArrayVal(36), 0);
    // The request: 9-byte user id (empty), 8-byte profile, 148 zero bytes.
    const auto log = server->requestLog();
    ASSERT_FALSE(log.empty());
    EXPECT_BYTES_EQ(zeros(9) + fromHex("50 41 59 52 4f 4c 4c 00") + zeros(148),
                    log.back().fields());
    // Updates send the remote array as it was set, not the block just read.
    ASSERT_EQ(session->UpdateProfileDefaultCmdSecurity("PAYROLL"), 1);
    EXPECT_EQ(server->requestLog().back().reader().i32(165), 7);
}

TEST_F(CommandSecurity, AFailedRetrieveChangesNothing)
{
    setBoth(0x2aa, 0);
    std::string level = "unchanged";
    server->injectFault(testserver::Fault::answering(44).onOpcode(169));
    EXPECT_EQ(session->RetrieveGeneralDefaultCmdSecurity(level), 0);
    EXPECT_EQ(localBits(), 0x2aa);
    EXPECT_EQ(level, "unchanged");
}

} // namespace
