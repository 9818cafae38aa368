#include "qvlink/core/tests/ScriptedPeer.h"

#include "platform/win/Errors.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>

namespace qvtest {

namespace {

using std::chrono::milliseconds;

// The client closing or resetting its side ends a conversation; any other failure is the
// test's.
bool clientWentAway(win::SocketStatus status)
{
    return status.error() == win::WSAECONNRESET || status.error() == win::WSAECONNABORTED;
}

// Up to n bytes: fewer when the client closed first.
std::string readUpTo(win::Socket& socket, std::size_t n)
{
    std::string out;
    char buffer[8192];
    while (out.size() < n) {
        const win::SocketStatus got =
            socket.receive(buffer, std::min(sizeof buffer, n - out.size()));
        if (!got) {
            EXPECT_TRUE(clientWentAway(got)) << "peer receive failed: " << got.error();
            break;
        }
        if (got.bytes() == 0) break;
        out.append(buffer, got.bytes());
    }
    return out;
}

void writeAll(win::Socket& socket, const std::string& bytes)
{
    const win::SocketStatus sent = socket.sendAll(bytes);
    EXPECT_TRUE(sent) << "peer send failed: " << sent.error();
}

} // namespace

ScriptedPeer::ScriptedPeer(std::vector<PeerStep> script) : script_(std::move(script))
{
    win::SocketName name;
    if (!listener_.listen("127.0.0.1", 0, 1) || !listener_.localName(name))
        throw std::runtime_error("scripted peer cannot listen");
    port_ = name.port;
    thread_ = std::thread([this] { run(); });
}

ScriptedPeer::~ScriptedPeer()
{
    // Wakes a peer still waiting for its client.
    EXPECT_TRUE(listener_.shutdown(SHUT_RDWR));
    if (thread_.joinable()) thread_.join();
}

void ScriptedPeer::run()
{
    // No client within the time, or the peer closed before one came: nothing was said.
    if (!listener_.waitReadable(milliseconds(10000))) return;
    win::Socket connection;
    if (!listener_.accept(connection)) return;
    for (const auto& step : script_) {
        const std::string got = readUpTo(connection, step.expect);
        received_ += got;
        if (got.size() < step.expect) break;
        writeAll(connection, step.reply);
        if (step.thenClose) {
            EXPECT_TRUE(connection.shutdown(SHUT_WR));
            break;
        }
    }
    // Whatever else the client sends, until it closes.
    received_ += readUpTo(connection, static_cast<std::size_t>(-1));
}

std::string ScriptedPeer::received()
{
    if (thread_.joinable()) thread_.join();
    return received_;
}

SocketPair::SocketPair()
{
    if (!win::Socket::pair(client, peer)) throw std::runtime_error("socketpair failed");
}

void SocketPair::write(const std::string& bytes)
{
    writeAll(peer, bytes);
}

std::string SocketPair::read(std::size_t n)
{
    return readUpTo(peer, n);
}

std::string SocketPair::readAvailable(int waitMs)
{
    std::string out;
    char buffer[8192];
    while (peer.waitReadable(milliseconds(waitMs))) {
        const win::SocketStatus got = peer.receive(buffer, sizeof buffer);
        EXPECT_TRUE(got) << "peer receive failed: " << got.error();
        if (!got || got.bytes() == 0) break;
        out.append(buffer, got.bytes());
    }
    return out;
}

} // namespace qvtest
