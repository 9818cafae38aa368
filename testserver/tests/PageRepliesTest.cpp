// The page replies of the report-server port as they go on the wire: the same bytes whether
// the page is made for the ask, kept from an earlier one or imported, and cut by the frame
// faults as any other reply is.
#include "testserver/CatalogueSections.h"
#include "testserver/TestServer.h"
#include "testserver/tests/WireClient.h"

#include "platform/win/Socket.h"
#include "qvlink/core/transport/ReplyFrame.h"
#include "testing/HexBytes.h"
#include "testing/TempRegistry.h"

#include <gtest/gtest.h>

#include <string>

using namespace testserver;
using qvtest::fromHex;
using qvtest::le16;
using qvtest::le32;

namespace {

constexpr std::uint8_t kPageByNumber = 4, kPageAfter = 5;
// A page of the version below: 66 lines of 132 characters and CR LF.
constexpr std::size_t kPageBytes = 66 * 134;

class PageReplies : public ::testing::Test {
protected:
    void SetUp() override
    {
        server.start();
        // The logon stays while the reports are open: it ends with the logon connection.
        logonConnection = std::make_unique<WireConnection>(server, Port::Logon);
        clientId = logonConnection->logOn("CLERK", "clerk1");
    }

    // A report connection of its own with the version open: the open reply's handle.
    std::int16_t open(win::Socket& s, std::uint32_t version = 1)
    {
        EXPECT_TRUE(s.open());
        EXPECT_TRUE(s.connect("127.0.0.1", server.reportPort()));
        const std::string reply = ask(s, openReportRequest("LEDGER", version, clientId));
        EXPECT_BYTES_EQ(fromHex("02 97 00 00"), reply.substr(4, 4));
        return static_cast<std::int16_t>(static_cast<unsigned char>(reply[8]) |
                                         static_cast<unsigned char>(reply[9]) << 8);
    }
    static qvlink::IPC_RQ_PACKET pageRequest(std::uint8_t opcode, std::int16_t handle,
                                             std::uint32_t number, std::uint16_t wanted = 64000)
    {
        qvlink::IPC_RQ_PACKET p(opcode);
        p.Fields().i16(1, handle);
        p.Fields().u16(3, wanted);
        p.Fields().u32(5, number);
        return p;
    }
    // Sends the request and reads one short frame whole: its header and data as they came.
    static std::string ask(win::Socket& s, const qvlink::IPC_RQ_PACKET& request)
    {
        EXPECT_TRUE(s.sendAll(*request.Bytes()));
        std::string frame(4, '\0');
        if (!s.receiveAll(frame.data(), 4)) return "(no reply)";
        const std::size_t length = static_cast<unsigned char>(frame[2]) |
                                   static_cast<std::size_t>(static_cast<unsigned char>(frame[3]))
                                       << 8;
        frame.resize(4 + length);
        if (!s.receiveAll(frame.data() + 4, length)) return "(cut reply)";
        return frame;
    }
    // Everything the server sends until it closes the connection.
    static std::string untilClosed(win::Socket& s)
    {
        std::string all;
        char buffer[4096];
        for (;;) {
            const win::SocketStatus got = s.receive(buffer, sizeof buffer);
            if (!got || got.bytes() == 0) return all;
            all.append(buffer, got.bytes());
        }
    }
    // The page reply's frame header, reply header and leading bytes for `data` bytes.
    static std::string head(std::uint32_t number, std::size_t data)
    {
        return fromHex("ff ff") + le16(static_cast<std::uint16_t>(4 + 7 + data)) +
               fromHex("02 04 00 00") + le16(static_cast<std::uint16_t>(data)) + le32(number) +
               fromHex("00");
    }

