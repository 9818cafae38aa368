/*
 * Carries service controls over a Unix stream socket, with both ends in one place. The service
 * side listens, accepts one caller, reads its code and later writes back a status; sendControl is
 * the caller's side and does the whole exchange in one call. Both sides check the peer's user
 * before any byte passes, and both use the same little-endian helpers, so the message layout is
 * settled here. Each connection carries one control and one answer.
 */
#include "platform/svc/ControlChannel.h"

#include "platform/win/LastError.h"
#include "platform/win/Socket.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

namespace svc {

namespace {

// Seven status fields of four bytes, 28 in all; answerControl and sendControl must agree on it.
constexpr std::size_t kStatusBytes = 7 * 4;

bool socketAddress(const std::string& path, sockaddr_un& address)
{
    address = {};
    address.sun_family = AF_UNIX;
    // The terminating zero needs room too: with Linux's 108-byte sun_path the longest path that
    // passes is 107 bytes.
    if (path.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

bool peerIsUs(int fd)
{
    // The kernel supplies these credentials, not the peer, so a caller cannot claim another user.
    // A failed query counts as a stranger.
    ucred credentials{};
    socklen_t size = sizeof credentials;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0 &&
           credentials.uid == ::geteuid();
}

enum class ReadEnd { Whole, NoAnswer, Closed };

// Reads exactly `size` bytes, giving up when nothing arrives for `limit` (NoAnswer) or the
// other side closes its end first (Closed): a peer that went is not one that is slow.
ReadEnd readAll(int fd, unsigned char* data, std::size_t size, std::chrono::milliseconds limit)
{
    std::size_t got = 0;
    while (got < size) {
        pollfd p{fd, POLLIN, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(limit.count()));
        if (ready < 0 && errno == EINTR) continue;
        // Zero is the time running out; a poll that fails for another reason than a signal ends
        // the same way.
        if (ready <= 0) return ReadEnd::NoAnswer;
        const ssize_t n = ::recv(fd, data + got, size - got, 0);
        if (n < 0 && errno == EINTR) continue;
        // Zero means the peer closed its end, and bytes it sent before that are delivered first. A
        // receive error, such as a reset, is reported as Closed as well.
        if (n <= 0) return ReadEnd::Closed;
        got += static_cast<std::size_t>(n);
    }
    return ReadEnd::Whole;
}

bool writeAll(int fd, const unsigned char* data, std::size_t size)
{
    std::size_t sent = 0;
    while (sent < size) {
        // A stream may take only part of the data, hence the loop. MSG_NOSIGNAL turns a vanished
        // peer into an error return; without it SIGPIPE would by default end the process.
        const ssize_t n = ::send(fd, data + sent, size - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

// Shifting makes the byte order independent of the machine: 258 (0x102) is stored as 2, 1, 0, 0.
void putDword(unsigned char* at, DWORD value)
{
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<unsigned char>(value >> (8 * i));
}

DWORD getDword(const unsigned char* at)
{
    // Each byte is widened to DWORD before its shift; a plain unsigned char would become a signed
    // int, which a top byte of 128 or more shifted by 24 would overflow.
    return DWORD(at[0]) | DWORD(at[1]) << 8 | DWORD(at[2]) << 16 | DWORD(at[3]) << 24;
}

} // namespace

win::UniqueFd listenForControls(const std::string& path)
{
    sockaddr_un address;
    if (!socketAddress(path, address)) {
        win::SetLastError(win::ERROR_FILENAME_EXCED_RANGE);
        return {};
    }
    win::UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!fd) {
        win::SetLastError(win::win32ErrorFromErrno(errno));
        return {};
    }
    ::unlink(path.c_str());
    // bind fails if the path exists, hence the unlink before it. The mode is set before listen, so
    // no connection can be made while the socket still has its default permissions. The first step
    // to fail stops the chain and leaves its errno for the line below.
    if (::bind(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::chmod(path.c_str(), 0600) != 0 || ::listen(fd.get(), 8) != 0) {
        win::SetLastError(win::win32ErrorFromErrno(errno));
        return {};
    }
    return fd;
}

bool acceptControl(int listenFd, win::UniqueFd& peer, DWORD& control)
{
    peer.reset(::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC));
    if (!peer || !peerIsUs(peer.get())) {
        peer.reset();
        return false;
    }
    std::array<unsigned char, 4> code{};
    // A caller that connects and sends nothing must not hold the service's controls up.
    if (readAll(peer.get(), code.data(), code.size(), std::chrono::seconds(5)) != ReadEnd::Whole) {
        peer.reset();
        return false;
    }
    control = getDword(code.data());
    return true;
}

void answerControl(const win::UniqueFd& peer, const SERVICE_STATUS& status)
{
    std::array<unsigned char, kStatusBytes> bytes{};
    // The order here is the wire order and must match the list of fields in sendControl.
    const DWORD fields[] = {status.dwServiceType,
                            status.dwCurrentState,
                            status.dwControlsAccepted,
                            status.dwWin32ExitCode,
                            status.dwServiceSpecificExitCode,
                            status.dwCheckPoint,
                            status.dwWaitHint};
    for (std::size_t i = 0; i < 7; ++i)
        putDword(bytes.data() + 4 * i, fields[i]);
    (void)writeAll(peer.get(), bytes.data(), bytes.size());
}

DWORD sendControl(const std::string& path, DWORD control, SERVICE_STATUS& status,
                  std::chrono::milliseconds limit)
{
    sockaddr_un address;
    // The address serves only to tell a path that is too long from a service that does not listen.
    if (!socketAddress(path, address)) return win::ERROR_FILENAME_EXCED_RANGE;
    // Bounded like the answer: a service whose queue of callers is full refuses at once
    // instead of holding the caller.
    win::Socket socket;
    if (!socket.connectLocal(path, limit)) return win::ERROR_SERVICE_CANNOT_ACCEPT_CTRL;
    const int fd = socket.fd();
    // Checked before the code goes out, so another user's listener never learns the control.
    if (!peerIsUs(fd)) return win::ERROR_ACCESS_DENIED;
    std::array<unsigned char, 4> code{};
    putDword(code.data(), control);
    if (!writeAll(fd, code.data(), code.size())) return win::ERROR_SERVICE_CANNOT_ACCEPT_CTRL;
    std::array<unsigned char, kStatusBytes> bytes{};
    switch (readAll(fd, bytes.data(), bytes.size(), limit)) {
    case ReadEnd::Whole: break;
    case ReadEnd::NoAnswer: return win::ERROR_SERVICE_REQUEST_TIMEOUT;
    // The service answers every control it takes; an end without one is its process gone
    // while its handler ran.
    case ReadEnd::Closed: return ERROR_PROCESS_ABORTED;
    }
    // Reached only with all 28 bytes in hand, so on every failure the caller's status is left
    // untouched.
    DWORD* fields[] = {&status.dwServiceType,
                       &status.dwCurrentState,
                       &status.dwControlsAccepted,
                       &status.dwWin32ExitCode,
                       &status.dwServiceSpecificExitCode,
                       &status.dwCheckPoint,
                       &status.dwWaitHint};
    for (std::size_t i = 0; i < 7; ++i)
        *fields[i] = getDword(bytes.data() + 4 * i);
    return win::ERROR_SUCCESS;
}

} // namespace svc
