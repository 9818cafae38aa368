#pragma once
// Reading requests off a connection. The room a request is read into grows with the bytes
// that came, never ahead of them by more than one step, so a client that claims a large
// length and stalls holds no more memory than it sent; and what one connection may hold
// is bounded: a request, or a file sent in chunks, claiming more is refused.
#include "platform/win/Socket.h"
#include "testserver/Port.h"
#include "testserver/Request.h"

#include <cstddef>

namespace testserver {

// The most a connection may hold at once of one request's payload, and of one file it
// sends in chunks (an import, an overlay picture).
inline constexpr std::size_t kMostHeld = 64 * 1024 * 1024;
// The room a connection keeps from one request to the next; a larger one is given back.
inline constexpr std::size_t kKeptRoom = 1024 * 1024;

// Into `request`, whose packet keeps its room from one request to the next up to
// kKeptRoom: a connection reads thousands of same-sized packets. False when the connection
// ended, or the request claims a payload larger than kMostHeld.
[[nodiscard]] bool readRequest(win::Socket& socket, Port port, Request& request);

} // namespace testserver
