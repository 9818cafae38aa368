// The logon session: its packets byte for byte against the protocol's tables, its reading
// of logon replies, the status-to-code table, password change and the session that does
// not log on.
#include "qvlink/core/servers/CQuivServer.h"
#include "qvlink/core/session/CQuivClient.h"
#include "qvlink/core/session/CQvIntException.h"

#include "platform/win/Errors.h"
#include "qvlink/core/tests/LogonBytes.h"
#include "qvlink/core/tests/ScriptedPeer.h"
#include "testing/HexBytes.h"
#include "testing/TempRegistry.h"
#include "testserver/CatalogueSections.h"
#include "testserver/TestServer.h"

#include <gtest/gtest.h>

#include <optional>

using namespace qvlink;
using qvtest::fromHex;

namespace {

using qvtest::kLogonReply;
using qvtest::kLogonRequest;

// One opcode byte, four length bytes and the 32 bytes (hex 20) they announce: 9 + 9 + 1 + 9 + 4.
// The scripted peer pairs this size with the reply to send, so it must change together with the
// request's layout.
const std::size_t kLogonRequestSize = 37;

CQuivServer serverAt(std::uint16_t logonPort)
{
    return CQuivServer("TEST", "", "127.0.0.1", 0, logonPort);
}

// The code the constructor throws, or nothing when it logs on.
std::optional<CQvIntException> logonFailure(const CQuivServer& server, const std::string& user,
                                            const std::string& password, bool change = false,
                                            const std::string& newPassword = "")
{
    // The session is local to the try block, so it is already gone when the caller looks at the
    // result. Only CQvIntException becomes a value; an exception of another type leaves this
    // function and fails the test.
    try {
        CQuivClient session(user, password, server, change, newPassword, 1);
        return std::nullopt;
    } catch (const CQvIntException& e) {
        return e;
    }
}

// GoogleTest builds a new fixture for each test, so each one has a registry of its own, in place
// before the body creates a session and destroyed after the body ends.
class LogonSession : public ::testing::Test {
protected:
    qvtest::TempRegistry registry;
};

} // namespace

// Numbers are read low byte first: 78 56 34 12 gives client id 0x12345678. The character '2' (hex
// 32) gives authority level 2, and the department ends at the first NUL of its field. The user id
// is the one passed in, since the reply carries none.
TEST_F(LogonSession, LogonPacketAndReplyFollowTheTables)
{
    qvtest::ScriptedPeer peer({{kLogonRequestSize, fromHex(kLogonReply)}});
    {
        // The inner block ends the session before the peer's bytes are compared below.
        CQuivClient session("CLERK", "clerk1", serverAt(peer.port()), false, "", 1);
        EXPECT_EQ(session.ClientID(), 0x12345678u);
        EXPECT_EQ(session.AuthorityLevel(), 2);
        EXPECT_EQ(session.Department(), "ACCOUNTS");
        EXPECT_EQ(session.ShowLogon(), 1);
        EXPECT_EQ(session.UserID(), "CLERK");
    }
    EXPECT_BYTES_EQ(fromHex(kLogonRequest), peer.received());
}

// Each text field is nine bytes with the last kept for a NUL, so eight characters fit: "newpass12"
// goes out as "newpass1", while "ABCDEFGH" just fits uncut. The change flag becomes 01, and client
// type 0 is sent as four zero bytes.
TEST_F(LogonSession, PasswordsAreCutToEightCharactersAndTheChangeIsAsked)
{
    qvtest::ScriptedPeer peer({{kLogonRequestSize, fromHex(kLogonReply)}});
    {
        CQuivClient session("ABCDEFGH", "secret", serverAt(peer.port()), true, "newpass12", 0);
    }
    EXPECT_BYTES_EQ(fromHex(R"(
        ca 20000000
        4142434445464748 00      # ABCDEFGH
        736563726574 000000      # secret
        01
        6e65777061737331 00      # newpass1
        00000000
    )"),
                    peer.received());
}

// A user id cut to its field would log on as another user, or change another user's
// password: it is refused as an unknown user, and nothing is sent.
TEST_F(LogonSession, UserIdTooLongForItsFieldIsRefusedWithoutARequest)
{
    {
        // An empty script: the peer expects no bytes and has no reply, so the refusal has to come
        // from the client itself.
        qvtest::ScriptedPeer peer({});
        const auto failure = logonFailure(serverAt(peer.port()), "ABCDEFGHI", "secret");
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->Code(), kLogonInvalidUser);
        EXPECT_EQ(peer.received(), "");
    }
    qvtest::ScriptedPeer peer({{kLogonRequestSize, fromHex(kLogonReply)}});
    {
        // The same rule for a password change on a live session. Nine characters leave no room for
        // the NUL, so the call returns 0 and the peer has seen the logon request alone.
        CQuivClient session("CLERK", "clerk1", serverAt(peer.port()), false, "", 1);
        EXPECT_EQ(session.ChangePassword("ABCDEFGHI", "", "sales2", 1), 0);
    }
    EXPECT_BYTES_EQ(fromHex(kLogonRequest), peer.received());
}

