/*
 * Wraps the POSIX socket calls and turns errno into Windows Sockets numbers right after a call
 * fails, before another call can change it. Handles travel as unsigned and are cast back to
 * descriptors at each system call. Connecting takes several steps: createStream gives a
 * non-blocking socket, connect may answer would-block, waitFor then waits for writability, and
 * pendingError tells how the attempt ended.
 */
#include "base/SocketCalls.h"

#include "platform/win/Errors.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace qvbase::sockets {

namespace {

int lastError()
{
    return win::wsaErrorFromErrno(errno);
}

int fd(unsigned s)
{
    return static_cast<int>(s);
}

} // namespace

unsigned createStream(int& error)
{
    int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (s < 0) {
        error = lastError();
        return kInvalid;
    }
    return static_cast<unsigned>(s);
}

bool setNonBlocking(unsigned s, int& error)
{
    int flags = ::fcntl(fd(s), F_GETFL);
    // The flags are read first and written back with one bit added, so the descriptor's other
    // flags survive.
    if (flags < 0 || ::fcntl(fd(s), F_SETFL, flags | O_NONBLOCK) < 0) {
        error = lastError();
        return false;
    }
    return true;
}

bool resolve(const std::string& host, in_addr& address, int& error)
{
    if (::inet_pton(AF_INET, host.c_str(), &address) == 1) return true;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (int rc = ::getaddrinfo(host.c_str(), nullptr, &hints, &found); rc != 0 || !found) {
        error = win::wsaErrorFromGai(rc);
        return false;
    }
    // The hints admit AF_INET alone, which makes this cast valid. The address is copied out before
    // the list is freed.
    address = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr;
    ::freeaddrinfo(found);
    return true;
}

int connect(unsigned s, const sockaddr_in& peer)
{
    if (::connect(fd(s), reinterpret_cast<const sockaddr*>(&peer), sizeof peer) == 0) return 0;
    if (errno == EINPROGRESS) return win::WSAEWOULDBLOCK;
    return lastError();
}

int pendingError(unsigned s)
{
    int err = 0;
    socklen_t length = sizeof err;
    if (::getsockopt(fd(s), SOL_SOCKET, SO_ERROR, &err, &length) != 0) return lastError();
    // Reading SO_ERROR also clears it, so a second call would answer 0.
    return err == 0 ? 0 : win::wsaErrorFromErrno(err);
}

int send(unsigned s, const void* data, int length, int flags, int& error)
{
    // A non-blocking socket may take fewer bytes than asked for; the caller goes on from the
    // returned count.
    ssize_t n = ::send(fd(s), data, static_cast<size_t>(length), flags | MSG_NOSIGNAL);
    if (n < 0) {
        error = lastError();
        return -1;
    }
    return static_cast<int>(n);
}

int receive(unsigned s, void* buffer, int length, int flags, int& error)
{
    ssize_t n = ::recv(fd(s), buffer, static_cast<size_t>(length), flags);
    if (n < 0) {
        error = lastError();
        return -1;
    }
    return static_cast<int>(n);
}

int waitFor(unsigned s, Readiness readiness, int seconds, int& error)
{
    using namespace std::chrono;
    pollfd p{fd(s), static_cast<short>(readiness == Readiness::Read ? POLLIN : POLLOUT), 0};
    auto end = steady_clock::now() + std::chrono::seconds(seconds);
    for (;;) {
        auto left = duration_cast<milliseconds>(end - steady_clock::now()).count();
        // The time left is worked out anew each round, so signals do not lengthen the wait: 5
        // seconds interrupted after 2 polls on for about 3000 ms. With none left, the poll still
        // looks once without blocking.
        int n = ::poll(&p, 1, left > 0 ? static_cast<int>(left) : 0);
        if (n > 0) return 1;
        if (n == 0) return 0;
        if (errno != EINTR) {
            error = lastError();
            return -1;
        }
    }
}

void shutdownSending(unsigned s)
{
    ::shutdown(fd(s), SHUT_WR);
}

void shutdownBoth(unsigned s)
{
    ::shutdown(fd(s), SHUT_RDWR);
}

void close(unsigned s)
{
    ::close(fd(s));
}

bool peerName(unsigned s, std::string& address, unsigned& port)
{
    sockaddr_in peer{};
    socklen_t length = sizeof peer;
    if (::getpeername(fd(s), reinterpret_cast<sockaddr*>(&peer), &length) != 0 ||
        peer.sin_family != AF_INET)
        return false;
    char text[INET_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET, &peer.sin_addr, text, sizeof text);
    address = text;
    port = ntohs(peer.sin_port);
    return true;
}

} // namespace qvbase::sockets
