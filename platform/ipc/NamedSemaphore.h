#pragma once
// A named counting semaphore shared between the processes of one user.
#include "platform/ipc/SecurityAttributes.h"
#include "platform/ipc/WaitResult.h"

#include <memory>
#include <string_view>

namespace ipc {

// A release that would pass the semaphore's maximum.
constexpr win::DWORD ERROR_TOO_MANY_POSTS = 298;

namespace detail {
class ObjectFile;
}

class NamedSemaphore {
public:
    // Opens the semaphore of that name, or creates it with the given count when there is
    // none (0 <= initial <= maximum, maximum >= 1, else ERROR_INVALID_PARAMETER);
    // `alreadyExisted` tells which, in the same step. Null on failure, last error set.
    [[nodiscard]] static std::unique_ptr<NamedSemaphore>
    create(std::string_view name, win::LONG initialCount, win::LONG maximumCount,
           const SecurityAttributes* attributes = nullptr, bool* alreadyExisted = nullptr);
    [[nodiscard]] static std::unique_ptr<NamedSemaphore> open(std::string_view name);
    // Whether any process holds a semaphore of that name now: one look at the locks on
    // its file, which neither opens the object nor keeps it alive.
    [[nodiscard]] static bool isHeld(std::string_view name);

    ~NamedSemaphore();
    NamedSemaphore(const NamedSemaphore&) = delete;
    NamedSemaphore& operator=(const NamedSemaphore&) = delete;

    // Adds `count` (>= 1); fails with ERROR_TOO_MANY_POSTS past the maximum, changing
    // nothing. `previous` receives the count before.
    [[nodiscard]] bool release(win::LONG count = 1, win::LONG* previous = nullptr);
    // Takes one from the count: WAIT_OBJECT_0, or WAIT_TIMEOUT.
    [[nodiscard]] win::DWORD wait(win::DWORD milliseconds = INFINITE);

private:
    explicit NamedSemaphore(std::shared_ptr<detail::ObjectFile> file);
    std::shared_ptr<detail::ObjectFile> file_;
};

} // namespace ipc
