#include "platform/win/AtomicFile.h"

#include "platform/win/Errors.h"
#include "platform/win/FileMode.h"
#include "platform/win/LastError.h"
#include "platform/win/Paths.h"
#include "platform/win/ReplacedFile.h"
#include "platform/win/TemporaryName.h"
#include "platform/win/UserPath.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <optional>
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

// The characters mkstemp fills in at the end of a temporary's name.
constexpr std::size_t kRandom = 6;
// What follows the target's part of a temporary's name at most: ".", a process id of up to
// ten digits, "." and the random characters.
constexpr std::size_t kAfterStem = 1 + 1 + 10 + 1 + kRandom;

// The target's part of the name of a temporary of ours.
std::string stemOf(const std::string& target)
{
    return temporaryStem(baseName(target), kAfterStem);
}

// A temporary's name taken apart: ".<target>.<pid>.XXXXXX", or ".<target>.XXXXXX" as
// older writers named it.
struct TemporaryName {
    std::string_view stem;   // what stands between the leading dot and ".XXXXXX"
    std::string_view target; // the stem less ".<pid>"; empty when it ends in no process id
    pid_t owner = 0;         // the writer's process id; 0 when the stem ends in none
};

std::optional<TemporaryName> parseTemporary(std::string_view name)
{
    if (name.size() < 1 + 1 + 1 + kRandom || name.front() != '.') return std::nullopt;
    if (name[name.size() - kRandom - 1] != '.') return std::nullopt;
    for (const char c : name.substr(name.size() - kRandom))
        if (!std::isalnum(static_cast<unsigned char>(c))) return std::nullopt;
    TemporaryName parsed;
    parsed.stem = name.substr(1, name.size() - kRandom - 2);
    const std::size_t dot = parsed.stem.rfind('.');
    if (dot == std::string_view::npos || dot + 1 == parsed.stem.size()) return parsed;
    long long pid = 0;
    for (const char c : parsed.stem.substr(dot + 1)) {
        if (c < '0' || c > '9' || pid > 1'000'000'000) return parsed;
        pid = pid * 10 + (c - '0');
    }
    parsed.target = parsed.stem.substr(0, dot);
    parsed.owner = static_cast<pid_t>(pid);
    return parsed;
}

// Whether a writer still holds the temporary at `path`. Every writer of ours holds its
// temporary locked until it is renamed or dropped, and the lock goes with the writer: it
// tells a running writer whose process number means nothing here (one on another machine
// writing to a shared folder, one in a sandbox with numbers of its own) or one whose number
// a later program took.
enum class Hold { None, Writer, Unknown };

Hold holdOn(int folder, const std::string& name)
{
    const UniqueFd fd(
        ::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!fd) return errno == EACCES || errno == EPERM ? Hold::Unknown : Hold::None;
    while (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0)
        if (errno != EINTR) return errno == EWOULDBLOCK ? Hold::Writer : Hold::None;
    return Hold::None;
}

bool isHeld(int folder, const std::string& name)
{
    // One the user may not even read is another user's, whose writer this program cannot ask
    // about: it is left to that user's own runs.
    return holdOn(folder, name) != Hold::None;
}

// The names in the folder held open as `folder`; a folder that cannot be listed has none.
std::vector<std::string> namesIn(int folder)
{
    std::vector<std::string> names;
    const int listed = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listed < 0) return names;
    DIR* dir = ::fdopendir(listed);
    if (!dir) {
        ::close(listed);
        return names;
    }
    while (const dirent* entry = ::readdir(dir))
        names.emplace_back(entry->d_name);
    ::closedir(dir);
    return names;
}

// The folder is walked a part at a time: one that another user's link stands in is not
// swept, nor written in.
UniqueFd openFolder(const std::string& dir)
{
    return openUserFolder(dir);
}

// Removes the regular files in the folder held as `folder` that `left` takes for left
// temporaries, each by its name in that folder; what cannot go now goes at a later call.
template <class Left> void removeTemporariesIn(int folder, Left&& left)
{
    for (const std::string& name : namesIn(folder)) {
        const std::optional<TemporaryName> parsed = parseTemporary(name);
        if (!parsed || !left(*parsed)) continue;
        struct stat info {};
        if (::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(info.st_mode) || isHeld(folder, name))
            continue;
        ::unlinkat(folder, name.c_str(), 0);
    }
}

template <class Left> void removeTemporaries(const std::string& dir, Left&& left)
{
    const UniqueFd folder = openFolder(dir);
    if (folder) removeTemporariesIn(folder.get(), std::forward<Left>(left));
}

