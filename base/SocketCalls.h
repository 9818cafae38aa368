#pragma once
// Inside the library only: the socket calls CKZSocket makes, each reporting failure as a
// Windows Sockets error number. They work on a bare descriptor rather than win::Socket:
// CKZSocket does not own its socket (copies name the same one, it takes over descriptors
// made elsewhere, and its owner closes it once), which an owning socket type cannot express.
#include <netinet/in.h>
#include <string>

namespace qvbase::sockets {

constexpr unsigned kInvalid = ~0u;

// A new non-blocking IPv4 stream socket, or kInvalid with `error` set.
[[nodiscard]] unsigned createStream(int& error);
[[nodiscard]] bool setNonBlocking(unsigned s, int& error);
// The dotted address, or else the first IPv4 address of the host name.
[[nodiscard]] bool resolve(const std::string& host, in_addr& address, int& error);
// 0 when connected at once, else the error ("in progress" comes back as would-block).
[[nodiscard]] int connect(unsigned s, const sockaddr_in& peer);
// The connection's pending error after a non-blocking connect, 0 for none.
[[nodiscard]] int pendingError(unsigned s);
// Bytes moved, or -1 with `error` set. Sends never raise SIGPIPE. The flags are the
// Windows Sockets ones, whose values (MSG_OOB, MSG_PEEK, MSG_DONTROUTE) Linux shares.
[[nodiscard]] int send(unsigned s, const void* data, int length, int flags, int& error);
[[nodiscard]] int receive(unsigned s, void* buffer, int length, int flags, int& error);
enum class Readiness { Read, Write };
// 1 ready (or in error, which the next call reports), 0 nothing within the time, -1 with
// `error` set.
[[nodiscard]] int waitFor(unsigned s, Readiness readiness, int seconds, int& error);
void shutdownSending(unsigned s);
void shutdownBoth(unsigned s);
void close(unsigned s);
[[nodiscard]] bool peerName(unsigned s, std::string& address, unsigned& port);

} // namespace qvbase::sockets
