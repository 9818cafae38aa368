#pragma once
// Blocking reads and writes of whole buffers on the server's sockets.
#include <chrono>
#include <cstddef>
#include <string_view>

namespace testserver::io {

// False when the peer closed or the read failed before `length` bytes arrived.
bool readExactly(int fd, char* buffer, std::size_t length);
// Every write uses MSG_NOSIGNAL: a client that went away never kills the server.
bool writeAll(int fd, std::string_view bytes);
// Waits until the socket has something to read or the time runs out: true when readable.
bool waitReadable(int fd, std::chrono::milliseconds limit);

} // namespace testserver::io