// Letters mkstemp would put at the end of a temporary's name.
std::string randomLetters()
{
    static constexpr char kLetters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::string letters(kRandom, 'X');
    unsigned char bytes[kRandom] = {};
    if (::getentropy(bytes, sizeof bytes) != 0)
        for (std::size_t i = 0; i < kRandom; ++i)
            bytes[i] = static_cast<unsigned char>(::random());
    for (std::size_t i = 0; i < kRandom; ++i)
        letters[i] = kLetters[bytes[i] % (sizeof kLetters - 1)];
    return letters;
}

bool hasEnded(pid_t pid)
{
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

// A temporary of another program of ours that has ended: nobody writes it any more.
bool writerEnded(const TemporaryName& name)
{
    return name.owner > 0 && name.owner != ::getpid() && hasEnded(name.owner);
}

} // namespace

AtomicFileWriter::AtomicFileWriter(std::string target, FileAccess access,
                                   UserPath::LastLink lastLink)
    : target_(std::move(target))
{
    // The target's folder is walked once and held: the temporary is made, renamed and
    // removed in it, never by a name another user could redirect meanwhile. A file kept
    // elsewhere behind a link of the user's is replaced where it is, and the link stays;
    // another user's link anywhere on the way refuses the write.
    if (const DWORD error = folder_.resolve(target_, lastLink)) {
        // A folder missing on the way is told as a missing file, as the making of the
        // temporary in it always told it.
        error_ = error == ERROR_STOPPED_ON_SYMLINK ? error : win32ErrorFromErrno(errno);
        return;
    }
    // Only an ordinary file (or a link taken as the name) is replaced: a pipe, a device or a
    // folder under the name stays.
    struct stat there {};
    if (folder_.look(there) && !S_ISREG(there.st_mode) && !S_ISLNK(there.st_mode)) {
        error_ = S_ISDIR(there.st_mode) ? ERROR_ACCESS_DENIED : ERROR_BAD_FILE_TYPE;
        return;
    }
    fd_ = makeWriterTemporaryIn(folder_.folder(), folder_.name(), temp_);
    if (!fd_) {
        error_ = win32ErrorFromErrno(errno);
        temp_.clear();
        return;
    }
    // The temporary is made 0600, which an owner-only file keeps; any other finished file
    // keeps the mode and group of the file it replaces (a settings file the administrator
    // opened to a group, or closed to others, stays so whatever the saver's mask), and a new
    // one gets the usual mode for the user's files. A mode left at 0600 only narrows who may
    // read the file; nothing to undo.
    if (access == FileAccess::UserDefault) giveModeOf(folder_.folder(), folder_.name(), fd_.get());
}

AtomicFileWriter::~AtomicFileWriter()
{
    discard();
}

std::string AtomicFileWriter::tempPath() const
{
    return temp_.empty() ? std::string() : joinPath(directoryOf(folder_.shown()), temp_);
}

