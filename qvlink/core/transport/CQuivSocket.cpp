#include "qvlink/core/transport/CQuivSocket.h"

#include "platform/win/Errors.h"
#include "platform/win/LastError.h"
#include "qvlink/core/settings/MachineSettings.h"
#include "qvlink/core/transport/RefusedRetry.h"
#include "qvlink/core/transport/ReplyFrame.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <thread>

namespace qvlink {

namespace {

constexpr int kDefaultSendChunk = 10240;
constexpr std::uint32_t kBufferSettingDefault = 65536;

// Connecting to a host that does not answer would otherwise block the caller for the
// system's own limit (minutes); "Connect Timeout" (seconds) bounds each attempt. Missing:
// 30 seconds; 0: no limit of ours.
constexpr std::string_view kConnectTimeoutSetting = "Connect Timeout";
constexpr std::uint32_t kDefaultConnectTimeoutSeconds = 30;
// A server that stops answering must not freeze the program: a connection on which no byte
// arrives for "Receive Timeout" seconds fails (and is closed). Any byte is a sign of life,
// so a server busy over a large request keeps the client waiting with progress replies.
// Missing: two minutes; 0: no limit of ours.
constexpr std::string_view kReceiveTimeoutSetting = "Receive Timeout";
constexpr std::uint32_t kDefaultReceiveTimeoutSeconds = 120;
// Nor must a server that sends progress replies and never the answer: one request may go
// on for "Request Timeout" seconds in all, then it fails as a stalled one does. Missing:
// 30 minutes; 0: no limit of ours.
constexpr std::string_view kRequestTimeoutSetting = "Request Timeout";
constexpr std::uint32_t kDefaultRequestTimeoutSeconds = 30 * 60;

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

SocketStatus named(SocketStatus status, const win::SocketName& name, std::string& address,
                   std::uint16_t& port)
{
    if (status) {
        address = name.address;
        port = name.port;
    }
    return noteSocketStatus(status);
}

} // namespace

std::atomic<int> CQuivSocket::sendChunk_{kDefaultSendChunk};

void setSocketError(int error)
{
    win::WSASetLastError(error);
    win::SetLastError(static_cast<win::DWORD>(error));
}

SocketStatus noteSocketStatus(SocketStatus status)
{
    if (!status) setSocketError(status.error());
    return status;
}

std::uint32_t CQuivSocket::SendChunkSize()
{
    return kilobyteSetting("Socket Buffer", kBufferSettingDefault);
}

std::uint32_t CQuivSocket::CommunicationBufferSize()
{
    return kilobyteSetting("Communication Buffer", kBufferSettingDefault);
}

SocketStatus CQuivSocket::Socket(int type, int protocol, int family)
{
    Close();
    if (family != AF_INET) return noteSocketStatus(SocketStatus::failure(win::WSAEAFNOSUPPORT));
    return noteSocketStatus(socket_.open(type, protocol));
}

SocketStatus CQuivSocket::Bind(std::uint16_t port, const char* address)
{
    return noteSocketStatus(socket_.bind(address != nullptr ? address : "", port));
}

SocketStatus CQuivSocket::Create(std::uint16_t port, int type, const char* address)
{
    if (const SocketStatus made = Socket(type, 0, AF_INET); !made) return made;
    if (const SocketStatus bound = Bind(port, address); !bound) {
        Close();
        return bound;
    }
    ApplyMachineSettings();
    return SocketStatus::success();
}

void CQuivSocket::ApplyMachineSettings()
{
    // The chunk size is one value for the whole process, as it always was.
    const std::uint32_t chunk = SendChunkSize();
    sendChunk_.store(chunk != 0 ? static_cast<int>(chunk) : kDefaultSendChunk);

    // The settings only tune a socket that works without them: a buffer size or time limit
    // the system refuses leaves its own in force.
    const std::uint32_t buffers = CommunicationBufferSize();
    if (buffers != 0) {
        const int size = static_cast<int>(buffers);
        [[maybe_unused]] const SocketStatus send = socket_.setOption(SOL_SOCKET, SO_SNDBUF, size);
        [[maybe_unused]] const SocketStatus receive =
            socket_.setOption(SOL_SOCKET, SO_RCVBUF, size);
    }

    connectTimeoutMs_ = secondsToMilliseconds(
        readMachineDword(kConnectTimeoutSetting).value_or(kDefaultConnectTimeoutSeconds));

    requestLimit_ = std::chrono::milliseconds(secondsToMilliseconds(
        readMachineDword(kRequestTimeoutSetting).value_or(kDefaultRequestTimeoutSeconds)));

    const int receiveMs = secondsToMilliseconds(
        readMachineDword(kReceiveTimeoutSetting).value_or(kDefaultReceiveTimeoutSeconds));
    if (receiveMs != 0) {
        [[maybe_unused]] const SocketStatus limited =
            socket_.setReceiveTimeout(std::chrono::milliseconds(receiveMs));
    }
}

SocketStatus CQuivSocket::SetBlockingMode()
{
    return noteSocketStatus(socket_.setBlocking(true));
}

SocketStatus CQuivSocket::Connect(const std::string& host, std::uint16_t port)
{
    sockaddr_in remote{};
    if (const SocketStatus resolved = win::resolveHost(host, port, remote); !resolved)
        return noteSocketStatus(resolved);
    return ConnectWithRetry(remote);
}

SocketStatus CQuivSocket::ConnectWithRetry(const sockaddr_in& address)
{
    return noteSocketStatus(retryRefused(
        [&] { return socket_.connect(address, std::chrono::milliseconds(connectTimeoutMs_)); },
        [](std::chrono::milliseconds pause) { std::this_thread::sleep_for(pause); }));
}

int CQuivSocket::IsConnectionRefused(int error)
{
    return error == win::WSAECONNREFUSED ? 1 : 0;
}

SocketStatus CQuivSocket::SendPieces(const char* buffer, int length, int flags)
{
    int sent = 0;
    while (sent < length) {
        const int piece = std::min(sendChunk_.load(), length - sent);
        const SocketStatus status =
            socket_.send(buffer + sent, static_cast<std::size_t>(piece), flags);
        if (!status) return noteSocketStatus(status);
        sent += static_cast<int>(status.bytes());
    }
    return SocketStatus::success(static_cast<std::size_t>(sent));
}

SocketStatus CQuivSocket::Send(const char* buffer, int length, int framed, int flags)
{
    if (!IsOpen()) return noteSocketStatus(SocketStatus::failure(win::WSAENOTSOCK));
    std::lock_guard lock(sendMutex_);
    if (framed) {
        const std::string header =
            encodeFrameHeader(FrameForm::Short, static_cast<std::uint32_t>(std::max(length, 0)));
        if (header.empty()) return noteSocketStatus(SocketStatus::failure(win::WSAEMSGSIZE));
        const SocketStatus sent = SendPieces(header.data(), static_cast<int>(header.size()), flags);
        if (!sent) return sent;
    }
    return SendPieces(buffer, std::max(length, 0), flags);
}

SocketStatus CQuivSocket::ReceiveRaw(char* buffer, int length, int flags)
{
    return noteSocketStatus(
        socket_.receive(buffer, static_cast<std::size_t>(std::max(length, 0)), flags));
}

SocketStatus CQuivSocket::ReceiveScattered(std::span<const std::span<char>> parts, int flags)
{
    return noteSocketStatus(socket_.receive(parts, flags));
}

SocketStatus CQuivSocket::GetPeerName(std::string& address, std::uint16_t& port) const
{
    win::SocketName name;
    return named(socket_.peerName(name), name, address, port);
}

SocketStatus CQuivSocket::GetSockName(std::string& address, std::uint16_t& port) const
{
    win::SocketName name;
    return named(socket_.localName(name), name, address, port);
}

SocketStatus CQuivSocket::Accept(CQuivSocket& connection)
{
    return noteSocketStatus(socket_.accept(connection.socket_));
}

} // namespace qvlink
