#include "platform/win/Socket.h"
#include "platform/win/BlockingHook.h"
#include "platform/win/Errors.h"
#include "testing/TempDir.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <thread>

using win::Socket;
using win::SocketName;
using win::SocketStatus;

namespace {

using std::chrono::milliseconds;

bool closesOnExec(const Socket& s)
{
    const int flags = ::fcntl(s.fd(), F_GETFD);
    return flags != -1 && (flags & FD_CLOEXEC) != 0;
}

// A listener on loopback, a client connected to it and the accepted end.
struct Connected {
    Socket listener;
    Socket client;
    Socket server;

    Connected()
    {
        EXPECT_TRUE(listener.listen("127.0.0.1", 0, 1));
        SocketName name;
        EXPECT_TRUE(listener.localName(name));
        EXPECT_EQ(name.address, "127.0.0.1");
        EXPECT_NE(name.port, 0);
        EXPECT_TRUE(client.open());
        EXPECT_TRUE(client.connect("127.0.0.1", name.port));
        EXPECT_TRUE(listener.accept(server));
    }
};

// A loopback port on which nothing listens.
std::uint16_t closedPort()
{
    Socket probe;
    SocketName name;
    EXPECT_TRUE(probe.open());
    EXPECT_TRUE(probe.bind("127.0.0.1", 0));
    EXPECT_TRUE(probe.localName(name));
    return name.port;
}

} // namespace

TEST(SocketStatus, ErrnoBecomesTheSocketErrorNumberAndSuccessCarriesTheByteCount)
{
    struct Case {
        int err;
        int wsa;
    } cases[] = {{ECONNREFUSED, 10061}, {ECONNRESET, 10054}, {EPIPE, 10054},
                 {ETIMEDOUT, 10060},    {EADDRINUSE, 10048}, {EBADF, 10009}};
    for (const auto& c : cases) {
        const SocketStatus status = SocketStatus::fromErrno(c.err);
        EXPECT_FALSE(status) << c.err;
        EXPECT_EQ(status.error(), c.wsa) << c.err;
        EXPECT_EQ(status.bytes(), 0u);
    }
    // A failure always names a cause, even when given none.
    EXPECT_EQ(SocketStatus::failure(0).error(), win::WSAEINVAL);
    const SocketStatus sent = SocketStatus::success(17);
    EXPECT_TRUE(sent);
    EXPECT_EQ(sent.error(), 0);
    EXPECT_EQ(sent.bytes(), 17u);
}

TEST(Socket, LoopbackConnectionCarriesBytesBothWaysAndEveryEndClosesOnExec)
{
    Connected c;
    EXPECT_TRUE(closesOnExec(c.listener));
    EXPECT_TRUE(closesOnExec(c.client));
    EXPECT_TRUE(closesOnExec(c.server));

    EXPECT_EQ(c.client.sendAll("ping"), SocketStatus::success(4));
    char got[4] = {};
    EXPECT_EQ(c.server.receiveAll(got, sizeof got), SocketStatus::success(4));
    EXPECT_EQ(std::string(got, 4), "ping");

    SocketName peer;
    ASSERT_TRUE(c.server.peerName(peer));
    EXPECT_EQ(peer.address, "127.0.0.1");
    SocketName local;
    ASSERT_TRUE(c.client.localName(local));
    EXPECT_EQ(peer.port, local.port);

    // Nothing more is coming: the wait runs out; once the peer closes, reading ends.
    EXPECT_EQ(c.server.waitReadable(milliseconds(10)).error(), win::WSAETIMEDOUT);
    c.client.close();
    EXPECT_TRUE(c.server.waitReadable(milliseconds(5000)));
    EXPECT_EQ(c.server.receive(got, sizeof got), SocketStatus::success(0));
    EXPECT_EQ(c.server.receiveAll(got, sizeof got).error(), win::WSAECONNRESET);
}

TEST(Socket, RefusedConnectIs10061AndLeavesTheSocketReadyForAnotherAttempt)
{
    const std::uint16_t port = closedPort();
    Socket s;
    ASSERT_TRUE(s.open());
    sockaddr_in remote{};
    ASSERT_TRUE(win::resolveHost("127.0.0.1", port, remote));
    EXPECT_EQ(s.connect(remote, milliseconds(1000)).error(), win::WSAECONNREFUSED);
    EXPECT_EQ(s.connect(remote, milliseconds(0)).error(), 10061);

    Socket listener;
    ASSERT_TRUE(listener.listen("127.0.0.1", 0, 1));
    SocketName name;
    ASSERT_TRUE(listener.localName(name));
    ASSERT_TRUE(win::resolveHost("127.0.0.1", name.port, remote));
    EXPECT_TRUE(s.connect(remote, milliseconds(1000)));
}

