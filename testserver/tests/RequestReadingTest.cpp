// What a connection holds while a request comes: room that grows with the bytes that came,
// a bound on what one request may claim, and no large room kept once a request is read.
#include "testserver/RequestReading.h"

#include "testserver/CatalogueSections.h"
#include "testserver/Statuses.h"
#include "testserver/TestServer.h"
#include "testserver/tests/WireClient.h"

#include "testing/HexBytes.h"
#include "testing/TempRegistry.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace requestreading {

using namespace testserver;

// A logon-port request that claims `claimed` payload bytes, followed by `sent` of them.
std::string claiming(std::int32_t claimed, std::size_t sent)
{
    return std::string(1, '\x50') + qvtest::i32(claimed) + std::string(sent, 'x');
}

struct Pair {
    Pair() { EXPECT_TRUE(win::Socket::pair(server, client)); }
    // Sends from a thread of its own, as a client does while the server reads; the client
    // end closes when `closeAfter`.
    void send(std::string bytes, bool closeAfter)
    {
        sender = std::thread([this, bytes = std::move(bytes), closeAfter] {
            EXPECT_TRUE(client.sendAll(bytes));
            if (closeAfter) client.close();
        });
    }
    ~Pair()
    {
        if (sender.joinable()) sender.join();
    }
    win::Socket server;
    win::Socket client;
    std::thread sender;
};

TEST(RequestReading, ARequestThatClaimsMuchAndSendsLittleHoldsLittle)
{
    Pair p;
    p.send(claiming(64 * 1024 * 1024, 10), true);
    Request request;
    EXPECT_FALSE(readRequest(p.server, Port::Logon, request));
    EXPECT_LT(request.packet.capacity(), 1024u * 1024u);
}

TEST(RequestReading, ARequestClaimingMoreThanAConnectionMayHoldIsRefusedUnread)
{
    Pair p;
    p.send(claiming(static_cast<std::int32_t>(kMostHeld + 1), 10), false);
    Request request;
    EXPECT_FALSE(readRequest(p.server, Port::Logon, request));
    EXPECT_LT(request.packet.capacity(), 1024u * 1024u);
}

TEST(RequestReading, ALargeRequestIsReadWholeAndItsRoomGivenBackAfterwards)
{
    Pair p;
    constexpr std::size_t kLarge = 3 * 1024 * 1024 + 7;
    p.send(claiming(kLarge, kLarge) + claiming(4, 4), false);
    Request request;
    ASSERT_TRUE(readRequest(p.server, Port::Logon, request));
    EXPECT_EQ(request.fields(), std::string(kLarge, 'x'));
    ASSERT_TRUE(readRequest(p.server, Port::Logon, request));
    EXPECT_EQ(request.fields(), "xxxx");
    EXPECT_LE(request.packet.capacity(), kKeptRoom);
}

// A file sent in chunks is held until its last chunk: one announced larger than a
// connection may hold is refused at its first chunk.
TEST(RequestReading, AFileSentInChunksLargerThanAConnectionMayHoldIsRefused)
{
    qvtest::TempRegistry registry;
    TestServer server{loadCatalogue(QV_DEMO_CATALOGUE)};
    server.start();
    WireConnection admin(server, Port::Logon);
    admin.logOn("ADMIN", "ADMIN1");
    using qvtest::field;
    using qvtest::i32;
    const auto first = [](std::uint32_t total) { return i32(1) + i32(0) + qvtest::le32(total); };
    constexpr std::uint8_t kImportFile = 15, kOverlayChunk = 125;
    const std::string importHeader =
        field("INVIMP", 9) + field("INV0325.TXT", 256) + field("INVOICE", 8) + "21" + i32(0);
    const auto tooLarge = static_cast<std::uint32_t>(kMostHeld + 1);
    EXPECT_EQ(admin.send(kImportFile, first(tooLarge) + importHeader + "abc"), status::Malformed);
    EXPECT_EQ(admin.send(kOverlayChunk, first(tooLarge) + field("BIG", 258) + i32(1) + "abc"),
              status::Malformed);
    // A file within the bound is taken chunk by chunk.
    EXPECT_EQ(admin.send(kOverlayChunk, first(6) + field("SMALL", 258) + i32(1) + "abc"), 0);
}

} // namespace requestreading
