#include "platform/win/AtomicFile.h"

#include "platform/win/Errors.h"
#include "platform/win/FileMode.h"
#include "platform/win/LastError.h"
#include "platform/win/Paths.h"

#include <cerrno>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

namespace win {

namespace {

std::string directoryOf(const std::string& path)
{
    std::string dir = dirName(path);
    return dir.empty() ? "." : dir;
}

// The process id in a temporary's name ".<name>.<pid>.XXXXXX"; 0 when the name is no
// temporary's.
pid_t temporaryOwner(std::string_view name)
{
    constexpr std::size_t kRandom = 6;
    if (name.size() < 1 + 1 + 1 + 1 + 1 + kRandom || name.front() != '.') return 0;
    if (name[name.size() - kRandom - 1] != '.') return 0;
    for (const char c : name.substr(name.size() - kRandom))
        if (!std::isalnum(static_cast<unsigned char>(c))) return 0;
    const std::string_view rest = name.substr(0, name.size() - kRandom - 1);
    const std::size_t dot = rest.rfind('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == rest.size()) return 0;
    long long pid = 0;
    for (const char c : rest.substr(dot + 1)) {
        if (c < '0' || c > '9' || pid > 1'000'000'000) return 0;
        pid = pid * 10 + (c - '0');
    }
    return static_cast<pid_t>(pid);
}

// The start of every temporary name of `target`'s writers.
std::string temporaryPrefix(const std::string& target)
{
    return "." + baseName(target) + ".";
}

bool hasEnded(pid_t pid)
{
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

} // namespace

AtomicFileWriter::AtomicFileWriter(std::string target, FileAccess access)
    : target_(std::move(target))
{
    temp_ = joinPath(directoryOf(target_),
                     "." + baseName(target_) + "." + std::to_string(::getpid()) + ".XXXXXX");
    fd_.reset(::mkstemp(temp_.data()));
    if (!fd_) {
        error_ = win32ErrorFromErrno(errno);
        temp_.clear();
        return;
    }
    // mkstemp makes 0600, which an owner-only file keeps; any other finished file gets the
    // usual mode for the user's files. A mode left at 0600 only narrows who may read the
    // file; nothing to undo.
    if (access == FileAccess::UserDefault) {
        [[maybe_unused]] const int changed = ::fchmod(fd_.get(), userFileMode());
    }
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

bool AtomicFileWriter::finishWriting()
{
    if (temp_.empty() || error_ != ERROR_SUCCESS) return false;
    if (!fd_) return true; // flushed and closed by an earlier commitNew
    const bool synced = ::fsync(fd_.get()) == 0;
    const int syncError = errno;
    if (!fd_.close() || !synced) {
        error_ = win32ErrorFromErrno(synced ? errno : syncError);
        discard();
        return false;
    }
    return true;
}

void AtomicFileWriter::flushDirectory() const
{
    // The rename itself is durable only once the directory is flushed. A directory that
    // cannot be flushed leaves the rename in place all the same.
    const UniqueFd directory(
        ::open(directoryOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory) {
        [[maybe_unused]] const int flushed = ::fsync(directory.get());
    }
}

bool AtomicFileWriter::commit()
{
    if (!finishWriting()) return false;
    if (::rename(temp_.c_str(), target_.c_str()) != 0) {
        error_ = win32ErrorFromErrno(errno);
        discard();
        return false;
    }
    temp_.clear();
    flushDirectory();
    return true;
}

NewFile AtomicFileWriter::commitNew(const std::string& path)
{
    if (!finishWriting()) return NewFile::Failed;
    int result = ::renameat2(AT_FDCWD, temp_.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE);
    if (result != 0 && (errno == EINVAL || errno == ENOSYS)) {
        // A file system that cannot rename without replacing: a second link to the
        // temporary is made only where no file stands, and the temporary's name dropped.
        result = ::link(temp_.c_str(), path.c_str());
        if (result == 0) ::unlink(temp_.c_str());
    }
    if (result != 0) {
        if (errno == EEXIST) return NewFile::Taken;
        error_ = win32ErrorFromErrno(errno);
        discard();
        return NewFile::Failed;
    }
    temp_.clear();
    target_ = path;
    flushDirectory();
    return NewFile::Made;
}

void AtomicFileWriter::discard()
{
    fd_.reset();
    if (!temp_.empty()) {
        ::unlink(temp_.c_str());
        temp_.clear();
    }
}

void removeStaleTemporaries(const std::string& dir)
{
    std::error_code ec;
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const pid_t owner = temporaryOwner(name);
        if (owner <= 0 || owner == ::getpid() || !hasEnded(owner)) continue;
        std::error_code type;
        if (it->symlink_status(type).type() != std::filesystem::file_type::regular) continue;
        ::unlink(it->path().c_str()); // what cannot go now goes next time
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
        // A temporary's name is the prefix, its writer's process id and six characters
        // (older writers left the six characters alone); a name with more between them is
        // a temporary of another target, whose name begins with this one's.
        const std::string_view rest =
            std::string_view(name).substr(std::min(prefix.size(), name.size()));
        const bool temporary =
            name.starts_with(prefix) &&
            (rest.size() == 6 || (temporaryOwner(name) > 0 && rest.find('.') + 7 == rest.size()));
        if (!temporary || !fs::is_regular_file(it->symlink_status(statusError)) || statusError)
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
