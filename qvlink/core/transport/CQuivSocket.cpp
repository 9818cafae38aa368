#include "qvlink/core/transport/CQuivSocket.h"

#include "platform/win/Errors.h"
#include "platform/win/LastError.h"
#include "qvlink/core/settings/MachineSettings.h"
#include "qvlink/core/transport/ReplyFrame.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <limits>
#include <thread>

namespace qvlink {

namespace {

constexpr int kDefaultSendChunk = 10240;
constexpr std::uint32_t kBufferSettingDefault = 65536;
constexpr int kConnectAttempts = 6;
constexpr auto kRefusedRetryDelay = std::chrono::milliseconds(250);

// Connecting to a host that does not answer would otherwise block the caller for the
// system's own limit (minutes); "Connect Timeout" (seconds) bounds each attempt. Missing:
// 30 seconds; 0: no limit of ours.
constexpr std::string_view kConnectTimeoutSetting = "Connect Timeout";
constexpr std::uint32_t kDefaultConnectTimeoutSeconds = 30;
// Receiving has no limit unless "Receive Timeout" (seconds, non-zero) asks for one: a
// server may take long over a large request, and the caller can cancel instead.
constexpr std::string_view kReceiveTimeoutSetting = "Receive Timeout";

// Kilobytes from a machine setting as bytes: `missing` when the value is absent.
std::uint32_t kilobyteSetting(std::string_view name, std::uint32_t missing)
{
    const auto kilobytes = readMachineDword(name);
    if (!kilobytes) return missing;
    constexpr std::uint32_t most = std::numeric_limits<int>::max() / 1024;
    return std::min(*kilobytes, most) * 1024u;
}

int secondsToMilliseconds(std::uint32_t seconds)
{
    constexpr std::uint32_t most = std::numeric_limits<int>::max() / 1000;
    return static_cast<int>(std::min(seconds, most) * 1000u);
}

void setErrnoError(int err)
{
    setSocketError(win::wsaErrorFromErrno(err));
}

bool parseDotted(const char* text, in_addr& out)
{
    return ::inet_pton(AF_INET, text, &out) == 1;
}

} // namespace

std::atomic<int> CQuivSocket::sendChunk_{kDefaultSendChunk};

void setSocketError(int error)
{
    win::WSASetLastError(error);
    win::SetLastError(static_cast<win::DWORD>(error));
}

CQuivSocket::~CQuivSocket()
{
    Close();
}

std::uint32_t CQuivSocket::SendChunkSize()
{
    return kilobyteSetting("Socket Buffer", kBufferSettingDefault);
}

std::uint32_t CQuivSocket::CommunicationBufferSize()
{
    return kilobyteSetting("Communication Buffer", kBufferSettingDefault);
}

int CQuivSocket::Socket(int type, int protocol, int family)
{
    Close();
    const int fd = ::socket(family, type | SOCK_CLOEXEC, protocol);
    if (fd < 0) {
        setErrnoError(errno);
        return 0;
    }
    handle_ = fd;
    return 1;
}

int CQuivSocket::Bind(std::uint16_t port, const char* address)
{
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_port = htons(port);
    local.sin_addr.s_addr = htonl(INADDR_ANY);
    if (address != nullptr && !parseDotted(address, local.sin_addr)) {
        setSocketError(win::WSAEINVAL);
        return 0;
    }
    if (::bind(handle_, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) {
        setErrnoError(errno);
        return 0;
    }
    return 1;
}

int CQuivSocket::Create(std::uint16_t port, int type, const char* address)
{
    if (!Socket(type, 0, AF_INET)) return 0;
    if (!Bind(port, address)) {
        const int error = win::WSAGetLastError();
        Close();
        setSocketError(error);
        return 0;
    }
    ApplyMachineSettings();
    return 1;
}

void CQuivSocket::ApplyMachineSettings()
{
    // The chunk size is one value for the whole process, as it always was.
    const std::uint32_t chunk = SendChunkSize();
    sendChunk_.store(chunk != 0 ? static_cast<int>(chunk) : kDefaultSendChunk);

    const std::uint32_t buffers = CommunicationBufferSize();
    if (buffers != 0) {
        const int size = static_cast<int>(buffers);
        ::setsockopt(handle_, SOL_SOCKET, SO_SNDBUF, &size, sizeof size);
        ::setsockopt(handle_, SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
    }

    connectTimeoutMs_ = secondsToMilliseconds(
        readMachineDword(kConnectTimeoutSetting).value_or(kDefaultConnectTimeoutSeconds));

    const int receiveMs =
        secondsToMilliseconds(readMachineDword(kReceiveTimeoutSetting).value_or(0));
    if (receiveMs != 0) {
        timeval limit{};
        limit.tv_sec = receiveMs / 1000;
        limit.tv_usec = (receiveMs % 1000) * 1000;
        ::setsockopt(handle_, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    }
}

int CQuivSocket::SetBlockingMode()
{
    int nonBlocking = 0;
    if (::ioctl(handle_, FIONBIO, &nonBlocking) != 0) {
        setErrnoError(errno);
        return 0;
    }
    return 1;
}

int CQuivSocket::Connect(const std::string& host, std::uint16_t port)
{
    sockaddr_in remote{};
    remote.sin_family = AF_INET;
    remote.sin_port = htons(port);
    if (!parseDotted(host.c_str(), remote.sin_addr)) {
        addrinfo hints{};
        hints.ai_family = AF_INET;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* found = nullptr;
        if (host.empty() || ::getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 ||
            found == nullptr) {
            setSocketError(win::WSAEINVAL);
            return 0;
        }
        remote.sin_addr = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr;
        ::freeaddrinfo(found);
    }
    return ConnectWithRetry(reinterpret_cast<const sockaddr*>(&remote), sizeof remote);
}

int CQuivSocket::ConnectOnce(const sockaddr* address, socklen_t length)
{
    // Non-blocking connect and a wait for the outcome, so that the attempt can be bounded
    // and a signal does not leave the connection half made.
    const int flags = ::fcntl(handle_, F_GETFL);
    if (flags < 0 || ::fcntl(handle_, F_SETFL, flags | O_NONBLOCK) != 0) return errno;

    int error = 0;
    if (::connect(handle_, address, length) != 0) {
        error = errno;
        if (error == EINPROGRESS || error == EINTR) {
            using Clock = std::chrono::steady_clock;
            const auto deadline = Clock::now() + std::chrono::milliseconds(connectTimeoutMs_);
            for (;;) {
                int waitMs = -1;
                if (connectTimeoutMs_ != 0) {
                    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                        deadline - Clock::now());
                    waitMs = static_cast<int>(std::max<long long>(0, left.count()));
                }
                pollfd p{handle_, POLLOUT, 0};
                const int ready = ::poll(&p, 1, waitMs);
                if (ready < 0 && errno == EINTR) continue;
                if (ready < 0) {
                    error = errno;
                } else if (ready == 0) {
                    error = ETIMEDOUT;
                } else {
                    socklen_t size = sizeof error;
                    if (::getsockopt(handle_, SOL_SOCKET, SO_ERROR, &error, &size) != 0)
                        error = errno;
                }
                break;
            }
        }
    }
    if (error != 0) {
        // A failed attempt leaves the socket marked as connecting; dissolving the
        // association makes it ready for the next attempt.
        sockaddr none{};
        none.sa_family = AF_UNSPEC;
        ::connect(handle_, &none, sizeof none);
    }
    ::fcntl(handle_, F_SETFL, flags);
    return error;
}

int CQuivSocket::ConnectWithRetry(const sockaddr* address, socklen_t length)
{
    for (int attempt = 1;; ++attempt) {
        const int error = ConnectOnce(address, length);
        if (error == 0) return 1;
        const int wsa = win::wsaErrorFromErrno(error);
        if (!IsConnectionRefused(wsa) || attempt == kConnectAttempts) {
            setSocketError(wsa);
            return 0;
        }
        std::this_thread::sleep_for(kRefusedRetryDelay);
    }
}

int CQuivSocket::IsConnectionRefused(int error)
{
    return error == win::WSAECONNREFUSED ? 1 : 0;
}

void CQuivSocket::Close()
{
    if (handle_ == kInvalidSocket) return;
    ::close(handle_);
    handle_ = kInvalidSocket;
}

int CQuivSocket::SendPieces(const char* buffer, int length, int flags)
{
    int sent = 0;
    while (sent < length) {
        const int piece = std::min(sendChunk_.load(), length - sent);
        const ssize_t n =
            ::send(handle_, buffer + sent, static_cast<std::size_t>(piece), flags | MSG_NOSIGNAL);
        if (n < 0) {
            if (errno == EINTR) continue;
            setErrnoError(errno);
            return -1;
        }
        sent += static_cast<int>(n);
    }
    return sent;
}

int CQuivSocket::Send(const char* buffer, int length, int framed, int flags)
{
    if (handle_ == kInvalidSocket) return 0;
    std::lock_guard lock(sendMutex_);
    if (framed) {
        const std::string header =
            encodeFrameHeader(FrameForm::Short, static_cast<std::uint32_t>(std::max(length, 0)));
        if (header.empty()) {
            setSocketError(win::WSAEMSGSIZE);
            return -1;
        }
        const int result = SendPieces(header.data(), static_cast<int>(header.size()), flags);
        if (result <= 0) return result;
    }
    return SendPieces(buffer, length, flags);
}

int CQuivSocket::ReceiveRaw(char* buffer, int length, int flags)
{
    for (;;) {
        const ssize_t n =
            ::recv(handle_, buffer, static_cast<std::size_t>(std::max(length, 0)), flags);
        if (n >= 0) return static_cast<int>(n);
        if (errno == EINTR) continue;
        setErrnoError(errno);
        return -1;
    }
}

namespace {

int describeAddress(const sockaddr_in& address, std::string& text, std::uint16_t& port)
{
    char buffer[INET_ADDRSTRLEN] = {};
    if (::inet_ntop(AF_INET, &address.sin_addr, buffer, sizeof buffer) == nullptr) {
        setErrnoError(errno);
        return 0;
    }
    text = buffer;
    port = ntohs(address.sin_port);
    return 1;
}

} // namespace

int CQuivSocket::GetPeerName(std::string& address, std::uint16_t& port) const
{
    sockaddr_in peer{};
    socklen_t size = sizeof peer;
    if (::getpeername(handle_, reinterpret_cast<sockaddr*>(&peer), &size) != 0) {
        setErrnoError(errno);
        return 0;
    }
    return describeAddress(peer, address, port);
}

int CQuivSocket::GetSockName(std::string& address, std::uint16_t& port) const
{
    sockaddr_in local{};
    socklen_t size = sizeof local;
    if (::getsockname(handle_, reinterpret_cast<sockaddr*>(&local), &size) != 0) {
        setErrnoError(errno);
        return 0;
    }
    return describeAddress(local, address, port);
}

int CQuivSocket::Accept(CQuivSocket& connection, sockaddr* address, socklen_t* length)
{
    connection.Close();
    for (;;) {
        const int fd = ::accept4(handle_, address, length, SOCK_CLOEXEC);
        if (fd >= 0) {
            connection.handle_ = fd;
            return 1;
        }
        if (errno == EINTR) continue;
        setErrnoError(errno);
        return 0;
    }
}

} // namespace qvlink
