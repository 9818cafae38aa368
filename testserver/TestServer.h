#pragma once
// The stand-in Quivra server: listens on the logon port and the report-server port of
// 127.0.0.1 (ephemeral ports unless given), serves each connection on a thread of its
// own with the handlers of every request family, and lets tests read what it received
// and make it misbehave.
#include "testserver/Catalogue.h"
#include "testserver/Fault.h"
#include "testserver/HandlerTable.h"
#include "testserver/Request.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace testserver {

struct ServerOptions {
    std::string address = "127.0.0.1";
    std::uint16_t logonPort = 0; // 0: an ephemeral port
    std::uint16_t reportPort = 0;
    // Keep every request for requestLog(); a long-running server turns it off.
    bool recordRequests = true;
    // One line per request served: port, opcode, size and the status answered. Never the
    // payload, so no password or client id reaches it.
    std::function<void(const std::string&)> logLine;
};

class TestServer {
public:
    explicit TestServer(Catalogue catalogue = {}, ServerOptions options = {});
    ~TestServer();
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    // Binds both ports and starts serving; std::runtime_error when a port cannot be bound.
    void start();
    // Closes the ports and every connection and waits for their threads. Idempotent.
    void stop();

    std::uint16_t logonPort() const;
    std::uint16_t reportPort() const;

    // Adds or replaces a handler (a test's own request, say); takes effect at once.
    void addHandler(Port port, std::uint8_t opcode, Handler handler);
    void injectFault(const Fault& fault);
    // Drops the faults not committed yet; how many there were.
    std::size_t clearFaults();

    std::vector<Request> requestLog() const;
    void clearRequestLog();
    // Connections currently open (a client that closed its side is no longer counted).
    std::size_t openConnections() const;
    // Waits until openConnections() equals `count`; false when `timeoutMs` ran out.
    bool waitForOpenConnections(std::size_t count, int timeoutMs) const;

    // Runs `f` on the server's data while no handler runs.
    void inspect(const std::function<void(ServerState&)>& f);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace testserver
