/*
 * Puts the platform's wait and release results on top of a pthread mutex that lies in a mapped
 * file. Creating and opening both go through openObject and wrap the file in a handle; waiting and
 * releasing then act directly on the mapped mutex. A successful wait adds one to the file's
 * localLocks and a successful release takes one off, and ObjectFile leaves the mapping in place
 * while the count is not zero.
 */
#include "platform/ipc/NamedMutex.h"

#include "platform/ipc/ObjectFile.h"
#include "platform/win/Errors.h"
#include "platform/win/LastError.h"

#include <cerrno>
#include <chrono>
#include <ctime>

namespace ipc {

namespace {

void initMutex(detail::SharedState& s)
{
    pthread_mutexattr_t attr;
    pthread_mutexattr_init(&attr);
    // Process-shared because the mutex lies in a mapped file, robust so that a dead owner is
    // reported as EOWNERDEAD instead of blocking the next waiter for ever, recursive so that the
    // owner can lock again.
    pthread_mutexattr_setpshared(&attr, PTHREAD_PROCESS_SHARED);
    pthread_mutexattr_setrobust(&attr, PTHREAD_MUTEX_ROBUST);
    pthread_mutexattr_settype(&attr, PTHREAD_MUTEX_RECURSIVE);
    pthread_mutex_init(&s.mutex, &attr);
    pthread_mutexattr_destroy(&attr);
}

int lockFor(pthread_mutex_t& m, win::DWORD milliseconds)
{
    if (milliseconds == INFINITE) return pthread_mutex_lock(&m);
    if (milliseconds == 0) return pthread_mutex_trylock(&m);
    timespec deadline{};
    clock_gettime(CLOCK_MONOTONIC, &deadline);
    deadline.tv_sec += static_cast<time_t>(milliseconds / 1000);
    deadline.tv_nsec += static_cast<long>(milliseconds % 1000) * 1'000'000;
    // The milliseconds part adds less than a second, so one carry is enough: 1500 ms from 10.7 s
    // gives 11 s and 1,200,000,000 ns, which becomes 12 s and 200,000,000 ns.
    if (deadline.tv_nsec >= 1'000'000'000) {
        deadline.tv_sec += 1;
        deadline.tv_nsec -= 1'000'000'000;
    }
    return pthread_mutex_clocklock(&m, CLOCK_MONOTONIC, &deadline);
}

} // namespace

NamedMutex::NamedMutex(std::shared_ptr<detail::ObjectFile> file) : file_(std::move(file)) {}

NamedMutex::~NamedMutex() = default;

std::unique_ptr<NamedMutex> NamedMutex::create(std::string_view name,
                                               const SecurityAttributes* attributes,
                                               bool* alreadyExisted)
{
    auto opened =
        detail::openObject(name, detail::Kind::Mutex, true, detail::modeOf(attributes), initMutex);
    if (!opened.file) return nullptr;
    if (alreadyExisted) *alreadyExisted = !opened.created;
    return std::unique_ptr<NamedMutex>(new NamedMutex(std::move(opened.file)));
}

std::unique_ptr<NamedMutex> NamedMutex::open(std::string_view name)
{
    // The mode and the empty initialiser would matter only for a new file, which this call never
    // makes.
    auto opened =
        detail::openObject(name, detail::Kind::Mutex, false, 0600, [](detail::SharedState&) {});
    if (!opened.file) return nullptr;
    return std::unique_ptr<NamedMutex>(new NamedMutex(std::move(opened.file)));
}

win::DWORD NamedMutex::wait(win::DWORD milliseconds)
{
    auto& m = file_->state().mutex;
    int rc = lockFor(m, milliseconds);
    win::DWORD result = WAIT_OBJECT_0;
    if (rc == EOWNERDEAD) {
        // The owner died holding it; the kernel gave it to this thread. Marking it
        // consistent keeps it usable after this owner releases it.
        pthread_mutex_consistent(&m);
        result = WAIT_ABANDONED;
    } else if (rc == EBUSY || rc == ETIMEDOUT) {
        return WAIT_TIMEOUT;
    } else if (rc != 0) {
        win::SetLastError(win::win32ErrorFromErrno(rc));
        return WAIT_FAILED;
    }
    // Reached for WAIT_ABANDONED too, since that lock is held and has to be released like any
    // other.
    ++file_->localLocks;
    return result;
}

bool NamedMutex::release()
{
    if (pthread_mutex_unlock(&file_->state().mutex) != 0) {
        win::SetLastError(win::ERROR_NOT_OWNER);
        return false;
    }
    --file_->localLocks;
    return true;
}

} // namespace ipc
