#pragma once
// Inside the layer only: one named object's file, mapped into the process.
//
// A file holds the object's shared state. Every process that has the object open holds
// one open file description of it with a shared open-file-description lock, however many
// handles it opened; the process that drops the last of them and can then take the lock
// exclusively is the last holder and removes the file. A process that ends without
// closing (killed) loses its lock with its descriptors, so a file without any lock is a
// leftover and counts as no object. Opening, creating and removing run under an
// exclusive lock on the directory's lock file, so they never interleave.
#include "platform/ipc/SecurityAttributes.h"
#include "platform/win/Types.h"
#include "platform/win/UniqueFd.h"

#include <sys/types.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <pthread.h>
#include <string>
#include <string_view>

namespace ipc::detail {

enum class Kind : std::uint32_t { Mutex = 1, Event = 2, Semaphore = 3 };

// Waiters sleep on `generation` (a futex word that every signal advances) rather than on
// a process-shared condition variable: a waiter killed inside a condition-variable wait
// can leave it so that the next signal never returns, while a futex wait leaves nothing
// behind. The mutex kind uses `mutex` itself, robust and recursive, so that the kernel
// reports an owner that died.
struct SharedState {
    std::uint32_t magic;
    Kind kind;
    pthread_mutex_t mutex;
    std::uint32_t generation; // accessed through std::atomic_ref
    std::int32_t value;       // event: signalled 0/1; semaphore: count
    std::int32_t manualReset;
    std::int32_t maximum;
};

using win::UniqueFd;

class ObjectFile {
public:
    ObjectFile(std::string dir, std::string name, UniqueFd fd, SharedState* state);
    // The process's last handle of the object went.
    ~ObjectFile();
    ObjectFile(const ObjectFile&) = delete;
    ObjectFile& operator=(const ObjectFile&) = delete;

    SharedState& state() const { return *state_; }

    // Acquisitions of the mutex kind made in this process and not yet released. While
    // any remain the mapping stays: the owning thread's robust-lock list points into it.
    std::atomic<int> localLocks{0};

private:
    std::string dir_;
    std::string path_;
    UniqueFd fd_;
    SharedState* state_;
};

struct OpenedObject {
    std::shared_ptr<ObjectFile> file;
    bool created = false;
};

// Opens the object of that name, or creates it when `create` is set and none exists;
// `init` fills a new object's state before any other handle can see it. On failure the
// result holds no file and the thread's last error says why: ERROR_INVALID_NAME,
// ERROR_FILE_NOT_FOUND (open only), ERROR_INVALID_HANDLE (the name is an object of
// another kind), ERROR_ACCESS_DENIED (the directory is not private) or a file error.
[[nodiscard]] OpenedObject openObject(std::string_view name, Kind kind, bool create, mode_t mode,
                                      const std::function<void(SharedState&)>& init);

// The permission bits of a new object's file: the descriptor's, never more than the
// user's own read and write.
[[nodiscard]] mode_t modeOf(const SecurityAttributes* attributes);

// Whether an object of that name and kind is held by any process now.
[[nodiscard]] bool objectIsHeld(std::string_view name, Kind kind);

} // namespace ipc::detail
