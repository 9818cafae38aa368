#include "platform/win/ReplacedFile.h"

#include "platform/win/AtomicFile.h"
#include "platform/win/Errors.h"
#include "platform/win/FileMode.h"
#include "platform/win/LastError.h"
#include "platform/win/OrdinaryFile.h"
#include "platform/win/Paths.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace win {

namespace {

DWORD failed(DWORD error)
{
    SetLastError(error);
    return error;
}

DWORD failedWithErrno()
{
    return failed(win32ErrorFromErrno(errno));
}

bool writeAll(int fd, const char* bytes, std::size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, bytes, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// Copies the file `from` into the open `to`; false with errno set.
bool copyInto(const std::string& from, int to)
{
    const UniqueFd source(::open(from.c_str(), O_RDONLY | O_CLOEXEC));
    if (!source) return false;
    std::array<char, 65536> buffer{};
    for (;;) {
        const ssize_t got = ::read(source.get(), buffer.data(), buffer.size());
        if (got < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (got == 0) return true;
        if (!writeAll(to, buffer.data(), static_cast<std::size_t>(got))) return false;
    }
}

std::string temporaryDirectory()
{
    const char* dir = std::getenv("TMPDIR");
    return dir && *dir ? std::string(dir) : std::string("/tmp");
}

} // namespace

DWORD holdForOneWriter(int fd)
{
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        if (errno == EWOULDBLOCK) return failed(ERROR_SHARING_VIOLATION);
        errno = 0;
        break;
    }
    return 0;
}

DWORD replaceFileWith(const std::string& path, std::string_view bytes)
{
    ReplacedFile file;
    if (const DWORD error = file.open(path)) return error;
    if (!writeAll(file.fd(), bytes.data(), bytes.size())) return failedWithErrno();
    return file.commit();
}

ReplacedFile::~ReplacedFile()
{
    abandon();
}

DWORD ReplacedFile::open(const std::string& path, Writer writer)
{
    abandon();
    writer_ = writer;
    if (path.empty()) return failed(ERROR_PATH_NOT_FOUND);
    std::string target;
    if (const DWORD error = userNamedFile(path, target)) return failed(error);
    struct stat info {};
    if (::stat(target.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode) || !mayReplace(target)) return failed(ERROR_ACCESS_DENIED);
        if (!S_ISREG(info.st_mode)) return openDevice(target);
    }
    // Opened as the rule for a named file opens it: a file server's lease on it is waited for,
    // since a hold refused as "try again" would let a second run in.
    held_ = openWaitingForNoPeer(target, O_RDONLY);
    if (held_) {
        if (const DWORD error = holdForOneWriter(held_.get())) {
            held_.reset();
            return error;
        }
    } else if (isBeingWritten(target)) {
        // A file not there yet (or one the user may not read) cannot be held: the run that
        // writes it holds its temporary, and a second run would drop what that one puts in
        // place.
        return failed(ERROR_SHARING_VIOLATION);
    }
    if (const DWORD error = makeTemporary(dirName(target), baseName(target))) {
        held_.reset();
        return error;
    }
    giveModeOf(target, out_.get());
    // A writer by name opens the temporary itself; the descriptor stays open all the same, so
    // that the temporary stays held while the run lasts.
    target_ = target;
    return 0;
}

DWORD ReplacedFile::openDevice(const std::string& path)
{
    // Not waiting for a reader: a pipe nobody reads is an error, not a wait without end.
    // Writes wait for a slow reader as for a slow disk.
    UniqueFd device = openWaitingForNoPeer(path, O_WRONLY);
    if (!device) return failedWithErrno();
    if (const DWORD error = holdForOneWriter(device.get())) return error;
    target_ = path;
    if (writer_ == Writer::Descriptor) {
        out_ = std::move(device);
        return 0;
    }
    // A writer by name fills a temporary of the user's alone, copied to the device at the
    // end: a device's directory is no place for it.
    device_ = std::move(device);
    if (const DWORD error = makeTemporary(temporaryDirectory(), baseName(path))) {
        device_.reset();
        target_.clear();
        return error;
    }
    return 0;
}

DWORD ReplacedFile::makeTemporary(const std::string& directory, const std::string& name)
{
    // Named as every writer's temporary, with the writer's process id, so that what a run in
    // a program since killed left is known and taken away now (a running program's stays),
    // and a name the folder takes whole still leaves room for its temporary.
    const std::string target = joinPath(directory, name);
    removeEndedWritersTemporaries(target);
    std::string temporary;
    out_ = makeWriterTemporary(target, temporary);
    if (!out_) return failedWithErrno();
    temporary_ = std::move(temporary);
    return 0;
}

DWORD ReplacedFile::commit()
{
    if (target_.empty()) return failed(ERROR_INVALID_HANDLE);
    const bool closed = !out_ || ::close(out_.release()) == 0;
    DWORD error = closed ? 0 : win32ErrorFromErrno(errno);
    if (error == 0 && device_) {
        if (!copyInto(temporary_, device_.get()) || ::close(device_.release()) != 0)
            error = win32ErrorFromErrno(errno);
    } else if (error == 0 && !temporary_.empty()) {
        // The replacement is not flushed to disk before the rename: the file is the user's to
        // write again, and waiting for the disk would cost more than the run. A file of another
        // user's that the user may write is written in place too: a rename would make it the
        // user's, and its owner would lose it.
        struct stat info {};
        if (::stat(target_.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
            (info.st_nlink > 1 || info.st_uid != ::geteuid())) {
            const UniqueFd linked(::open(target_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC));
            if (!linked || !copyInto(temporary_, linked.get())) error = win32ErrorFromErrno(errno);
        } else if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
            error = win32ErrorFromErrno(errno);
        } else {
            temporary_.clear();
        }
    }
    abandon();
    return error == 0 ? 0 : failed(error);
}

void ReplacedFile::abandon()
{
    out_.reset();
    device_.reset();
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
    temporary_.clear();
    held_.reset();
    target_.clear();
}

} // namespace win
