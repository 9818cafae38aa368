/*
 * Loops over recv, send and poll so that callers get a plain yes or no: partial transfers go on
 * where they stopped, and a call interrupted by a signal (EINTR) is repeated.
 */
#include "testserver/SocketIo.h"

#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>

namespace testserver::io {

bool readExactly(int fd, char* buffer, std::size_t length)
{
    std::size_t have = 0;
    while (have < length) {
        const ssize_t n = ::recv(fd, buffer + have, length - have, 0);
        if (n > 0) {
            have += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            // recv gives 0 once the peer has closed, so that ends the read like an error does.
            return false;
        }
    }
    return true;
}

bool writeAll(int fd, std::string_view bytes)
{
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n > 0) {
            sent += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            return false;
        }
    }
    return true;
}

bool waitReadable(int fd, std::chrono::milliseconds limit)
{
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + limit;
    for (;;) {
        // Worked out anew each round, so signals cannot stretch the wait. The clamp to 0 matters
        // because poll waits forever on a negative time.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd p{fd, POLLIN, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(std::max<long long>(0, left.count())));
        if (ready < 0 && errno == EINTR) continue;
        return ready > 0;
    }
}

} // namespace testserver::io
