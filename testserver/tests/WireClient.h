#pragma once
// A client of the stand-in server for tests that speak to it on the wire: one connection
// to a port, whose requests wait for their reply, and the requests every such test needs
// (log on, open a report).
#include "testserver/TestServer.h"

#include "qvlink/core/transport/CQuivClientSocket.h"

#include <cstdint>
#include <string>

namespace testserver {

// The logon request of a local-network client.
qvlink::IPC_RQ_PACKET32 logonRequest(const std::string& user, const std::string& password);
// Opens `version` of `profile` on a report connection for the logged-on `clientId`.
qvlink::IPC_RQ_PACKET openReportRequest(const std::string& profile, std::uint32_t version,
                                        std::uint32_t clientId);

class WireConnection {
public:
    // Connects to `port` of the started server; a test failure when it cannot.
    WireConnection(const TestServer& server, Port port);

    bool connected() const { return connected_; }
    // The status of the reply, which `reply` then holds; -1 when no reply came.
    int send(const qvlink::IPC_RQ_PACKET32& request);
    int send(std::uint8_t opcode, const std::string& payload);
    int send(const qvlink::IPC_RQ_PACKET& request);
    // Logs `user` on (a test failure when refused): the client id the server gave.
    std::uint32_t logOn(const std::string& user, const std::string& password);

    qvlink::IPC_RS_PACKET reply;

private:
    qvlink::CQuivClientSocket socket_;
    qvlink::CRequestState state_;
    bool connected_ = false;
};

} // namespace testserver
