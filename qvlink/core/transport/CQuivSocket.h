#pragma once
// The base TCP socket of every connection to a Quivra server: IPv4, blocking, created and
// connected with the machine settings, sending in chunks under a mutex so that two
// threads never interleave the bytes of two packets. Failures leave the Windows Sockets
// error number as the thread's last error.
#include <sys/socket.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

namespace qvlink {

class CQuivSocket {
public:
    using SOCKET = int;
    static constexpr SOCKET kInvalidSocket = -1;

    CQuivSocket() = default;
    explicit CQuivSocket(SOCKET handle) : handle_(handle) {}
    ~CQuivSocket();
    CQuivSocket(const CQuivSocket&) = delete;
    CQuivSocket& operator=(const CQuivSocket&) = delete;

    // Creates the socket, binds it (any address when `address` is null) and applies the
    // machine settings. A failed bind closes the socket and keeps the bind error.
    int Create(std::uint16_t port = 0, int type = SOCK_STREAM, const char* address = nullptr);
    int Socket(int type = SOCK_STREAM, int protocol = 0, int family = AF_INET);
    // A dotted IPv4 address, or any when null; anything else fails with WSAEINVAL.
    int Bind(std::uint16_t port, const char* address);
    int SetBlockingMode();
    // A dotted address, or a name whose first IPv4 address is taken; a name that does not
    // resolve fails with WSAEINVAL.
    int Connect(const std::string& host, std::uint16_t port);
    // Connects; a refused attempt is repeated after 250 ms, six attempts in all.
    int ConnectWithRetry(const sockaddr* address, socklen_t length);
    static int IsConnectionRefused(int error);
    void Close();
    bool IsOpen() const { return handle_ != kInvalidSocket; }
    SOCKET Handle() const { return handle_; }

    // Bytes sent, -1 on failure, 0 without a socket. `framed` puts a short frame header
    // in front.
    int Send(const char* buffer, int length, int framed, int flags);
    // One receive call: bytes received, 0 when the peer closed, -1 on failure.
    int ReceiveRaw(char* buffer, int length, int flags);

    int GetPeerName(std::string& address, std::uint16_t& port) const;
    int GetSockName(std::string& address, std::uint16_t& port) const;
    // Accepts into `connection`; on failure its handle is the invalid value and the error
    // is the thread's last error again.
    virtual int Accept(CQuivSocket& connection, sockaddr* address, socklen_t* length);

    // The machine settings "Socket Buffer" and "Communication Buffer" in bytes
    // (kilobytes x 1024; 65536 when missing).
    static std::uint32_t SendChunkSize();
    static std::uint32_t CommunicationBufferSize();
    // The send chunk currently in force for every socket of the process.
    static int ProcessSendChunk() { return sendChunk_.load(); }

protected:
    SOCKET handle_ = kInvalidSocket;

private:
    void ApplyMachineSettings();
    int ConnectOnce(const sockaddr* address, socklen_t length);
    int SendPieces(const char* buffer, int length, int flags);

    std::mutex sendMutex_;
    // Milliseconds one connect attempt may take; 0 waits as long as the system does.
    int connectTimeoutMs_ = 0;
    static std::atomic<int> sendChunk_;
};

// Leaves `error` as the thread's last error, as the socket layer does.
void setSocketError(int error);

} // namespace qvlink
