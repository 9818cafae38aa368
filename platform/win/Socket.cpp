/*
 * Wraps the system's socket calls so that each outcome comes back as a SocketStatus, with errno
 * values turned into Windows Sockets numbers in one place. A socket is opened first, then bound
 * and listened on or connected, and after that the send and receive calls move bytes through it.
 * Before they block, those calls pass through hookedWait, which reads the receive limit and
 * blocking mode that setReceiveTimeout and setBlocking record. The whole-transfer calls loop over
 * single calls until the count is met, and both kinds of connect share one bounded attempt in
 * connectTo.
 */
#include "platform/win/Socket.h"

#include "platform/win/BlockingHook.h"

#include "platform/win/Errors.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/uio.h>
#include <sys/un.h>

#include <algorithm>
#include <cerrno>

namespace win {

// An error of 0 becomes WSAEINVAL, so a failure never carries the number that means no error.
SocketStatus SocketStatus::failure(int wsaError)
{
    return SocketStatus(wsaError != 0 ? wsaError : WSAEINVAL, 0);
}

SocketStatus SocketStatus::fromErrno(int err)
{
    return failure(wsaErrorFromErrno(err));
}

namespace {

// Call this straight after the failing call, since anything run in between, a close included, may
// change errno.
SocketStatus lastErrno()
{
    return SocketStatus::fromErrno(errno);
}

// `out` is written only once the address has been turned into text, so a failure leaves it as the
// caller passed it.
SocketStatus describe(const sockaddr_in& address, SocketName& out)
{
    char text[INET_ADDRSTRLEN] = {};
    if (::inet_ntop(AF_INET, &address.sin_addr, text, sizeof text) == nullptr) return lastErrno();
    out.address = text;
    out.port = ntohs(address.sin_port);
    return SocketStatus::success();
}

bool parseDotted(const std::string& text, in_addr& out)
{
    return ::inet_pton(AF_INET, text.c_str(), &out) == 1;
}

// Rounds nothing up and never goes below 0: a deadline already passed gives 0, a last look without
// waiting, where a negative number would make poll wait for ever. Waits beyond the range of an int
// are cut to its largest value.
int pollMs(std::chrono::milliseconds left)
{
    return static_cast<int>(std::clamp<long long>(left.count(), 0, 0x7FFFFFFF));
}

} // namespace

// A dotted address is taken as it stands and never reaches the resolver. For a name only the
// address is copied from the first result, so the port set at the start stays.
SocketStatus resolveHost(const std::string& host, std::uint16_t port, sockaddr_in& out)
{
    out = sockaddr_in{};
    out.sin_family = AF_INET;
    out.sin_port = htons(port);
    if (parseDotted(host, out.sin_addr)) return SocketStatus::success();
    addrinfo hints{};
    hints.ai_family = AF_INET;
    // Without a socket type the resolver would list each address once per type.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (host.empty() || ::getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 ||
        found == nullptr)
        return SocketStatus::failure(WSAEINVAL);
    // The address is copied out before the list that holds it is freed.
    out.sin_addr = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr;
    ::freeaddrinfo(found);
    return SocketStatus::success();
}

SocketStatus Socket::open(int type, int protocol)
{
    fd_.reset(::socket(AF_INET, type | SOCK_CLOEXEC, protocol));
    return fd_ ? SocketStatus::success() : lastErrno();
}

// On failure neither socket is touched; on success both let go of what they held.
SocketStatus Socket::pair(Socket& first, Socket& second)
{
    int fds[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0) return lastErrno();
    first.fd_.reset(fds[0]);
    second.fd_.reset(fds[1]);
    return SocketStatus::success();
}

