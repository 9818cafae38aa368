#include "testing/LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace qvtest {

LoopbackConnection::~LoopbackConnection()
{
    ::close(fd_);
}

bool LoopbackConnection::fill()
{
    char chunk[4096];
    for (;;) {
        const ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        buffer_.append(chunk, static_cast<std::size_t>(n));
        return true;
    }
}

bool LoopbackConnection::readUntil(std::string_view terminator, std::string& out)
{
    for (;;) {
        if (const std::size_t at = buffer_.find(terminator); at != std::string::npos) {
            out = buffer_.substr(0, at + terminator.size());
            buffer_.erase(0, at + terminator.size());
            return true;
        }
        if (!fill()) return false;
    }
}

bool LoopbackConnection::readLine(std::string& line)
{
    if (!readUntil("\n", line)) return false;
    line.pop_back();
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

int LoopbackConnection::peek()
{
    if (buffer_.empty() && !fill()) return -1;
    return static_cast<unsigned char>(buffer_.front());
}

bool LoopbackConnection::write(std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

LoopbackServer::LoopbackServer(Handler handler) : handler_(std::move(handler))
{
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener_ < 0) throw std::runtime_error("socket failed");
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof local;
    if (::bind(listener_, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0 ||
        ::listen(listener_, 8) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&local), &size) != 0) {
        ::close(listener_);
        throw std::runtime_error("cannot listen on loopback");
    }
    port_ = ntohs(local.sin_port);
    thread_ = std::thread([this] { serve(); });
}

LoopbackServer::~LoopbackServer()
{
    stop();
}

void LoopbackServer::stop()
{
    if (!thread_.joinable()) return;
    // A listening socket that is shut down makes the blocked accept return.
    ::shutdown(listener_, SHUT_RDWR);
    thread_.join();
    ::close(listener_);
}

void LoopbackServer::serve()
{
    for (;;) {
        const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED) continue;
            return;
        }
        LoopbackConnection connection(fd);
        handler_(connection);
    }
}

} // namespace qvtest
