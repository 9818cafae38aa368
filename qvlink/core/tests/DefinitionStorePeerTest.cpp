// The overlay upload before a report definition against a peer that answers from the
// protocol's tables (not the stand-in server): the stop flag at reply offset 8 ends the
// upload, and a refused chunk keeps the definition from being sent.
#include "qvlink/core/records/CReportDefinition.h"
#include "qvlink/core/session/CQuivClient.h"
#include "qvlink/core/tests/ScriptedPeer.h"

#include "platform/win/Registry.h"
#include "testing/HexBytes.h"
#include "testing/TempDir.h"
#include "testing/TempRegistry.h"

#include <gtest/gtest.h>

using namespace qvlink;
using qvtest::field;
using qvtest::fromHex;
using qvtest::le32;

namespace {

// ADMIN's logon is answered with client id 1, authority '1'.
constexpr std::size_t kLogonRequestSize = 37;
const char* const kLogonReply = R"(
    ffff 1f00  02 ca 0000  01000000  31
    00000000000000000000000000000000000000000000   # department, 21 bytes
)";

constexpr std::size_t kFirstChunkHead = 5 + 274;
constexpr std::size_t kDefinitionRequest = 5 + 4 + 930 + 8;

class OverlayPeer : public qvtest::TempRegistryTest {
protected:
    void SetUp() override
    {
        win::RegKey key;
        ASSERT_EQ(key.create(win::HKEY_LOCAL_MACHINE, "SOFTWARE\\Velmora\\QvDesk32"), 0);
        ASSERT_EQ(key.setString("CacheRes", dir.path()), 0);
        dir.write("BIG.bmp", std::string(600000, 'b'));
        definition.PcRptName("STOCK");
        definition.FormOverlay("BIG");
    }
    std::uint16_t store(qvtest::ScriptedPeer& peer)
    {
        CQuivClient session("ADMIN", "admin1", CQuivServer("TEST", "", "127.0.0.1", 0, peer.port()),
                            false, "", 1);
        return session.InsertReportDefinition(definition, 1);
    }

    qvtest::TempDir dir;
    CReportDefinition definition;
};

TEST_F(OverlayPeer, TheStopFlagEndsTheUploadAndTheDefinitionFollows)
{
    qvtest::ScriptedPeer peer({
        {kLogonRequestSize, fromHex(kLogonReply)},
        // Header, 4 bytes not read, the stop flag at reply offset 8.
        {kFirstChunkHead + 512000, fromHex("ffff 0c00  02 7d 0000  00000000  01000000")},
        {kDefinitionRequest, fromHex("ffff 0400  02 99 0000")},
    });
    EXPECT_EQ(0, store(peer));
    const std::string sent = peer.received();
    ASSERT_EQ(kLogonRequestSize + kFirstChunkHead + 512000 + kDefinitionRequest, sent.size());
    // Opcode, length, first flag, no last flag, total, name, directory flag 1, data.
    EXPECT_BYTES_EQ(fromHex("7d") + le32(274 + 512000) + le32(1) + le32(0) + le32(600000) +
                        field("BIG", 258) + le32(1) + "bbbb",
                    sent.substr(kLogonRequestSize, kFirstChunkHead + 4));
    EXPECT_BYTES_EQ(fromHex("99") + le32(4 + 930 + 8) + le32(1) + field("STOCK", 8),
                    sent.substr(kLogonRequestSize + kFirstChunkHead + 512000, 17));
}

TEST_F(OverlayPeer, ARefusedChunkEndsWithItsStatusAndSendsNoDefinition)
{
    qvtest::ScriptedPeer peer({
        {kLogonRequestSize, fromHex(kLogonReply)},
        {kFirstChunkHead + 512000, fromHex("ffff 0400  02 7d 2f00")},
    });
    EXPECT_EQ(47, store(peer));
    EXPECT_EQ(kLogonRequestSize + kFirstChunkHead + 512000, peer.received().size());
}

} // namespace
