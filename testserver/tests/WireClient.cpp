/*
 * Connects to a started server over loopback and trades one request for one reply at a time. The
 * send overloads share one socket, request state and reply, so read what you need from the reply
 * before sending again. logOn takes the client id from the reply its own send received, and
 * openReportRequest puts such an id in its packet.
 */
#include "testserver/tests/WireClient.h"

#include "testing/HexBytes.h"

#include <gtest/gtest.h>

namespace testserver {

using qvtest::field;

qvlink::IPC_RQ_PACKET32 logonRequest(const std::string& user, const std::string& password)
{
    return {202, field(user, 9) + field(password, 9) + std::string(1, '\0') + field("", 9) +
                     qvtest::le32(1)};
}

qvlink::IPC_RQ_PACKET openReportRequest(const std::string& profile, std::uint32_t version,
                                        std::uint32_t clientId)
{
    qvlink::IPC_RQ_PACKET p(151);
    p.Fields().text(1, 8, profile);
    p.Fields().u32(9, version);
    p.Fields().ch(13, 'N');
    p.Fields().u32(15, clientId);
    return p;
}

WireConnection::WireConnection(const TestServer& server, Port port)
{
    connected_ = static_cast<bool>(socket_.ConnectTo(
        "127.0.0.1", port == Port::Logon ? server.logonPort() : server.reportPort()));
    // Not fatal, so the object still exists after a failure and callers check connected().
    EXPECT_TRUE(connected_) << "no connection to the server";
}

int WireConnection::send(const qvlink::IPC_RQ_PACKET32& request)
{
    if (!socket_.TransactMsg(request, reply, state_, nullptr, 0)) return -1;
    return reply.GetHeader().status;
}

int WireConnection::send(std::uint8_t opcode, const std::string& payload)
{
    return send(qvlink::IPC_RQ_PACKET32(opcode, payload));
}

int WireConnection::send(const qvlink::IPC_RQ_PACKET& request)
{
    if (!socket_.TransactMsg(request, reply, state_, nullptr, 0)) return -1;
    return reply.GetHeader().status;
}

std::uint32_t WireConnection::logOn(const std::string& user, const std::string& password)
{
    // A refusal is recorded but doesn't stop the call, so the returned id means something only
    // after status 0.
    EXPECT_EQ(send(logonRequest(user, password)), 0) << user;
    return reply.Reader().u32(4);
}

} // namespace testserver
