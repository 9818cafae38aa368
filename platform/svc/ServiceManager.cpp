#include "platform/svc/ServiceManager.h"

#include "platform/svc/ControlChannel.h"
#include "platform/svc/RunState.h"
#include "platform/svc/ServiceDispatcher.h"
#include "platform/svc/ServiceRecord.h"
#include "platform/win/LastError.h"
#include "platform/win/Registry.h"

#include <fcntl.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <strings.h>
#include <thread>

extern char** environ;

namespace svc {

struct ScHandleData {
    bool manager = false;
    std::string name;
    DWORD access = 0;
    std::string identity; // of the record the handle was opened on
};

namespace {

constexpr auto kStartLimit = std::chrono::seconds(30);
constexpr auto kControlLimit = std::chrono::seconds(30);
constexpr int kDependencyDepth = 16;

win::BOOL fail(DWORD error)
{
    win::SetLastError(error);
    return 0;
}

// The record a service handle carrying `needed` was opened on, or nothing with the last
// error set. Every call on a service goes through it: a record of the name deleted and
// made anew since is another install, which a handle of the old one must never act on.
std::optional<ServiceRecord> handleRecord(SC_HANDLE handle, DWORD needed)
{
    if (handle == nullptr || handle->manager) {
        win::SetLastError(win::ERROR_INVALID_HANDLE);
        return std::nullopt;
    }
    if ((handle->access & needed) != needed) {
        win::SetLastError(win::ERROR_ACCESS_DENIED);
        return std::nullopt;
    }
    std::optional<ServiceRecord> record = readServiceRecord(handle->name);
    if (record && record->identity != handle->identity) {
        win::SetLastError(win::ERROR_SERVICE_DOES_NOT_EXIST);
        return std::nullopt;
    }
    return record;
}

std::string userName()
{
    if (const passwd* entry = ::getpwuid(::geteuid()); entry != nullptr) return entry->pw_name;
    return std::to_string(::geteuid());
}

class SpawnSetup {
public:
    SpawnSetup()
    {
        posix_spawn_file_actions_init(&actions_);
        posix_spawnattr_init(&attributes_);
    }
    ~SpawnSetup()
    {
        posix_spawn_file_actions_destroy(&actions_);
        posix_spawnattr_destroy(&attributes_);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;
    posix_spawn_file_actions_t actions_;
    posix_spawnattr_t attributes_;
};

void reapLater(pid_t pid)
{
    std::thread([pid] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
}

// Starts the program detached from the caller: a session of its own, no terminal, no
// descriptor of ours but /dev/null, the service's name in its environment.
int spawnService(const ServiceRecord& record, pid_t& pid)
{
    std::vector<char*> argv;
    for (const std::string& arg : record.program)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    const std::string variable = std::string(kServiceNameVariable) + "=" + record.name;
    std::vector<char*> envp;
    const std::string prefix = std::string(kServiceNameVariable) + "=";
    for (char** e = environ; *e != nullptr; ++e)
        if (std::string_view(*e).substr(0, prefix.size()) != prefix) envp.push_back(*e);
    envp.push_back(const_cast<char*>(variable.c_str()));
    envp.push_back(nullptr);

    SpawnSetup setup;
    posix_spawnattr_setflags(&setup.attributes_, POSIX_SPAWN_SETSID);
    for (int fd = 0; fd < 3; ++fd)
        posix_spawn_file_actions_addopen(&setup.actions_, fd, "/dev/null",
                                         fd == 0 ? O_RDONLY : O_WRONLY, 0);
    posix_spawn_file_actions_addclosefrom_np(&setup.actions_, 3);
    const std::string& path = record.program.front();
    if (const std::size_t slash = path.rfind('/'); slash != std::string::npos && slash > 0)
        posix_spawn_file_actions_addchdir_np(&setup.actions_, path.substr(0, slash).c_str());
    return posix_spawn(&pid, path.c_str(), &setup.actions_, &setup.attributes_, argv.data(),
                       envp.data());
}

// Whether the service's process still runs. One that has reported its stop may still be on
// its way out, holding what its next run needs: that one is waited for, within the start
// limit, so that a start right after a stop is not refused.
bool stillRunning(const std::string& dir, const std::string& name)
{
    const auto deadline = std::chrono::steady_clock::now() + kStartLimit;
    while (serviceProcessAlive(dir, name)) {
        if (readServiceStatus(dir, name).dwCurrentState != SERVICE_STOPPED ||
            std::chrono::steady_clock::now() > deadline)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

win::BOOL startRecord(const std::optional<ServiceRecord>& record, int depth);

win::BOOL startNamed(const std::string& name, int depth)
{
    if (depth > kDependencyDepth) return fail(ERROR_CIRCULAR_DEPENDENCY);
    return startRecord(readServiceRecord(name), depth);
}

win::BOOL startRecord(const std::optional<ServiceRecord>& record, int depth)
{
    if (!record) return 0;
    const std::string& name = record->name;
    if (record->markedForDelete) return fail(win::ERROR_SERVICE_MARKED_FOR_DELETE);
    if (record->startType == SERVICE_DISABLED) return fail(ERROR_SERVICE_DISABLED);
    // A service runs as the user who installed it, and nobody else starts it.
    if (record->account != userName()) return fail(win::ERROR_ACCESS_DENIED);
    if (record->program.empty()) return fail(win::ERROR_FILE_NOT_FOUND);
    const std::string dir = runDirectory();
    if (dir.empty()) return 0;
    if (stillRunning(dir, name)) return fail(win::ERROR_SERVICE_ALREADY_RUNNING);
    for (const std::string& dependency : record->dependencies) {
        if (stillRunning(dir, dependency)) continue;
        if (!startNamed(dependency, depth + 1)) {
            const DWORD error = win::GetLastError();
            return fail(error == ERROR_CIRCULAR_DEPENDENCY ? error : ERROR_SERVICE_DEPENDENCY_FAIL);
        }
    }
    // What an earlier run reported must not pass for this run's state.
    ::unlink(runFile(dir, name, "status").c_str());
    pid_t pid = -1;
    if (const int rc = spawnService(*record, pid); rc != 0)
        return fail(win::win32ErrorFromErrno(rc));
    const auto deadline = std::chrono::steady_clock::now() + kStartLimit;
    for (;;) {
        if (serviceProcessAlive(dir, name)) break;
        // A host that ignores SIGCHLD has the system reap the program as it ends: no wait
        // then finds it, and that is its end too.
        int status = 0;
        const pid_t waited = ::waitpid(pid, &status, WNOHANG);
        if (waited == pid || (waited < 0 && errno == ECHILD)) return fail(ERROR_PROCESS_ABORTED);
        if (std::chrono::steady_clock::now() > deadline) {
            reapLater(pid);
            return fail(win::ERROR_SERVICE_REQUEST_TIMEOUT);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    reapLater(pid);
    return 1;
}

// ERROR_DEPENDENT_SERVICES_RUNNING when a running service depends on `name`, 0 when none
// does, or the error that kept the records from being read: a record that could not be
// read may be of a running dependent, so it never passes for "none".
DWORD dependentRunning(const std::string& dir, const std::string& name)
{
    win::RegKey services;
    std::vector<std::string> names;
    if (const win::LONG rc =
            services.open(win::HKEY_LOCAL_MACHINE, "SYSTEM\\CurrentControlSet\\Services");
        rc != 0)
        return rc == static_cast<win::LONG>(win::ERROR_FILE_NOT_FOUND) ? 0 : static_cast<DWORD>(rc);
    if (const win::LONG rc = services.subKeyNames(names); rc != 0) return static_cast<DWORD>(rc);
    for (const std::string& other : names) {
        const std::optional<ServiceRecord> record = readServiceRecord(other);
        if (!record) {
            // Deleted since the names were read: no dependent any more.
            if (win::GetLastError() == win::ERROR_SERVICE_DOES_NOT_EXIST) continue;
            return win::GetLastError();
        }
        if (readServiceStatus(dir, other).dwCurrentState == SERVICE_STOPPED) continue;
        for (const std::string& dependency : record->dependencies)
            if (::strcasecmp(dependency.c_str(), name.c_str()) == 0)
                return ERROR_DEPENDENT_SERVICES_RUNNING;
    }
    return 0;
}

void removeRunFiles(const std::string& dir, const std::string& name)
{
    for (const char* kind : {"status", "sock", "lock"})
        ::unlink(runFile(dir, name, kind).c_str());
}

} // namespace

void ScHandleCloser::operator()(SC_HANDLE handle) const
{
    (void)CloseServiceHandle(handle);
}

SC_HANDLE OpenSCManager(const std::string& machine, DWORD access)
{
    if (!machine.empty()) {
        win::SetLastError(win::ERROR_INVALID_NAME);
        return nullptr;
    }
    if (runDirectory().empty()) return nullptr;
    return new ScHandleData{true, {}, access, {}};
}

SC_HANDLE CreateService(SC_HANDLE manager, const std::string& name, const std::string& displayName,
                        DWORD access, DWORD serviceType, DWORD startType, DWORD errorControl,
                        const std::vector<std::string>& program,
                        const std::vector<std::string>& dependencies, const std::string& account,
                        const std::string& password)
{
    if (manager == nullptr || !manager->manager) {
        win::SetLastError(win::ERROR_INVALID_HANDLE);
        return nullptr;
    }
    if ((manager->access & SC_MANAGER_CREATE_SERVICE) == 0) {
        win::SetLastError(win::ERROR_ACCESS_DENIED);
        return nullptr;
    }
    if (!isValidServiceName(name)) {
        win::SetLastError(win::ERROR_INVALID_NAME);
        return nullptr;
    }
    if (!account.empty() || !password.empty()) {
        win::SetLastError(ERROR_INVALID_SERVICE_ACCOUNT);
        return nullptr;
    }
    const DWORD type = serviceType & ~SERVICE_INTERACTIVE_PROCESS;
    if (type != SERVICE_WIN32_OWN_PROCESS || startType < SERVICE_AUTO_START ||
        startType > SERVICE_DISABLED || program.empty() || program.front().empty()) {
        win::SetLastError(win::ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // A record of that name already there (marked for delete or not) is refused by the
    // write itself, under its lock.
    ServiceRecord record;
    record.name = name;
    record.displayName = displayName.empty() ? name : displayName;
    record.program = program;
    record.type = type;
    record.startType = startType;
    record.errorControl = errorControl;
    record.dependencies = dependencies;
    record.account = userName();
    record.identity = newServiceIdentity();
    if (const DWORD rc = writeServiceRecord(record); rc != 0) {
        win::SetLastError(rc);
        return nullptr;
    }
    return new ScHandleData{false, name, access, record.identity};
}

SC_HANDLE OpenService(SC_HANDLE manager, const std::string& name, DWORD access)
{
    if (manager == nullptr || !manager->manager) {
        win::SetLastError(win::ERROR_INVALID_HANDLE);
        return nullptr;
    }
    const std::optional<ServiceRecord> record = readServiceRecord(name);
    if (!record) return nullptr;
    if (record->markedForDelete) {
        const std::string dir = runDirectory();
        if (!dir.empty() && !serviceProcessAlive(dir, name)) {
            // Its process went without taking the record along.
            (void)deleteServiceRecord(name, record->identity);
            removeRunFiles(dir, name);
            win::SetLastError(win::ERROR_SERVICE_DOES_NOT_EXIST);
        } else {
            win::SetLastError(win::ERROR_SERVICE_MARKED_FOR_DELETE);
        }
        return nullptr;
    }
    return new ScHandleData{false, record->name, access, record->identity};
}

win::BOOL CloseServiceHandle(SC_HANDLE handle)
{
    if (handle == nullptr) return fail(win::ERROR_INVALID_HANDLE);
    delete handle;
    return 1;
}

win::BOOL StartService(SC_HANDLE service)
{
    return startRecord(handleRecord(service, SERVICE_START), 0);
}

win::BOOL ControlService(SC_HANDLE service, DWORD control, SERVICE_STATUS* status)
{
    DWORD needed = SERVICE_USER_DEFINED_CONTROL;
    if (control == SERVICE_CONTROL_STOP) needed = SERVICE_STOP;
    if (control == SERVICE_CONTROL_INTERROGATE) needed = SERVICE_INTERROGATE;
    const std::optional<ServiceRecord> record = handleRecord(service, needed);
    if (!record) return 0;
    if (status == nullptr) return fail(win::ERROR_INVALID_PARAMETER);
    if (control != SERVICE_CONTROL_STOP && control != SERVICE_CONTROL_INTERROGATE &&
        (control < 128 || control > 255))
        return fail(ERROR_INVALID_SERVICE_CONTROL);
    const std::string dir = runDirectory();
    if (dir.empty()) return 0;
    *status = readServiceStatus(dir, record->name);
    if (status->dwCurrentState == SERVICE_STOPPED) return fail(win::ERROR_SERVICE_NOT_ACTIVE);
    if (control == SERVICE_CONTROL_STOP) {
        if ((status->dwControlsAccepted & SERVICE_ACCEPT_STOP) == 0)
            return fail(win::ERROR_SERVICE_CANNOT_ACCEPT_CTRL);
        if (const DWORD rc = dependentRunning(dir, record->name); rc != 0) return fail(rc);
    }
    SERVICE_STATUS answer;
    if (const DWORD rc =
            sendControl(runFile(dir, record->name, "sock"), control, answer, kControlLimit);
        rc != 0)
        return fail(rc);
    *status = answer;
    return 1;
}

win::BOOL QueryServiceStatus(SC_HANDLE service, SERVICE_STATUS* status)
{
    const std::optional<ServiceRecord> record = handleRecord(service, SERVICE_QUERY_STATUS);
    if (!record) return 0;
    if (status == nullptr) return fail(win::ERROR_INVALID_PARAMETER);
    const std::string dir = runDirectory();
    if (dir.empty()) return 0;
    *status = readServiceStatus(dir, record->name);
    return 1;
}

win::BOOL DeleteService(SC_HANDLE service)
{
    const std::optional<ServiceRecord> record = handleRecord(service, SERVICE_DELETE);
    if (!record) return 0;
    if (record->markedForDelete) return fail(win::ERROR_SERVICE_MARKED_FOR_DELETE);
    const std::string dir = runDirectory();
    if (dir.empty()) return 0;
    if (serviceProcessAlive(dir, record->name)) {
        if (const DWORD rc = markServiceForDelete(record->name, record->identity); rc != 0)
            return fail(rc);
        return 1;
    }
    if (const DWORD rc = deleteServiceRecord(record->name, record->identity); rc != 0)
        return fail(rc);
    removeRunFiles(dir, record->name);
    return 1;
}

} // namespace svc
