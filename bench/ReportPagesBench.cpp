// Pages of an open report version fetched over loopback from the stand-in server, beside
// a bare request/reply loop of the same sizes (a 7531-byte request, a page-sized framed
// reply), which shows what the transport alone costs.
#include "qvlink/core/report/CQuivReport.h"
#include "qvlink/core/session/CQuivClient.h"

#include "testserver/CatalogueSections.h"
#include "testserver/SocketIo.h"
#include "testserver/TestServer.h"

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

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
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener, 1) != 0 ||
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("loopback listener");

    std::thread peer([listener] {
        const int fd = ::accept(listener, nullptr, nullptr);
        std::string request(kRequest, '\0');
        std::string reply(4 + kReplyData, 'x');
        reply[0] = reply[1] = '\xff';
        reply[2] = static_cast<char>(kReplyData & 0xFF);
        reply[3] = static_cast<char>(kReplyData >> 8);
        while (testserver::io::readExactly(fd, request.data(), kRequest) &&
               testserver::io::writeAll(fd, reply)) {
        }
        ::close(fd);
    });

    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        throw std::runtime_error("loopback connect");
    std::string request(kRequest, '\0');
    std::string reply(4 + kReplyData, '\0');
    for (auto _ : state) {
        for (int i = 0; i < kPages; ++i) {
            if (!testserver::io::writeAll(fd, request) ||
                !testserver::io::readExactly(fd, reply.data(), reply.size())) {
                state.SkipWithError("loopback failed");
                break;
            }
        }
    }
    ::close(fd);
    peer.join();
    ::close(listener);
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
