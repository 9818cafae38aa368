/*
 * Runs loopback peers that read framed requests and either pass them to a server while keeping
 * each request with its reply, or answer them from such a kept list. Listeners accepts connections
 * on two ports and gives each its own thread, which runs the callback it was built with: relay or
 * answer. Both callbacks loop over RequestReader::next, finish one exchange before reading the
 * next request, and end the connection by returning. The mutex in Listeners guards the connection
 * list and the stop flag; the one in RecordingProxy guards the recorded exchanges.
 */
#include "bench/CannedPeer.h"

#include "qvlink/core/transport/ReplyFrame.h"
#include "qvlink/core/transport/ReplyPacket.h"
#include "qvlink/core/transport/RequestPackets.h"
#include "qvlink/core/wire/WireReader.h"

#include <algorithm>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <stdexcept>

namespace bench {

namespace {

using testserver::Port;

// The order must match Listeners, which puts the logon port first, and the constructors that fill
// serverPorts_, recorded_ and script_ by the same index.
std::size_t slot(Port port)
{
    return port == Port::Logon ? 0 : 1;
}

// Every frame of the reply to one request, up to and with the final one.
std::optional<std::string> readReply(win::Socket& socket)
{
    using qvlink::FrameForm;
    std::string reply;
    for (;;) {
        char header[4];
        if (!socket.receiveAll(header, sizeof header)) return std::nullopt;
        const auto length =
            qvlink::decodeFrameHeader(FrameForm::Short, std::string_view(header, sizeof header));
        if (!length) return std::nullopt;
        // Frames are appended back to back: after a first frame with a 100-byte body, the second
        // starts at 104 and its body at 108. The data pointer is taken after the resize, which may
        // move the string.
        const std::size_t at = reply.size();
        reply.append(header, sizeof header);
        reply.resize(at + sizeof header + *length);
        if (!socket.receiveAll(reply.data() + at + sizeof header, *length)) return std::nullopt;
        const auto kind =
            qvlink::Header::Decode(std::string_view(reply).substr(at + sizeof header)).kind;
        // A progress reply announces further frames, so the loop goes on until another kind
        // arrives.
        if (kind != qvlink::kProgressReply) return reply;
    }
}

} // namespace

bool RequestReader::hold(std::size_t size)
{
    // Requests that arrived together in an earlier receive are served from here without another
    // system call.
    if (end_ - begin_ >= size) return true;
    // The part of a request received so far moves to the front; a larger request than any
    // before gets a larger buffer, once.
    constexpr std::size_t kReceive = 64 * 1024;
    const std::size_t held = end_ - begin_;
    // The capacity starts at zero, so the first call always allocates, with nothing held to copy.
    // A later request of 70000 bytes would get a buffer of exactly that size.
    if (capacity_ < std::max(size, kReceive)) {
        const std::size_t capacity = std::max(size, kReceive);
        auto larger = std::make_unique_for_overwrite<char[]>(capacity);
        std::copy_n(buffer_.get() + begin_, held, larger.get());
        buffer_ = std::move(larger);
        capacity_ = capacity;
    } else if (begin_ > 0) {
        // The ranges may overlap; a forward copy is right because the destination lies before the
        // source.
        std::copy_n(buffer_.get() + begin_, held, buffer_.get());
    }
    begin_ = 0;
    end_ = held;
    // The capacity is at least `size` by now, so there is room for each receive. It asks for all
    // the free space and may bring in part of the following requests too.
    while (end_ < size) {
        const win::SocketStatus got = socket_.receive(buffer_.get() + end_, capacity_ - end_);
        if (!got || got.bytes() == 0) return false;
        end_ += got.bytes();
    }
    return true;
}

std::optional<std::string_view> RequestReader::next()
{
    const bool logon = port_ == Port::Logon;
    // A logon request tells its length in its header, so only that is awaited first; a report
    // request has one fixed size.
    std::size_t size = logon ? qvlink::IPC_RQ_PACKET32::kHeaderSize : qvlink::IPC_RQ_PACKET::kSize;
    if (!hold(size)) return std::nullopt;
    if (logon) {
        const std::string_view header(buffer_.get() + begin_, size);
        // A cancel carries no length and is padded to the fixed packet size. For other opcodes the
        // length after the opcode byte counts what follows the header: 25 makes the request
        // kHeaderSize + 25 bytes.
        std::size_t rest = qvlink::IPC_RQ_PACKET::kSize - size;
        if (static_cast<std::uint8_t>(header[0]) != qvlink::transportop::kCancel) {
            const std::int32_t length = qvlink::WireReader(header.substr(1)).i32(0);
            if (length < 0) return std::nullopt;
            rest = static_cast<std::size_t>(length);
        }
        size += rest;
        // This may move the bytes or replace the buffer, so `header` is dead from here on and the
        // request is viewed afresh.
        if (!hold(size)) return std::nullopt;
    }
    const std::string_view request(buffer_.get() + begin_, size);
    begin_ += size;
    return request;
}

Listeners::Listeners(Serve serve) : serve_(std::move(serve))
{
    // Both ports are bound before any thread starts, so a throw here leaves no running thread
    // behind. Port 0 lets the system choose, and localName reads the choice back.
    for (std::size_t i = 0; i < 2; ++i) {
        win::SocketName name;
        if (!listeners_[i].listen("127.0.0.1", 0, 16) || !listeners_[i].localName(name))
            throw std::runtime_error("cannot listen on loopback");
        ports_[i] = name.port;
    }
    acceptors_[0] = std::thread([this] { acceptLoop(Port::Logon, listeners_[0]); });
    acceptors_[1] = std::thread([this] { acceptLoop(Port::Report, listeners_[1]); });
}

// The order matters: open connections are shut down, then the acceptors are joined so that the
// list can no longer grow, and only then are the connection threads joined. That last join holds
// no lock, since each thread takes the mutex to close its socket.
Listeners::~Listeners()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        for (Live& live : connections_) {
            if (!live.socket.isOpen()) continue;
            // Shut down rather than closed, because the connection's thread is still using the
            // socket.
            [[maybe_unused]] const win::SocketStatus shut = live.socket.shutdown(SHUT_RDWR);
        }
    }
    for (std::size_t i = 0; i < 2; ++i) {
        // Wakes the acceptor out of accept().
        [[maybe_unused]] const win::SocketStatus shut = listeners_[i].shutdown(SHUT_RDWR);
        acceptors_[i].join();
    }
    for (Live& live : connections_)
        live.thread.join();
}