// The department takes 21 bytes, from offset 9 to 29 of the data after the frame header, so 20
// letters and a NUL fill it exactly and the show-logon byte follows at 30. That byte counts as set
// only when it is 1: here it is 2 and reads as 0.
TEST_F(LogonSession, DepartmentFillingItsFieldAndAShowLogonByteOtherThanOne)
{
    qvtest::ScriptedPeer peer({{kLogonRequestSize, fromHex(R"(
        ffff 1f00  02 ca 0000  01000000  33
        4142434445464748494a4b4c4d4e4f5051525354 00   # 20 characters, NUL at 29
        02
    )")}});
    CQuivClient session("CLERK", "clerk1", serverAt(peer.port()), false, "", 1);
    EXPECT_EQ(session.Department(), "ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(session.ShowLogon(), 0);
    EXPECT_EQ(session.AuthorityLevel(), 3);
}

TEST_F(LogonSession, RepliesThatAreNoLogonAreRefusedAsUnexpected)
{
    // A nonzero client id and authority '1', so the first two cases do not run into the limits on
    // those values that the last two cases test.
    const char* const body = "78563412 31 00000000000000000000000000000000000000000000 01";
    const std::string cases[] = {
        fromHex(std::string("ffff 1f00 03ca0000") + body), // not a final reply
        fromHex(std::string("ffff 1f00 02cb0000") + body), // another opcode echoed
        fromHex("ffff 0400 02ca0000"),                     // no logon data
        fromHex("ffff 0000"),                              // an empty frame
        // authority '4'
        fromHex("ffff 1f00 02ca0000 78563412 34 000000000000000000000000000000000000000000 01"),
        // client id 0
        fromHex("ffff 1f00 02ca0000 00000000 31 000000000000000000000000000000000000000000 01"),
    };
    for (const auto& reply : cases) {
        qvtest::ScriptedPeer peer({{kLogonRequestSize, reply}});
        const auto failure = logonFailure(serverAt(peer.port()), "CLERK", "clerk1");
        ASSERT_TRUE(failure) << qvtest::hexDump(reply);
        // All six raise the same code. The value stays 0, unlike a refused connection, where it
        // holds the socket's error.
        EXPECT_EQ(failure->Code(), kLogonUnexpected);
        EXPECT_EQ(failure->Value(), 0);
    }
}

// Only '1' to '3' stand for a level. Everything else tried gives 0, and a logon reply with such a
// character is refused: authority '4' is among the replies in the test above.
TEST_F(LogonSession, AuthorityCharacters)
{
    EXPECT_EQ(CQuivClient::AuthorityLevel('1'), 1);
    EXPECT_EQ(CQuivClient::AuthorityLevel('2'), 2);
    EXPECT_EQ(CQuivClient::AuthorityLevel('3'), 3);
    EXPECT_EQ(CQuivClient::AuthorityLevel('4'), 0);
    EXPECT_EQ(CQuivClient::AuthorityLevel('\0'), 0);
}

TEST_F(LogonSession, RefusedConnectionRaisesCode3WithTheSocketsError)
{
    // Starting and stopping a server yields a port number that was just in use and has no listener
    // now, so connecting to it is refused instead of reaching some fixed port's owner.
    testserver::TestServer server;
    server.start();
    const std::uint16_t port = server.logonPort();
    server.stop();
    const auto failure = logonFailure(serverAt(port), "CLERK", "clerk1");
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->Code(), kLogonConnectFailed);
    EXPECT_EQ(failure->Value(), win::WSAECONNREFUSED);
}

// A change request is 36 bytes: opcode, length and 31 bytes (hex 1f) of data, 9 + 9 + 9 + 4. The
// session takes over the new password only when the user id is its own and the reply's status is
// 0. The third scripted reply carries 33 00, low byte first, which is status 51.
TEST_F(LogonSession, PasswordChangePacketAndItsEffectOnTheSession)
{
    qvtest::ScriptedPeer peer({{kLogonRequestSize, fromHex(kLogonReply)},
                               {36, fromHex("ffff 0400 02720000")},
                               {36, fromHex("ffff 0400 02720000")},
                               {36, fromHex("ffff 0400 02723300")}});
    {
        CQuivClient session("CLERK", "clerk1", serverAt(peer.port()), false, "", 1);
        // Another user's password: the session keeps its own.
        EXPECT_EQ(session.ChangePassword("SALES", "", "sales2", 1), 1);
        EXPECT_EQ(session.Password(), "clerk1");
        EXPECT_EQ(session.ChangePassword("CLERK", "clerk1", "clerk2", 0), 1);
        EXPECT_EQ(session.Password(), "clerk2");
        // Refused with status 51.
        EXPECT_EQ(session.ChangePassword("CLERK", "clerk2", "clerk2", 0), 0);
        EXPECT_EQ(session.Password(), "clerk2");
    }
    EXPECT_BYTES_EQ(fromHex(kLogonRequest) + fromHex(R"(
        72 1f000000
        53414c4553 00000000      # SALES
        000000000000000000       # no old password
        73616c657332 000000      # sales2
        01000000                 # change required
        72 1f000000
        434c45524b 00000000      # CLERK
        636c65726b31 000000      # clerk1
        636c65726b32 000000      # clerk2
        00000000
        72 1f000000
        434c45524b 00000000
        636c65726b32 000000
        636c65726b32 000000
        00000000
    )"),
                    peer.received());
}

// The server object names port 1, where the test runs nothing, yet the session is created, because
// it never logs on. It starts with client id 0, which a logon reply may not carry, and a caller
// can set one later. A password change returns 0.
TEST_F(LogonSession, SessionWithoutLogonCarriesNoRightsAndSendsNothing)
{
    const auto session = serverAt(1).ConnectBypassLogon("CLERK");
    ASSERT_TRUE(session);
    EXPECT_EQ(session->ClientID(), 0u);
    EXPECT_EQ(session->AuthorityLevel(), 3);
    EXPECT_EQ(session->UserID(), "CLERK");
    EXPECT_EQ(session->Department(), "");
    EXPECT_FALSE(session->Password().empty());
    EXPECT_EQ(session->ChangePassword("CLERK", "x", "yyyy", 0), 0);
    session->SetClientID(77);
    EXPECT_EQ(session->ClientID(), 77u);
    EXPECT_EQ(session->Server().Name(), "TEST");
}

// The array has 37 elements. A write to 37 or -1 is dropped, a read of 37 gives 0, and so does an
// element never set. Element 36 still reads 7 after the remote array's 36 is set to 5, so the two
// arrays are separate.
TEST_F(LogonSession, CommandSecurityValuesHoldElements0To36)
{
    CQuivClient session("CLERK", serverAt(1));
    session.SetSecurityArrayVal(0, 1);
    session.SetSecurityArrayVal(36, 7);
    session.SetSecurityArrayVal(37, 9);
    session.SetSecurityArrayVal(-1, 9);
    session.SetRemoteSecurityArrayVal(36, 5);
    EXPECT_EQ(session.GetSecurityArrayVal(0), 1);
    EXPECT_EQ(session.GetSecurityArrayVal(36), 7);
    EXPECT_EQ(session.GetSecurityArrayVal(37), 0);
    EXPECT_EQ(session.GetSecurityArrayVal(1), 0);
}

// ---- Against the stand-in server ----

struct StatusCase {
    // The status the server's reply carries, 16 bits wide.
    std::uint16_t status;
    // The code the session's exception must then report.
    std::int32_t code;
};

class LogonStatusTable : public ::testing::TestWithParam<StatusCase> {
protected:
    qvtest::TempRegistry registry;
};

// User and password match the catalogue, so the injected status is the sole reason for the
// refusal. The code is checked twice, as thrown by a session and as returned by logonFailureCode,
// so the two cannot drift apart.
TEST_P(LogonStatusTable, RefusedLogonRaisesTheCodeOfItsStatus)
{
    testserver::TestServer server(testserver::parseCatalogue(
        R"({"users": [{"id": "CLERK", "password": "clerk1", "authority": 3}]})"));
    server.start();
    server.injectFault(testserver::Fault::answering(GetParam().status).onOpcode(logonop::kLogon));
    const auto failure = logonFailure(serverAt(server.logonPort()), "CLERK", "clerk1");
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->Code(), GetParam().code);
    EXPECT_EQ(failure->Value(), 0);
    EXPECT_EQ(logonFailureCode(GetParam().status), GetParam().code);
}

// Status 50, for example, must raise code 11. Statuses 41, 1 and 65535 share code 7; 65535 is the
// largest value the field can hold.
INSTANTIATE_TEST_SUITE_P(Statuses, LogonStatusTable,
                         ::testing::Values(StatusCase{3, 6}, StatusCase{42, 8}, StatusCase{44, 9},
                                           StatusCase{48, 10}, StatusCase{50, 11},
                                           StatusCase{51, 12}, StatusCase{55, 14},
                                           StatusCase{56, 15}, StatusCase{41, 7}, StatusCase{1, 7},
                                           StatusCase{65535, 7}),
                         [](const auto& info) {
                             // GoogleTest needs a unique name of letters, digits and underscores
                             // for each case, so a status may be listed only once.
                             return "Status" + std::to_string(info.param.status);
                         });

// The connection is made and then lost, so the code is kLogonUnexpected and not
// kLogonConnectFailed, which is for a connection that was refused.
TEST_F(LogonSession, DroppedLogonIsATransportFailure)
{
    testserver::TestServer server;
    server.start();
    server.injectFault(testserver::Fault::of(testserver::FaultKind::Drop));
    const auto failure = logonFailure(serverAt(server.logonPort()), "CLERK", "clerk1");
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->Code(), kLogonUnexpected);
}
