// Pages of an open report version fetched over loopback from the stand-in server, beside
// a bare request/reply loop of the same sizes (a 7531-byte request, a page-sized framed
// reply), which shows what the transport alone costs.
#include "qvlink/core/report/CQuivReport.h"
#include "qvlink/core/session/CQuivClient.h"

#include "testserver/CatalogueSections.h"
#include "testserver/TestServer.h"

#include "platform/win/Socket.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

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

void fetchPages(benchmark::State& state)
{
    testserver::ServerOptions options;
    options.recordRequests = false;
    testserver::TestServer server(testserver::parseCatalogue(kCatalogue), options);
    server.start();
    qvlink::CQuivClient session(
        "BENCH", "bench1",
        qvlink::CQuivServer("BENCH", "", "127.0.0.1", server.reportPort(), server.logonPort()),
        false, "", 1);
    const auto report = session.OpenReport("BENCH", 1, 0, {});
    std::size_t bytes = 0;
    for (auto _ : state) {
        for (std::uint32_t page = 1; page <= kPages; ++page) {
            const auto p = report->GetPage(page);
            if (!p || p->Length() != kPageBytes) {
                state.SkipWithError("page missing");
                return;
            }
            bytes += p->Length();
        }
    }
    state.SetItemsProcessed(state.iterations() * kPages);
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
    state.counters["pages/s"] = benchmark::Counter(static_cast<double>(state.iterations() * kPages),
                                                   benchmark::Counter::kIsRate);
}

// The same exchange with nothing but the sockets: the peer answers every 7531-byte
// request with a short frame of a page reply's size.
void rawLoopback(benchmark::State& state)
{
    win::Socket listener;
    win::SocketName name;
    if (!listener.listen("127.0.0.1", 0, 1) || !listener.localName(name))
        throw std::runtime_error("loopback listener");

    std::thread peer([&listener] {
        win::Socket connection;
        if (!listener.accept(connection)) return;
        std::string request(kRequest, '\0');
        std::string reply(4 + kReplyData, 'x');
        reply[0] = reply[1] = '\xff';
        reply[2] = static_cast<char>(kReplyData & 0xFF);
        reply[3] = static_cast<char>(kReplyData >> 8);
        while (connection.receiveAll(request.data(), kRequest) && connection.sendAll(reply)) {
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
    state.counters["pages/s"] = benchmark::Counter(static_cast<double>(state.iterations() * kPages),
                                                   benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(fetchPages)->Name("ReportPages/Fetch1000")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(rawLoopback)
    ->Name("ReportPages/RawLoopback1000")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_MAIN();