bool AtomicFileWriter::write(std::string_view bytes)
{
    if (!fd_) return false;
    // Through the one place a named file is written, where a test's full disk takes effect.
    if (const int error = writeWhole(fd_.get(), bytes)) {
        error_ = win32ErrorFromErrno(error);
        return false;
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

void AtomicFileWriter::flushDirectory(int folder)
{
    // The rename itself is durable only once the directory is flushed. A directory that
    // cannot be flushed leaves the rename in place all the same.
    const UniqueFd directory(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory) {
        [[maybe_unused]] const int flushed = ::fsync(directory.get());
    }
}

bool AtomicFileWriter::commit()
{
    if (!finishWriting()) return false;
    const int folder = folder_.folder();
    if (!mayReplace(folder, folder_.name())) {
        error_ = ERROR_ACCESS_DENIED;
        discard();
        return false;
    }
    if (::renameat(folder, temp_.c_str(), folder, folder_.name().c_str()) != 0) {
        error_ = win32ErrorFromErrno(errno);
        discard();
        return false;
    }
    temp_.clear();
    flushDirectory(folder);
    return true;
}

NewFile AtomicFileWriter::commitNew(const std::string& path)
{
    if (!finishWriting()) return NewFile::Failed;
    UserPath there;
    if (const DWORD error = there.resolve(path, UserPath::LastLink::Refuse)) {
        error_ = error;
        discard();
        return NewFile::Failed;
    }
    const int from = folder_.folder();
    const int to = there.folder();
    const char* name = there.name().c_str();
    int result = ::renameat2(from, temp_.c_str(), to, name, RENAME_NOREPLACE);
    if (result != 0 && (errno == EINVAL || errno == ENOSYS)) {
        // A file system that cannot rename without replacing: a second link to the
        // temporary is made only where no file stands, and the temporary's name dropped.
        result = ::linkat(from, temp_.c_str(), to, name, 0);
        if (result == 0) ::unlinkat(from, temp_.c_str(), 0);
    }
    if (result != 0) {
        if (errno == EEXIST) return NewFile::Taken;
        error_ = win32ErrorFromErrno(errno);
        discard();
        return NewFile::Failed;
    }
    temp_.clear();
    target_ = path;
    flushDirectory(to);
    return NewFile::Made;
}

void AtomicFileWriter::discard()
{
    fd_.reset();
    if (!temp_.empty()) {
        ::unlinkat(folder_.folder(), temp_.c_str(), 0);
        temp_.clear();
    }
}

void removeStaleTemporaries(const std::string& dir)
{
    removeTemporaries(dir, writerEnded);
}

void removeLeftTemporaries(const std::string& target)
{
    const std::string base = baseName(target);
    const std::string stem = stemOf(target);
    removeTemporaries(directoryOf(target), [&](const TemporaryName& name) {
        // Older writers named a temporary without their process id.
        return (name.owner > 0 && name.target == stem) || name.stem == base;
    });
}

bool isBeingWritten(const std::string& target)
{
    const UniqueFd folder = openFolder(directoryOf(target));
    return folder && isBeingWrittenIn(folder.get(), baseName(target));
}

bool isBeingWrittenIn(int folder, const std::string& name)
{
    const std::string stem = temporaryStem(name, kAfterStem);
    for (const std::string& entry : namesIn(folder)) {
        const std::optional<TemporaryName> parsed = parseTemporary(entry);
        if (parsed && parsed->owner > 0 && parsed->target == stem &&
            holdOn(folder, entry) == Hold::Writer)
            return true;
    }
    return false;
}

std::string writerTemporaryTemplate(const std::string& target)
{
    return joinPath(directoryOf(target),
                    "." + stemOf(target) + "." + std::to_string(::getpid()) + ".XXXXXX");
}

UniqueFd makeWriterTemporary(const std::string& target, std::string& path)
{
    UserPath beside;
    std::string made;
    UniqueFd fd;
    if (beside.resolve(target, UserPath::LastLink::Refuse) == 0)
        fd = makeWriterTemporaryIn(beside.folder(), beside.name(), made);
    path = fd ? joinPath(directoryOf(beside.shown()), made) : std::string();
    return fd;
}

void removeEndedWritersTemporaries(const std::string& target)
{
    const UniqueFd folder = openFolder(directoryOf(target));
    if (folder) removeEndedWritersTemporariesIn(folder.get(), baseName(target));
}

void removeEndedWritersTemporariesIn(int folder, const std::string& name)
{
    const std::string stem = temporaryStem(name, kAfterStem);
    removeTemporariesIn(folder, [&](const TemporaryName& temporary) {
        return temporary.target == stem && writerEnded(temporary);
    });
}

UniqueFd makeNewFileIn(int folder, std::string& pattern)
{
    const std::size_t letters = pattern.size() - std::min(pattern.size(), kRandom);
    for (int tries = 0; tries < 100; ++tries) {
        pattern.replace(letters, std::string::npos, randomLetters());
        UniqueFd fd(::openat(folder, pattern.c_str(),
                             O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (fd || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return {};
}

UniqueFd makeWriterTemporaryIn(int folder, const std::string& name, std::string& made)
{
    std::string candidate = "." + temporaryStem(name, kAfterStem) + "." +
                            std::to_string(::getpid()) + "." + std::string(kRandom, 'X');
    UniqueFd fd = makeNewFileIn(folder, candidate);
    if (!fd) {
        made.clear();
        return fd;
    }
    // Held while it is written, so that no sweep takes it for a killed writer's; a file
    // system without locks goes without, and the process number alone tells.
    while (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0 && errno == EINTR) {
    }
    made = std::move(candidate);
    return fd;
}

bool writeFileAtomically(const std::string& path, std::string_view bytes)
{
    AtomicFileWriter w(path);
    if (w.write(bytes) && w.commit()) return true;
    SetLastError(w.error() ? w.error() : ERROR_WRITE_FAULT);
    return false;
}

} // namespace win
