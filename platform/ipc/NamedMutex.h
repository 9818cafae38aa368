#pragma once
// A named mutex shared between the processes of one user. It belongs to the thread that
// acquired it, which may acquire it again (each acquisition is released once) and alone
// may release it. When the owning thread or its process ends without releasing, the next
// acquirer gets it with WAIT_ABANDONED: the mutex is consistent again and owned, but the
// state it guarded may be half changed.
#include "platform/ipc/SecurityAttributes.h"
#include "platform/ipc/WaitResult.h"

#include <memory>
#include <string_view>

namespace ipc {

namespace detail {
class ObjectFile;
}

class NamedMutex {
public:
    // Opens the mutex of that name, or creates it, not owned, when there is none. Null on
    // failure, with the thread's last error set.
    [[nodiscard]] static std::unique_ptr<NamedMutex>
    create(std::string_view name, const SecurityAttributes* attributes = nullptr,
           bool* alreadyExisted = nullptr);
    [[nodiscard]] static std::unique_ptr<NamedMutex> open(std::string_view name);

    // Closing a handle does not release the mutex, as with the platform's handles.
    ~NamedMutex();
    NamedMutex(const NamedMutex&) = delete;
    NamedMutex& operator=(const NamedMutex&) = delete;

    // WAIT_OBJECT_0 or WAIT_ABANDONED when acquired, WAIT_TIMEOUT, or WAIT_FAILED.
    [[nodiscard]] win::DWORD wait(win::DWORD milliseconds = INFINITE);
    // False with ERROR_NOT_OWNER when the calling thread does not own it.
    [[nodiscard]] bool release();

private:
    explicit NamedMutex(std::shared_ptr<detail::ObjectFile> file);
    std::shared_ptr<detail::ObjectFile> file_;
};

} // namespace ipc