void Listeners::acceptLoop(Port port, win::Socket& listener)
{
    for (;;) {
        win::Socket connection;
        if (!listener.accept(connection)) return;
        [[maybe_unused]] const win::SocketStatus noDelay =
            connection.setOption(IPPROTO_TCP, TCP_NODELAY, 1);
        // Held from the stop check until the thread is stored, so the destructor finds either a
        // complete entry or none. A list keeps `live` valid in its thread while more entries are
        // added.
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        Live& live = connections_.emplace_back();
        live.socket = std::move(connection);
        live.thread = std::thread([this, port, &live] {
            serve_(port, live.socket);
            // The client sees the end of a connection its peer gave up on.
            std::lock_guard done(mutex_);
            // Closed under the mutex so that it cannot fall between the destructor's isOpen and
            // shutdown.
            live.socket.close();
        });
    }
}

RecordingProxy::RecordingProxy(std::uint16_t serverLogonPort, std::uint16_t serverReportPort)
    : serverPorts_{serverLogonPort, serverReportPort},
      listeners_(std::make_unique<Listeners>(
          [this](Port port, win::Socket& client) { relay(port, client); }))
{
}

std::vector<Exchange> RecordingProxy::exchanges(Port port)
{
    std::lock_guard lock(mutex_);
    return recorded_[slot(port)];
}

// Each client connection gets a server connection of its own; when several share a port, their
// exchanges interleave in the record.
void RecordingProxy::relay(Port port, win::Socket& client)
{
    win::Socket server;
    if (!server.open() || !server.connect("127.0.0.1", serverPorts_[slot(port)])) return;
    [[maybe_unused]] const win::SocketStatus noDelay =
        server.setOption(IPPROTO_TCP, TCP_NODELAY, 1);
    RequestReader requests(client, port);
    while (auto request = requests.next()) {
        if (!server.sendAll(*request)) return;
        auto reply = readReply(server);
        if (!reply) return;
        {
            // Kept before the client sees it, so that what the client has received is
            // always recorded.
            std::lock_guard lock(mutex_);
            recorded_[slot(port)].push_back({std::string(*request), *reply});
        }
        if (!client.sendAll(*reply)) return;
    }
}

CannedPeer::CannedPeer(std::vector<Exchange> logon, std::vector<Exchange> report)
    : script_{std::move(logon), std::move(report)},
      listeners_(std::make_unique<Listeners>(
          [this](Port port, win::Socket& client) { answer(port, client); }))
{
}

// Each request is answered with the reply recorded for the next exchange that holds the
// same request, looking on from the last one answered and round to the start: a walk
// repeated answers as it was recorded. A request never recorded ends the connection.
void CannedPeer::answer(Port port, win::Socket& client)
{
    // The script does not change after construction, so the threads read it without a lock. `next`
    // is local, so each connection starts at the beginning.
    const std::vector<Exchange>& script = script_[slot(port)];
    std::size_t next = 0;
    RequestReader requests(client, port);
    while (auto request = requests.next()) {
        std::size_t i = 0;
        while (i < script.size() && script[(next + i) % script.size()].request != *request)
            ++i;
        // An empty script also ends here, before the modulo below could divide by zero. With
        // requests A, B, A and the first answered, another A skips B, takes the third and sets
        // `next` to 0.
        if (i == script.size()) return;
        const Exchange& e = script[(next + i) % script.size()];
        if (!client.sendAll(e.reply)) return;
        next = (next + i + 1) % script.size();
    }
}

} // namespace bench
