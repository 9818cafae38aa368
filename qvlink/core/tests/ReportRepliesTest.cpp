// The report connection against hand-built replies laid out from the protocol's tables,
// independent of the stand-in server: what the open, index descriptor, page and list
// replies carry, and what happens when their counts and lengths do not fit.
#include "qvlink/core/tests/ScriptedPeer.h"

#include "qvlink/core/report/CQuivReport.h"
#include "qvlink/core/session/CQvIntException.h"

#include "testing/HexBytes.h"

#include <gtest/gtest.h>

#include <utility>

using namespace qvlink;
using qvtest::field;
using qvtest::fromHex;
using qvtest::le16;
using qvtest::le32;
using qvtest::PeerStep;
using qvtest::ScriptedPeer;

namespace {

constexpr std::size_t kPacket = 7531;

std::string frame(const std::string& data)
{
    return fromHex("ff ff") + le16(static_cast<std::uint16_t>(data.size())) + data;
}

std::string reply(std::uint8_t opcode, const std::string& body, std::uint16_t status = 0)
{
    return frame(std::string(1, '\2') + char(opcode) + le16(status) + body);
}

// The open reply: handle 0x0102, form "FORMNAME1234" filling its 12 characters, 40 pages,
// "Lucida Conso", 9 point, bold, overlay (10, -20, 800, 600).
std::string openReply()
{
    std::string body = le16(0x0102) + "FORMNAME1234" + std::string(1, '\0') + le32(40) +
                       field("Lucida Conso", 256) + le32(9) + "1" + le32(10) +
                       le32(static_cast<std::uint32_t>(-20)) + le32(800) + le32(600);
    return reply(151, body);
}

std::string descriptor(const std::string& name, std::uint16_t number,
                       const std::vector<std::pair<std::string, std::uint16_t>>& fields)
{
    std::string d =
        field(name, 31) + le16(number) + le16(static_cast<std::uint16_t>(fields.size()));
    for (const auto& [fieldName, length] : fields)
        d += field(fieldName, 31) + le16(length) + le16(2);
    d.resize(210, '\0');
    return d;
}

std::string descriptorsReply()
{
    return reply(2, le16(2) + descriptor("ACCOUNT", 1, {{"ACCOUNT", 10}}) +
                        descriptor("NAME DATE", 4, {{"NAME", 20}, {"DATE", 8}}));
}

std::unique_ptr<CQuivReport> openOn(const ScriptedPeer& peer)
{
    return std::make_unique<CQuivReport>("PAY", 7, 1, 0xCAFEF00D, "127.0.0.1", peer.port());
}

// The code and value an open on the peer failed with; a test failure when it opened.
std::pair<std::int32_t, std::int32_t> openFailure(const ScriptedPeer& peer)
{
    try {
        openOn(peer);
    } catch (const CQvIntException& e) {
        return {e.Code(), e.Value()};
    }
    ADD_FAILURE() << "opened";
    return {0, 0};
}

TEST(ReportReplies, OpenReadsEveryFieldOfTheTables)
{
    ScriptedPeer peer(
        {{kPacket, openReply()}, {kPacket, descriptorsReply()}, {kPacket, reply(11, "")}});
    {
        const auto report = openOn(peer);
        EXPECT_EQ(report->Handle(), 0x0102);
        EXPECT_EQ(report->FormName(), "FORMNAME1234");
        EXPECT_EQ(report->PageCount(), 40u);
        EXPECT_EQ(report->FontName(), "Lucida Conso");
        EXPECT_EQ(report->FontSize(), 9);
        EXPECT_EQ(report->FontBold(), 1);
        EXPECT_EQ(report->OverlayY(), -20);
        EXPECT_EQ(report->OverlayWidth(), 800);
        const auto defs = report->RetrieveIndexDefinitions();
        ASSERT_EQ(defs.size(), 2u);
        EXPECT_EQ(defs.at(1)->GetIndexNumber(), 4);
        EXPECT_EQ(defs.at(1)->GetIndexField(1)->GetName(), "DATE");
    }
    std::string open(kPacket, '\0');
    open.replace(0, 19,
                 fromHex("97") + field("PAY", 8) + le32(7) + "Y" + std::string(1, '\0') +
                     le32(0xCAFEF00D));
    std::string descriptors(kPacket, '\0');
    descriptors.replace(0, 3, fromHex("02 02 01"));
    std::string close(kPacket, '\0');
    close.replace(0, 3, fromHex("0b 02 01"));
    EXPECT_BYTES_EQ(open + descriptors + close, peer.received());
}

TEST(ReportReplies, RefusalsAndBrokenRepliesFailTheOpen)
{
    const struct {
        const char* name;
        std::vector<PeerStep> script;
        std::int32_t value;
    } cases[] = {
        {"open refused", {{kPacket, reply(151, "", 43)}}, 43},
        {"open reply too short", {{kPacket, reply(151, le16(1) + "FORM")}}, -1},
        {"open reply to another opcode", {{kPacket, reply(150, openReply().substr(8))}}, 3},
        // Opened on the server: the version is closed before the connection goes.
        {"descriptors refused",
         {{kPacket, openReply()}, {kPacket, reply(2, "", 61)}, {kPacket, reply(11, "")}},
         61},
        {"descriptor count past the reply",
         {{kPacket, openReply()},
          {kPacket, reply(2, le16(3) + descriptor("A", 1, {}))},
          {kPacket, reply(11, "")}},
         -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedPeer peer(c.script);
        EXPECT_EQ(openFailure(peer), std::make_pair(5, c.value));
        // Nothing of the failed report stays connected: the peer sees the close.
        const std::string received = peer.received();
        ASSERT_EQ(received.size(), c.script.size() * kPacket);
        if (c.script.size() == 3) {
            EXPECT_BYTES_EQ(fromHex("0b 02 01"), received.substr(2 * kPacket, 3));
        }
    }
}

// The peer closes after the bytes of each case: a reply to the open or to its index
// definitions that came in part is told as cut short, one that never began as a failed
// transaction, so that a caller tells the connection lost under a cut reply.
TEST(ReportReplies, AReplyCutShortFailsTheOpenAsCut)
{
    const std::string open = openReply();
    const std::string descriptors = descriptorsReply();
    const struct {
        const char* name;
        std::vector<PeerStep> script;
        std::int32_t code;
    } cases[] = {
        {"open reply cut in its data", {{kPacket, open.substr(0, 40), true}}, kReportOpenCut},
        {"open reply cut in its header", {{kPacket, fromHex("ff ff 30"), true}}, kReportOpenCut},
        {"open reply never began", {{kPacket, "", true}}, kReportOpenFailed},
        {"descriptors reply cut",
         {{kPacket, open}, {kPacket, descriptors.substr(0, 100), true}},
         kReportOpenCut},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedPeer peer(c.script);
        EXPECT_EQ(openFailure(peer), std::make_pair(c.code, -1));
        // The connection ended with the cut reply: no close request could follow.
        EXPECT_EQ(peer.received().size(), c.script.size() * kPacket);
    }
}

TEST(ReportReplies, PagesListsAndNotesAreCheckedAgainstTheirLengths)
{
    const std::string text = "LINE 1\r\nLINE 2\r\n";
    const std::string page = le16(static_cast<std::uint16_t>(text.size())) + le32(12) + "?" + text;
    const std::string values =
        le16(2) + field("ALPHA", 51) + le32(350) + field("BETA", 51) + le32(414);
    ScriptedPeer peer({{kPacket, openReply()},
                       {kPacket, reply(2, le16(0))},
                       {kPacket, reply(4, page)},
                       {kPacket, reply(4, le16(200) + le32(13) + "?" + text)},
                       {kPacket, reply(30, values)},
                       {kPacket, reply(30, le16(3) + values.substr(2))},
                       {kPacket, reply(103, le32(5) + "abc")},
                       {kPacket, reply(103, le32(0))},
                       {kPacket, reply(113, le32(1001) + std::string(4004, '\0'))},
                       {kPacket, reply(9, le16(3) + le32(7) + le32(2) + "abc")},
                       {kPacket, reply(11, "")}});
    const auto report = openOn(peer);
    const auto p = report->GetPage(12);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->Number(), 12u);
    EXPECT_EQ(std::string(p->Data()), text);
    EXPECT_FALSE(report->GetPage(13)); // announces 200 bytes, brings 16

    const auto list = report->GetFirstIndexListEx(1, 1000, nullptr);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ((*list)[1].Value(), "BETA");
    EXPECT_EQ((*list)[1].Offset(), 414u);
    EXPECT_FALSE(report->GetNextIndexListEx(1, 1000, nullptr)); // three announced, two sent

    EXPECT_FALSE(report->RetrieveAnnotationData()); // five announced, three sent
    EXPECT_EQ(report->RetrieveAnnotationData(), "");
    EXPECT_FALSE(report->GetPageNumsWithAnnot(0)); // more than the 1000 asked for
    const auto hit = report->TextSearch("abc", 1, 1, 1, 0, 1, 0);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->Offset(), 7);
    EXPECT_EQ(hit->Number(), 2u);
}

