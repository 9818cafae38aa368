// The Client's OpenReport against hand-built replies on the report connection: an open
// whose reply came in part raises "The server did not answer" with the code that says the
// reply was cut short, one that got no reply at all with the code for no answer, so that a
// caller tells the connection lost either way. The open request is compared byte for byte
// with the protocol's table.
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

#include <string>

using namespace qvlink;
using namespace com;
using qvtest::field;
using qvtest::fromHex;
using qvtest::le32;

namespace {

// Every request on the report connection is sent in a packet of this size.
constexpr std::size_t kReportPacket = 7531;

// The open of LEDGER version 1 under the logon's client id 0x12345678.
std::string openRequest()
{
    std::string open(kReportPacket, '\0');
    open.replace(0, 19,
                 fromHex("97") + field("LEDGER", 8) + le32(1) + "N" + std::string(1, '\0') +
                     le32(0x12345678));
    return open;
}

class OpenReportPeerTest : public qvtest::TempRegistryTest {};

TEST_F(OpenReportPeerTest, AnOpenWhoseReplyWasCutShortRaisesCutShort)
{
    const struct {
        const char* name;
        std::string reply;
        ErrorCode code;
    } cases[] = {
        {"cut in the data", fromHex("ffff 2c01 0297 0000 0201"), ErrorCode::CutShort},
        {"cut in the header", fromHex("ffff 2c"), ErrorCode::CutShort},
        {"no reply", "", ErrorCode::NotAnswered},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        qvtest::ScriptedPeer logon(
            {{fromHex(qvtest::kLogonRequest).size(), fromHex(qvtest::kLogonReply)}});
        qvtest::ScriptedPeer report({{kReportPacket, c.reply, true}});
        qvtest::registerServer("SERVER1", "PEER", "127.0.0.1", logon.port(), report.port());
        {
            ComPtr<CClient> client = qvtest::clerkOnPeer();
            ASSERT_TRUE(client);
            Variant out;
            std::int32_t istat = 9;
            EXPECT_TRUE(win::FAILED(client->OpenReport(Bstr(u"LEDGER").get(), 1, &out, &istat)));
            EXPECT_EQ(qvtest::lastError(),
                      std::make_pair(std::u16string(u"The server did not answer"), c.code));
            EXPECT_EQ(out.type(), VT_EMPTY) << "a failed open handed out a version";
        }
        EXPECT_BYTES_EQ(openRequest(), report.received());
        EXPECT_EQ(logon.received().substr(0, fromHex(qvtest::kLogonRequest).size()),
                  fromHex(qvtest::kLogonRequest));
    }
}

} // namespace
