#include "lens/ExportFile.h"

#include "platform/win/AtomicFile.h"
#include "platform/win/Errors.h"
#include "platform/win/FileMode.h"
#include "platform/win/LastError.h"
#include "platform/win/OrdinaryFile.h"

#include <cerrno>
#include <fcntl.h>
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

// A file whose mode lets nobody write is read-only, for every user.
bool readOnly(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return false;
    return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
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
    std::string file;
    if (const win::DWORD error = win::userNamedFile(path, file)) return failed(error);
    struct stat info {};
    if (::stat(file.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
        return failed(win::ERROR_ACCESS_DENIED);
    if (readOnly(file)) return failed(win::ERROR_ACCESS_DENIED);
    // Appended to where the user's own links lead.
    if (!overwrite) return openInPlace(file, O_APPEND);
    if (const win::DWORD error = replaced_.open(path)) return error;
    replacing_ = true;
    return 0;
}

win::DWORD ExportFile::openInPlace(const std::string& path, int flags)
{
    // Not waiting for a reader: a pipe nobody reads is an error, not a wait without end.
    fd_ = win::openWaitingForNoPeer(path, O_WRONLY | flags);
    made_ = false;
    if (!fd_ && errno == ENOENT) {
        // An overwrite of the file not there yet is being written: a file made now would be
        // replaced by it, and what this run appends dropped.
        if (win::isBeingWritten(path)) return failed(win::ERROR_SHARING_VIOLATION);
        fd_.reset(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | flags,
                         win::userFileMode()));
        made_ = static_cast<bool>(fd_);
    }
    if (!fd_) return failedWithErrno();
    if (const win::DWORD error = win::holdForOneWriter(fd_.get())) {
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
    const int fd = replacing_ ? replaced_.fd() : fd_.get();
    if (fd < 0) return failed(win::ERROR_INVALID_HANDLE);
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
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
    made_ = false;
    if (replacing_) {
        replacing_ = false;
        return replaced_.commit();
    }
    const int closed = fd_ ? ::close(fd_.release()) : 0;
    return closed == 0 ? 0 : failedWithErrno();
}

void ExportFile::abandon()
{
    if (fd_ && !replacing_) {
        // An append cut back: what the run added goes, what the file held stays.
        if (made_)
            ::unlink(target_.c_str());
        else
            // A file that cannot be cut back (a device) keeps what was written.
            if (::ftruncate(fd_.get(), appendedFrom_) != 0) errno = 0;
    }
    fd_.reset();
    replaced_.abandon();
    replacing_ = false;
    made_ = false;
}

} // namespace lens