// A packet the report keeps for its page requests must carry each request as if made
// afresh: a next, previous or last page after a page by number sends no number, and a page
// that comes after a longer one is read as itself, none of the longer one's bytes with it.
TEST(ReportReplies, EveryPageRequestOfAWalkGoesAsItselfAndEveryPageIsReadAsItself)
{
    const auto page = [](std::uint8_t opcode, std::uint32_t number, const std::string& text) {
        return reply(opcode,
                     le16(static_cast<std::uint16_t>(text.size())) + le32(number) + "?" + text);
    };
    const std::string longText = std::string(3000, 'L') + "\r\n";
    ScriptedPeer peer({{kPacket, openReply()},
                       {kPacket, reply(2, le16(0))},
                       {kPacket, page(4, 12, longText)},
                       {kPacket, page(5, 13, "NEXT\r\n")},
                       {kPacket, reply(6, "", 65)},
                       {kPacket, page(4, 70000, "")},
                       {kPacket, page(7, 40, "LAST\r\n")},
                       {kPacket, page(4, 3, "THREE\r\n")},
                       {kPacket, reply(11, "")}});
    auto report = openOn(peer);
    const auto twelve = report->GetPage(12);
    ASSERT_TRUE(twelve);
    EXPECT_EQ(std::string(twelve->Data()), longText);
    const auto next = report->GetNextPage();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->Number(), 13u);
    EXPECT_EQ(std::string(next->Data()), "NEXT\r\n");
    EXPECT_FALSE(report->GetPrevPage());
    EXPECT_EQ(report->CurrentPage(), 0u);
    const auto empty = report->GetPage(70000);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->Length(), 0u);
    EXPECT_EQ(empty->Data(), nullptr);
    EXPECT_EQ(std::string(report->GetLastPage()->Data()), "LAST\r\n");
    EXPECT_EQ(std::string(report->GetPage(3)->Data()), "THREE\r\n");
    EXPECT_EQ(report->CurrentPage(), 3u);
    report.reset();

    const auto packet = [](const std::string& head) {
        return head + std::string(kPacket - head.size(), '\0');
    };
    const std::string sent = peer.received();
    ASSERT_EQ(sent.size(), 9 * kPacket);
    const std::string expected[] = {packet(fromHex("04 02 01 00 fa 0c 00 00 00")),
                                    packet(fromHex("05 02 01 00 fa")),
                                    packet(fromHex("06 02 01 00 fa")),
                                    packet(fromHex("04 02 01 00 fa 70 11 01 00")),
                                    packet(fromHex("07 02 01 00 fa")),
                                    packet(fromHex("04 02 01 00 fa 03 00 00 00")),
                                    packet(fromHex("0b 02 01"))};
    for (std::size_t i = 0; i < std::size(expected); ++i)
        EXPECT_BYTES_EQ(expected[i], sent.substr((2 + i) * kPacket, kPacket)) << "request " << i;
}

} // namespace
