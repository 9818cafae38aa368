// The server's framework: ports, the handler table, per-connection state, sessions, the
// request log and faults.
#include "testserver/CatalogueSections.h"
#include "testserver/Families.h"
#include "testserver/Statuses.h"
#include "testserver/TestServer.h"
#include "testserver/tests/WireClient.h"

#include "qvlink/core/transport/CQuivClientSocket.h"
#include "testing/HexBytes.h"
#include "testing/TempRegistry.h"

#include <gtest/gtest.h>

using namespace testserver;
using qvlink::CQuivClientSocket;
using qvlink::CRequestState;
using qvlink::IPC_RQ_PACKET;
using qvlink::IPC_RQ_PACKET32;
using qvlink::IPC_RS_PACKET;

namespace {

// Runs a real TestServer for each test and talks to it over loopback sockets, on either the logon
// or the report port. Tests send a packet through the fixture, then read the answer from the
// shared reply, which the next exchange overwrites. What the wire does not show is checked through
// the request log, or through inspect, which hands a callback the server's state. The registry
// member is declared before the server, so it is built first and destroyed last.
class ServerCore : public ::testing::Test {
protected:
    void SetUp() override { server.start(); }

    // The assertion returns from this helper only, so after a failed connect the calling test
    // still runs on.
    void connect(CQuivClientSocket& s, Port port)
    {
        ASSERT_TRUE(s.ConnectTo("127.0.0.1",
                                port == Port::Logon ? server.logonPort() : server.reportPort()));
    }
    qvlink::SocketStatus send(CQuivClientSocket& s, const IPC_RQ_PACKET32& request)
    {
        return s.TransactMsg(request, reply, state, nullptr, 0);
    }

    qvtest::TempRegistry registry;
    TestServer server{parseCatalogue(R"({"users": [
        {"id": "CLERK", "password": "clerk1", "authority": 3, "department": "ACCOUNTS"}]})")};
    CRequestState state;
    IPC_RS_PACKET reply;
};

// Opcode 202, which the fault tests match on. An accepted logon is answered with 31 bytes, a bare
// status with 4.
const IPC_RQ_PACKET32 kClerkLogon = logonRequest("CLERK", "clerk1");

} // namespace

TEST_F(ServerCore, PortsAreDistinctAndTheLogonFamilyIsListed)
{
    EXPECT_NE(server.logonPort(), 0);
    EXPECT_NE(server.reportPort(), 0);
    EXPECT_NE(server.logonPort(), server.reportPort());
    bool logon = false;
    for (const auto& f : families())
        logon = logon || f.name == "logon";
    EXPECT_TRUE(logon);
}

TEST_F(ServerCore, UnknownAndMalformedRequestsAreAnsweredWithAStatus)
{
    CQuivClientSocket s;
    connect(s, Port::Logon);
    // Four bytes are the header alone: a refusal carries no body but still echoes the opcode it
    // answers.
    ASSERT_EQ(send(s, IPC_RQ_PACKET32(99, "abc")), qvlink::SocketStatus::success(4));
    EXPECT_EQ(reply.GetHeader().opcode, 99);
    EXPECT_EQ(reply.GetHeader().status, status::Unsupported);

    // 202 is a known opcode, so fields too short for a logon give Malformed rather than
    // Unsupported.
    ASSERT_EQ(send(s, IPC_RQ_PACKET32(202, "short")), qvlink::SocketStatus::success(4));
    EXPECT_EQ(reply.GetHeader().status, status::Malformed);
}

TEST_F(ServerCore, RequestLogKeepsOpcodeAndPayloadAndCancelPacketsGetNoAnswer)
{
    CQuivClientSocket s;
    connect(s, Port::Logon);
    // Uses Send rather than TransactMsg, because no answer will come to be read.
    ASSERT_EQ(s.Send(IPC_RQ_PACKET::Cancel().Bytes()->data(), 7531, 0, 0),
              qvlink::SocketStatus::success(7531));
    // Also shows that the cancel got no answer: a reply to it would be read here in place of the
    // one for 99.
    ASSERT_EQ(send(s, IPC_RQ_PACKET32(99, "abc")), qvlink::SocketStatus::success(4));
    const auto log = server.requestLog();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_TRUE(log[0].isCancel());
    EXPECT_EQ(log[0].packet.size(), 7531u);
    EXPECT_EQ(log[1].opcode, 99);
    EXPECT_EQ(log[1].fields(), "abc");
    // Opcode 99 is 63 in hex, then the field length 3 as four little-endian bytes, then "abc".
    EXPECT_BYTES_EQ(qvtest::fromHex("63 03000000 616263"), log[1].packet);
}

TEST_F(ServerCore, HandlersAddedByATestServeTheReportPortWithPerConnectionState)
{
    struct Counter {
        int calls = 0;
    };
    // Registered while the server is already running, since SetUp started it.
    server.addHandler(Port::Report, 40, [](RequestContext& ctx) {
        // The counter starts at 0 on a connection's first call and is found again on later ones,
        // so each socket counts separately.
        const int calls = ++ctx.connection.get<Counter>().calls;
        qvlink::WireWriter body(2);
        // The number sits at offset 1 of the request, just after the one-byte opcode.
        body.u16(0, static_cast<std::uint16_t>(ctx.request.reader().u16(1) + calls));
        return Reply::final(40, 0, body.data());
    });
    CQuivClientSocket a;
    CQuivClientSocket b;
    connect(a, Port::Report);
    connect(b, Port::Report);
    IPC_RQ_PACKET ping(40);
    ping.Fields().u16(1, 100);
    EXPECT_EQ(a.TransactMsg(ping, reply, state, nullptr, 0), qvlink::SocketStatus::success(6));
    EXPECT_EQ(a.TransactMsg(ping, reply, state, nullptr, 0), qvlink::SocketStatus::success(6));
    // Offset 4 skips the reply header. The second call on this connection gives 100 + 2, while the
    // first on the other gives 100 + 1.
    EXPECT_EQ(reply.Reader().u16(4), 102);
    EXPECT_EQ(b.TransactMsg(ping, reply, state, nullptr, 0), qvlink::SocketStatus::success(6));
    EXPECT_EQ(reply.Reader().u16(4), 101);
    // The logon port does not serve it.
    CQuivClientSocket logon;
    connect(logon, Port::Logon);
    ASSERT_EQ(send(logon, IPC_RQ_PACKET32(40, "")), qvlink::SocketStatus::success(4));
    EXPECT_EQ(reply.GetHeader().status, status::Unsupported);
}