SocketStatus Socket::bind(std::string_view address, std::uint16_t port)
{
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_port = htons(port);
    // This stands when `address` is empty; parseDotted overwrites it otherwise.
    local.sin_addr.s_addr = htonl(INADDR_ANY);
    if (!address.empty() && !parseDotted(std::string(address), local.sin_addr))
        return SocketStatus::failure(WSAEINVAL);
    if (::bind(fd_.get(), reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0)
        return lastErrno();
    return SocketStatus::success();
}

SocketStatus Socket::listen(int backlog)
{
    return ::listen(fd_.get(), backlog) == 0 ? SocketStatus::success() : lastErrno();
}

// Each step runs only if the one before succeeded, so the status returned is that of the first
// failure. The option has to be set before bind, which is the call that consults it. Any failure
// closes the new socket.
SocketStatus Socket::listen(std::string_view address, std::uint16_t port, int backlog,
                            bool reuseAddress)
{
    SocketStatus status = open();
    if (status && reuseAddress) status = setOption(SOL_SOCKET, SO_REUSEADDR, 1);
    if (status) status = bind(address, port);
    if (status) status = listen(backlog);
    if (!status) close();
    return status;
}

SocketStatus Socket::connect(const sockaddr_in& remote, std::chrono::milliseconds limit)
{
    return connectTo(reinterpret_cast<const sockaddr*>(&remote), sizeof remote, limit);
}

SocketStatus Socket::connectLocal(std::string_view path, std::chrono::milliseconds limit)
{
    sockaddr_un address{};
    if (const SocketStatus opened = openLocal(path, address); !opened) return opened;
    const SocketStatus status =
        connectTo(reinterpret_cast<const sockaddr*>(&address), sizeof address, limit);
    if (!status) close();
    return status;
}

// The path must leave room for its ending zero: with the 108 bytes Linux gives sun_path, 107
// characters fit and 108 are refused. A refused path also closes the socket held before, so the
// caller is left with none.
SocketStatus Socket::openLocal(std::string_view path, sockaddr_un& address)
{
    address = sockaddr_un{};
    address.sun_family = AF_UNIX;
    if (path.empty() || path.size() >= sizeof address.sun_path) {
        close();
        return SocketStatus::failure(WSAEINVAL);
    }
    // copy adds no ending zero; the cleared structure supplies it.
    path.copy(address.sun_path, path.size());
    fd_.reset(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    return fd_ ? SocketStatus::success() : lastErrno();
}

SocketStatus Socket::listenLocal(std::string_view path, int backlog)
{
    sockaddr_un address{};
    if (const SocketStatus opened = openLocal(path, address); !opened) return opened;
    if (::bind(fd_.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        // Taken before close, which could change errno.
        const SocketStatus failed = lastErrno();
        close();
        return failed;
    }
    const SocketStatus status = listen(backlog);
    if (!status) close();
    return status;
}

// Works in three steps: switch to non-blocking, connect and wait for the outcome, then put the old
// flags back. The flags are restored on failure too, so nonBlocking_ stays true to the descriptor
// and needs no update here.
SocketStatus Socket::connectTo(const sockaddr* remote, socklen_t size,
                               std::chrono::milliseconds limit)
{
    // Non-blocking connect and a wait for the outcome, so that the attempt can be bounded
    // and a signal does not leave the connection half made.
    const int fd = fd_.get();
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) != 0) return lastErrno();

    int error = 0;
    if (::connect(fd, remote, size) != 0) {
        error = errno;
        // An interrupted connect goes on in the background just as one in progress does, so both
        // are waited for; calling connect again would only report that an attempt is under way.
        if (error == EINPROGRESS || error == EINTR) {
            using Clock = std::chrono::steady_clock;
            // Fixed once, so that interruptions and hook slices do not stretch the limit.
            const auto deadline = Clock::now() + limit;
            const bool hooked = blockingHookSet();
            for (;;) {
                // A limit of 0 waits without end (-1); otherwise what is left is worked out afresh
                // on each turn.
                int waitMs = limit.count() == 0
                                 ? -1
                                 : pollMs(std::chrono::duration_cast<std::chrono::milliseconds>(
                                       deadline - Clock::now()));
                // A hooked wait looks up between slices, as a receive's does.
                const bool slice = hooked && (waitMs < 0 || waitMs > kBlockingHookSlice.count());
                if (slice) waitMs = static_cast<int>(kBlockingHookSlice.count());
                pollfd p{fd, POLLOUT, 0};
                const int ready = ::poll(&p, 1, waitMs);
                if (ready < 0 && errno == EINTR) continue;
                if (ready == 0 && slice) {
                    runBlockingHook();
                    continue;
                }
                if (ready < 0) {
                    error = errno;
                } else if (ready == 0) {
                    error = ETIMEDOUT;
                } else {
                    // Writable only means the attempt is over. SO_ERROR tells how it ended and
                    // replaces the EINPROGRESS or EINTR in `error`, with 0 for a connection made.
                    socklen_t size = sizeof error;
                    if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0) error = errno;
                }
                break;
            }
        }
    }
    if (error != 0) {
        // A failed attempt leaves the socket marked as connecting; dissolving the
        // association makes it ready for the next attempt. Its own outcome changes nothing.
        sockaddr none{};
        none.sa_family = AF_UNSPEC;
        [[maybe_unused]] const int dissolved = ::connect(fd, &none, sizeof none);
    }
    // A failure to restore the flags is reported only if the connection itself succeeded, so it
    // never hides the reason an attempt failed.
    if (::fcntl(fd, F_SETFL, flags) != 0 && error == 0) error = errno;
    return error == 0 ? SocketStatus::success() : SocketStatus::fromErrno(error);
}

