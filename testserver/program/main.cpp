// qv-testserver: the stand-in Quivra server as a program. Serves a catalogue file on
// 127.0.0.1 until SIGINT or SIGTERM.
//
//   qv-testserver --catalogue FILE [--logon-port N] [--report-port N] [--quiet]
//
// Port 0 takes an ephemeral port. The ports in use are printed on the first line of
// standard output; one line per request follows on standard error (never its payload).
#include "testserver/CatalogueSections.h"
#include "testserver/TestServer.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace {

constexpr std::uint16_t kDefaultLogonPort = 47110;
constexpr std::uint16_t kDefaultReportPort = 47111;

struct Arguments {
    std::string catalogue;
    std::uint16_t logonPort = kDefaultLogonPort;
    std::uint16_t reportPort = kDefaultReportPort;
    bool quiet = false;
};

std::optional<std::uint16_t> parsePort(std::string_view text)
{
    if (text.empty() || text.size() > 5) return std::nullopt;
    unsigned value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    if (value > 65535) return std::nullopt;
    return static_cast<std::uint16_t>(value);
}

std::optional<Arguments> parse(int argc, char** argv)
{
    Arguments args;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--catalogue" && hasValue) {
            args.catalogue = argv[++i];
        } else if ((arg == "--logon-port" || arg == "--report-port") && hasValue) {
            const auto port = parsePort(argv[++i]);
            if (!port) return std::nullopt;
            (arg == "--logon-port" ? args.logonPort : args.reportPort) = *port;
        } else if (arg == "--quiet") {
            args.quiet = true;
        } else {
            return std::nullopt;
        }
    }
    if (args.catalogue.empty()) return std::nullopt;
    return args;
}

} // namespace

int main(int argc, char** argv)
{
    const auto args = parse(argc, argv);
    if (!args) {
        std::cerr << "usage: qv-testserver --catalogue FILE [--logon-port N] [--report-port N] "
                     "[--quiet]\n";
        return 2;
    }

    // The signals are taken by sigwait below; every thread the server starts inherits the
    // blocked mask.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    try {
        testserver::ServerOptions options;
        options.logonPort = args->logonPort;
        options.reportPort = args->reportPort;
        options.recordRequests = false;
        if (!args->quiet) {
            options.logLine = [](const std::string& line) {
                static std::mutex m;
                std::lock_guard lock(m);
                std::cerr << "qv-testserver: " << line << std::endl;
            };
        }
        testserver::TestServer server(testserver::loadCatalogue(args->catalogue), options);
        server.start();
        std::cout << "qv-testserver: listening on " << options.address << ", logon port "
                  << server.logonPort() << ", report-server port " << server.reportPort()
                  << std::endl;

        int signal = 0;
        sigwait(&stopSignals, &signal);
        server.stop();
        std::cout << "qv-testserver: stopped" << std::endl;
    } catch (const std::exception& e) {
        std::cerr << "qv-testserver: " << e.what() << std::endl;
        return 1;
    }
    return 0;
}
