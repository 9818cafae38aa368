#include "qvlink/core/tests/ScriptedPeer.h"

#include <arpa/inet.h>
#include <poll.h>
#include <unistd.h>

#include <stdexcept>

namespace qvtest {

namespace {

std::string readUpTo(int fd, std::size_t n)
{
    std::string out;
    char buffer[8192];
    while (out.size() < n) {
        const ssize_t got = ::recv(fd, buffer, std::min(sizeof buffer, n - out.size()), 0);
        if (got <= 0) break;
        out.append(buffer, static_cast<std::size_t>(got));
    }
    return out;
}

void writeAll(int fd, const std::string& bytes)
{
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += static_cast<std::size_t>(n);
    }
}

} // namespace

ScriptedPeer::ScriptedPeer(std::vector<PeerStep> script) : script_(std::move(script))
{
    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof local;
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
        ::listen(listenFd_, 1) != 0 ||
        ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&local), &size) != 0)
        throw std::runtime_error("scripted peer cannot listen");
    port_ = ntohs(local.sin_port);
    thread_ = std::thread([this] { run(); });
}

ScriptedPeer::~ScriptedPeer()
{
    ::shutdown(listenFd_, SHUT_RDWR);
    if (thread_.joinable()) thread_.join();
    ::close(listenFd_);
}

void ScriptedPeer::run()
{
    pollfd p{listenFd_, POLLIN, 0};
    if (::poll(&p, 1, 10000) <= 0) return;
    const int fd = ::accept(listenFd_, nullptr, nullptr);
    if (fd < 0) return;
    for (const auto& step : script_) {
        const std::string got = readUpTo(fd, step.expect);
        received_ += got;
        if (got.size() < step.expect) break;
        writeAll(fd, step.reply);
    }
    // Whatever else the client sends, until it closes.
    received_ += readUpTo(fd, static_cast<std::size_t>(-1));
    ::close(fd);
}

std::string ScriptedPeer::received()
{
    if (thread_.joinable()) thread_.join();
    return received_;
}

SocketPair::SocketPair()
{
    int fds[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0)
        throw std::runtime_error("socketpair failed");
    client = fds[0];
    peer = fds[1];
}

SocketPair::~SocketPair()
{
    ::close(peer);
}

void SocketPair::write(const std::string& bytes) const
{
    writeAll(peer, bytes);
}

std::string SocketPair::read(std::size_t n) const
{
    return readUpTo(peer, n);
}

std::string SocketPair::readAvailable(int waitMs) const
{
    std::string out;
    char buffer[8192];
    pollfd p{peer, POLLIN, 0};
    while (::poll(&p, 1, waitMs) > 0) {
        const ssize_t got = ::recv(peer, buffer, sizeof buffer, 0);
        if (got <= 0) break;
        out.append(buffer, static_cast<std::size_t>(got));
    }
    return out;
}

} // namespace qvtest
