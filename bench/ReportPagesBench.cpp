// Pages of an open report version fetched over loopback in one run: from the stand-in server
// (pages read again, and every page read for the first time), from a canned peer that answers with
// the stand-in's recorded replies (the client's work alone), and a bare request/reply loop of the
// same sizes (a 7531-byte request, a page-sized framed reply) that shows what the transport alone
// costs, once with a page of its own for every request and once with one page over and over.
#include "bench/CannedPeer.h"

#include "qvlink/core/report/CQuivReport.h"
#include "qvlink/core/session/CQuivClient.h"

#include "testserver/CatalogueSections.h"
#include "testserver/TestServer.h"

#include "platform/win/Socket.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kPages = 1000;
constexpr std::size_t kRequest = 7531;
// A page of 66 lines of 132 characters and CR LF, behind the page reply's 11 leading bytes.
constexpr std::size_t kPageBytes = 66 * 134;
constexpr std::size_t kReplyData = 11 + kPageBytes;

constexpr const char* kCatalogue = R"({
  "users": [{"id": "BENCH", "password": "bench1", "authority": 1}],
  "profiles": [{"name": "BENCH", "description": "BENCHMARK LEDGER",
                "versions": [{"number": 1, "pages": 1000}]}],
  "versionContent": [{"profile": "BENCH", "version": 1, "lines": 66, "columns": 132}]
})";

std::unique_ptr<testserver::TestServer> startServer()
{
    testserver::ServerOptions options;
    options.recordRequests = false;
    auto server =
        std::make_unique<testserver::TestServer>(testserver::parseCatalogue(kCatalogue), options);
    server->start();
    return server;
}

std::unique_ptr<qvlink::CQuivClient> logOn(std::uint16_t logonPort, std::uint16_t reportPort)
{
    return std::make_unique<qvlink::CQuivClient>(
        "BENCH", "bench1", qvlink::CQuivServer("BENCH", "", "127.0.0.1", reportPort, logonPort),
        false, "", 1);
}

// Every page of the version once; false when one is missing.
bool fetchAll(qvlink::CQuivReport& report)
{
    for (std::uint32_t page = 1; page <= kPages; ++page) {
        const auto p = report.GetPage(page);
        if (!p || p->Length() != kPageBytes) return false;
        benchmark::DoNotOptimize(p->Data());
    }
    return true;
}

void fetchFrom(benchmark::State& state, std::uint16_t logonPort, std::uint16_t reportPort)
{
    auto session = logOn(logonPort, reportPort);
    const auto report = session->OpenReport("BENCH", 1, 0, {});
    for (auto _ : state) {
        if (!fetchAll(*report)) {
            state.SkipWithError("page missing");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * kPages);
}

void standIn(benchmark::State& state)
{
    const auto server = startServer();
    fetchFrom(state, server->logonPort(), server->reportPort());
}

// Every page read for the first time: each iteration reads from a server started afresh
// (not timed), which makes every page it serves; the case above is served pages made before.
void standInFirstRead(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto server = startServer();
        auto session = logOn(server->logonPort(), server->reportPort());
        state.ResumeTiming();
        auto report = session->OpenReport("BENCH", 1, 0, {});
        const bool read = report && fetchAll(*report);
        state.PauseTiming();
        report.reset();
        session.reset();
        server.reset();
        state.ResumeTiming();
        if (!read) {
            state.SkipWithError("page missing");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * kPages);
}

void cannedPeer(benchmark::State& state)
{
    std::unique_ptr<bench::CannedPeer> peer;
    {
        const auto server = startServer();
        bench::RecordingProxy proxy(server->logonPort(), server->reportPort());
        auto session = logOn(proxy.logonPort(), proxy.reportPort());
        const auto report = session->OpenReport("BENCH", 1, 0, {});
        if (!fetchAll(*report)) {
            state.SkipWithError("recording failed");
            return;
        }
        peer = std::make_unique<bench::CannedPeer>(proxy.exchanges(testserver::Port::Logon),
                                                   proxy.exchanges(testserver::Port::Report));
    }
    fetchFrom(state, peer->logonPort(), peer->reportPort());
}

// The same exchange with nothing but the sockets: the peer answers every 7531-byte request with
// a short frame of a page reply's size, the next of `pages` frames kept in one block.
void bareLoop(benchmark::State& state, int pages)
{
    win::Socket listener;
    win::SocketName name;
    if (!listener.listen("127.0.0.1", 0, 1) || !listener.localName(name))
        throw std::runtime_error("loopback listener");

    std::thread peer([&listener, pages] {
        win::Socket connection;
        if (!listener.accept(connection)) return;
        std::string request(kRequest, '\0');
        const std::size_t frame = 4 + kReplyData;
        std::string replies(frame * static_cast<std::size_t>(pages), '\0');
        for (int page = 0; page < pages; ++page) {
            char* reply = replies.data() + frame * static_cast<std::size_t>(page);
            std::fill(reply + 4, reply + frame, static_cast<char>('a' + page % 26));
            reply[0] = reply[1] = '\xff';
            reply[2] = static_cast<char>(kReplyData & 0xFF);
            reply[3] = static_cast<char>(kReplyData >> 8);
        }
        for (std::size_t next = 0;
             connection.receiveAll(request.data(), kRequest) &&
             connection.sendAll(std::string_view(replies).substr(next * frame, frame));
             next = (next + 1) % static_cast<std::size_t>(pages)) {
        }
    });

    win::Socket client;
    if (!client.open() || !client.connect(name.address, name.port))
        throw std::runtime_error("loopback connect");
    std::string request(kRequest, '\0');
    std::string reply(4 + kReplyData, '\0');
    for (auto _ : state) {
        for (int i = 0; i < kPages; ++i) {
            if (!client.sendAll(request) || !client.receiveAll(reply.data(), reply.size())) {
                state.SkipWithError("loopback failed");
                break;
            }
        }
    }
    client.close();
    peer.join();
    state.SetItemsProcessed(state.iterations() * kPages);
}

// The bare loop of the same work: like the server, it answers each request of a walk with a page
// of its own, and 1000 pages are more than the processor's cache holds.
void bare(benchmark::State& state)
{
    bareLoop(state, kPages);
}

// One page sent over and over from the cache: what the pages' own reading from memory costs shows
// as the difference to the loop above.
void bareOnePage(benchmark::State& state)
{
    bareLoop(state, 1);
}

} // namespace

BENCHMARK(standIn)->Name("ReportPages/StandIn")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(standInFirstRead)
    ->Name("ReportPages/StandInFirstRead")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(cannedPeer)->Name("ReportPages/CannedPeer")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(bare)->Name("ReportPages/Bare")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(bareOnePage)
    ->Name("ReportPages/OnePageAgain")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
