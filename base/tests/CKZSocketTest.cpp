// CKZSocket on loopback. Waits run in one-second slices here instead of five.
#include "base/CKZSocket.h"
#include "base/CActiveWinsock.h"
#include "platform/win/Errors.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <atomic>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Gives the tests a shorter wait slice, the peer's name and direct access to the interrupt flag.
class Socket : public qvbase::CKZSocket {
public:
    Socket() { m_selectSlice = 1; }
    using CKZSocket::GetPeerName;
    // The flag is a plain int, so the atomic access has to be made at each use; interruptFlag
    // reads it the same way.
    void interrupt() { std::atomic_ref<int>(*GetInterruptPtr()).store(1); }
    int interruptFlag() { return std::atomic_ref<int>(*GetInterruptPtr()).load(); }
};

// The test's end of a connection: a listening socket on 127.0.0.1 and what it accepts.
class Peer {
public:
    Peer()
    {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // The port stays 0, which lets the system choose a free one; getsockname reads the choice
        // back after the bind.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), length);
        ::listen(listener_, 4);
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
    }
    ~Peer()
    {
        closeConnection();
        ::close(listener_);
    }
    int port() const { return port_; }
    // The system completes connections into the listen queue by itself, so a test can connect
    // first and accept afterwards on the same thread.
    int accept()
    {
        connection_ = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        return connection_;
    }
    void send(const std::string& bytes)
    {
        (void)!::send(connection_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    }
    std::string receive(size_t length)
    {
        std::string bytes(length, '\0');
        size_t got = 0;
        // One recv may bring only part of the bytes, so it repeats until `length` is reached. If
        // the stream ends or fails first, the result is shorter, which the caller's comparison
        // shows.
        while (got < length) {
            ssize_t n = ::recv(connection_, bytes.data() + got, length - got, 0);
            if (n <= 0) break;
            got += static_cast<size_t>(n);
        }
        bytes.resize(got);
        return bytes;
    }
    void closeConnection()
    {
        if (connection_ >= 0) ::close(connection_);
        // Marks the descriptor as gone, so that the destructor does not close its number again
        // after a test has closed the connection.
        connection_ = -1;
    }

private:
    int listener_ = -1;
    int connection_ = -1;
    int port_ = 0;
};

// A port on loopback where nothing listens.
int closedPort()
{
    // Binds without listening to learn a free port number, then gives it back, so that a
    // connection to it is refused.
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(s, reinterpret_cast<sockaddr*>(&address), length);
    ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(s);
    return ntohs(address.sin_port);
}

class CKZSocketTest : public ::testing::Test {
protected:
    void connect()
    {
        ASSERT_EQ(socket.CreateSocket(), 1);
        ASSERT_EQ(socket.Connect("127.0.0.1", peer.port()), 1);
        ASSERT_GE(peer.accept(), 0);
    }

