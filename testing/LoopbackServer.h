#pragma once
// A TCP server on 127.0.0.1 with an ephemeral port for tests of network clients: one
// thread accepts connections and serves them one after another with a handler. Stopping
// (or destroying) it closes the listener and waits for the thread.
#include "platform/win/Socket.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <thread>

namespace qvtest {

// One accepted connection: line and byte reads, whole writes (MSG_NOSIGNAL).
class LoopbackConnection {
public:
    explicit LoopbackConnection(win::Socket socket) : socket_(std::move(socket)) {}

    // A line without its CR LF (or LF); false when the peer closed first.
    bool readLine(std::string& line);
    // Everything up to and including `terminator`; false when the peer closed first.
    bool readUntil(std::string_view terminator, std::string& out);
    bool write(std::string_view bytes);
    // The next byte without taking it, or -1 when the peer closed first.
    int peek();

private:
    bool fill();

    win::Socket socket_;
    std::string buffer_;
};

class LoopbackServer {
public:
    using Handler = std::function<void(LoopbackConnection&)>;

    explicit LoopbackServer(Handler handler);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    std::uint16_t port() const { return port_; }
    void stop();

private:
    void serve();

    Handler handler_;
    win::Socket listener_;
    std::uint16_t port_ = 0;
    std::thread thread_;
};

} // namespace qvtest