TEST(Socket, LocalSocketsConnectToTheirFileWithinTheLimit)
{
    qvtest::TempDir dir;
    const std::string path = dir.file("listener");
    Socket listener;
    ASSERT_TRUE(listener.listenLocal(path, 4));
    EXPECT_TRUE(closesOnExec(listener));
    Socket client;
    ASSERT_TRUE(client.connectLocal(path, milliseconds(5000)));
    EXPECT_TRUE(closesOnExec(client));
    Socket accepted;
    ASSERT_TRUE(listener.accept(accepted));
    ASSERT_TRUE(client.sendAll("ok"));
    char got[2] = {};
    ASSERT_TRUE(accepted.receiveAll(got, sizeof got));
    EXPECT_EQ(std::string(got, 2), "ok");

    // Nothing listens, no such file, a path too long for the family: failures, and the
    // socket holds nothing afterwards.
    listener.close();
    struct Case {
        std::string path;
        int error;
    };
    for (const Case& c : {Case{path, win::WSAECONNREFUSED}, Case{dir.file("none"), win::WSAEINVAL},
                          Case{std::string(200, 'x'), win::WSAEINVAL}, Case{"", win::WSAEINVAL}}) {
        Socket s;
        EXPECT_EQ(s.connectLocal(c.path, milliseconds(1000)).error(), c.error) << c.path;
        EXPECT_FALSE(s.isOpen()) << c.path;
    }
    Socket taken;
    EXPECT_EQ(taken.listenLocal(path, 1).error(), win::WSAEADDRINUSE) << "the file is still there";
    EXPECT_FALSE(taken.isOpen());
}

TEST(Socket, SendingToAClosedPeerFailsWithoutKillingTheProcess)
{
    Connected c;
    c.server.close();
    // The first send may still be taken; the reset it draws fails a later one. Without
    // MSG_NOSIGNAL that one would raise SIGPIPE and end the test program.
    SocketStatus sent = SocketStatus::success();
    const std::string block(65536, 'x');
    for (int i = 0; i < 100 && sent; ++i)
        sent = c.client.sendAll(block);
    EXPECT_FALSE(sent);
    EXPECT_TRUE(sent.error() == win::WSAECONNRESET || sent.error() == win::WSAECONNABORTED)
        << sent.error();
}

TEST(Socket, NamesResolveToIPv4AndAnUnresolvableOneIs10022)
{
    sockaddr_in address{};
    ASSERT_TRUE(win::resolveHost("localhost", 80, address));
    EXPECT_EQ(address.sin_family, AF_INET);
    EXPECT_EQ(ntohl(address.sin_addr.s_addr) >> 24, 127u);
    EXPECT_EQ(ntohs(address.sin_port), 80);

    // A label longer than 63 characters cannot be a host name; no resolver is asked.
    EXPECT_EQ(win::resolveHost(std::string(70, 'a') + ".invalid", 80, address).error(), 10022);
    EXPECT_EQ(win::resolveHost("", 80, address).error(), 10022);

    Socket s;
    ASSERT_TRUE(s.open());
    EXPECT_EQ(s.bind("not.an.address", 0).error(), 10022);
}

TEST(Socket, CallsOnAClosedSocketFailWith10009)
{
    Socket s;
    EXPECT_FALSE(s.isOpen());
    char byte = 0;
    EXPECT_EQ(s.send(&byte, 1).error(), win::WSAEBADF);
    EXPECT_EQ(s.receive(&byte, 1).error(), win::WSAEBADF);
    Socket accepted;
    EXPECT_EQ(s.accept(accepted).error(), win::WSAEBADF);
    EXPECT_FALSE(accepted.isOpen());
}

TEST(Socket, OneScatteredReceiveFillsItsPartsInOrder)
{
    Connected c;
    ASSERT_TRUE(c.server.sendAll("abcdefg"));
    // Waits for the bytes so that one receive call sees them all.
    ASSERT_TRUE(c.client.waitReadable(milliseconds(5000)));
    char head[2];
    char body[3];
    char rest[8];
    const std::span<char> parts[] = {head, body, rest};
    EXPECT_EQ(c.client.receive(parts), SocketStatus::success(7));
    EXPECT_EQ(std::string_view(head, 2), "ab");
    EXPECT_EQ(std::string_view(body, 3), "cde");
    EXPECT_EQ(std::string_view(rest, 2), "fg");

    const std::span<char> tooMany[9] = {};
    EXPECT_EQ(c.client.receive(tooMany).error(), win::WSAEINVAL);
    c.server.close();
    EXPECT_EQ(c.client.receive(parts), SocketStatus::success(0));
}

