#pragma once
// A TCP socket that never blocks its thread for longer than a short slice: the socket is
// non-blocking and every wait for readiness runs in slices, between which the object
// looks at an interrupt flag that another thread may set and counts silent time against
// an alarm. The object does not close its socket when destroyed; its owner closes it.
#include <netinet/in.h>
#include <string>

namespace qvbase {

using SOCKET = unsigned int;
constexpr SOCKET INVALID_SOCKET = ~0u;

class CKZSocket {
public:
    // Codes the class itself stores as its last error; every other code is the one the
    // failing call reported.
    static constexpr unsigned long kInterrupted = 9999;
    static constexpr unsigned long kTooManyPauses = 19900;

    CKZSocket() = default;
    // Copies name the same socket, which their owner closes once.
    CKZSocket(const CKZSocket&) = default;
    CKZSocket& operator=(const CKZSocket&) = default;
    ~CKZSocket() = default;

    // 1 created (non-blocking IPv4 stream), 0 failure; 10056 when a socket is held.
    int CreateSocket();
    // Takes over a socket made elsewhere and makes it non-blocking; 0 when one is held or
    // for INVALID_SOCKET. The last error is left alone.
    int AttachSocket(SOCKET s);
    // 1 connected, 0 failure. A refused connection gives 0 with 10061, however the
    // refusal arrives.
    int Connect(const std::string& host, int port);
    // The length when all was sent, 0 for a length of 0 or less, -1 failure.
    int Send(const void* data, int length, int flags);
    // Bytes read (one read), 0 at the end of the stream, -1 failure.
    int Receive(void* buffer, int length, int flags);
    int WaitForReadReady() { return WaitForEvent(1); }
    int WaitForWriteReady() { return WaitForEvent(2); }
    // Always 1.
    int CloseSocket();
    void ShutdownAndClose();

    SOCKET GetSocket() const { return m_socket; }
    sockaddr_in* GetSockAddrPtr() { return &m_peer; }
    int ConnectionClosed() const { return m_connectionClosed; }
    unsigned long KZGetLastError() const { return m_lastError; }
    void SetAlarm(int seconds) { m_alarm = seconds; }
    int GetAlarm() const { return m_alarm; }
    // Another thread stops the current and later operations by storing non-zero here
    // (through std::atomic_ref<int>); the socket's thread reads it afresh at every check.
    int* GetInterruptPtr() { return &m_interrupt; }

protected:
    int SendChunk(const void* data, int length, int flags);
    // Kind 1 read, 2 write: 1 ready, 0 not (last error set).
    int WaitForEvent(int kind);
    int GetPeerName(std::string& address, unsigned int& port);
    // 1 when a wait must end: interrupted (9999, the flag cleared) or silent until the
    // alarm (10060).
    int CheckForInterrupt(int selectResult, int& elapsed);

    int m_interrupt = 0;
    int m_selectSlice = 5;
    int m_pauseCount = 0;
    int m_writeArmed = 0;
    int m_alarm = 30;
    unsigned long m_lastError = 0;
    int m_connectionClosed = 0;
    SOCKET m_socket = INVALID_SOCKET;
    sockaddr_in m_peer{};

private:
    // Stores 9999 when the flag is set; leaves the flag as it is.
    bool InterruptIsSet();
};

} // namespace qvbase
