// Walking the 100000-entry profile list over loopback, three ways in one run: from the
// stand-in server, from a canned peer that answers with the stand-in's recorded replies
// (the client's work alone), and a bare request/reply loop that moves the same pages (same
// request and reply sizes, no protocol work on either side).
#include "bench/CannedPeer.h"

#include "qvlink/core/records/CQuivProfile.h"
#include "qvlink/core/session/CQuivClient.h"

#include "testserver/GeneratedLists.h"
#include "testserver/TestServer.h"

#include "platform/win/Socket.h"

#include <netinet/in.h>
#include <netinet/tcp.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kEntries = 100000;
constexpr int kPage = 999;
constexpr std::size_t kRequest = 5 + 25; // opcode, length, profile list payload
constexpr std::size_t kProfileRecord = 39;

// The records of each reply of a whole forward walk: a full first page, then pages that
// start with the entry already held, until one brings nothing new.
std::vector<int> walkPages(int size, int page)
{
    std::vector<int> pages{std::min(size, page)};
    int collected = pages.front();
    if (collected < page) return pages;
    for (;;) {
        const int records = std::min(page, size - collected + 1);
        pages.push_back(records);
        if (records < 2) return pages;
        collected += records - 1;
    }
}

qvlink::CQuivClient logOn(std::uint16_t logonPort, std::uint16_t reportPort)
{
    return qvlink::CQuivClient("BENCH", "bench1",
                               qvlink::CQuivServer("BENCH", "", "127.0.0.1", reportPort, logonPort),
                               false, "", 1);
}

std::unique_ptr<testserver::TestServer> startServer()
{
    testserver::Catalogue catalogue;
    testserver::User user;
    user.id = "BENCH";
    user.password = "bench1";
    catalogue.users.add(user);
    testserver::addGeneratedProfiles(catalogue, kEntries);
    testserver::ServerOptions options;
    options.recordRequests = false;
    auto server = std::make_unique<testserver::TestServer>(std::move(catalogue), options);
    server->start();
    return server;
}

bool walk(qvlink::CQuivClient& session)
{
    const auto list = session.RetrieveReportProfiles("L100000", "", 1, 1, kEntries + 1);
    benchmark::DoNotOptimize(list);
    return list && list->size() == static_cast<std::size_t>(kEntries);
}

void walkFrom(benchmark::State& state, std::uint16_t logonPort, std::uint16_t reportPort)
{
    auto session = logOn(logonPort, reportPort);
    for (auto _ : state) {
        if (!walk(session)) {
            state.SkipWithError("the walk did not bring the whole list");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
    state.counters["requests"] = static_cast<double>(walkPages(kEntries, kPage).size());
}

void standIn(benchmark::State& state)
{
    const auto server = startServer();
    walkFrom(state, server->logonPort(), server->reportPort());
}

void cannedPeer(benchmark::State& state)
{
    std::unique_ptr<bench::CannedPeer> peer;
    {
        const auto server = startServer();
        bench::RecordingProxy proxy(server->logonPort(), server->reportPort());
        auto session = logOn(proxy.logonPort(), proxy.reportPort());
        if (!walk(session)) {
            state.SkipWithError("recording failed");
            return;
        }
        peer = std::make_unique<bench::CannedPeer>(proxy.exchanges(testserver::Port::Logon),
                                                   proxy.exchanges(testserver::Port::Report));
    }
    walkFrom(state, peer->logonPort(), peer->reportPort());
}

// A peer that answers each request of kRequest bytes with the next reply size of the
// walk, framed as the server frames it.
class RawPeer {
public:
    explicit RawPeer(std::vector<int> pages) : pages_(std::move(pages))
    {
        win::SocketName name;
        if (!listener_.listen("127.0.0.1", 0, 1) || !listener_.localName(name))
            throw std::runtime_error("cannot listen on loopback");
        port_ = name.port;
        thread_ = std::thread([this] { serve(); });
    }
    ~RawPeer()
    {
        // Wakes a peer still waiting for its client; one that was served has ended already.
        [[maybe_unused]] const win::SocketStatus woken = listener_.shutdown(SHUT_RDWR);
        thread_.join();
    }
    std::uint16_t port() const { return port_; }

private:
    void serve()
    {
        win::Socket connection;
        if (!listener_.accept(connection) || !connection.setOption(IPPROTO_TCP, TCP_NODELAY, 1))
            return;
        std::string request(kRequest, '\0');
        std::string reply(4 + 6 + kPage * kProfileRecord, 'x');
        for (std::size_t i = 0;; ++i) {
            if (!connection.receiveAll(request.data(), request.size())) break;
            const std::size_t data = 6 + pages_[i % pages_.size()] * kProfileRecord;
            reply[0] = reply[1] = '\xff';
            reply[2] = static_cast<char>(data & 0xff);
            reply[3] = static_cast<char>(data >> 8);
            if (!connection.sendAll(std::string_view(reply.data(), 4 + data))) break;
        }
    }

    std::vector<int> pages_;
    win::Socket listener_;
    std::uint16_t port_ = 0;
    std::thread thread_;
};

void bare(benchmark::State& state)
{
    const std::vector<int> pages = walkPages(kEntries, kPage);
    RawPeer peer(pages);
    win::Socket client;
    if (!client.open() || !client.connect("127.0.0.1", peer.port())) {
        state.SkipWithError("cannot connect");
        return;
    }
    std::string request(kRequest, 'r');
    std::vector<char> reply(64101);
    std::int64_t entries = 0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < pages.size(); ++i) {
            char header[4];
            if (!client.sendAll(request) || !client.receiveAll(header, 4)) {
                state.SkipWithError("loopback failed");
                break;
            }
            const std::size_t length =
                static_cast<unsigned char>(header[2]) |
                static_cast<std::size_t>(static_cast<unsigned char>(header[3])) << 8;
            if (!client.receiveAll(reply.data(), length)) {
                state.SkipWithError("loopback failed");
                break;
            }
            benchmark::DoNotOptimize(reply.data());
        }
        entries += kEntries;
    }
    client.close();
    state.SetItemsProcessed(entries);
    state.counters["requests"] = static_cast<double>(pages.size());
}

} // namespace

BENCHMARK(standIn)->Name("ProfileWalk/StandIn")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(cannedPeer)->Name("ProfileWalk/CannedPeer")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(bare)->Name("ProfileWalk/Bare")->Unit(benchmark::kMillisecond)->UseRealTime();
