#pragma once
// A peer that speaks from a script of hand-built bytes: it listens on 127.0.0.1, accepts
// one connection and, for each step, reads exactly the bytes the step expects and writes
// the step's reply. What it read is kept for byte-exact comparison. Then it waits for the
// client to close. Independent of the stand-in server, so that the client is checked
// against the protocol's tables and not against our own reading of them. A socket call
// that fails other than by the client going away fails the running test.
#include "platform/win/Socket.h"

#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace qvtest {

struct PeerStep {
    std::size_t expect; // bytes to read first
    std::string reply;  // then written whole
    // Then the peer closes its side: a reply written in part is cut short there.
    bool thenClose = false;
};

class ScriptedPeer {
public:
    explicit ScriptedPeer(std::vector<PeerStep> script);
    ~ScriptedPeer();
    ScriptedPeer(const ScriptedPeer&) = delete;
    ScriptedPeer& operator=(const ScriptedPeer&) = delete;

    std::uint16_t port() const { return port_; }
    // Everything read, after the client closed its side (waits for the peer's thread).
    std::string received();

private:
    void run();

    std::vector<PeerStep> script_;
    win::Socket listener_;
    std::uint16_t port_ = 0;
    std::string received_;
    std::thread thread_;
};

// Two connected stream sockets: `client` for a CQuivClientSocket to take, `peer` for the
// test to write fixtures into and read requests from.
struct SocketPair {
    SocketPair();
    win::Socket client;
    win::Socket peer;
    void write(const std::string& bytes);
    // Exactly n bytes, or fewer when the other side closed.
    std::string read(std::size_t n);
    // Whatever arrives within the time, without waiting for more.
    std::string readAvailable(int waitMs);
};

} // namespace qvtest
