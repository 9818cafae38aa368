#pragma once
// Peers that let a benchmark measure the client alone. A RecordingProxy stands between a
// client and the stand-in server and keeps every request with the reply frames the server
// sent for it; a CannedPeer then answers the same requests with those bytes and does no
// other work, so a client talking to it costs what the client and the sockets cost.
#include "testserver/Port.h"

#include "platform/win/Socket.h"

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace bench {

struct Exchange {
    std::string request; // as the client sent it
    std::string reply;   // every frame the server answered with, headers included
};

// Reads a connection's requests one after another by the framing of its port, taking in
// at each receive whatever has arrived: a peer's own receive calls count against the
// client, and a request the client sent in one piece is read in one call. The peer's own
// work must cost next to nothing beside the client's, so the buffer is never cleared or
// filled before a receive and a request is handed out where it lies.
class RequestReader {
public:
    RequestReader(win::Socket& socket, testserver::Port port) : socket_(socket), port_(port) {}

    // The next request whole, valid until the next call; nothing when the peer closed or
    // the framing is broken.
    std::optional<std::string_view> next();

private:
    // At least `size` bytes held from `begin_` on; false when the peer closed first.
    bool hold(std::size_t size);

    win::Socket& socket_;
    testserver::Port port_;
    std::unique_ptr<char[]> buffer_;
    std::size_t capacity_ = 0;
    std::size_t begin_ = 0; // the first byte not handed out
    std::size_t end_ = 0;   // past the last byte received
};

// Listens on an ephemeral loopback port for each of the two ports and serves each
// connection on a thread of its own until the connection ends or the listener stops.
class Listeners {
public:
    using Serve = std::function<void(testserver::Port, win::Socket&)>;
    explicit Listeners(Serve serve);
    ~Listeners();
    Listeners(const Listeners&) = delete;
    Listeners& operator=(const Listeners&) = delete;

    std::uint16_t logonPort() const { return ports_[0]; }
    std::uint16_t reportPort() const { return ports_[1]; }

private:
    void acceptLoop(testserver::Port port, win::Socket& listener);

    Serve serve_;
    win::Socket listeners_[2];
    std::uint16_t ports_[2] = {};
    std::thread acceptors_[2];
    std::mutex mutex_;
    bool stopping_ = false;
    struct Live {
        win::Socket socket;
        std::thread thread;
    };
    std::list<Live> connections_;
};

class RecordingProxy {
public:
    RecordingProxy(std::uint16_t serverLogonPort, std::uint16_t serverReportPort);

    std::uint16_t logonPort() const { return listeners_->logonPort(); }
    std::uint16_t reportPort() const { return listeners_->reportPort(); }
    // The exchanges of a port so far, in the order they were answered.
    std::vector<Exchange> exchanges(testserver::Port port);

private:
    void relay(testserver::Port port, win::Socket& client);

    std::uint16_t serverPorts_[2];
    std::mutex mutex_;
    std::vector<Exchange> recorded_[2];
    std::unique_ptr<Listeners> listeners_; // last: its threads stop before the rest goes
};

class CannedPeer {
public:
    CannedPeer(std::vector<Exchange> logon, std::vector<Exchange> report);

    std::uint16_t logonPort() const { return listeners_->logonPort(); }
    std::uint16_t reportPort() const { return listeners_->reportPort(); }

private:
    void answer(testserver::Port port, win::Socket& client);

    std::vector<Exchange> script_[2];
    std::unique_ptr<Listeners> listeners_;
};

} // namespace bench
