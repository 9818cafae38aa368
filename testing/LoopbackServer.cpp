/*
 * Runs a small TCP server on a thread of its own and gives its handler buffered reads over each
 * accepted connection. Received bytes collect in buffer_, from which the read methods take what
 * they need, leaving the rest for the next call. The port is known before the thread starts, so a
 * client can connect as soon as the constructor returns.
 */
#include "testing/LoopbackServer.h"

#include "platform/win/Errors.h"

#include <stdexcept>

namespace qvtest {

bool LoopbackConnection::fill()
{
    char chunk[4096];
    const win::SocketStatus received = socket_.receive(chunk, sizeof chunk);
    if (!received || received.bytes() == 0) return false;
    buffer_.append(chunk, received.bytes());
    return true;
}

bool LoopbackConnection::readUntil(std::string_view terminator, std::string& out)
{
    for (;;) {
        // The whole buffer is searched again after each fill, so a terminator split between two
        // receives is found.
        if (const std::size_t at = buffer_.find(terminator); at != std::string::npos) {
            out = buffer_.substr(0, at + terminator.size());
            buffer_.erase(0, at + terminator.size());
            return true;
        }
        if (!fill()) return false;
    }
}

bool LoopbackConnection::readLine(std::string& line)
{
    if (!readUntil("\n", line)) return false;
    line.pop_back();
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

int LoopbackConnection::peek()
{
    if (buffer_.empty() && !fill()) return -1;
    // Unsigned, so that a byte 0xFF gives 255 and is not taken for the -1 of a closed peer.
    return static_cast<unsigned char>(buffer_.front());
}

bool LoopbackConnection::write(std::string_view bytes)
{
    return socket_.sendAll(bytes).ok();
}

LoopbackServer::LoopbackServer(Handler handler) : handler_(std::move(handler))
{
    win::SocketName local;
    if (!listener_.listen("127.0.0.1", 0, 8) || !listener_.localName(local))
        throw std::runtime_error("cannot listen on loopback");
    port_ = local.port;
    thread_ = std::thread([this] { serve(); });
}

LoopbackServer::~LoopbackServer()
{
    stop();
}

void LoopbackServer::stop()
{
    // A second call, such as the destructor's after an explicit stop(), ends here.
    if (!thread_.joinable()) return;
    // A listening socket that is shut down makes the blocked accept return.
    static_cast<void>(listener_.shutdown(SHUT_RDWR));
    // Waits for a handler still running, so stop() must not be called from one. The listener is
    // closed only afterwards, when the thread no longer uses it.
    thread_.join();
    listener_.close();
}

void LoopbackServer::serve()
{
    for (;;) {
        win::Socket accepted;
        if (const win::SocketStatus status = listener_.accept(accepted); !status) {
            // The client gave up before it was accepted; any other error, such as the one after
            // stop()'s shutdown, ends the loop.
            if (status.error() == win::WSAECONNABORTED) continue;
            return;
        }
        LoopbackConnection connection(std::move(accepted));
        handler_(connection);
    }
}

} // namespace qvtest
