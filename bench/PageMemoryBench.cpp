// The client's resident memory while it reads every page of a 10000-page version once. The
// stand-in server runs in a child process, so that only the client's memory is counted.
// Printed: resident and heap memory after the first page (the baseline) and after the
// last one, and the growth in pages of the version's size.
#include "qvlink/core/report/CQuivReport.h"
#include "qvlink/core/session/CQuivClient.h"

#include "testserver/CatalogueSections.h"
#include "testserver/TestServer.h"

#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

constexpr std::uint32_t kPages = 10000;
constexpr std::size_t kPageBytes = 66 * 134;

constexpr const char* kCatalogue = R"({
  "users": [{"id": "BENCH", "password": "bench1", "authority": 1}],
  "profiles": [{"name": "BENCH", "description": "BENCHMARK LEDGER",
                "versions": [{"number": 1, "pages": 10000}]}],
  "versionContent": [{"profile": "BENCH", "version": 1, "lines": 66, "columns": 132}]
})";

struct Memory {
    long long resident = 0; // bytes
    long long heap = 0;     // bytes the allocator has handed out and not had back
};

Memory memoryNow()
{
    Memory m;
    std::ifstream statm("/proc/self/statm");
    long long size = 0;
    long long pages = 0;
    statm >> size >> pages;
    m.resident = pages * ::sysconf(_SC_PAGESIZE);
    m.heap = static_cast<long long>(::mallinfo2().uordblks);
    return m;
}

// The child: serves until the parent closes its end of `control`.
[[noreturn]] void serve(int control, int ports)
{
    testserver::ServerOptions options;
    options.recordRequests = false;
    testserver::TestServer server(testserver::parseCatalogue(kCatalogue), options);
    server.start();
    const std::uint16_t numbers[2] = {server.logonPort(), server.reportPort()};
    if (::write(ports, numbers, sizeof numbers) != sizeof numbers) ::_exit(1);
    char byte = 0;
    while (::read(control, &byte, 1) > 0) {
    }
    server.stop();
    ::_exit(0);
}

int measure(std::uint16_t logonPort, std::uint16_t reportPort)
{
    qvlink::CQuivClient session(
        "BENCH", "bench1", qvlink::CQuivServer("BENCH", "", "127.0.0.1", reportPort, logonPort),
        false, "", 1);
    const auto report = session.OpenReport("BENCH", 1, 0, {});
    const auto pageOk = [&](std::uint32_t n) {
        const auto page = report->GetPage(n);
        return page && page->Length() == kPageBytes;
    };
    if (!pageOk(1)) {
        std::fprintf(stderr, "page 1 missing\n");
        return 1;
    }
    const Memory first = memoryNow();
    for (std::uint32_t n = 2; n <= kPages; ++n) {
        if (!pageOk(n)) {
            std::fprintf(stderr, "page %u missing\n", n);
            return 1;
        }
    }
    const Memory last = memoryNow();

    const auto kib = [](long long bytes) { return static_cast<double>(bytes) / 1024.0; };
    const auto pages = [](long long bytes) {
        return static_cast<double>(bytes) / static_cast<double>(kPageBytes);
    };
    std::printf("Client memory reading %u pages of %zu bytes:\n", kPages, kPageBytes);
    std::printf("  %-10s %14s %14s %16s\n", "", "after page 1", "after last", "growth (pages)");
    std::printf("  %-10s %11.0f KiB %11.0f KiB %9.1f KiB (%.1f)\n", "resident", kib(first.resident),
                kib(last.resident), kib(last.resident - first.resident),
                pages(last.resident - first.resident));
    std::printf("  %-10s %11.0f KiB %11.0f KiB %9.1f KiB (%.1f)\n", "heap", kib(first.heap),
                kib(last.heap), kib(last.heap - first.heap), pages(last.heap - first.heap));
    return 0;
}

} // namespace

int main()
{
    int control[2];
    int ports[2];
    if (::pipe(control) != 0 || ::pipe(ports) != 0) return 1;
    const pid_t child = ::fork();
    if (child < 0) return 1;
    if (child == 0) {
        ::close(control[1]);
        ::close(ports[0]);
        serve(control[0], ports[1]);
    }
    ::close(control[0]);
    ::close(ports[1]);
    std::uint16_t numbers[2] = {};
    const bool started = ::read(ports[0], numbers, sizeof numbers) == sizeof numbers;
    const int result = started ? measure(numbers[0], numbers[1]) : 1;
    ::close(control[1]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return result;
}
