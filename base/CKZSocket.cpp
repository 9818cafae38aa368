/*
 * Moves bytes over a non-blocking TCP socket by trying each call first and waiting only when it
 * would block. Send splits its data over SendChunk calls; SendChunk, Receive and Connect share
 * WaitForEvent, which polls in slices and asks CheckForInterrupt after each one whether to give
 * up. The reason for a failed transfer or wait is left in m_lastError. CreateSocket or
 * AttachSocket must supply the socket first, and both refuse while one is held.
 */
#include "base/CKZSocket.h"

#include "base/SocketCalls.h"
#include "platform/win/Errors.h"
#include "platform/win/LastError.h"

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <thread>

namespace qvbase {

namespace {

constexpr int kMaxPauses = 20;
constexpr auto kPause = std::chrono::milliseconds(1000);
constexpr int kDiscardPiece = 100;

} // namespace

bool CKZSocket::InterruptIsSet()
{
    // The flag is only read here, so it stays set and the next Send or Receive is refused as well.
    if (std::atomic_ref<int>(m_interrupt).load() == 0) return false;
    m_lastError = kInterrupted;
    return true;
}

int CKZSocket::CreateSocket()
{
    if (m_socket != INVALID_SOCKET) {
        m_lastError = win::WSAEISCONN;
        return 0;
    }
    int error = 0;
    SOCKET s = sockets::createStream(error);
    if (s == INVALID_SOCKET) {
        m_lastError = static_cast<unsigned long>(error);
        return 0;
    }
    m_socket = s;
    return 1;
}

int CKZSocket::AttachSocket(SOCKET s)
{
    if (m_socket != INVALID_SOCKET || s == INVALID_SOCKET) return 0;
    int error = 0;
    // The socket is taken over only after this succeeds; on failure it still belongs to the
    // caller.
    if (!sockets::setNonBlocking(s, error)) return 0;
    m_socket = s;
    return 1;
}

int CKZSocket::CheckForInterrupt(int selectResult, int& elapsed)
{
    // Reading and clearing in one step loses no request stored meanwhile. An interrupt ends the
    // wait even when the socket is ready.
    if (std::atomic_ref<int>(m_interrupt).exchange(0) != 0) {
        m_lastError = kInterrupted;
        return 1;
    }
    if (selectResult != 0) return 0;
    // Only empty slices count: with the defaults of 5 and 30, the sixth one in a wait reaches the
    // alarm.
    elapsed += m_selectSlice;
    if (elapsed >= m_alarm) {
        m_lastError = win::WSAETIMEDOUT;
        return 1;
    }
    return 0;
}

int CKZSocket::WaitForEvent(int kind)
{
    m_lastError = 0;
    int elapsed = 0;
    int error = 0;
    if (kind == 1) {
        for (;;) {
            int r = sockets::waitFor(m_socket, sockets::Readiness::Read, m_selectSlice, error);
            if (CheckForInterrupt(r, elapsed)) return 0;
            if (r > 0) return 1;
            if (r < 0) {
                m_lastError = static_cast<unsigned long>(error);
                return 0;
            }
        }
    }
    if (kind == 2) {
        for (;;) {
            // Armed means an earlier write wait already ended as ready. If the send still blocked,
            // waiting again at once could spin, so each further slice is preceded by a pause.
            // Pauses do not count towards the alarm; the 21st since SendChunk reset the count ends
            // the wait.
            if (m_writeArmed) {
                std::this_thread::sleep_for(kPause);
                if (++m_pauseCount > kMaxPauses) {
                    m_lastError = kTooManyPauses;
                    return 0;
                }
            }
            int r = sockets::waitFor(m_socket, sockets::Readiness::Write, m_selectSlice, error);
            if (CheckForInterrupt(r, elapsed)) {
                m_writeArmed = 0;
                return 0;
            }
            // An error of the wait counts as ready: the send that follows reports it.
            if (r != 0) {
                m_writeArmed = 1;
                return 1;
            }
        }
    }
    m_lastError = static_cast<unsigned long>(win::WSAGetLastError());
    return 0;
}

int CKZSocket::SendChunk(const void* data, int length, int flags)
{
    // Starting unarmed lets the first wait of each chunk begin without a pause.
    m_writeArmed = 0;
    m_pauseCount = 0;
    int error = 0;
    int sent = sockets::send(m_socket, data, length, flags, error);
    while (sent < 0) {
        m_lastError = static_cast<unsigned long>(error);
        if (error != win::WSAEWOULDBLOCK) return -1;
        if (!WaitForEvent(2)) return -1;
        sent = sockets::send(m_socket, data, length, flags, error);
    }
    return sent;
}

int CKZSocket::Send(const void* data, int length, int flags)
{
    if (InterruptIsSet()) return -1;
    if (length <= 0) return 0;
    const auto* bytes = static_cast<const char*>(data);
    int done = 0;
    while (done < length) {
        int sent = SendChunk(bytes + done, length - done, flags);
        if (sent < 0) return -1;
        // A send may take only part: if 4 of 10 bytes go, the next chunk starts at offset 4 with
        // length 6.
        done += sent;
    }
    return length;
}

int CKZSocket::Receive(void* buffer, int length, int flags)
{
    if (InterruptIsSet()) return -1;
    int error = 0;
    int received = sockets::receive(m_socket, buffer, length, flags, error);
    while (received < 0) {
        m_lastError = static_cast<unsigned long>(error);
        if (error != win::WSAEWOULDBLOCK) return -1;
        if (!WaitForEvent(1)) return -1;
        received = sockets::receive(m_socket, buffer, length, flags, error);
    }
    if (received == 0) m_connectionClosed = 1;
    return received;
}

int CKZSocket::Connect(const std::string& host, int port)
{
    in_addr address{};
    int error = 0;
    if (!sockets::resolve(host, address, error)) {
        m_lastError = static_cast<unsigned long>(error);
        return 0;
    }
    m_peer = {};
    m_peer.sin_family = AF_INET;
    m_peer.sin_port = htons(static_cast<uint16_t>(port));
    m_peer.sin_addr = address;

    m_writeArmed = 0;
    int rc = sockets::connect(m_socket, m_peer);
    if (rc == 0) return 1;
    m_lastError = static_cast<unsigned long>(rc);
    if (rc != win::WSAEWOULDBLOCK) {
        (void)CloseSocket();
        return 0;
    }
    // Failures from here on leave the socket held, so CloseSocket must run before CreateSocket can
    // make another.
    if (!WaitForEvent(2)) return 0;
    // Writable only says the attempt is over; its outcome is the socket's pending error.
    if (int pending = sockets::pendingError(m_socket); pending != 0) {
        m_lastError = static_cast<unsigned long>(pending);
        return 0;
    }
    return 1;
}

int CKZSocket::CloseSocket()
{
    if (m_socket == INVALID_SOCKET) return 1;
    sockets::shutdownBoth(m_socket);
    sockets::close(m_socket);
    m_socket = INVALID_SOCKET;
    m_connectionClosed = 1;
    return 1;
}

void CKZSocket::ShutdownAndClose()
{
    if (m_socket != INVALID_SOCKET) {
        // The peer sees the end of the stream, then input that has already arrived is read away,
        // because closing TCP with unread data can reset the connection and lose what was just
        // sent. The loop also ends when a read would block, so it does not wait for the peer.
        sockets::shutdownSending(m_socket);
        char discard[kDiscardPiece];
        int error = 0;
        while (sockets::receive(m_socket, discard, sizeof discard, 0, error) > 0) {
        }
        sockets::close(m_socket);
    }
    m_socket = INVALID_SOCKET;
    m_connectionClosed = 1;
}

int CKZSocket::GetPeerName(std::string& address, unsigned int& port)
{
    if (m_socket == INVALID_SOCKET) return 0;
    return sockets::peerName(m_socket, address, port) ? 1 : 0;
}

} // namespace qvbase