    qvtest::TempRegistry registry;
    TestServer server{parseCatalogue(R"({
      "users": [{"id": "CLERK", "password": "clerk1", "authority": 1}],
      "profiles": [{"name": "LEDGER", "description": "SALES LEDGER",
                    "versions": [{"number": 1, "pages": 6}, {"number": 2, "pages": 1}]}],
      "versionContent": [{"profile": "LEDGER", "version": 1, "lines": 66, "columns": 132}]
    })")};
    std::unique_ptr<WireConnection> logonConnection;
    std::uint32_t clientId = 0;
};

// A page is made on its first ask, kept on its second and sent from where it is kept after
// that: every ask, by number or as the next page, is the bytes a connection that makes the
// page afresh is sent, and a kept page cut to the length asked for is its first bytes.
TEST_F(PageReplies, APageIsTheSameBytesMadeAfreshKeptOrImported)
{
    win::Socket fresh;
    const std::int16_t freshHandle = open(fresh);
    const std::string afresh = ask(fresh, pageRequest(kPageByNumber, freshHandle, 3));
    ASSERT_EQ(afresh.size(), 4 + 11 + kPageBytes);
    EXPECT_BYTES_EQ(head(3, kPageBytes), afresh.substr(0, 4 + 11));
    const std::string page = afresh.substr(4 + 11);
    EXPECT_EQ(page.substr(kPageBytes - 2), "\r\n");

    win::Socket s;
    const std::int16_t handle = open(s);
    for (int time = 1; time <= 4; ++time)
        EXPECT_BYTES_EQ(afresh, ask(s, pageRequest(kPageByNumber, handle, 3))) << "ask " << time;
    std::string after = afresh; // the same reply to the next page's request
    after[5] = static_cast<char>(kPageAfter);
    for (int time = 1; time <= 3; ++time) {
        ASSERT_EQ(ask(s, pageRequest(kPageByNumber, handle, 2)).size(), 4 + 11 + kPageBytes);
        EXPECT_BYTES_EQ(after, ask(s, pageRequest(kPageAfter, handle, 0))) << "next page, " << time;
    }
    EXPECT_BYTES_EQ(head(3, 100) + page.substr(0, 100),
                    ask(s, pageRequest(kPageByNumber, handle, 3, 100)));

    // A version that came as a file is served from its pages as they were imported.
    server.inspect([](ServerState& state) {
        state.catalogue.reportContent.of("LEDGER", 2).importedPages = {"PAGE ONE\r\n",
                                                                       "PAGE TWO\r\n"};
    });
    win::Socket imported;
    const std::int16_t importedHandle = open(imported, 2);
    for (int time = 1; time <= 2; ++time)
        EXPECT_BYTES_EQ(head(2, 10) + "PAGE TWO\r\n",
                        ask(imported, pageRequest(kPageByNumber, importedHandle, 2)));
}

// The frame faults act on a kept page's reply as on any other: split, it is the same bytes;
// cut short, half its data comes and the connection ends; oversized, it announces one byte
// more than a short reply may hold and brings its data padded with zeros.
TEST_F(PageReplies, FrameFaultsCutAKeptPageAsAnyReply)
{
    const auto keptPage = [&](win::Socket& s) {
        const std::int16_t handle = open(s);
        std::string reply;
        for (int time = 1; time <= 3; ++time)
            reply = ask(s, pageRequest(kPageByNumber, handle, 4));
        return std::pair{handle, reply};
    };
    {
        win::Socket s;
        const auto [handle, whole] = keptPage(s);
        ASSERT_EQ(whole.size(), 4 + 11 + kPageBytes);
        server.injectFault(Fault::of(FaultKind::SplitHeader).onPort(Port::Report).onOpcode(4));
        EXPECT_BYTES_EQ(whole, ask(s, pageRequest(kPageByNumber, handle, 4)));

        server.injectFault(Fault::of(FaultKind::ShortFrame).onPort(Port::Report).onOpcode(4));
        ASSERT_TRUE(s.sendAll(*pageRequest(kPageByNumber, handle, 4).Bytes()));
        const std::size_t data = 11 + kPageBytes;
        EXPECT_BYTES_EQ(whole.substr(0, 4 + data / 2), untilClosed(s));
    }
    {
        win::Socket s;
        const auto [handle, whole] = keptPage(s);
        server.injectFault(Fault::of(FaultKind::Oversized).onPort(Port::Report).onOpcode(4));
        ASSERT_TRUE(s.sendAll(*pageRequest(kPageByNumber, handle, 4).Bytes()));
        std::string padded = fromHex("ff ff") +
                             le16(static_cast<std::uint16_t>(qvlink::kShortReplyLimit + 1)) +
                             whole.substr(4);
        padded.resize(4 + qvlink::kShortReplyLimit + 1, '\0');
        std::string received(padded.size(), '\0');
        ASSERT_TRUE(s.receiveAll(received.data(), received.size()));
        EXPECT_BYTES_EQ(padded, received);
    }
}

} // namespace
