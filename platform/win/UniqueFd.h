#pragma once
// The one owner of a file descriptor: closed exactly once, when the owner goes or is given
// another descriptor. Moving hands the descriptor over and leaves the source empty.
#include <utility>

namespace win {

class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : fd_(fd) {}
    ~UniqueFd() { reset(); }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    UniqueFd(UniqueFd&& other) noexcept : fd_(other.release()) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept
    {
        if (this != &other) reset(other.release());
        return *this;
    }

    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    // Gives up ownership without closing.
    [[nodiscard]] int release() { return std::exchange(fd_, -1); }
    // Closes the descriptor held (if any) and takes `fd`.
    void reset(int fd = -1);
    // Closes now and reports the outcome: false with errno set when close failed (a
    // deferred write error, say). The descriptor is gone either way.
    [[nodiscard]] bool close();

private:
    int fd_ = -1;
};

} // namespace win