// The socket must be open already. A name that does not resolve leaves it untouched, and the zero
// limit means no deadline of ours.
SocketStatus Socket::connect(const std::string& host, std::uint16_t port)
{
    sockaddr_in remote{};
    if (const SocketStatus resolved = resolveHost(host, port, remote); !resolved) return resolved;
    return connect(remote, std::chrono::milliseconds(0));
}

SocketStatus Socket::accept(Socket& connection)
{
    connection.close();
    for (;;) {
        // accept4 sets close-on-exec in the same step, so a child started by another thread cannot
        // inherit the connection.
        const int fd = ::accept4(fd_.get(), nullptr, nullptr, SOCK_CLOEXEC);
        if (fd >= 0) {
            connection.fd_.reset(fd);
            return SocketStatus::success();
        }
        if (errno != EINTR) return lastErrno();
    }
}

SocketStatus Socket::setOption(int level, int name, int value)
{
    return ::setsockopt(fd_.get(), level, name, &value, sizeof value) == 0 ? SocketStatus::success()
                                                                           : lastErrno();
}

// The limit is kept twice: the system's copy bounds a plain receive, and receiveLimit_ bounds a
// hooked one, which waits in poll where SO_RCVTIMEO has no effect. For example, 1500 ms becomes 1
// second and 500000 microseconds; 0 means no limit in both. The copy is recorded only after the
// system took the value, so the two agree.
SocketStatus Socket::setReceiveTimeout(std::chrono::milliseconds limit)
{
    timeval value{};
    value.tv_sec = static_cast<time_t>(limit.count() / 1000);
    value.tv_usec = static_cast<suseconds_t>((limit.count() % 1000) * 1000);
    if (::setsockopt(fd_.get(), SOL_SOCKET, SO_RCVTIMEO, &value, sizeof value) != 0)
        return lastErrno();
    receiveLimit_ = limit;
    return SocketStatus::success();
}

// Change the mode through this call rather than on the bare descriptor, because hookedWait goes by
// nonBlocking_ and does not ask the system.
SocketStatus Socket::setBlocking(bool blocking)
{
    int nonBlocking = blocking ? 0 : 1;
    if (::ioctl(fd_.get(), FIONBIO, &nonBlocking) != 0) return lastErrno();
    nonBlocking_ = !blocking;
    return SocketStatus::success();
}

SocketStatus Socket::shutdown(int how)
{
    return ::shutdown(fd_.get(), how) == 0 ? SocketStatus::success() : lastErrno();
}

