#pragma once
// An IPv4 stream socket, or one of the local family where a call says so: every descriptor is
// opened close-on-exec and held by a UniqueFd, every send is MSG_NOSIGNAL (a peer that went away
// gives WSAECONNRESET, never SIGPIPE), interrupted calls are repeated, and failures come back as
// Windows Sockets error numbers through the one errno table. Blocking unless a call says otherwise;
// a blocking call of a thread with a blocking hook waits in slices and runs the hook between
// them (BlockingHook.h), held to the receive time limit as a plain wait is.
#include "platform/win/SocketStatus.h"
#include "platform/win/UniqueFd.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/un.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace win {

// A dotted IPv4 address and a port, as sockets report them.
struct SocketName {
    std::string address;
    std::uint16_t port = 0;
};

class Socket {
public:
    Socket() = default;
    explicit Socket(UniqueFd fd) : fd_(std::move(fd)) {}

    // A new IPv4 socket of `type` (SOCK_STREAM unless given); any socket held is closed.
    SocketStatus open(int type = SOCK_STREAM, int protocol = 0);
    // Two connected stream sockets of the local family.
    static SocketStatus pair(Socket& first, Socket& second);
    // A listening socket on `address` (dotted) and `port` (0: any free one); SO_REUSEADDR
    // when `reuseAddress`, so a restarted server binds its fixed port at once.
    SocketStatus listen(std::string_view address, std::uint16_t port, int backlog,
                        bool reuseAddress = false);

    // `address` is a dotted IPv4 address, or any when empty; anything else is WSAEINVAL.
    SocketStatus bind(std::string_view address, std::uint16_t port);
    SocketStatus listen(int backlog);
    // One connection attempt, bounded by `limit` when it is not zero. A failed attempt
    // leaves the socket ready for another.
    SocketStatus connect(const sockaddr_in& remote, std::chrono::milliseconds limit);
    // A new stream socket of the local family connected to the socket file at `path`,
    // the attempt bounded by `limit` when it is not zero (a listener whose queue is full
    // refuses at once). On failure the socket holds nothing.
    SocketStatus connectLocal(std::string_view path, std::chrono::milliseconds limit);
    // A new stream socket of the local family listening on a new socket file at `path`.
    SocketStatus listenLocal(std::string_view path, int backlog);
    // Resolves `host` and connects once without a time limit of ours.
    SocketStatus connect(const std::string& host, std::uint16_t port);
    // Accepts the next connection into `connection` (any socket it held is closed first;
    // on failure it holds none).
    SocketStatus accept(Socket& connection);

    SocketStatus setOption(int level, int name, int value);
    SocketStatus setReceiveTimeout(std::chrono::milliseconds limit);
    SocketStatus setBlocking(bool blocking);
    SocketStatus shutdown(int how);
    SocketStatus localName(SocketName& out) const;
    SocketStatus peerName(SocketName& out) const;

    // One send call: the bytes the system took.
    SocketStatus send(const char* data, std::size_t length, int flags = 0);
    // Sends until every byte is taken.
    SocketStatus sendAll(std::string_view bytes, int flags = 0);
    // Sends `parts` one after the other (at most 8 of them) until every byte is taken, without
    // joining them first: one call hands the system all of them, so a frame header and its data
    // leave together. The bytes sent in all.
    SocketStatus sendAll(std::span<const std::string_view> parts, int flags = 0);
    // One receive call: the bytes received, 0 when the peer closed.
    SocketStatus receive(char* buffer, std::size_t length, int flags = 0);
    // One receive call that fills `parts` one after the other (at most 8 of them): the bytes
    // received in all, 0 when the peer closed.
    SocketStatus receive(std::span<const std::span<char>> parts, int flags = 0);
    // Receives exactly `length` bytes; the peer closing first is WSAECONNRESET.
    SocketStatus receiveAll(char* buffer, std::size_t length, int flags = 0);
    // Success when something can be read (or the peer closed) within `limit`, WSAETIMEDOUT
    // when nothing came.
    SocketStatus waitReadable(std::chrono::milliseconds limit) const;
    // Whether the peer has ended the connection (closed or reset it) while no request waits
    // on it: only looks, and a byte waiting stays for its reader.
    [[nodiscard]] bool peerClosed() const;

    void close() { fd_.reset(); }
    bool isOpen() const { return static_cast<bool>(fd_); }
    int fd() const { return fd_.get(); }

private:
    // A new socket of the local family (any socket held is closed) and the address of
    // `path`; WSAEINVAL for a path the family cannot hold.
    SocketStatus openLocal(std::string_view path, sockaddr_un& address);
    SocketStatus connectTo(const sockaddr* remote, socklen_t size, std::chrono::milliseconds limit);
    // With the thread's blocking hook set and the socket blocking: waits until `events` are
    // ready, running the hook between slices; success once they are (or the wait is not
    // hooked), a timeout after `limit` (none when 0).
    SocketStatus hookedWait(short events, std::chrono::milliseconds limit, int flags) const;

    UniqueFd fd_;
    std::chrono::milliseconds receiveLimit_{0};
    bool nonBlocking_ = false;
};

// `host` as an IPv4 socket address: a dotted address, or the first IPv4 address the name
// resolves to. A name that does not resolve is WSAEINVAL.
SocketStatus resolveHost(const std::string& host, std::uint16_t port, sockaddr_in& out);

} // namespace win
