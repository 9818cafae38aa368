#pragma once
// The base TCP socket of every connection to a Quivra server: the protocol's policy over
// the platform socket. IPv4, blocking, created and connected with the machine settings
// (buffer sizes, time limits, retries after a refusal), sending in chunks under a mutex so
// that two threads never interleave the bytes of two packets. Every operation reports a
// win::SocketStatus; a failure also leaves its Windows Sockets error number as the
// thread's last error.
#include "platform/win/Socket.h"
#include "platform/win/SocketStatus.h"

#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <span>
#include <string>
#include <string_view>

namespace qvlink {

using win::SocketStatus;

class CQuivSocket {
public:
    CQuivSocket() = default;
    explicit CQuivSocket(win::Socket socket) : socket_(std::move(socket)) {}
    CQuivSocket(const CQuivSocket&) = delete;
    CQuivSocket& operator=(const CQuivSocket&) = delete;

    // Creates the socket, binds it (any address when `address` is null) and applies the
    // machine settings. A failed bind closes the socket and keeps the bind error.
    SocketStatus Create(std::uint16_t port = 0, int type = SOCK_STREAM,
                        const char* address = nullptr);
    // IPv4 only: any other family fails with WSAEAFNOSUPPORT.
    SocketStatus Socket(int type = SOCK_STREAM, int protocol = 0, int family = AF_INET);
    // A dotted IPv4 address, or any when null; anything else fails with WSAEINVAL.
    SocketStatus Bind(std::uint16_t port, const char* address);
    SocketStatus SetBlockingMode();
    // A dotted address, or a name whose first IPv4 address is taken; a name that does not
    // resolve fails with WSAEINVAL.
    SocketStatus Connect(const std::string& host, std::uint16_t port);
    // Connects; a refused attempt is repeated after 250 ms, six attempts in all.
    SocketStatus ConnectWithRetry(const sockaddr_in& address);
    static int IsConnectionRefused(int error);
    void Close()
    {
        std::lock_guard lock(closeMutex_);
        socket_.close();
    }
    // From another thread: ends the connection under a call blocked on it, which then
    // fails and closes the socket. The descriptor itself is only closed by its user.
    void Abort()
    {
        std::lock_guard lock(closeMutex_);
        if (socket_.isOpen()) [[maybe_unused]]
            const SocketStatus ended = socket_.shutdown(SHUT_RDWR);
    }
    bool IsOpen() const { return socket_.isOpen(); }
    // The server ended the connection while nothing was asked of it.
    bool PeerClosed() const { return socket_.peerClosed(); }
    int Handle() const { return socket_.fd(); }

    // The bytes sent. `framed` puts a short frame header in front (its bytes are not
    // counted). Without a socket: WSAENOTSOCK.
    SocketStatus Send(const char* buffer, int length, int framed, int flags);
    // One receive call: the bytes received, 0 when the peer closed.
    SocketStatus ReceiveRaw(char* buffer, int length, int flags);
    // One receive call filling `parts` in order: the bytes received, 0 when the peer closed.
    SocketStatus ReceiveScattered(std::span<const std::span<char>> parts, int flags);

    SocketStatus GetPeerName(std::string& address, std::uint16_t& port) const;
    SocketStatus GetSockName(std::string& address, std::uint16_t& port) const;
    // Accepts into `connection`; on failure it holds no socket.
    virtual SocketStatus Accept(CQuivSocket& connection);

    // The machine settings "Socket Buffer" and "Communication Buffer" in bytes
    // (kilobytes x 1024; 65536 when missing).
    static std::uint32_t SendChunkSize();
    static std::uint32_t CommunicationBufferSize();
    // The send chunk currently in force for every socket of the process.
    static int ProcessSendChunk() { return sendChunk_.load(); }
    // How long one request may go on with progress replies alone; 0 for no limit.
    std::chrono::milliseconds RequestTimeLimit() const { return requestLimit_; }

private:
    void ApplyMachineSettings();
    SocketStatus SendPieces(const char* buffer, int length, int flags);

    win::Socket socket_;
    std::mutex sendMutex_;
    std::mutex closeMutex_; // Close against Abort from another thread
    // Milliseconds one connect attempt may take; 0 waits as long as the system does.
    int connectTimeoutMs_ = 0;
    std::chrono::milliseconds requestLimit_{0};
    static std::atomic<int> sendChunk_;
};

// Leaves `error` as the thread's last error, as the socket layer does.
void setSocketError(int error);
// The same for a failed status; `status` is handed back.
SocketStatus noteSocketStatus(SocketStatus status);

} // namespace qvlink