SocketStatus Socket::localName(SocketName& out) const
{
    sockaddr_in local{};
    socklen_t size = sizeof local;
    if (::getsockname(fd_.get(), reinterpret_cast<sockaddr*>(&local), &size) != 0)
        return lastErrno();
    return describe(local, out);
}

SocketStatus Socket::peerName(SocketName& out) const
{
    sockaddr_in peer{};
    socklen_t size = sizeof peer;
    if (::getpeername(fd_.get(), reinterpret_cast<sockaddr*>(&peer), &size) != 0)
        return lastErrno();
    return describe(peer, out);
}

// Returns success at once when the call must not block or the thread has no hook, leaving any
// waiting to the call that follows. Otherwise it polls one slice at a time. The limit is checked
// only after a slice ends, so a timeout can come up to about a slice late. An interrupted poll
// counts as a slice ended early: the time is checked and the hook runs.
SocketStatus Socket::hookedWait(short events, std::chrono::milliseconds limit, int flags) const
{
    if (nonBlocking_ || (flags & MSG_DONTWAIT) != 0 || !blockingHookSet())
        return SocketStatus::success();
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    for (;;) {
        pollfd p{fd_.get(), events, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(kBlockingHookSlice.count()));
        // Ready, closed or failed: the call itself tells which.
        if (ready > 0) return SocketStatus::success();
        if (ready < 0 && errno != EINTR) return lastErrno();
        // The same failure as the system's own time limit gives a plain receive.
        if (limit.count() > 0 && Clock::now() - start >= limit)
            return SocketStatus::fromErrno(EAGAIN);
        runBlockingHook();
    }
}

// The zero limit means a hooked send waits as long as it takes; the receive limit does not apply
// to it.
SocketStatus Socket::send(const char* data, std::size_t length, int flags)
{
    if (const SocketStatus ready = hookedWait(POLLOUT, std::chrono::milliseconds(0), flags); !ready)
        return ready;
    for (;;) {
        const ssize_t n = ::send(fd_.get(), data, length, flags | MSG_NOSIGNAL);
        if (n >= 0) return SocketStatus::success(static_cast<std::size_t>(n));
        if (errno != EINTR) return lastErrno();
    }
}

// A failure part way returns that piece's error without the count already sent, so the caller
// cannot resume from it. Empty input succeeds without a call to the system.
SocketStatus Socket::sendAll(std::string_view bytes, int flags)
{
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const SocketStatus piece = send(bytes.data() + sent, bytes.size() - sent, flags);
        if (!piece) return piece;
        sent += piece.bytes();
    }
    return SocketStatus::success(sent);
}

// Keeps a window of parts still to send, `next` and `left`, and moves it past what each call took.
// More than 8 parts are refused before anything is sent, as the vectors sit in a fixed array.
SocketStatus Socket::sendAll(std::span<const std::string_view> parts, int flags)
{
    constexpr std::size_t kMostParts = 8;
    if (parts.size() > kMostParts) return SocketStatus::failure(WSAEINVAL);
    iovec vectors[kMostParts];
    std::size_t total = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // The system only reads through these.
        vectors[i] = {const_cast<char*>(parts[i].data()), parts[i].size()};
        total += parts[i].size();
    }
    iovec* next = vectors;
    std::size_t left = parts.size();
    std::size_t sent = 0;
    while (sent < total) {
        // Parts already taken whole (or empty ones) are not handed over again.
        while (next->iov_len == 0) {
            ++next;
            --left;
        }
        msghdr message{};
        message.msg_iov = next;
        message.msg_iovlen = left;
        if (const SocketStatus ready = hookedWait(POLLOUT, std::chrono::milliseconds(0), flags);
            !ready)
            return ready;
        const ssize_t n = ::sendmsg(fd_.get(), &message, flags | MSG_NOSIGNAL);
        if (n < 0) {
            if (errno == EINTR) continue;
            return lastErrno();
        }
        sent += static_cast<std::size_t>(n);
        // A partial send stops anywhere, within a part or between two.
        for (auto taken = static_cast<std::size_t>(n); taken > 0;) {
            const std::size_t step = std::min(taken, next->iov_len);
            next->iov_base = static_cast<char*>(next->iov_base) + step;
            next->iov_len -= step;
            taken -= step;
            if (next->iov_len == 0 && taken > 0) {
                ++next;
                --left;
            }
        }
    }
    return SocketStatus::success(sent);
}

