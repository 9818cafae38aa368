/*
 * Runs one service inside this process. The dispatcher takes the service's lock, opens its control
 * socket and starts the service's main function on a thread of its own, then serves controls on
 * the calling thread until that function returns. The service calls back through
 * RegisterServiceCtrlHandler and SetServiceStatus, which find the shared state through
 * activeService. At the end the dispatcher makes sure a stop is on record and removes the socket.
 */
#include "platform/svc/ServiceDispatcher.h"

#include "platform/svc/ControlChannel.h"
#include "platform/svc/RunState.h"
#include "platform/svc/ServiceRecord.h"
#include "platform/win/LastError.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace svc {

// The handle given to the service points at this, and it lives on the dispatcher's stack. The
// mutex guards status and handler, which both threads use; dir and name are set before the thread
// starts and stay unchanged.
struct ServiceStatusHandleData {
    std::string dir;
    std::string name;
    std::mutex mutex;
    SERVICE_STATUS status;
    LPHANDLER_FUNCTION handler = nullptr;
};

namespace {

// The service this process runs, while its dispatcher runs.
std::atomic<ServiceStatusHandleData*> activeService{nullptr};

win::BOOL fail(DWORD error)
{
    win::SetLastError(error);
    return 0;
}

SERVICE_STATUS currentStatus(ServiceStatusHandleData& service)
{
    std::lock_guard lock(service.mutex);
    return service.status;
}

// Returns a copy so that the mutex is free while the handler runs: a handler that calls
// SetServiceStatus takes the same mutex and would otherwise deadlock.
LPHANDLER_FUNCTION currentHandler(ServiceStatusHandleData& service)
{
    std::lock_guard lock(service.mutex);
    return service.handler;
}

class ActiveService {
public:
    explicit ActiveService(ServiceStatusHandleData& service) { activeService = &service; }
    ~ActiveService() { activeService = nullptr; }
    ActiveService(const ActiveService&) = delete;
    ActiveService& operator=(const ActiveService&) = delete;
};

} // namespace

win::BOOL StartServiceCtrlDispatcher(const SERVICE_TABLE_ENTRY* table)
{
    const char* variable = std::getenv(kServiceNameVariable);
    if (variable == nullptr || *variable == '\0')
        return fail(ERROR_FAILED_SERVICE_CONTROLLER_CONNECT);
    if (table == nullptr || table[0].lpServiceProc == nullptr)
        return fail(win::ERROR_INVALID_PARAMETER);
    if (activeService.load() != nullptr) return fail(win::ERROR_SERVICE_ALREADY_RUNNING);

    ServiceStatusHandleData service;
    // Copied before unsetenv, after which the pointer from getenv may no longer be valid. With the
    // variable gone, child processes do not inherit it.
    service.name = variable;
    ::unsetenv(kServiceNameVariable);
    service.dir = runDirectory();
    if (service.dir.empty()) return 0;
    // Comes before the status and the socket: a second process for the same service must fail
    // here, before it overwrites the running one's status or replaces its socket.
    const win::UniqueFd lock = lockServiceProcess(service.dir, service.name);
    if (!lock) return 0;
    service.status.dwCurrentState = SERVICE_START_PENDING;
    if (!writeServiceStatus(service.dir, service.name, service.status)) return 0;
    const std::string socketPath = runFile(service.dir, service.name, "sock");
    const win::UniqueFd listener = listenForControls(socketPath);
    if (!listener) return 0;
    // Lets poll wait for the end of the main function along with the callers.
    const win::UniqueFd finished(::eventfd(0, EFD_CLOEXEC));
    if (!finished) return fail(win::win32ErrorFromErrno(errno));

    // Published before the thread starts, since the main function may register its handler at
    // once.
    const ActiveService active(service);
    std::thread main([&] {
        std::string name = service.name;
        char* argv[] = {name.data(), nullptr};
        table[0].lpServiceProc(1, argv);
        const std::uint64_t one = 1;
        (void)!::write(finished.get(), &one, sizeof one);
    });

    for (;;) {
        pollfd fds[2] = {{listener.get(), POLLIN, 0}, {finished.get(), POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        // Looked at first: when the main function has ended, a caller still waiting is not
        // accepted.
        if (fds[1].revents != 0) break;
        if (fds[0].revents == 0) continue;
        win::UniqueFd peer;
        DWORD control = 0;
        if (!acceptControl(listener.get(), peer, control)) continue;
        // Runs on the dispatcher's thread, so controls are handled one at a time and later callers
        // wait in the socket's queue. Without a handler the caller still gets the current status.
        if (LPHANDLER_FUNCTION handler = currentHandler(service); handler != nullptr)
            handler(control);
        answerControl(peer, currentStatus(service));
    }
    // The thread uses locals of this function, and destroying a std::thread that was not joined
    // would terminate the process.
    main.join();

    // A main function that returned without saying so has stopped all the same.
    if (currentStatus(service).dwCurrentState != SERVICE_STOPPED) {
        SERVICE_STATUS stopped;
        (void)writeServiceStatus(service.dir, service.name, stopped);
    }
    ::unlink(socketPath.c_str());
    if (const std::optional<ServiceRecord> record = readServiceRecord(service.name);
        record && record->markedForDelete)
        (void)deleteServiceRecord(service.name, record->identity);
    return 1;
}

SERVICE_STATUS_HANDLE RegisterServiceCtrlHandler(const std::string& /*name*/,
                                                 LPHANDLER_FUNCTION handler)
{
    // The name is ignored because the process has one active service.
    ServiceStatusHandleData* service = activeService.load();
    if (service == nullptr) {
        win::SetLastError(ERROR_SERVICE_NOT_IN_EXE);
        return nullptr;
    }
    std::lock_guard lock(service->mutex);
    service->handler = handler;
    return service;
}

win::BOOL SetServiceStatus(SERVICE_STATUS_HANDLE handle, const SERVICE_STATUS* status)
{
    // Compared by address without reading through it, so a handle kept after the dispatcher ended
    // is refused while no service is active.
    if (handle == nullptr || handle != activeService.load()) return fail(win::ERROR_INVALID_HANDLE);
    if (status == nullptr || status->dwCurrentState < SERVICE_STOPPED ||
        status->dwCurrentState > SERVICE_PAUSED)
        return fail(win::ERROR_INVALID_DATA);
    std::lock_guard lock(handle->mutex);
    // The file is written first, and a failed write leaves the status in memory as it was. Holding
    // the mutex across both keeps them in the same order when two threads report.
    if (!writeServiceStatus(handle->dir, handle->name, *status)) return 0;
    handle->status = *status;
    return 1;
}

} // namespace svc
