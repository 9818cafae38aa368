#include "platform/win/AtomicFile.h"

#include "platform/win/Errors.h"
#include "platform/win/FileMode.h"
#include "platform/win/LastError.h"
#include "platform/win/Paths.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace win {

namespace {

// mkstemp's six characters after the target's hidden name.
constexpr std::size_t kTemporarySuffix = 6;

std::string temporaryPrefix(const std::string& target)
{
    return "." + baseName(target) + ".";
}

} // namespace

AtomicFileWriter::AtomicFileWriter(std::string target) : target_(std::move(target))
{
    std::string dir = dirName(target_);
    if (dir.empty()) dir = ".";
    temp_ = joinPath(dir, temporaryPrefix(target_) + std::string(kTemporarySuffix, 'X'));
    fd_.reset(::mkstemp(temp_.data()));
    if (!fd_) {
        error_ = win32ErrorFromErrno(errno);
        temp_.clear();
        return;
    }
    // mkstemp makes 0600; the finished file gets the usual mode for the user's files.
    // A mode left at 0600 only narrows who may read the file; nothing to undo.
    [[maybe_unused]] const int changed = ::fchmod(fd_.get(), userFileMode());
}

AtomicFileWriter::~AtomicFileWriter()
{
    discard();
}

bool AtomicFileWriter::write(std::string_view bytes)
{
    if (!fd_) return false;
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd_.get(), bytes.data(), bytes.size());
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
    if (!fd_ || error_ != ERROR_SUCCESS) return false;
    const bool synced = ::fsync(fd_.get()) == 0;
    const int syncError = errno;
    if (!fd_.close() || !synced) {
        error_ = win32ErrorFromErrno(synced ? errno : syncError);
        discard();
        return false;
    }
    if (::rename(temp_.c_str(), target_.c_str()) != 0) {
        error_ = win32ErrorFromErrno(errno);
        discard();
        return false;
    }
    temp_.clear();
    // The rename itself is durable only once the directory is flushed.
    std::string dir = dirName(target_);
    if (dir.empty()) dir = ".";
    // A directory that cannot be flushed leaves the rename in place all the same.
    const UniqueFd directory(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory) {
        [[maybe_unused]] const int flushed = ::fsync(directory.get());
    }
    return true;
}

void AtomicFileWriter::discard()
{
    fd_.reset();
    if (!temp_.empty()) {
        ::unlink(temp_.c_str());
        temp_.clear();
    }
}

void removeLeftTemporaries(const std::string& target)
{
    std::string dir = dirName(target);
    if (dir.empty()) dir = ".";
    const std::string prefix = temporaryPrefix(target);
    namespace fs = std::filesystem;
    std::error_code error;
    std::vector<fs::path> left;
    for (fs::directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        std::error_code statusError;
        if (name.size() != prefix.size() + kTemporarySuffix || !name.starts_with(prefix) ||
            !fs::is_regular_file(it->symlink_status(statusError)) || statusError)
            continue;
        left.push_back(it->path());
    }
    for (const fs::path& file : left) {
        std::error_code ignored; // one that cannot go now goes at a later write
        fs::remove(file, ignored);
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
    const UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd) {
        SetLastError(win32ErrorFromErrno(errno));
        return false;
    }
    out.clear();
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            SetLastError(win32ErrorFromErrno(errno));
            return false;
        }
        if (n == 0) break;
        out.append(buf, static_cast<std::size_t>(n));
    }
    return true;
}

} // namespace win
