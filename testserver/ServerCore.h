#pragma once
// What every connection of a server shares: the data and handler table (used by one
// handler at a time), the request log and the faults still to commit.
#include "platform/win/Socket.h"
#include "testserver/Fault.h"
#include "testserver/HandlerTable.h"
#include "testserver/Request.h"
#include "testserver/ServerState.h"
#include "testserver/TestServer.h"

#include <atomic>
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <vector>

namespace testserver {

struct ServerCore {
    ServerOptions options;

    std::mutex stateMutex;
    ServerState state;
    HandlerTable handlers;

    mutable std::mutex logMutex;
    std::vector<Request> log;

    // A fault still to commit, with the matching requests it has seen.
    struct PendingFault {
        Fault fault;
        std::uint32_t matched = 0;
    };
    std::mutex faultMutex;
    std::deque<PendingFault> faults;
    // How many faults are held, read without the lock: nearly every request finds none.
    std::atomic<std::size_t> faultsHeld{0};

    void record(const Request& request);
    void addFault(const Fault& fault);
    // Drops the faults still held: how many there were.
    std::size_t clearFaults();
    // The fault this request commits, taken off the queue; every waiting fault it matches
    // counts it.
    std::optional<Fault> takeFault(Port port, std::uint8_t opcode);
};

// Serves one accepted connection until the client closes it, a fault drops it or the
// server stops (which shuts the socket down). Ends the connection's logon on the way out.
void serveConnection(ServerCore& core, Port port, win::Socket& socket);

} // namespace testserver
