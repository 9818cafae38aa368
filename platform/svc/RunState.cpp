/*
 * Keeps a service's run state in files, so that other processes can ask about it. File names come
 * from a hash of the service name, and a lock held by the service's process shows that it is
 * alive. readServiceStatus combines the two sources: the lock decides whether the written status
 * still holds, or whether the process went away without reporting its end. A service process takes
 * the lock first and writes its status afterwards.
 */
#include "platform/svc/RunState.h"

#include "platform/ipc/ObjectDirectory.h"
#include "platform/ipc/PrivateDirectory.h"
#include "platform/win/AtomicFile.h"
#include "platform/win/LastError.h"
#include "platform/win/OrdinaryFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <sstream>

namespace svc {

namespace {

// FNV-1a over the lower-cased name: service names compare without regard to case.
std::string nameKey(std::string_view name)
{
    std::uint64_t hash = 1469598103934665603ull;
    for (const char c : name) {
        // Lower-casing gives "Spooler" and "SPOOLER" the same key. The inner cast is needed
        // because std::tolower is undefined for negative char values.
        hash ^= static_cast<unsigned char>(std::tolower(static_cast<unsigned char>(c)));
        hash *= 1099511628211ull;
    }
    // Sixteen hex digits, padded with zeros, and the terminator.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

flock wholeFile(short type)
{
    // Zeroed start and length cover the file from its first byte to its end, however long it is.
    // The zeroed l_pid is required by the open-file-description lock commands.
    flock lock{};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    return lock;
}

} // namespace

std::string runDirectory()
{
    const std::string objects = ipc::objectDirectory();
    if (objects.empty()) return {};
    std::string dir = objects + "/.services";
    if (!ipc::makePrivateDirectory(dir)) return {};
    return dir;
}

std::string runFile(const std::string& dir, std::string_view serviceName, std::string_view kind)
{
    return dir + "/" + nameKey(serviceName) + "." + std::string(kind);
}

bool serviceProcessAlive(const std::string& dir, std::string_view serviceName)
{
    win::UniqueFd fd(::open(runFile(dir, serviceName, "lock").c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd) return false;
    // Asks who holds the lock without taking it, so a reader never keeps a service from
    // starting.
    flock lock = wholeFile(F_WRLCK);
    // The call overwrites the struct: F_UNLCK if a write lock could be placed, otherwise a
    // description of the lock in the way. A missing lock file or a failed query reads as not
    // alive.
    if (::fcntl(fd.get(), F_OFD_GETLK, &lock) != 0) return false;
    return lock.l_type != F_UNLCK;
}

win::UniqueFd lockServiceProcess(const std::string& dir, std::string_view serviceName)
{
    // The lock belongs to this open file, so the caller must keep the returned owner for as long
    // as the service runs; closing it lets the lock go.
    win::UniqueFd fd(
        ::open(runFile(dir, serviceName, "lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
    if (!fd) {
        win::SetLastError(win::win32ErrorFromErrno(errno));
        return {};
    }
    flock lock = wholeFile(F_WRLCK);
    // F_OFD_SETLK does not wait: a lock held elsewhere fails at once with EAGAIN or EACCES.
    if (::fcntl(fd.get(), F_OFD_SETLK, &lock) != 0) {
        win::SetLastError(errno == EAGAIN || errno == EACCES ? win::ERROR_SERVICE_ALREADY_RUNNING
                                                             : win::win32ErrorFromErrno(errno));
        return {};
    }
    return fd;
}

SERVICE_STATUS readServiceStatus(const std::string& dir, std::string_view serviceName)
{
    SERVICE_STATUS status;
    std::string text;
    const bool haveRecord = win::readWholeFile(runFile(dir, serviceName, "status"), text);
    SERVICE_STATUS written;
    bool parsed = false;
    if (haveRecord) {
        std::istringstream in(text);
        // True only if all seven numbers were read; a shorter or garbled record counts as none.
        parsed = static_cast<bool>(in >> written.dwServiceType >> written.dwCurrentState >>
                                   written.dwControlsAccepted >> written.dwWin32ExitCode >>
                                   written.dwServiceSpecificExitCode >> written.dwCheckPoint >>
                                   written.dwWaitHint);
    }
    if (serviceProcessAlive(dir, serviceName)) {
        if (parsed) return written;
        status.dwCurrentState = SERVICE_START_PENDING;
        return status;
    }
    // A reported stop keeps its exit codes, but a process that is gone accepts no controls and has
    // no progress to show.
    if (parsed && written.dwCurrentState == SERVICE_STOPPED) {
        written.dwControlsAccepted = 0;
        written.dwCheckPoint = 0;
        written.dwWaitHint = 0;
        return written;
    }
    // The last record says something other than stopped, yet nobody holds the lock: the process
    // ended without reporting it.
    if (parsed) status.dwWin32ExitCode = ERROR_PROCESS_ABORTED;
    return status;
}

bool writeServiceStatus(const std::string& dir, std::string_view serviceName,
                        const SERVICE_STATUS& status)
{
    std::ostringstream out;
    // The order must match the extraction in readServiceStatus.
    out << status.dwServiceType << ' ' << status.dwCurrentState << ' ' << status.dwControlsAccepted
        << ' ' << status.dwWin32ExitCode << ' ' << status.dwServiceSpecificExitCode << ' '
        << status.dwCheckPoint << ' ' << status.dwWaitHint << '\n';
    return win::writeFileAtomically(runFile(dir, serviceName, "status"), out.str());
}

} // namespace svc
