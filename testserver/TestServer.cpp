#include "testserver/TestServer.h"

#include "testserver/Families.h"
#include "testserver/ServerCore.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <list>
#include <stdexcept>
#include <thread>

namespace testserver {

namespace {

constexpr int kBacklog = 16;

int listenOn(const std::string& address, std::uint16_t port, std::uint16_t& bound)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) throw std::runtime_error(std::string("socket: ") + std::strerror(errno));
    const int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_port = htons(port);
    if (::inet_pton(AF_INET, address.c_str(), &local.sin_addr) != 1) {
        ::close(fd);
        throw std::runtime_error("not an IPv4 address: " + address);
    }
    socklen_t size = sizeof local;
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0 ||
        ::listen(fd, kBacklog) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &size) != 0) {
        const int err = errno;
        ::close(fd);
        throw std::runtime_error(address + ":" + std::to_string(port) + ": " + std::strerror(err));
    }
    bound = ntohs(local.sin_port);
    return fd;
}

} // namespace

struct TestServer::Impl {
    ServerCore core;

    struct Listener {
        explicit Listener(Port p) : port(p) {}
        Port port;
        int fd = -1;
        std::uint16_t number = 0;
        std::thread thread;
    };
    Listener listeners[2] = {Listener(Port::Logon), Listener(Port::Report)};
    int wakeFd = -1;
    bool started = false;

    struct Live {
        int fd = -1;
        bool done = false;
        std::thread thread;
    };
    mutable std::mutex connMutex;
    mutable std::condition_variable connChanged;
    std::list<Live> connections;
    bool stopping = false;

    // Connections still being served; connMutex held.
    std::size_t countOpen() const
    {
        std::size_t open = 0;
        for (const auto& live : connections)
            open += live.done ? 0 : 1;
        return open;
    }
    void acceptLoop(Listener& listener);
    void startConnection(Port port, int fd);
    void reapFinished();
};

void TestServer::Impl::startConnection(Port port, int fd)
{
    const int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    std::lock_guard lock(connMutex);
    if (stopping) {
        ::close(fd);
        return;
    }
    Live& live = connections.emplace_back();
    live.fd = fd;
    connChanged.notify_all();
    live.thread = std::thread([this, port, &live] {
        serveConnection(core, port, live.fd);
        std::lock_guard done(connMutex);
        ::close(live.fd);
        live.fd = -1;
        live.done = true;
        connChanged.notify_all();
    });
}

void TestServer::Impl::reapFinished()
{
    std::list<Live> finished;
    {
        std::lock_guard lock(connMutex);
        for (auto it = connections.begin(); it != connections.end();) {
            const auto next = std::next(it);
            if (it->done) finished.splice(finished.end(), connections, it);
            it = next;
        }
    }
    for (auto& live : finished)
        live.thread.join();
}

void TestServer::Impl::acceptLoop(Listener& listener)
{
    for (;;) {
        pollfd fds[2] = {{listener.fd, POLLIN, 0}, {wakeFd, POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        if (fds[1].revents != 0) return;
        const int fd = ::accept4(listener.fd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd >= 0) startConnection(listener.port, fd);
        reapFinished();
    }
}

TestServer::TestServer(Catalogue catalogue, ServerOptions options) : impl_(std::make_unique<Impl>())
{
    impl_->core.options = std::move(options);
    impl_->core.state.catalogue = std::move(catalogue);
    impl_->core.handlers = standardHandlers();
}

TestServer::~TestServer()
{
    stop();
}

void TestServer::start()
{
    if (impl_->started) return;
    impl_->wakeFd = ::eventfd(0, EFD_CLOEXEC);
    if (impl_->wakeFd < 0) throw std::runtime_error("eventfd failed");
    const auto& options = impl_->core.options;
    try {
        auto& logon = impl_->listeners[0];
        auto& report = impl_->listeners[1];
        logon.fd = listenOn(options.address, options.logonPort, logon.number);
        report.fd = listenOn(options.address, options.reportPort, report.number);
    } catch (...) {
        for (auto& l : impl_->listeners) {
            if (l.fd >= 0) ::close(l.fd);
            l.fd = -1;
        }
        ::close(impl_->wakeFd);
        impl_->wakeFd = -1;
        throw;
    }
    impl_->started = true;
    {
        // A server stopped earlier serves again: new connections are no longer turned away.
        std::lock_guard lock(impl_->connMutex);
        impl_->stopping = false;
    }
    for (auto& l : impl_->listeners)
        l.thread = std::thread([this, &l] { impl_->acceptLoop(l); });
}

void TestServer::stop()
{
    if (!impl_->started) return;
    impl_->started = false;
    {
        std::lock_guard lock(impl_->connMutex);
        impl_->stopping = true;
    }
    const std::uint64_t one = 1;
    [[maybe_unused]] const auto written = ::write(impl_->wakeFd, &one, sizeof one);
    for (auto& l : impl_->listeners) {
        l.thread.join();
        ::close(l.fd);
        l.fd = -1;
    }
    ::close(impl_->wakeFd);
    impl_->wakeFd = -1;

    std::list<Impl::Live> all;
    {
        std::lock_guard lock(impl_->connMutex);
        for (auto& live : impl_->connections)
            if (live.fd >= 0) ::shutdown(live.fd, SHUT_RDWR);
        all.splice(all.end(), impl_->connections);
    }
    for (auto& live : all)
        live.thread.join();
}

std::uint16_t TestServer::logonPort() const
{
    return impl_->listeners[0].number;
}

std::uint16_t TestServer::reportPort() const
{
    return impl_->listeners[1].number;
}

void TestServer::addHandler(Port port, std::uint8_t opcode, Handler handler)
{
    std::lock_guard lock(impl_->core.stateMutex);
    impl_->core.handlers.add(port, opcode, std::move(handler));
}

void TestServer::injectFault(const Fault& fault)
{
    std::lock_guard lock(impl_->core.faultMutex);
    impl_->core.faults.push_back(fault);
}

std::vector<Request> TestServer::requestLog() const
{
    std::lock_guard lock(impl_->core.logMutex);
    return impl_->core.log;
}

void TestServer::clearRequestLog()
{
    std::lock_guard lock(impl_->core.logMutex);
    impl_->core.log.clear();
}

std::size_t TestServer::openConnections() const
{
    std::lock_guard lock(impl_->connMutex);
    return impl_->countOpen();
}

bool TestServer::waitForOpenConnections(std::size_t count, int timeoutMs) const
{
    std::unique_lock lock(impl_->connMutex);
    return impl_->connChanged.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                       [&] { return impl_->countOpen() == count; });
}

void TestServer::inspect(const std::function<void(ServerState&)>& f)
{
    std::lock_guard lock(impl_->core.stateMutex);
    f(impl_->core.state);
}

} // namespace testserver
