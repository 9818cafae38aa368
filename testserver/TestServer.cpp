/*
 * Runs a two-port TCP server with one accept thread per listener and one thread per accepted
 * connection, which hands its socket to serveConnection. start() binds both ports before any
 * thread exists; stop() wakes and joins the accept threads first, then shuts the remaining
 * connections down and joins theirs. The connection list, its done flags and the stopping flag are
 * shared under connMutex, whose condition variable signals when a connection opens or ends.
 * addHandler and inspect share the core's stateMutex, and the request log has a mutex of its own.
 */
#include "testserver/TestServer.h"

#include "testserver/Families.h"
#include "testserver/ServerCore.h"

#include "platform/win/Errors.h"
#include "platform/win/Socket.h"
#include "platform/win/UniqueFd.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <list>
#include <stdexcept>
#include <thread>

namespace testserver {

namespace {

constexpr int kBacklog = 16;

// A listener on address:port; the port it got in `bound`.
win::Socket listenOn(const std::string& address, std::uint16_t port, std::uint16_t& bound)
{
    // An empty address would mean every address to the socket layer; the server is told one.
    if (address.empty()) throw std::runtime_error("not an IPv4 address: " + address);
    win::Socket listener;
    win::SocketName name;
    win::SocketStatus status = listener.listen(address, port, kBacklog, true);
    // The name is asked for only when listening worked, so the first failure is the one reported.
    // For port 0 this is how the number the system picked becomes known.
    if (status) status = listener.localName(name);
    if (status.error() == win::WSAEINVAL)
        throw std::runtime_error("not an IPv4 address: " + address);
    if (!status)
        throw std::runtime_error(address + ":" + std::to_string(port) + ": socket error " +
                                 std::to_string(status.error()));
    bound = name.port;
    return listener;
}

} // namespace

struct TestServer::Impl {
    ServerCore core;

    struct Listener {
        explicit Listener(Port p) : port(p) {}
        Port port;
        win::Socket socket;
        std::uint16_t number = 0;
        std::thread thread;
    };
    Listener listeners[2] = {Listener(Port::Logon), Listener(Port::Report)};
    // Written once by stop() and never read, so it stays readable and a single write wakes both
    // accept loops.
    win::UniqueFd wakeFd;
    bool started = false;

    // One accepted connection and its thread. The thread keeps a reference to its entry, so the
    // entries live in a std::list, where adding, removing or splicing others never moves them.
    struct Live {
        // Closed by the connection's thread when it ends; until then stop() may shut it down.
        win::Socket socket;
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
    void startConnection(Port port, win::Socket socket);
    void reapFinished();
};

void TestServer::Impl::startConnection(Port port, win::Socket socket)
{
    // Small replies go out at once; without it a reply only waits a little longer.
    [[maybe_unused]] const win::SocketStatus noDelay =
        socket.setOption(IPPROTO_TCP, TCP_NODELAY, 1);
    // Held until the thread handle is stored below: a connection that ends at once must wait for
    // the mutex before setting done, so reapFinished() never meets a finished entry without a
    // thread to join.
    std::lock_guard lock(connMutex);
    if (stopping) return;
    Live& live = connections.emplace_back();
    live.socket = std::move(socket);
    connChanged.notify_all();
    live.thread = std::thread([this, port, &live] {
        serveConnection(core, port, live.socket);
        std::lock_guard done(connMutex);
        live.socket.close();
        live.done = true;
        connChanged.notify_all();
    });
}

void TestServer::Impl::reapFinished()
{
    // Finished entries are spliced out under the lock and joined after it is released. Both accept
    // loops may run this at once; each entry ends up in only one of their lists.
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
        pollfd fds[2] = {{listener.socket.fd(), POLLIN, 0}, {wakeFd.get(), POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        // Checked before the listener, so stopping wins over a client that is waiting at the same
        // moment.
        if (fds[1].revents != 0) return;
        // A connection that went away before it was accepted is no concern of the server.
        win::Socket connection;
        if (listener.socket.accept(connection))
            startConnection(listener.port, std::move(connection));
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
    impl_->wakeFd.reset(::eventfd(0, EFD_CLOEXEC));
    if (!impl_->wakeFd) throw std::runtime_error("eventfd failed");
    const auto& options = impl_->core.options;
    // Either both ports are bound or neither: when the second fails, the first is closed again and
    // started stays false, so start() can be retried.
    try {
        auto& logon = impl_->listeners[0];
        auto& report = impl_->listeners[1];
        logon.socket = listenOn(options.address, options.logonPort, logon.number);
        report.socket = listenOn(options.address, options.reportPort, report.number);
    } catch (...) {
        for (auto& l : impl_->listeners)
            l.socket.close();
        impl_->wakeFd.reset();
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
    // An eventfd counter this far from its limit always takes the write.
    [[maybe_unused]] const auto written = ::write(impl_->wakeFd.get(), &one, sizeof one);
    // After these joins no thread is left to add a connection, so the list taken below is
    // complete.
    for (auto& l : impl_->listeners) {
        l.thread.join();
        l.socket.close();
    }
    impl_->wakeFd.reset();

    std::list<Impl::Live> all;
    {
        std::lock_guard lock(impl_->connMutex);
        // A connection whose client has just gone may refuse the shutdown; it ends anyway.
        for (auto& live : impl_->connections) {
            // Shutting down makes a blocked read or write return while the descriptor stays with
            // the thread using it. The lock keeps that thread from closing the socket between the
            // check and the call.
            if (live.socket.isOpen()) {
                [[maybe_unused]] const win::SocketStatus shut = live.socket.shutdown(SHUT_RDWR);
            }
        }
        all.splice(all.end(), impl_->connections);
    }
    // Joined without the lock, because each connection thread needs connMutex to close its socket
    // and finish.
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
    impl_->core.addFault(fault);
}

std::size_t TestServer::clearFaults()
{
    return impl_->core.clearFaults();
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
    // The condition is tested before the first wait, so a count already reached returns at once.
    // The match is exact: with a count of 1, two open connections keep it waiting until one ends.
    return impl_->connChanged.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                       [&] { return impl_->countOpen() == count; });
}

void TestServer::inspect(const std::function<void(ServerState&)>& f)
{
    std::lock_guard lock(impl_->core.stateMutex);
    // `f` may change the catalogue, and may throw after doing so: the lists made from it
    // are made again either way.
    struct Forget {
        // Declared after the lock, so the destructor clears the lists while stateMutex is still
        // held.
        ServerState& state;
        ~Forget() { state.profileLists.clear(); }
    } forget{impl_->core.state};
    f(impl_->core.state);
}

} // namespace testserver
