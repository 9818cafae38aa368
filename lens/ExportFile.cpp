#include "lens/ExportFile.h"

#include "platform/win/Errors.h"
#include "platform/win/FileMode.h"
#include "platform/win/LastError.h"
#include "platform/win/Paths.h"
#include "platform/win/TemporaryName.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lens {

namespace {

win::DWORD failed(win::DWORD error)
{
    win::SetLastError(error);
    return error;
}

win::DWORD failedWithErrno()
{
    return failed(win::win32ErrorFromErrno(errno));
}

// A file whose mode lets nobody write is read-only, for every user: the replacement by
// rename would otherwise go through where the platform refuses a read-only file.
bool readOnly(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return false;
    return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

// The file a path names: a symbolic link is followed to its target (also one that does not
// exist yet), so that replacing the file leaves the link in place.
std::string namedFile(std::string path)
{
    for (int hops = 0; hops < 40; ++hops) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
        std::string target(static_cast<std::size_t>(PATH_MAX), '\0');
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length <= 0) return path;
        target.resize(static_cast<std::size_t>(length));
        path = target.front() == '/' ? target : win::joinPath(win::dirName(path), target);
    }
    return path;
}

// Holds the file for one run: a second run on the same file while this one writes it is
// refused, as its bytes would otherwise vanish (an append cut back by a run that fails, or
// written to a file that an overwrite then replaces). A file system without locks, or a file
// the user may not read, goes without.
win::DWORD holdFile(int fd)
{
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        if (errno == EWOULDBLOCK) return failed(win::ERROR_SHARING_VIOLATION);
        errno = 0;
        break;
    }
    return 0;
}

} // namespace

ExportFile::~ExportFile()
{
    abandon();
}

win::DWORD ExportFile::open(const std::string& path, bool overwrite)
{
    abandon();
    if (path.empty()) return failed(win::ERROR_PATH_NOT_FOUND);
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
        return failed(win::ERROR_ACCESS_DENIED);
    if (readOnly(path)) return failed(win::ERROR_ACCESS_DENIED);
    if (!overwrite) return openToAppend(path);
    // A pipe or a device is written as it is: it holds no old contents to keep, and a
    // replacement would put a plain file where it was.
    if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) return openInPlace(path, 0);
    // The replacement is not flushed to disk before the rename: an export file is the
    // user's to write again, and waiting for the disk would cost more than the export.
    // The replaced name gets the new file; other hard links to it keep the previous
    // contents, as writing in place could not keep the old bytes when a run fails.
    const std::string target = namedFile(path);
    held_.reset(::open(target.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (held_) {
        if (const win::DWORD error = holdFile(held_.get())) {
            held_.reset();
            return error;
        }
    }
    std::string temporary = win::temporaryTemplate(target);
    fd_.reset(::mkstemp(temporary.data()));
    if (!fd_) {
        const win::DWORD error = failedWithErrno();
        held_.reset();
        return error;
    }
    // The file keeps the permission bits it had (and its group where the user may give
    // it); a new file gets the mode any new file of the user's would have.
    if (::stat(target.c_str(), &info) == 0) {
        ::fchmod(fd_.get(), info.st_mode & 07777 & ~(S_ISUID | S_ISGID));
        if (info.st_gid != ::getegid())
            // Where the user may not give the file its group the new one keeps the user's.
            if (::fchown(fd_.get(), static_cast<uid_t>(-1), info.st_gid) != 0) errno = 0;
    } else {
        ::fchmod(fd_.get(), win::userFileMode());
    }
    target_ = target;
    temporary_ = std::move(temporary);
    return 0;
}

win::DWORD ExportFile::openToAppend(const std::string& path)
{
    return openInPlace(path, O_APPEND);
}

win::DWORD ExportFile::openInPlace(const std::string& path, int flags)
{
    // Not waiting for a reader: a pipe nobody reads is an error, not a wait without end.
    fd_.reset(::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | flags));
    made_ = false;
    if (!fd_ && errno == ENOENT) {
        fd_.reset(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | flags,
                         win::userFileMode()));
        made_ = static_cast<bool>(fd_);
    }
    if (!fd_) return failedWithErrno();
    // Writes wait for a slow reader as for a slow disk.
    const int status = ::fcntl(fd_.get(), F_GETFL);
    if (status == -1 || ::fcntl(fd_.get(), F_SETFL, status & ~O_NONBLOCK) == -1) {
        const win::DWORD error = failedWithErrno();
        fd_.reset();
        if (made_) ::unlink(path.c_str());
        made_ = false;
        return error;
    }
    if (const win::DWORD error = holdFile(fd_.get())) {
        // A file this run made is left to the run that holds it.
        fd_.reset();
        made_ = false;
        return error;
    }
    struct stat info {};
    appendedFrom_ = ::fstat(fd_.get(), &info) == 0 ? info.st_size : 0;
    target_ = path;
    return 0;
}

win::DWORD ExportFile::write(std::string_view bytes)
{
    if (!fd_) return failed(win::ERROR_INVALID_HANDLE);
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd_.get(), bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return failedWithErrno();
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

win::DWORD ExportFile::close()
{
    const bool replacing = !temporary_.empty();
    const int closed = fd_ ? ::close(fd_.release()) : 0;
    made_ = false;
    if (!replacing) return closed == 0 ? 0 : failedWithErrno();
    if (closed != 0 || ::rename(temporary_.c_str(), target_.c_str()) != 0) {
        const win::DWORD error = win::win32ErrorFromErrno(errno);
        abandon();
        return failed(error);
    }
    temporary_.clear();
    held_.reset();
    return 0;
}

void ExportFile::abandon()
{
    if (fd_ && temporary_.empty()) {
        // An append cut back: what the run added goes, what the file held stays.
        if (made_)
            ::unlink(target_.c_str());
        else
            // A file that cannot be cut back (a device) keeps what was written.
            if (::ftruncate(fd_.get(), appendedFrom_) != 0) errno = 0;
    }
    fd_.reset();
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
    temporary_.clear();
    held_.reset();
    made_ = false;
}

} // namespace lens