    // Declared first, so it is constructed before the socket and destroyed after it.
    qvbase::CActiveWinsock winsock;
    Peer peer;
    Socket socket;
};

TEST_F(CKZSocketTest, SendsAndReceivesOverAConnection)
{
    connect();
    std::string address;
    unsigned port = 0;
    EXPECT_EQ(socket.GetPeerName(address, port), 1);
    EXPECT_EQ(address, "127.0.0.1");
    EXPECT_EQ(port, static_cast<unsigned>(peer.port()));

    EXPECT_EQ(socket.Send("", 0, 0), 0);
    std::string message(200000, 'q');
    // The full count is expected, however many system calls the 200000 bytes take.
    EXPECT_EQ(socket.Send(message.data(), static_cast<int>(message.size()), 0),
              static_cast<int>(message.size()));
    EXPECT_EQ(peer.receive(message.size()), message);

    peer.send("reply");
    char buffer[16] = {};
    // Receive returns with what has arrived, 5 bytes, and does not wait for all 16.
    EXPECT_EQ(socket.Receive(buffer, sizeof buffer, 0), 5);
    EXPECT_EQ(std::string(buffer, 5), "reply");
    EXPECT_EQ(socket.ConnectionClosed(), 0);
    EXPECT_EQ(socket.CloseSocket(), 1);
}

TEST_F(CKZSocketTest, PeerClosingEndsTheStream)
{
    connect();
    peer.closeConnection();
    char buffer[8];
    // A result of 0 is the orderly end of the stream, distinct from the -1 of a failure; from then
    // on the socket reports itself closed.
    EXPECT_EQ(socket.Receive(buffer, sizeof buffer, 0), 0);
    EXPECT_EQ(socket.ConnectionClosed(), 1);
    socket.ShutdownAndClose();
    EXPECT_EQ(socket.GetSocket(), qvbase::INVALID_SOCKET);
}

TEST_F(CKZSocketTest, InterruptBeforeAnOperationFailsItAndStaysSet)
{
    connect();
    socket.interrupt();
    char buffer[8];
    EXPECT_EQ(socket.Receive(buffer, sizeof buffer, 0), -1);
    EXPECT_EQ(socket.KZGetLastError(), qvbase::CKZSocket::kInterrupted);
    // The flag was not used up by the failed Receive, so the next operation fails in the same way.
    // A wait called directly clears it, as the next test shows.
    EXPECT_EQ(socket.Send("x", 1, 0), -1);
    EXPECT_EQ(socket.KZGetLastError(), qvbase::CKZSocket::kInterrupted);
    EXPECT_EQ(socket.interruptFlag(), 1);
}

TEST_F(CKZSocketTest, InterruptDuringAWaitEndsItAndIsCleared)
{
    connect();
    // With a single thread the flag cannot be raised in the middle of the wait, so it is set just
    // before and found by the wait's own check.
    socket.interrupt();
    EXPECT_EQ(socket.WaitForReadReady(), 0);
    EXPECT_EQ(socket.KZGetLastError(), qvbase::CKZSocket::kInterrupted);
    EXPECT_EQ(socket.interruptFlag(), 0);
    // The same holds when the data is already there: the flag is looked at first.
    peer.send("ready");
    socket.interrupt();
    EXPECT_EQ(socket.WaitForReadReady(), 0);
    EXPECT_EQ(socket.KZGetLastError(), qvbase::CKZSocket::kInterrupted);
    // With the flag cleared, the same unread bytes now satisfy the wait, and the success resets
    // the error to 0.
    EXPECT_EQ(socket.WaitForReadReady(), 1);
    EXPECT_EQ(socket.KZGetLastError(), 0u);
}

TEST_F(CKZSocketTest, SilenceUntilTheAlarmGivesTheTimeOutCode)
{
    connect();
    socket.SetAlarm(1);
    EXPECT_EQ(socket.GetAlarm(), 1);
    char buffer[8];
    EXPECT_EQ(socket.Receive(buffer, sizeof buffer, 0), -1);
    EXPECT_EQ(socket.KZGetLastError(), static_cast<unsigned long>(win::WSAETIMEDOUT));
    // Running out of time ends the operation, not the connection.
    EXPECT_EQ(socket.ConnectionClosed(), 0);
}

TEST_F(CKZSocketTest, RefusedConnectionFailsWithTheRefusedCode)
{
    ASSERT_EQ(socket.CreateSocket(), 1);
    EXPECT_EQ(socket.Connect("127.0.0.1", closedPort()), 0);
    EXPECT_EQ(socket.KZGetLastError(), static_cast<unsigned long>(win::WSAECONNREFUSED));
    // The failed connection leaves the socket held, so it still has to be closed.
    EXPECT_EQ(socket.CloseSocket(), 1);
}

TEST_F(CKZSocketTest, SocketsAreTakenOnlyWhenNoneIsHeld)
{
    // Closing with no socket held succeeds but does not count as a closed connection; only the
    // close of a real socket at the end turns ConnectionClosed to 1.
    EXPECT_EQ(socket.CloseSocket(), 1);
    EXPECT_EQ(socket.ConnectionClosed(), 0);
    EXPECT_EQ(socket.AttachSocket(qvbase::INVALID_SOCKET), 0);
    ASSERT_EQ(socket.CreateSocket(), 1);
    auto first = socket.GetSocket();
    EXPECT_EQ(socket.CreateSocket(), 0);
    EXPECT_EQ(socket.KZGetLastError(), static_cast<unsigned long>(win::WSAEISCONN));
    // The refused second creation must leave the held descriptor in place, or it would be lost
    // without being closed.
    EXPECT_EQ(socket.GetSocket(), first);
    EXPECT_EQ(socket.AttachSocket(first), 0);
    socket.CloseSocket();
    EXPECT_EQ(socket.ConnectionClosed(), 1);
}

TEST_F(CKZSocketTest, AcceptedConnectionIsTakenOverAndDrainedOnClose)
{
    Socket client;
    ASSERT_EQ(client.CreateSocket(), 1);
    // A name instead of a dotted address, so this connection also goes through the resolver.
    ASSERT_EQ(client.Connect("localhost", peer.port()), 1);
    int accepted = peer.accept();
    ASSERT_GE(accepted, 0);
    Socket server;
    ASSERT_EQ(server.AttachSocket(static_cast<qvbase::SOCKET>(accepted)), 1);
    EXPECT_EQ(client.Send("ping", 4, 0), 4);
    char buffer[4];
    EXPECT_EQ(server.Receive(buffer, 4, 0), 4);
    EXPECT_EQ(server.Send("left over", 9, 0), 9);
    // The client has not read the 9 bytes yet. Closing with unread data would reset the
    // connection, and the server's Receive below would fail; because they are drained first, it
    // sees an orderly end and returns 0.
    client.ShutdownAndClose();
    EXPECT_EQ(client.GetSocket(), qvbase::INVALID_SOCKET);
    EXPECT_EQ(client.ConnectionClosed(), 1);
    EXPECT_EQ(server.Receive(buffer, 4, 0), 0);
    peer.closeConnection(); // the accepted descriptor was the server socket's; closed once
}

TEST(CActiveWinsockTest, RecordsVersionOneOne)
{
    qvbase::CActiveWinsock winsock;
    // The low byte holds the major version and the high byte the minor one, both 1 here.
    EXPECT_EQ(winsock.Data().wVersion, 0x0101);
}

} // namespace
