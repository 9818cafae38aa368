#include "platform/win/AtomicFile.h"

#include "platform/win/Errors.h"
#include "platform/win/LastError.h"
#include "platform/win/Paths.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace win {

AtomicFileWriter::AtomicFileWriter(std::string target) : target_(std::move(target))
{
    std::string dir = dirName(target_);
    if (dir.empty()) dir = ".";
    temp_ = joinPath(dir, "." + baseName(target_) + ".XXXXXX");
    fd_ = ::mkstemp(temp_.data());
    if (fd_ < 0) {
        error_ = win32ErrorFromErrno(errno);
        temp_.clear();
        return;
    }
    // mkstemp makes 0600; the finished file gets the usual mode for the user's files.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd_, 0666 & ~mask);
}

AtomicFileWriter::~AtomicFileWriter()
{
    discard();
}

bool AtomicFileWriter::write(std::string_view bytes)
{
    if (fd_ < 0) return false;
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            error_ = win32ErrorFromErrno(errno);
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool AtomicFileWriter::commit()
{
    if (fd_ < 0 || error_ != ERROR_SUCCESS) return false;
    if (::fsync(fd_) != 0 || ::close(fd_) != 0) {
        error_ = win32ErrorFromErrno(errno);
        fd_ = -1;
        discard();
        return false;
    }
    fd_ = -1;
    if (::rename(temp_.c_str(), target_.c_str()) != 0) {
        error_ = win32ErrorFromErrno(errno);
        discard();
        return false;
    }
    temp_.clear();
    // The rename itself is durable only once the directory is flushed.
    std::string dir = dirName(target_);
    if (dir.empty()) dir = ".";
    const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

void AtomicFileWriter::discard()
{
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temp_.empty()) {
        ::unlink(temp_.c_str());
        temp_.clear();
    }
}

bool writeFileAtomically(const std::string& path, std::string_view bytes)
{
    AtomicFileWriter w(path);
    if (w.write(bytes) && w.commit()) return true;
    SetLastError(w.error() ? w.error() : ERROR_WRITE_FAULT);
    return false;
}

bool readWholeFile(const std::string& path, std::string& out)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        SetLastError(win32ErrorFromErrno(errno));
        return false;
    }
    out.clear();
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            SetLastError(win32ErrorFromErrno(errno));
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        out.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return true;
}

} // namespace win
