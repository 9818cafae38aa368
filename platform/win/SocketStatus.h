#pragma once
// The outcome of a socket operation: success with the number of bytes it moved (sends and
// receives; 0 for the rest), or failure with its Windows Sockets error number. The one way
// the socket layers below the automation objects report what happened.
#include <cstddef>

namespace win {

class [[nodiscard]] SocketStatus {
public:
    static SocketStatus success(std::size_t bytes = 0) { return SocketStatus(0, bytes); }
    // `wsaError` is never 0 here: a failure always names its cause.
    static SocketStatus failure(int wsaError);
    // Failure with the error number the errno maps to.
    static SocketStatus fromErrno(int err);

    bool ok() const { return error_ == 0; }
    explicit operator bool() const { return ok(); }
    int error() const { return error_; }
    std::size_t bytes() const { return bytes_; }

    friend bool operator==(const SocketStatus&, const SocketStatus&) = default;

private:
    SocketStatus(int error, std::size_t bytes) : error_(error), bytes_(bytes) {}

    int error_;
    std::size_t bytes_;
};

} // namespace win