namespace {

void ignoreSignal(int) {}

// A handler for SIGUSR1 without SA_RESTART while it lives: a blocked send the signal
// interrupts returns what it has sent so far.
class InterruptingSignal {
public:
    InterruptingSignal()
    {
        struct sigaction action {};
        action.sa_handler = &ignoreSignal;
        sigemptyset(&action.sa_mask);
        EXPECT_EQ(::sigaction(SIGUSR1, &action, &previous_), 0);
    }
    ~InterruptingSignal() { ::sigaction(SIGUSR1, &previous_, nullptr); }
    InterruptingSignal(const InterruptingSignal&) = delete;
    InterruptingSignal& operator=(const InterruptingSignal&) = delete;

private:
    struct sigaction previous_ {};
};

} // namespace

TEST(Socket, AGatherSendDeliversEveryPartInOrderAcrossPartialSends)
{
    Connected c;
    // A small send buffer, a reader that takes small pieces and interrupts the sender after
    // each: the send is taken in many pieces, some ending inside a part.
    ASSERT_TRUE(c.server.setOption(SOL_SOCKET, SO_SNDBUF, 4096));
    const InterruptingSignal signal;

    const std::string head = "HEAD";
    std::string body(1 << 20, '\0');
    for (std::size_t i = 0; i < body.size(); ++i)
        body[i] = static_cast<char>('a' + i % 26);
    const std::string tail = "TAIL";
    const std::string_view parts[] = {head, {}, body, tail};
    const std::size_t total = head.size() + body.size() + tail.size();

    std::string received;
    const pthread_t sender = ::pthread_self();
    std::thread reader([&] {
        char piece[1000];
        while (received.size() < total) {
            const SocketStatus got = c.client.receive(piece, sizeof piece);
            if (!got || got.bytes() == 0) return;
            received.append(piece, got.bytes());
            ::pthread_kill(sender, SIGUSR1);
        }
    });
    const SocketStatus sent = c.server.sendAll(parts);
    // A failed send leaves the reader waiting: closing our side ends it.
    if (!sent) {
        [[maybe_unused]] const SocketStatus shut = c.server.shutdown(SHUT_RDWR);
    }
    reader.join();
    EXPECT_EQ(sent, SocketStatus::success(total));
    ASSERT_EQ(received.size(), total);
    EXPECT_TRUE(received == head + body + tail);

    // Nothing to send is sent at once; more parts than a call takes are refused.
    EXPECT_EQ(c.server.sendAll(std::span<const std::string_view>()), SocketStatus::success(0));
    const std::string_view tooMany[9] = {};
    EXPECT_EQ(c.server.sendAll(tooMany).error(), win::WSAEINVAL);
}

// The thread's blocking hook: a socket call that waits runs it between slices, held to the
// receive time limit; the hook runs with none set, and only on its own thread.
TEST(BlockingHook, AReceiveThatWaitsRunsTheHookUntilTheBytesCome)
{
    Connected pair;
    // Bounded, so that a receive that never runs the hook fails rather than hangs.
    ASSERT_TRUE(pair.client.setReceiveTimeout(milliseconds(5000)));
    int runs = 0;
    bool hookSetInside = true;
    const win::ScopedBlockingHook hook([&] {
        hookSetInside = win::blockingHookSet();
        // The peer answers only after the waiting side has let its events in a few times.
        if (++runs == 3) {
            EXPECT_TRUE(pair.server.sendAll("x"));
        }
    });
    char byte = 0;
    const win::SocketStatus got = pair.client.receive(&byte, 1);
    ASSERT_TRUE(got) << got.error();
    EXPECT_EQ(byte, 'x');
    EXPECT_EQ(runs, 3);
    // A socket call made by the hook waits plainly, never in another hooked wait.
    EXPECT_FALSE(hookSetInside);
    EXPECT_TRUE(win::blockingHookSet());
}

TEST(BlockingHook, AHookedReceiveKeepsTheTimeLimitAndItsFailure)
{
    Connected plain;
    ASSERT_TRUE(plain.client.setReceiveTimeout(milliseconds(50)));
    char byte = 0;
    const win::SocketStatus unhooked = plain.client.receive(&byte, 1);
    ASSERT_FALSE(unhooked);

    Connected pair;
    ASSERT_TRUE(pair.client.setReceiveTimeout(milliseconds(50)));
    const win::ScopedBlockingHook hook([] {});
    const win::SocketStatus hooked = pair.client.receive(&byte, 1);
    ASSERT_FALSE(hooked);
    EXPECT_EQ(hooked.error(), unhooked.error());
}

TEST(BlockingHook, OnlyItsOwnThreadRunsItAndTheOneBeforeComesBack)
{
    int outer = 0;
    const win::ScopedBlockingHook first([&] { ++outer; });
    {
        const win::ScopedBlockingHook second([] {});
        bool otherThreadHasOne = true;
        std::thread([&] { otherThreadHasOne = win::blockingHookSet(); }).join();
        EXPECT_FALSE(otherThreadHasOne);
    }
    win::runBlockingHook();
    EXPECT_EQ(outer, 1);
}