TEST_F(ServerCore, LogonsGetDistinctRandomClientIdsThatEndWithTheirConnection)
{
    std::uint32_t ids[2] = {};
    {
        // The inner block closes both sockets at its end, while the ids outlive it.
        CQuivClientSocket first;
        CQuivClientSocket second;
        connect(first, Port::Logon);
        connect(second, Port::Logon);
        ASSERT_EQ(send(first, kClerkLogon), qvlink::SocketStatus::success(31));
        ids[0] = reply.Reader().u32(4);
        ASSERT_EQ(send(second, kClerkLogon), qvlink::SocketStatus::success(31));
        ids[1] = reply.Reader().u32(4);
        EXPECT_NE(ids[0], 0u);
        EXPECT_NE(ids[0], ids[1]);
        // A second logon on a connection replaces its first.
        ASSERT_EQ(send(second, kClerkLogon), qvlink::SocketStatus::success(31));
        // Three logons leave two sessions: the first connection keeps its id, and the second
        // connection's earlier id no longer finds a user.
        server.inspect([&](ServerState& state) {
            EXPECT_EQ(state.sessions.size(), 2u);
            EXPECT_NE(state.userOf(ids[0]), nullptr);
            EXPECT_EQ(state.userOf(ids[1]), nullptr);
        });
    }
    // The server notices the closed sockets on its own time, so the session count is read only
    // once no connection is open.
    ASSERT_TRUE(server.waitForOpenConnections(0, 2000));
    server.inspect([](ServerState& state) { EXPECT_EQ(state.sessions.size(), 0u); });
}

TEST_F(ServerCore, FaultsApplyOnceToTheRequestTheyMatch)
{
    CQuivClientSocket s;
    connect(s, Port::Logon);
    // The request with opcode 99 passes without using up the fault. The first logon takes it and
    // gets 42, and the next is served normally.
    server.injectFault(Fault::answering(42).onOpcode(202));
    ASSERT_EQ(send(s, IPC_RQ_PACKET32(99, "")), qvlink::SocketStatus::success(4));
    EXPECT_EQ(reply.GetHeader().status, status::Unsupported);
    ASSERT_EQ(send(s, kClerkLogon), qvlink::SocketStatus::success(4));
    EXPECT_EQ(reply.GetHeader().status, 42);
    ASSERT_EQ(send(s, kClerkLogon), qvlink::SocketStatus::success(31));
    EXPECT_EQ(reply.GetHeader().status, 0);

    // Names no opcode, so the next request on the logon port triggers it. The client sees a failed
    // exchange and the server ends the connection.
    server.injectFault(Fault::of(FaultKind::Drop).onPort(Port::Logon));
    EXPECT_FALSE(send(s, kClerkLogon));
    EXPECT_TRUE(server.waitForOpenConnections(0, 2000));
}

TEST_F(ServerCore, AFaultForTheNthMatchServesTheMatchesBeforeItAndOnlyMatchesCount)
{
    CQuivClientSocket s;
    connect(s, Port::Logon);
    // Both are due at the second logon: the first injected is committed there, the other
    // at the next logon.
    server.injectFault(Fault::answering(42).onOpcode(202).onNth(2));
    server.injectFault(Fault::answering(43).onOpcode(202).onNth(2));
    const IPC_RQ_PACKET32 unknown(99, "");
    // The first logon is match 1 for both faults, and the unknown request counts for neither. The
    // pairs hold references, so the requests must be named objects that outlive the array.
    const std::pair<const IPC_RQ_PACKET32&, std::uint16_t> steps[] = {
        {kClerkLogon, 0},
        {unknown, status::Unsupported},
        {kClerkLogon, 42},
        {kClerkLogon, 43},
        {kClerkLogon, 0}};
    for (const auto& [request, expected] : steps) {
        // Only success is asserted, because the reply length varies between 4 and 31 bytes across
        // the steps.
        ASSERT_TRUE(send(s, request));
        EXPECT_EQ(reply.GetHeader().status, expected);
    }
}

TEST_F(ServerCore, StopEndsOpenConnectionsAndCanBeRepeated)
{
    CQuivClientSocket s;
    connect(s, Port::Logon);
    // A client can finish connecting before the server has registered it, so the test waits until
    // stop has an open connection to end.
    ASSERT_TRUE(server.waitForOpenConnections(1, 2000));
    server.stop();
    EXPECT_FALSE(send(s, kClerkLogon));
    server.stop();
}

TEST_F(ServerCore, ServesAgainAfterARestart)
{
    server.stop();
    server.start();
    CQuivClientSocket s;
    // The port is asked for after the restart, so the test does not depend on the server getting
    // the same one again.
    connect(s, Port::Logon);
    ASSERT_EQ(send(s, kClerkLogon), qvlink::SocketStatus::success(31));
    EXPECT_EQ(reply.GetHeader().status, 0);
}