SocketStatus Socket::receive(char* buffer, std::size_t length, int flags)
{
    if (const SocketStatus ready = hookedWait(POLLIN, receiveLimit_, flags); !ready) return ready;
    for (;;) {
        const ssize_t n = ::recv(fd_.get(), buffer, length, flags);
        if (n >= 0) return SocketStatus::success(static_cast<std::size_t>(n));
        if (errno != EINTR) return lastErrno();
    }
}

// The system fills a part before it starts the next: with parts of 4 and 10 bytes, 6 arriving
// bytes fill the first and put 2 in the second. A short count is normal, so the caller must work
// out from it which parts hold data.
SocketStatus Socket::receive(std::span<const std::span<char>> parts, int flags)
{
    constexpr std::size_t kMostParts = 8;
    if (parts.size() > kMostParts) return SocketStatus::failure(WSAEINVAL);
    iovec vectors[kMostParts];
    for (std::size_t i = 0; i < parts.size(); ++i)
        vectors[i] = {parts[i].data(), parts[i].size()};
    msghdr message{};
    message.msg_iov = vectors;
    message.msg_iovlen = parts.size();
    if (const SocketStatus ready = hookedWait(POLLIN, receiveLimit_, flags); !ready) return ready;
    for (;;) {
        const ssize_t n = ::recvmsg(fd_.get(), &message, flags);
        if (n >= 0) return SocketStatus::success(static_cast<std::size_t>(n));
        if (errno != EINTR) return lastErrno();
    }
}

// Each piece gets the receive limit anew, so the limit bounds the silence between pieces and not
// the whole transfer. On failure the buffer may already hold the first bytes, but their count is
// not returned.
SocketStatus Socket::receiveAll(char* buffer, std::size_t length, int flags)
{
    std::size_t have = 0;
    while (have < length) {
        const SocketStatus piece = receive(buffer + have, length - have, flags);
        if (!piece) return piece;
        // A closed peer gives 0 bytes as a success; without this check the loop would never end.
        if (piece.bytes() == 0) return SocketStatus::failure(WSAECONNRESET);
        have += piece.bytes();
    }
    return SocketStatus::success(have);
}

// The deadline is set once, so interruptions do not lengthen the wait, and a limit of 0 only
// looks. Unlike a receive, this wait does not run the blocking hook.
SocketStatus Socket::waitReadable(std::chrono::milliseconds limit) const
{
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + limit;
    for (;;) {
        pollfd p{fd_.get(), POLLIN, 0};
        const int ready = ::poll(
            &p, 1,
            pollMs(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now())));
        // Also true for a hang-up or an error on the socket, which the next receive reports.
        if (ready > 0) return SocketStatus::success();
        if (ready == 0) return SocketStatus::failure(WSAETIMEDOUT);
        if (errno != EINTR) return lastErrno();
    }
}

// Peeks at one byte without waiting. No bytes at all means the stream has ended, while a waiting
// byte counts as open, so a close behind unread data shows only once that data is read. A socket
// that holds nothing is not reported as closed.
bool Socket::peerClosed() const
{
    if (!fd_) return false;
    for (;;) {
        char byte = 0;
        const ssize_t n = ::recv(fd_.get(), &byte, 1, MSG_PEEK | MSG_DONTWAIT);
        if (n == 0) return true;
        if (n > 0) return false;
        if (errno == EINTR) continue;
        // Nothing to read yet means the connection is open and quiet; other errors, such as a
        // reset, count as closed.
        return errno != EAGAIN && errno != EWOULDBLOCK;
    }
}

} // namespace win
