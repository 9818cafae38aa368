// How the Client's list members read the two answers a server gives a list request, against
// hand-built bytes rather than the stand-in server: a successful reply that holds no
// records is the list's end (the status -1, no failure), a reply with a non-zero status is
// a refusal, which the member raises as a list it did not get. Each request is compared
// byte for byte with the protocol's table.
#include "qvlink/automation/CClient.h"
#include "qvlink/automation/tests/LastErrorText.h"
#include "qvlink/automation/tests/PeerLogon.h"
#include "qvlink/automation/tests/ServerFixture.h"

#include "platform/com/Object.h"
#include "platform/com/Variant.h"
#include "qvlink/core/tests/LogonBytes.h"
#include "qvlink/core/tests/ScriptedPeer.h"
#include "testing/HexBytes.h"
#include "testing/TempRegistry.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace qvlink;
using namespace com;
using qvtest::fromHex;

namespace {

using qvtest::kLogonReply;
using qvtest::kLogonRequest;

struct ListRequest {
    const char* list;
    const char* request; // the first page's packet
    std::uint8_t opcode;
    std::function<HRESULT(IClient&, Variant&, std::int32_t*)> first;
    // What a refusal raises: of the versions, that the server refused them (a user's report
    // groups may not give it the profile).
    std::u16string refused = u"The server did not send the list";
};

const ListRequest kLists[] = {
    {"report versions",
     R"(48 14000000
        4c4544474552 0000    # profile LEDGER, 8 bytes
        00000000             # from version 0
        01000000             # forward
        63000000             # 99 asked)",
     0x48,
     [](IClient& c, Variant& out, std::int32_t* s) {
         return c.GetFirstVersion(Bstr(u"LEDGER").get(), &out, s);
     },
     u"The server refused the list of versions"},
    {"report groups",
     R"(46 1a000000
        000000000000000000   # from the first group, 9 bytes
        01000000             # forward
        e7030000             # 999 asked
        000000000000000000   # every user's groups, 9 bytes)",
     0x46,
     [](IClient& c, Variant& out, std::int32_t* s) {
         return c.GetFirstGroup(&out, Variant::missing(), s);
     }},
    {"report profiles",
     R"(47 19000000
        000000000000000000   # every group, 9 bytes
        0000000000000000     # from the first profile, 8 bytes
        01000000             # forward
        e7030000             # 999 asked)",
     0x47,
     [](IClient& c, Variant& out, std::int32_t* s) {
         Variant description;
         return c.GetFirstReportProfile(Bstr(u"").get(), &out, &description, s);
     }},
    {"user ids",
     R"(7a 16000000
        000000000000000000   # first text, always empty
        000000000000000000   # from the first user id
        13000000             # 19 asked)",
     0x7a,
     [](IClient& c, Variant& out, std::int32_t* s) {
         Variant name;
         return c.GetFirstUserID(&out, &name, s);
     }},
};

// A reply of the logon connection: its frame, then the header with `status`, then `body`.
std::string reply(std::uint8_t opcode, std::uint16_t status, const std::string& body)
{
    const std::string data =
        std::string{'\x02', static_cast<char>(opcode)} + qvtest::le16(status) + body;
    return fromHex("ffff") + qvtest::le16(static_cast<std::uint16_t>(data.size())) + data;
}

struct Answer {
    const char* name;
    std::uint16_t status;
    std::string body;
    HRESULT result;
};

class ListAnswersPeerTest : public qvtest::TempRegistryTest {};

TEST_F(ListAnswersPeerTest, AnEmptyPageIsTheEndAndARefusalIsNoList)
{
    const Answer answers[] = {
        // No records: the list is empty, which is an answer.
        {"end", 0, qvtest::le16(0), win::S_OK},
        // "Failure" and "not found": neither says that the list is empty.
        {"refused 44", 44, "", win::DISP_E_EXCEPTION},
        {"refused 46", 46, "", win::DISP_E_EXCEPTION},
    };
    for (const ListRequest& list : kLists) {
        for (const Answer& answer : answers) {
            SCOPED_TRACE(std::string(list.list) + ", " + answer.name);
            const std::string request = fromHex(list.request);
            qvtest::ScriptedPeer peer(
                {{fromHex(kLogonRequest).size(), fromHex(kLogonReply)},
                 {request.size(), reply(list.opcode, answer.status, answer.body)}});
            qvtest::registerServer("SERVER1", "PEER", "127.0.0.1", peer.port(), 1);
            {
                ComPtr<CClient> client = qvtest::clerkOnPeer();
                ASSERT_TRUE(client);
                Variant out;
                std::int32_t istat = 9;
                EXPECT_EQ(list.first(*client, out, &istat), answer.result);
                EXPECT_EQ(istat, -1);
                if (answer.result != win::S_OK) {
                    EXPECT_EQ(qvtest::lastErrorText(), list.refused);
                }
            }
            EXPECT_BYTES_EQ(fromHex(kLogonRequest) + request, peer.received());
        }
    }
}

} // namespace
