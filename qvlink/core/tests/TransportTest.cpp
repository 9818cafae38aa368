// Request packets, reply frames and TransactMsg: against hand-built bytes first, then
// against the stand-in server on loopback.
#include "qvlink/core/transport/CQuivClientSocket.h"
#include "qvlink/core/transport/CRequestState.h"
#include "qvlink/core/transport/RefusedRetry.h"
#include "qvlink/core/transport/ReplyFrame.h"
#include "qvlink/core/transport/ReplyPacket.h"
#include "qvlink/core/transport/RequestPackets.h"

#include "platform/win/Errors.h"
#include "platform/win/Registry.h"
#include "qvlink/core/tests/ScriptedPeer.h"
#include "testing/Eventually.h"
#include "testing/HexBytes.h"
#include "testing/TempRegistry.h"
#include "testing/ThreadState.h"
#include "testserver/TestServer.h"

#include "platform/win/Socket.h"

#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <thread>
#include <vector>

using namespace qvlink;
using qvtest::fromHex;
using Clock = std::chrono::steady_clock;

namespace {

std::string cancelPacket()
{
    std::string packet(7531, '\0');
    packet[0] = 12;
    return packet;
}

long long msSince(Clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

void setMachineDword(const char* name, win::DWORD value)
{
    win::RegKey key;
    ASSERT_EQ(key.create(win::HKEY_LOCAL_MACHINE, "SOFTWARE\\Velmora\\QvDesk32"), 0);
    ASSERT_EQ(key.setDword(name, value), 0);
}

// A TCP socket bound to 127.0.0.1:port (0: any free port); the port it got in `bound`.
win::Socket bindLoopback(std::uint16_t port, std::uint16_t& bound)
{
    win::Socket s;
    win::SocketName name;
    EXPECT_TRUE(s.open());
    EXPECT_TRUE(s.bind("127.0.0.1", port));
    EXPECT_TRUE(s.localName(name));
    bound = name.port;
    return s;
}

// A port on which nothing listens and which the system never hands out by itself: one
// below the range it takes the local ports of connections from, so that no other test's
// connection takes it before this test listens on it. Each test program starts looking
// at a place of its own.
std::uint16_t closedPortToListenOnLater()
{
    int low = 32768;
    if (std::ifstream range("/proc/sys/net/ipv4/ip_local_port_range"); range) range >> low;
    const int span = std::max(1, std::min(low - 1024, 8000));
    const int first = static_cast<int>(::getpid() % span);
    for (int i = 0; i < span; ++i) {
        const auto port = static_cast<std::uint16_t>(low - 1 - (first + i) % span);
        win::Socket probe;
        if (probe.open() && probe.bind("127.0.0.1", port)) return port;
    }
    ADD_FAILURE() << "no free port below " << low;
    return 0;
}

} // namespace

// ---- Packets and frames against the protocol's tables ----

TEST(RequestPackets, LogonConnectionPacketIsOpcodeLengthPayload)
{
    const IPC_RQ_PACKET32 packet(0xCA, fromHex("01 02 03"));
    EXPECT_BYTES_EQ(fromHex("ca 03000000 010203"), packet.Bytes());
    EXPECT_EQ(packet.Opcode(), 0xCA);

    const IPC_RQ_PACKET32 empty('F', "");
    EXPECT_BYTES_EQ(fromHex("46 00000000"), empty.Bytes());
}

TEST(RequestPackets, ReportPacketIsAFixedBlockAndRefusesFieldsPastIt)
{
    IPC_RQ_PACKET packet(151);
    packet.Fields().text(1, 8, "PROF");
    ASSERT_TRUE(packet.Bytes());
    EXPECT_EQ(packet.Bytes()->size(), 7531u);
    EXPECT_BYTES_EQ(fromHex("97 50524f4600000000 00"), packet.Bytes()->substr(0, 10));

    IPC_RQ_PACKET tooLong(104);
    tooLong.Fields().bytes(5, std::string(7527, 'x'));
    EXPECT_FALSE(tooLong.Bytes());

    EXPECT_BYTES_EQ(cancelPacket(), *IPC_RQ_PACKET::Cancel().Bytes());
}

TEST(ReplyFrames, HeadersDecodeFromTheirFixturesAndNothingElse)
{
    EXPECT_EQ(decodeFrameHeader(FrameForm::Short, fromHex("ffff 0500")), 5u);
    EXPECT_EQ(decodeFrameHeader(FrameForm::Short, fromHex("ffff 65fa")), 64101u);
    EXPECT_EQ(decodeFrameHeader(FrameForm::Long, fromHex("ffff 14d00700")), 512020u);
    EXPECT_FALSE(decodeFrameHeader(FrameForm::Short, fromHex("fffe 0500")));
    EXPECT_FALSE(decodeFrameHeader(FrameForm::Short, fromHex("ffff 05")));
    EXPECT_FALSE(decodeFrameHeader(FrameForm::Long, fromHex("ffff 0500")));

    EXPECT_BYTES_EQ(fromHex("ffff 0400 02ca3000"),
                    encodeFrame(FrameForm::Short, Header{2, 202, 48}.Encode()));
    EXPECT_BYTES_EQ(fromHex("ffff 04000000 026a0000"),
                    encodeFrame(FrameForm::Long, Header{2, 106, 0}.Encode()));
    EXPECT_EQ(encodeFrame(FrameForm::Short, std::string(65536, 'x')), "");
}

TEST(ReplyFrames, ReplyStatusAcceptsOnlyTheFinalReplyToTheRequest)
{
    struct Case {
        const char* data;
        SocketStatus received;
        std::uint16_t status;
    } cases[] = {
        {"02 ca 0000", SocketStatus::success(4), 0},  // final, echoed, success
        {"02 ca 3000", SocketStatus::success(4), 48}, // final, echoed, refused
        {"02 ca 0300", SocketStatus::success(4), 3},  // the server's own 3
        {"04 ca 0000", SocketStatus::success(4), 3},  // a progress reply is no answer
        {"02 cb 0000", SocketStatus::success(4), 3},  // another request's reply
        {"02 0c 0000", SocketStatus::success(4), 3},  // ended by a cancel
        {"02 ca 0000", SocketStatus::failure(win::WSAECONNRESET), 3}, // transport failure
    };
    for (const auto& c : cases) {
        IPC_RS_PACKET reply;
        const std::string data = fromHex(c.data);
        std::copy(data.begin(), data.end(), reply.Buffer());
        reply.SetLength(data.size());
        EXPECT_EQ(ReplyStatus(202, c.received, reply), c.status) << c.data;
        if (c.received) {
            EXPECT_EQ(SuccessfulReply(202, reply.GetHeader()), c.status == 0);
        }
    }
}

// ---- TransactMsg against hand-built reply bytes ----

class TransactFixture : public ::testing::Test {
protected:
    qvtest::TempRegistry registry;
    qvtest::SocketPair pair;
    CQuivClientSocket socket{std::move(pair.client)};
    CRequestState state;
    IPC_RS_PACKET reply;
    const IPC_RQ_PACKET32 request{202, "AB"};
    const std::string requestBytes = fromHex("ca 02000000 4142");
};

TEST_F(TransactFixture, ShortFrameReplyIsReceivedWhole)
{
    pair.write(fromHex("ffff 0800 02ca0000 01020304"));
    EXPECT_EQ(socket.TransactMsg(request, reply, state, nullptr, 0), SocketStatus::success(8));
    EXPECT_BYTES_EQ(fromHex("02ca0000 01020304"), reply.Data());
    EXPECT_BYTES_EQ(requestBytes, pair.read(requestBytes.size()));
    EXPECT_EQ(state.GetState(), CRequestState::Done);
}

TEST_F(TransactFixture, LongFrameReplyIsReceivedWithTheCallersLimit)
{
    IPC_RS_PACKET download(kDownloadReplyLimit);
    pair.write(fromHex("ffff 08000000 026a0000 01020304"));
    EXPECT_EQ(socket.TransactMsg(request, download, kDownloadReplyLimit, state, nullptr, 0),
              SocketStatus::success(8));
    EXPECT_BYTES_EQ(fromHex("026a0000 01020304"), download.Data());

    // Above the limit: refused without reading, and the connection is closed.
    pair.write(fromHex("ffff 09000000 026a0000 0102030405"));
    EXPECT_EQ(socket.TransactMsg(request, download, 8, state, nullptr, 0).error(),
              win::WSAEMSGSIZE);
    EXPECT_FALSE(socket.IsOpen());
}

TEST_F(TransactFixture, ProgressRepliesAreReadUntilTheFinalOne)
{
    pair.write(fromHex("ffff 0500 04ca0000 aa") + fromHex("ffff 0500 04ca0000 bb") +
               fromHex("ffff 0600 02ca0000 cccc"));
    int calls = 0;
    const ProgressFn progress = [&] { return ++calls, 1; };
    EXPECT_EQ(socket.TransactMsg(request, reply, state, progress, 0), SocketStatus::success(6));
    EXPECT_BYTES_EQ(fromHex("02ca0000 cccc"), reply.Data());
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(state.GetState(), CRequestState::Done);
    // No cancel packet followed the request.
    EXPECT_BYTES_EQ(requestBytes, pair.readAvailable(50));
}

TEST_F(TransactFixture, ServerEndingTheRequestAsCancelledLeavesStateCancelled)
{
    pair.write(fromHex("ffff 0400 020c0000"));
    EXPECT_EQ(socket.TransactMsg(request, reply, state, nullptr, 0), SocketStatus::success(4));
    EXPECT_EQ(state.GetState(), CRequestState::Cancelled);
    EXPECT_EQ(cancelRequestResult(state.GetState()), 23);
}

TEST_F(TransactFixture, ProgressFunctionCancelsAndEveryLaterFrameIsAnsweredWithTheCancelPacket)
{
    pair.write(fromHex("ffff 0400 04ca0000") + fromHex("ffff 0400 020c0000"));
    const ProgressFn stop = [] { return 0; };
    EXPECT_EQ(socket.TransactMsg(request, reply, state, stop, 0), SocketStatus::success(4));
    EXPECT_EQ(state.GetState(), CRequestState::Cancelled);
    EXPECT_BYTES_EQ(requestBytes + cancelPacket() + cancelPacket(),
                    pair.read(requestBytes.size() + 2 * 7531));
}

TEST_F(TransactFixture, CancelSignalledBeforeTheTransactionDoesNotReachIt)
{
    state.Cancel(0);
    EXPECT_TRUE(state.IsCancelSignalled());
    pair.write(fromHex("ffff 0400 02ca0000"));
    EXPECT_EQ(socket.TransactMsg(request, reply, state, nullptr, 0), SocketStatus::success(4));
    EXPECT_FALSE(state.IsCancelSignalled());
    EXPECT_BYTES_EQ(requestBytes, pair.readAvailable(50));
}

// A transaction sets its state with no lock taken; whoever waits for its end (a canceller,
// several at once) is still woken by it and reads the state it ended in, and a wait with a
// time limit while it runs comes back when the time is out.
TEST(RequestState, EveryWaiterWakesAtTheEndAndReadsHowItEnded)
{
    CRequestState state;
    EXPECT_EQ(state.WaitDone(0), win::WAIT_OBJECT_0) << "nothing runs yet";
    for (const auto end : {CRequestState::Cancelled, CRequestState::Done}) {
        state.Begin();
        EXPECT_EQ(state.GetState(), CRequestState::Busy);
        EXPECT_EQ(state.WaitDone(10), win::WAIT_TIMEOUT);
        std::atomic<int> woken = 0;
        std::vector<std::atomic<pid_t>> ids(4);
        std::vector<std::thread> waiters;
        for (int i = 0; i < 4; ++i)
            waiters.emplace_back([&, i] {
                ids[i] = qvtest::currentThreadId();
                if (i == 0) {
                    EXPECT_EQ(state.Cancel(1), end);
                    ++woken;
                } else if (state.WaitDone(60000) == win::WAIT_OBJECT_0) {
                    EXPECT_EQ(state.GetState(), end);
                    ++woken;
                }
            });
        // Every waiter, the canceller included, asleep on the end: the end must wake each.
        EXPECT_TRUE(qvtest::eventually([&] {
            return std::all_of(ids.begin(), ids.end(), [](const std::atomic<pid_t>& id) {
                return id != 0 && qvtest::waitingOnAnotherThread(id);
            });
        })) << "a waiter never went to sleep";
        EXPECT_TRUE(state.IsCancelSignalled()) << "the canceller never asked";
        end == CRequestState::Done ? state.SetDone() : state.SetCancelled();
        for (std::thread& waiter : waiters)
            waiter.join();
        EXPECT_EQ(woken.load(), 4);
    }
}

TEST_F(TransactFixture, FramesThatCarryNoReplyAreTransportFailures)
{
    // Empty and shorter than a header: failures, but read whole, so the connection goes on.
    pair.write(fromHex("ffff 0000"));
    EXPECT_EQ(socket.TransactMsg(request, reply, state, nullptr, 0).error(), win::WSAEMSGSIZE);
    pair.write(fromHex("ffff 0200 02ca"));
    EXPECT_EQ(socket.TransactMsg(request, reply, state, nullptr, 0).error(), win::WSAEMSGSIZE);
    EXPECT_EQ(state.GetState(), CRequestState::Done);
    ASSERT_TRUE(socket.IsOpen());
    pair.write(fromHex("ffff 0400 02ca0000"));
    EXPECT_EQ(socket.TransactMsg(request, reply, state, nullptr, 0), SocketStatus::success(4));

    // A wrong marker leaves the stream unreadable: the connection is closed.
    pair.write(fromHex("fffe 0400 02ca0000"));
    EXPECT_EQ(socket.TransactMsg(request, reply, state, nullptr, 0).error(), win::WSAEMSGSIZE);
    EXPECT_FALSE(socket.IsOpen());
}

TEST_F(TransactFixture, HeaderArrivingInPiecesIsReadUntilComplete)
{
    // Each byte only once the client has taken the one before: every receive finds one.
    std::thread writer([&] {
        for (const char byte : fromHex("ffff 0400")) {
            pair.write(std::string(1, byte));
            EXPECT_TRUE(qvtest::eventually([&] {
                int unread = -1;
                return ::ioctl(socket.Handle(), FIONREAD, &unread) == 0 && unread == 0;
            }));
        }
        pair.write(fromHex("02ca0000"));
    });
    EXPECT_EQ(socket.TransactMsg(request, reply, state, nullptr, 0), SocketStatus::success(4));
    writer.join();
}

// The peer closes after the bytes of each case: a reply that came in part is cut short,
// one that never began is not. Either way the transaction fails and the connection ends,
// and the next transaction, never sent, is no cut reply.
TEST(ReplyCutShort, PeerClosingInTheMiddleOfAFrameCutsTheReply)
{
    const IPC_RQ_PACKET32 request{202, "AB"};
    struct Case {
        const char* what;
        std::string bytes;
        bool longFrame;
        bool cut;
    } cases[] = {
        {"in the data", fromHex("ffff 0800 02ca00"), false, true},
        {"in the header", fromHex("ffff 08"), false, true},
        {"after the marker's first byte", fromHex("ff"), false, true},
        {"in a long frame's data", fromHex("ffff 08000000 026a0000 01"), true, true},
        {"after a whole progress frame", fromHex("ffff 0400 04ca0000"), false, false},
        {"before the reply", "", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        qvtest::SocketPair pair;
        CQuivClientSocket socket{std::move(pair.client)};
        CRequestState state;
        IPC_RS_PACKET reply(c.longFrame ? kDownloadReplyLimit : kShortReplyLimit);
        if (!c.bytes.empty()) pair.write(c.bytes);
        ASSERT_TRUE(pair.peer.shutdown(SHUT_WR));
        const SocketStatus received =
            c.longFrame ? socket.TransactMsg(request, reply, kDownloadReplyLimit, state, nullptr, 0)
                        : socket.TransactMsg(request, reply, state, nullptr, 0);
        EXPECT_EQ(received.error(), win::WSAECONNRESET);
        EXPECT_EQ(socket.LastReplyCut(), c.cut);
        EXPECT_EQ(state.GetState(), CRequestState::Done);
        EXPECT_FALSE(socket.IsOpen());
        EXPECT_FALSE(socket.TransactMsg(request, reply, state, nullptr, 0));
        EXPECT_FALSE(socket.LastReplyCut()) << "a request never sent";
    }
}

// A request that could not be sent may have left part of itself on the stream: the
// connection ends with it, so that its holder knows it is gone.
TEST_F(TransactFixture, ARequestThatCannotBeSentEndsTheConnection)
{
    pair.peer.close();
    EXPECT_FALSE(socket.TransactMsg(request, reply, state, nullptr, 0));
    EXPECT_EQ(state.GetState(), CRequestState::Done);
    EXPECT_FALSE(socket.IsOpen());
}

TEST_F(TransactFixture, FramesArrivingTogetherAreEachReadWhole)
{
    // Frames written at once, so that one receive brings several of them or the start of
    // the next: below, at and above the socket's own receive buffer.
    const auto frame = [](std::size_t size, char fill) {
        std::string data = Header{2, 202, 0}.Encode();
        data.resize(size, fill);
        return encodeFrame(FrameForm::Short, data);
    };
    const std::vector<std::vector<std::size_t>> batches = {
        {4, 5, 6},
        {4, 40000},
        {40000, 4, 20000},
        {16 * 1024 - 8, 16 * 1024, 9},
    };
    // Both ways in: into a caller's buffer (header apart, the rest scattered) and into a
    // reply packet (header and data in one plain receive, the room in front taking the header),
    // each way after the other so that either finds what the other left held.
    const auto intoBuffer = [&] { return socket.Receive(reply.Buffer(), reply.Capacity(), 0); };
    const auto intoPacket = [&] {
        const SocketStatus got = socket.ReceiveReply(FrameForm::Short, reply, reply.Capacity(), 0);
        EXPECT_EQ(reply.Length(), got ? got.bytes() : 0);
        return got;
    };
    const std::vector<std::function<SocketStatus()>> readers = {intoBuffer, intoPacket};
    for (std::size_t first = 0; first < readers.size(); ++first) {
        for (const auto& sizes : batches) {
            std::string written;
            char fill = 'a';
            for (const std::size_t size : sizes)
                written += frame(size, fill++);
            pair.write(written);
            fill = 'a';
            std::size_t next = first;
            for (const std::size_t size : sizes) {
                ASSERT_EQ(readers[next++ % readers.size()](), SocketStatus::success(size))
                    << size << " first reader " << first;
                EXPECT_EQ(reply.Buffer()[0], 2) << size;
                if (size > Header::kSize) {
                    EXPECT_EQ(reply.Buffer()[size - 1], fill) << size;
                }
                ++fill;
            }
        }
    }
    ASSERT_TRUE(socket.IsOpen());

    // A frame refused for its size closes the connection, and nothing that came with it is
    // read afterwards.
    pair.write(frame(100, 'x') + frame(4, 'y'));
    EXPECT_EQ(socket.Receive(reply.Buffer(), 50, 0).error(), win::WSAEMSGSIZE);
    EXPECT_FALSE(socket.IsOpen());
    EXPECT_FALSE(socket.Receive(reply.Buffer(), reply.Capacity(), 0));
}

// ---- Against the stand-in server ----

class LoopbackFixture : public ::testing::Test {
protected:
    void SetUp() override { server.start(); }

    // Connects a socket to the logon port.
    void connect(CQuivClientSocket& s)
    {
        ASSERT_TRUE(s.ConnectTo("127.0.0.1", server.logonPort()));
    }

    // A request of the test's own that the server answers with `data` bytes of reply data.
    static constexpr std::uint8_t kSized = 150;
    void serveSized()
    {
        server.addHandler(testserver::Port::Logon, kSized, [](testserver::RequestContext& ctx) {
            const auto size = ctx.request.reader().u32(0);
            return testserver::Reply::final(kSized, 0, std::string(size - 4, 'x'));
        });
    }
    static IPC_RQ_PACKET32 sized(std::uint32_t size)
    {
        return IPC_RQ_PACKET32(kSized, qvtest::le32(size));
    }

    qvtest::TempRegistry registry;
    testserver::TestServer server;
    CRequestState state;
    IPC_RS_PACKET reply;
};

TEST_F(LoopbackFixture, ShortFrameOf64101BytesIsTakenAndOneByteMoreIsRefused)
{
    serveSized();
    CQuivClientSocket s;
    connect(s);
    EXPECT_EQ(s.TransactMsg(sized(64101), reply, state, nullptr, 0), SocketStatus::success(64101));
    EXPECT_EQ(reply.GetHeader().opcode, kSized);
    EXPECT_EQ(reply.Data().back(), 'x');

    EXPECT_FALSE(s.TransactMsg(sized(64102), reply, state, nullptr, 0));
    EXPECT_FALSE(s.IsOpen());
    EXPECT_TRUE(server.waitForOpenConnections(0, 2000));
}

TEST_F(LoopbackFixture, OversizedFrameClosesTheConnectionInsteadOfLeavingHalfAFrame)
{
    serveSized();
    CQuivClientSocket s;
    connect(s);
    server.injectFault(testserver::Fault::of(testserver::FaultKind::Oversized));
    EXPECT_FALSE(s.TransactMsg(sized(8), reply, state, nullptr, 0));
    EXPECT_FALSE(s.IsOpen());
    // The next request fails cleanly instead of reading the middle of the old frame.
    EXPECT_FALSE(s.TransactMsg(sized(8), reply, state, nullptr, 0));
}

TEST_F(LoopbackFixture, ProgressRepliesThenTheFinalOne)
{
    server.addHandler(testserver::Port::Logon, kSized, [](testserver::RequestContext&) {
        return testserver::Reply::final(kSized, 0, "done")
            .progressBefore(kSized, "1", std::chrono::milliseconds(0))
            .progressBefore(kSized, "2", std::chrono::milliseconds(20));
    });
    CQuivClientSocket s;
    connect(s);
    std::vector<char> seen;
    EXPECT_EQ(
        s.TransactMsg(
            sized(0), reply, state, [&] { return seen.push_back(reply.Data().back()), 1; }, 0),
        SocketStatus::success(8));
    EXPECT_EQ(std::string(seen.begin(), seen.end()), "12");
    EXPECT_EQ(reply.Data().substr(4), "done");
    EXPECT_EQ(state.GetState(), CRequestState::Done);
}

TEST_F(LoopbackFixture, FrameFaultsOfTheServer)
{
    serveSized();
    {
        CQuivClientSocket s;
        connect(s);
        server.injectFault(testserver::Fault::of(testserver::FaultKind::SplitHeader));
        EXPECT_EQ(s.TransactMsg(sized(100), reply, state, nullptr, 0), SocketStatus::success(100));
    }
    {
        CQuivClientSocket s;
        connect(s);
        server.injectFault(testserver::Fault::of(testserver::FaultKind::ShortFrame));
        EXPECT_FALSE(s.TransactMsg(sized(100), reply, state, nullptr, 0));
        EXPECT_FALSE(s.IsOpen());
    }
    {
        CQuivClientSocket s;
        connect(s);
        server.injectFault(testserver::Fault::of(testserver::FaultKind::Drop));
        EXPECT_FALSE(s.TransactMsg(sized(100), reply, state, nullptr, 0));
        EXPECT_EQ(state.GetState(), CRequestState::Done);
    }
}

TEST_F(LoopbackFixture, CancelFromASecondThreadEndsCancelledOrReportsANormalEnd)
{
    // 20 progress replies 50 ms apart, then the final one.
    const auto slow = [](bool honoursCancel) {
        return [honoursCancel](testserver::RequestContext&) {
            auto r = testserver::Reply::final(kSized, 0, "end");
            for (int i = 0; i < 20; ++i)
                r.progressBefore(kSized, "", std::chrono::milliseconds(50));
            r.honoursCancel = honoursCancel;
            return r;
        };
    };
    for (const bool honours : {true, false}) {
        server.addHandler(testserver::Port::Logon, kSized, slow(honours));
        CQuivClientSocket s;
        connect(s);
        SocketStatus received = SocketStatus::failure(win::WSAENOTCONN);
        std::atomic<int> progress = 0;
        const ProgressFn counted = [&] {
            ++progress;
            return 1;
        };
        std::thread transaction(
            [&] { received = s.TransactMsg(sized(0), reply, state, counted, 0); });
        // Cancelled in the middle of the reply: once a progress reply has come.
        EXPECT_TRUE(qvtest::eventually([&] { return progress > 0; }));
        const int result = cancelRequestResult(state.Cancel(1));
        transaction.join();
        if (honours) {
            EXPECT_EQ(result, 23);
            EXPECT_EQ(reply.GetHeader().opcode, transportop::kCancel);
        } else {
            EXPECT_EQ(result, 25);
            EXPECT_EQ(reply.Data().substr(4), "end");
        }
        EXPECT_TRUE(received);
        EXPECT_GT(received.bytes(), 0u);
    }
}

TEST_F(LoopbackFixture, RefusedConnectionIsTriedSixTimes250MsApart)
{
    const std::uint16_t port = closedPortToListenOnLater();
    CQuivClientSocket s;
    const auto start = Clock::now();
    EXPECT_EQ(s.ConnectTo("127.0.0.1", port).error(), win::WSAECONNREFUSED);
    // The five pauses, at the least; a loaded machine may take longer, and how many
    // attempts were made is counted below.
    EXPECT_GE(msSince(start), 5 * 250);
    EXPECT_FALSE(s.IsOpen());

    // A server that comes up during the retries, once the first attempt was refused, is
    // reached.
    std::atomic<pid_t> connecting = 0;
    SocketStatus connected = SocketStatus::failure(win::WSAENOTCONN);
    CQuivClientSocket retried;
    std::thread early([&] {
        connecting = qvtest::currentThreadId();
        connected = retried.ConnectTo("127.0.0.1", port);
    });
    EXPECT_TRUE(qvtest::eventually([&] { return connecting && qvtest::pausing(connecting); }))
        << "no pause after a refused attempt";
    win::Socket listener;
    EXPECT_TRUE(listener.listen("127.0.0.1", port, 1));
    early.join();
    EXPECT_TRUE(connected);
}

// The attempts and the pauses between them, counted: each attempt answers the next of
// `answers`, the last one again once they run out.
TEST(RefusedRetry, OnlyARefusalIsTriedAgainSixAttemptsInAll)
{
    const auto refused = win::SocketStatus::failure(win::WSAECONNREFUSED);
    const auto timedOut = win::SocketStatus::failure(win::WSAETIMEDOUT);
    const auto connected = win::SocketStatus::success();
    struct Case {
        const char* what;
        std::vector<win::SocketStatus> answers;
        int attempts;
        int error;
    } cases[] = {
        {"refused every time", {refused}, 6, win::WSAECONNREFUSED},
        {"listening after two refusals", {refused, refused, connected}, 3, 0},
        {"listening at the first", {connected}, 1, 0},
        {"no answer", {timedOut}, 1, win::WSAETIMEDOUT},
        {"refused, then no answer", {refused, timedOut}, 2, win::WSAETIMEDOUT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::size_t attempts = 0;
        std::vector<std::chrono::milliseconds> pauses;
        const win::SocketStatus status =
            retryRefused([&] { return c.answers[std::min(attempts++, c.answers.size() - 1)]; },
                         [&](std::chrono::milliseconds pause) { pauses.push_back(pause); });
        EXPECT_EQ(static_cast<int>(attempts), c.attempts);
        EXPECT_EQ(pauses, std::vector<std::chrono::milliseconds>(
                              static_cast<std::size_t>(c.attempts - 1), kRefusedRetryPause));
        EXPECT_EQ(status ? 0 : status.error(), c.error);
    }
    EXPECT_EQ(kRefusedRetryPause, std::chrono::milliseconds(250));
}

TEST_F(LoopbackFixture, HostNamesResolveAndAnUnresolvableOneFailsWith10022)
{
    CQuivClientSocket byName;
    EXPECT_TRUE(byName.ConnectTo("localhost", server.logonPort()));

    // A label longer than 63 characters cannot be a host name: the machine's resolver
    // refuses it without asking the network, so the test needs none.
    CQuivClientSocket s;
    EXPECT_EQ(s.ConnectTo(std::string(70, 'a') + ".invalid", server.logonPort()).error(),
              win::WSAEINVAL);
}

TEST_F(LoopbackFixture, SocketBufferSettingSetsTheProcessSendChunk)
{
    struct Case {
        std::optional<win::DWORD> kilobytes;
        int chunk;
    } cases[] = {{0, 10240}, {std::nullopt, 65536}, {4, 4096}};
    for (const auto& c : cases) {
        qvtest::TempRegistry fresh;
        if (c.kilobytes) setMachineDword("Socket Buffer", *c.kilobytes);
        CQuivClientSocket s;
        connect(s);
        EXPECT_EQ(CQuivSocket::ProcessSendChunk(), c.chunk);
        // A request larger than many chunks still arrives whole.
        serveSized();
        const std::string big(100000, 'b');
        server.clearRequestLog();
        EXPECT_EQ(
            s.TransactMsg(IPC_RQ_PACKET32(kSized, qvtest::le32(4) + big), reply, state, nullptr, 0),
            SocketStatus::success(4));
        ASSERT_EQ(server.requestLog().size(), 1u);
        EXPECT_EQ(server.requestLog()[0].fields().size(), 4 + big.size());
    }
}

TEST_F(LoopbackFixture, CommunicationBufferSettingWidensTheSocketBuffers)
{
    const auto receiveBuffer = [](const CQuivSocket& s) {
        int size = 0;
        socklen_t length = sizeof size;
        EXPECT_EQ(::getsockopt(s.Handle(), SOL_SOCKET, SO_RCVBUF, &size, &length), 0);
        return size;
    };
    CQuivClientSocket plain;
    ASSERT_TRUE(plain.Socket());
    const int systemDefault = receiveBuffer(plain);

    setMachineDword("Communication Buffer", 0);
    CQuivClientSocket untouched;
    connect(untouched);
    EXPECT_EQ(receiveBuffer(untouched), systemDefault);

    setMachineDword("Communication Buffer", 24);
    CQuivClientSocket widened;
    connect(widened);
    // The system keeps twice the size asked for.
    EXPECT_EQ(receiveBuffer(widened), 2 * 24 * 1024);
}

TEST_F(LoopbackFixture, ReceiveTimeLimitIsTwoMinutesUnlessSet)
{
    const auto limitSeconds = [&] {
        CQuivClientSocket s;
        connect(s);
        timeval limit{};
        socklen_t size = sizeof limit;
        EXPECT_EQ(getsockopt(s.Handle(), SOL_SOCKET, SO_RCVTIMEO, &limit, &size), 0);
        return limit.tv_sec;
    };
    EXPECT_EQ(limitSeconds(), 120);
    setMachineDword("Receive Timeout", 0);
    EXPECT_EQ(limitSeconds(), 0);
    setMachineDword("Receive Timeout", 7);
    EXPECT_EQ(limitSeconds(), 7);
}

TEST_F(LoopbackFixture, StalledServerEndsTheRequestAndTheConnection)
{
    setMachineDword("Receive Timeout", 1);
    const IPC_RQ_PACKET32 request{202, "AB"};
    const struct {
        const char* name;
        std::string reply;
    } cases[] = {
        {"no answer at all", ""},
        {"part of the frame header", fromHex("ffff 08")},
        {"half a frame", fromHex("ffff 0800 02ca")},
        {"a length longer than the data", fromHex("ffff 0800 02ca0000")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        qvtest::ScriptedPeer peer({{7, c.reply}});
        CQuivClientSocket s;
        ASSERT_TRUE(s.ConnectTo("127.0.0.1", peer.port()));
        EXPECT_FALSE(s.TransactMsg(request, reply, state, nullptr, 0));
        EXPECT_EQ(state.GetState(), CRequestState::Done);
        // A late reply must not be read as the answer to a later request.
        EXPECT_FALSE(s.IsOpen());
    }

    // Progress replies are signs of life, however long the whole request takes.
    server.addHandler(testserver::Port::Logon, kSized, [](testserver::RequestContext&) {
        auto r = testserver::Reply::final(kSized, 0, "end");
        for (int i = 0; i < 5; ++i)
            r.progressBefore(kSized, "", std::chrono::milliseconds(400));
        return r;
    });
    CQuivClientSocket busy;
    connect(busy);
    EXPECT_EQ(busy.TransactMsg(sized(0), reply, state, nullptr, 0), SocketStatus::success(7));
}

TEST_F(LoopbackFixture, RequestTimeLimitIsHalfAnHourUnlessSet)
{
    const auto limit = [&] {
        CQuivClientSocket s;
        connect(s);
        return s.RequestTimeLimit();
    };
    EXPECT_EQ(limit(), std::chrono::minutes(30));
    setMachineDword("Request Timeout", 0);
    EXPECT_EQ(limit(), std::chrono::milliseconds(0));
    setMachineDword("Request Timeout", 7);
    EXPECT_EQ(limit(), std::chrono::seconds(7));
}

namespace {

// A peer that answers a request of `requestSize` bytes with a progress reply every 20 ms for
// ten seconds, then with the final reply, unless the client goes away first.
class ProgressPeer {
public:
    explicit ProgressPeer(std::size_t requestSize)
    {
        win::SocketName name;
        EXPECT_TRUE(listener_.listen("127.0.0.1", 0, 1));
        EXPECT_TRUE(listener_.localName(name));
        port_ = name.port;
        thread_ = std::thread([this, requestSize] {
            win::Socket connection;
            if (!listener_.waitReadable(std::chrono::seconds(10)) || !listener_.accept(connection))
                return;
            std::string request(requestSize, '\0');
            std::size_t have = 0;
            while (have < requestSize) {
                const win::SocketStatus got =
                    connection.receive(request.data() + have, requestSize - have);
                if (!got || got.bytes() == 0) return;
                have += got.bytes();
            }
            for (int i = 0; i < 500; ++i) {
                if (!connection.sendAll(fromHex("ffff 0400 04ca0000"))) return;
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            [[maybe_unused]] const win::SocketStatus sent =
                connection.sendAll(fromHex("ffff 0400 02ca0000"));
        });
    }
    ~ProgressPeer()
    {
        [[maybe_unused]] const win::SocketStatus woken = listener_.shutdown(SHUT_RDWR);
        thread_.join();
    }
    ProgressPeer(const ProgressPeer&) = delete;
    ProgressPeer& operator=(const ProgressPeer&) = delete;
    std::uint16_t port() const { return port_; }

private:
    win::Socket listener_;
    std::uint16_t port_ = 0;
    std::thread thread_;
};

} // namespace

// A server that keeps sending progress and never the answer: on either connection the
// request fails once the time limit has passed, and the connection is closed.
TEST_F(LoopbackFixture, ProgressWithoutEndFailsTheRequestAfterTheTimeLimit)
{
    setMachineDword("Request Timeout", 1);
    const IPC_RQ_PACKET32 logonRequest{202, "AB"};
    const IPC_RQ_PACKET reportRequest(202);
    for (const bool logon : {true, false}) {
        SCOPED_TRACE(logon ? "logon connection" : "report connection");
        ProgressPeer peer(logon ? 7 : 7531);
        CQuivClientSocket s;
        ASSERT_TRUE(s.ConnectTo("127.0.0.1", peer.port()));
        const SocketStatus status = logon ? s.TransactMsg(logonRequest, reply, state, nullptr, 0)
                                          : s.TransactMsg(reportRequest, reply, state, nullptr, 0);
        EXPECT_EQ(status.error(), win::WSAETIMEDOUT);
        EXPECT_EQ(state.GetState(), CRequestState::Done);
        EXPECT_FALSE(s.IsOpen());
    }
}

TEST_F(LoopbackFixture, ConnectTimeLimitBoundsAnAttemptThatGetsNoAnswer)
{
    setMachineDword("Connect Timeout", 1);
    // A listener whose queue is full leaves further connection requests unanswered.
    std::uint16_t port = 0;
    win::Socket listener = bindLoopback(0, port);
    ASSERT_TRUE(listener.listen(0));
    std::vector<std::unique_ptr<CQuivClientSocket>> queued;
    for (int i = 0; i < 3; ++i) {
        queued.push_back(std::make_unique<CQuivClientSocket>());
        if (!queued.back()->ConnectTo("127.0.0.1", port)) break;
    }

    // Without the limit the attempt would wait for the system's own (minutes): it has to
    // end within the wait bound, which no loaded machine comes near with a limit of 1 s.
    CQuivClientSocket s;
    std::atomic<bool> ended = false;
    SocketStatus status = SocketStatus::success();
    const auto start = Clock::now();
    std::thread attempt([&] {
        status = s.ConnectTo("127.0.0.1", port);
        ended = true;
    });
    EXPECT_TRUE(qvtest::eventually([&] { return ended.load(); })) << "the limit was not applied";
    attempt.join();
    EXPECT_EQ(status.error(), win::WSAETIMEDOUT);
    EXPECT_GE(msSince(start), 900);
}
