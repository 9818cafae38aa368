#include "platform/win/HiveFile.h"

#include "platform/win/AtomicFile.h"
#include "platform/win/Errors.h"
#include "platform/win/FileMode.h"
#include "platform/win/HiveText.h"
#include "platform/win/OrdinaryFile.h"
#include "platform/win/Paths.h"
#include "platform/win/Registry.h"
#include "platform/win/UniqueFd.h"
#include "platform/win/UserPath.h"

#include <cerrno>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <map>
#include <mutex>

namespace win {

namespace {

std::atomic<int> gFailingWrites{0};

bool takeWriteFailure()
{
    int n = gFailingWrites.load();
    while (n > 0)
        if (gFailingWrites.compare_exchange_weak(n, n - 1)) return true;
    return false;
}

std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string homeDirectory()
{
    std::string home = environment("HOME");
    if (!home.empty()) return home;
    passwd entry{};
    passwd* found = nullptr;
    char buf[4096];
    if (::getpwuid_r(::getuid(), &entry, buf, sizeof buf, &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    return ".";
}

// The file a save of the hive at `path` writes, its name walked by the rule of every name the
// user gives: a settings file kept elsewhere behind a link of the user's is written where it
// is, and the link stays. A link another user made as the file's own name (a settings folder
// shared with others) is not followed: the save puts a file of the user's in its place rather
// than write whatever file that user pointed it at. Where another user's link stands on the
// way to the folder, the name is left as it is, and the write refused (writeRefused).
std::string writtenFile(const std::string& path)
{
    UserPath walked;
    if (walked.resolve(path) == 0) return walked.shown();
    if (walked.resolve(path, UserPath::LastLink::Refuse) == 0) return walked.shown();
    return path;
}

// Whether a save of the hive at `path` is refused: another user's link stands in its folder's
// path, which the rename of a new file by name would go through.
bool writeRefused(const std::string& path)
{
    UserPath walked;
    return walked.resolve(path, UserPath::LastLink::Refuse) == ERROR_STOPPED_ON_SYMLINK;
}

// ---- Locks ----

bool lockFile(int fd, int operation)
{
    while (::flock(fd, operation) != 0)
        if (errno != EINTR) return false;
    return true;
}

// The lock stands beside the file written, where every writer of that file looks for it: a
// settings file kept behind a link of the user's is also written by its own name (by a
// program whose settings folder holds it) or through another link, and a lock beside each
// name would let those writers in at once, each taking the other's temporary for a killed
// writer's.
std::string lockFilePath(const std::string& hivePath)
{
    return writtenFile(hivePath) + ".lock";
}

// Opens the lock file without waiting: a pipe under its name would hold the program at start
// until something wrote to it. Only an ordinary file is kept; errno says why another is not.
UniqueFd openLockFile(const std::string& path, int flags)
{
    UserPath name;
    if (name.resolve(path) != 0) return {};
    if ((flags & O_CREAT) == 0) return name.open(flags);
    return name.openOrCreate(flags & ~O_CREAT, 0666);
}

// Shared lock for a reader, when the lock file can be had. Closing the descriptor drops
// the lock.
UniqueFd lockShared(const std::string& hivePath)
{
    UniqueFd fd = openLockFile(lockFilePath(hivePath), O_RDONLY);
    if (fd && !lockFile(fd.get(), LOCK_SH)) return UniqueFd();
    return fd;
}

bool sameFile(int fd, const std::string& path)
{
    struct stat held {
    }, named{};
    return ::fstat(fd, &held) == 0 && lookUserPath(path, named) && held.st_dev == named.st_dev &&
           held.st_ino == named.st_ino;
}

LONG lockExclusive(const std::string& hivePath, UniqueFd& out)
{
    const std::string path = lockFilePath(hivePath);
    for (;;) {
        UniqueFd fd = openLockFile(path, O_RDWR | O_CREAT);
        const int openError = errno;
        // A lock file of another user that we may only read still serves for flock.
        if (!fd && openError == EACCES) fd = openLockFile(path, O_RDONLY);
        if (!fd) return win32ErrorFromErrno(openError);
        if (!lockFile(fd.get(), LOCK_EX)) return win32ErrorFromErrno(errno);
        // A lock file removed and made anew meanwhile would let two writers in at once.
        if (!sameFile(fd.get(), path)) continue;
        out = std::move(fd);
        return ERROR_SUCCESS;
    }
}

// ---- The cache of parsed hives ----

struct FileIdentity {
    dev_t device;
    ino_t inode;
    off_t size;
    timespec modified;
    timespec changed;

    bool operator==(const FileIdentity& o) const
    {
        return device == o.device && inode == o.inode && size == o.size &&
               modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec &&
               changed.tv_sec == o.changed.tv_sec && changed.tv_nsec == o.changed.tv_nsec;
    }
};

FileIdentity identityOf(const struct stat& st)
{
    return FileIdentity{st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
}

// File times are coarse (a clock tick, or worse on some file systems): a file replaced
// twice within that time by a file of the same size on a reused inode would look
// unchanged. Times older than this margin cannot be shared with any later write.
constexpr time_t kRacySeconds = 2;

bool isRacy(const FileIdentity& id)
{
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const time_t newest = std::max(id.modified.tv_sec, id.changed.tv_sec);
    return now.tv_sec - newest <= kRacySeconds;
}

struct CachedHive {
    FileIdentity identity;
    std::string bytes;
    std::shared_ptr<const HiveKey> hive;
    bool racy;
};

class HiveCache {
public:
    // The cached parse when `identity` (and, while racy, `bytes` if given) still match.
    std::shared_ptr<const HiveKey> find(const std::string& path, const FileIdentity& identity,
                                        const std::string* bytes)
    {
        std::lock_guard lock(mutex_);
        const auto it = entries_.find(path);
        if (it == entries_.end() || !(it->second.identity == identity)) return nullptr;
        CachedHive& entry = it->second;
        if (entry.racy) {
            if (!bytes || *bytes != entry.bytes) return nullptr;
            entry.racy = isRacy(identity);
        }
        return entry.hive;
    }

    void remember(const std::string& path, const FileIdentity& identity, std::string bytes,
                  std::shared_ptr<const HiveKey> hive)
    {
        std::lock_guard lock(mutex_);
        entries_[path] = CachedHive{identity, std::move(bytes), std::move(hive), isRacy(identity)};
    }

private:
    std::mutex mutex_;
    std::map<std::string, CachedHive> entries_;
};

HiveCache& cache()
{
    static HiveCache instance;
    return instance;
}

std::shared_ptr<const HiveKey> emptyHive()
{
    static const auto empty = std::make_shared<const HiveKey>();
    return empty;
}

bool readAll(int fd, std::string& out)
{
    char buf[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n == 0) return true;
        if (n > 0)
            out.append(buf, static_cast<std::size_t>(n));
        else if (errno != EINTR)
            return false;
    }
}

// Reads the hive file at `path`; the caller holds a lock on it (or could not have one).
LONG loadHive(const std::string& path, std::shared_ptr<const HiveKey>& out)
{
    struct stat st {};
    const UniqueFd fd = openOrdinaryFile(path, &st);
    if (!fd) {
        // A link another user made in a shared settings folder is not read through (it would
        // give the program that user's settings), and a save puts the user's own file there.
        if (errno != ENOENT && errno != ENOTDIR && errno != ELOOP)
            return win32ErrorFromErrno(errno);
        out = emptyHive();
        return ERROR_SUCCESS;
    }
    const FileIdentity identity = identityOf(st);
    if ((out = cache().find(path, identity, nullptr))) return ERROR_SUCCESS;

    std::string bytes;
    if (!readAll(fd.get(), bytes)) return win32ErrorFromErrno(errno);
    if ((out = cache().find(path, identity, &bytes))) return ERROR_SUCCESS;
    auto hive = std::make_shared<HiveKey>();
    if (parseHive(bytes, *hive) != ERROR_SUCCESS) return ERROR_REGISTRY_CORRUPT;
    cache().remember(path, identity, std::move(bytes), hive);
    out = std::move(hive);
    return ERROR_SUCCESS;
}

LONG readHiveAt(const std::string& path, std::shared_ptr<const HiveKey>& out)
{
    const UniqueFd lock = lockShared(path);
    return loadHive(path, out);
}

LONG writerError(const AtomicFileWriter& writer)
{
    return writer.error() != ERROR_SUCCESS ? LONG(writer.error()) : LONG(ERROR_CANTWRITE);
}

// Under the exclusive lock: re-reads, changes and replaces the hive file.
LONG rewriteHive(const std::string& path, const HiveChange& change)
{
    std::shared_ptr<const HiveKey> current;
    LONG rc = loadHive(path, current);
    if (rc != ERROR_SUCCESS) return rc;
    auto next = std::make_shared<HiveKey>(*current);
    bool changed = false;
    rc = change(*next, changed);
    if (rc != ERROR_SUCCESS || !changed) return rc;

    std::string text = serialiseHive(*next);
    // A settings file kept elsewhere behind a symbolic link of the user's is changed where
    // it is: the link stays. A link another user made (a settings folder shared with others) is not
    // followed: the save would otherwise write over whatever file that user pointed it at.
    const std::string file = writtenFile(path);
    // Every writer holds the lock this one holds: a temporary found now is a killed one's.
    removeLeftTemporaries(file);
    // The user's own links were followed above: a link left as the name is another user's,
    // which the save replaces with a file of the user's rather than writing through it.
    AtomicFileWriter writer(file, FileAccess::UserDefault, UserPath::LastLink::Refuse);
    if (!writer.ok() || !writer.write(text)) return writerError(writer);
    if (takeWriteFailure()) return ERROR_CANTWRITE; // the writer drops the temporary
    if (!writer.commit()) return writerError(writer);
    struct stat st {};
    if (lookUserPath(path, st)) cache().remember(path, identityOf(st), std::move(text), next);
    return ERROR_SUCCESS;
}

} // namespace

std::string registryDirectory()
{
    const std::string chosen = environment("QUIVRA_REGISTRY");
    if (!chosen.empty()) return chosen;
    std::string config = environment("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is invalid and to be ignored.
    if (config.empty() || config.front() != '/') config = joinPath(homeDirectory(), ".config");
    return joinPath(config, "quivra/registry");
}

void failNextRegistryWrites(int count)
{
    gFailingWrites.store(count > 0 ? count : 0);
}

std::string hiveFilePath(HiveId hive)
{
    return joinPath(registryDirectory(), hive == HiveId::LocalMachine ? "HKEY_LOCAL_MACHINE.reg"
                                                                      : "HKEY_CURRENT_USER.reg");
}

LONG readHive(HiveId hive, std::shared_ptr<const HiveKey>& out)
{
    return readHiveAt(hiveFilePath(hive), out);
}

namespace {

// The first folder of `path` that is something else (a pipe, a device, a file).
std::string notAFolderOn(const std::string& path)
{
    std::string folder = dirName(path);
    for (std::string above = dirName(folder); !above.empty() && above != folder;
         above = dirName(folder)) {
        struct stat info {};
        if (lookUserPath(above, info) && S_ISDIR(info.st_mode)) break;
        folder = above;
    }
    return folder;
}

} // namespace

HiveFault hiveFault(HiveId hive)
{
    using K = HiveFaultKind;
    const std::string path = hiveFilePath(hive);
    if (const std::string lockPath = lockFilePath(path);
        !openLockFile(lockPath, O_RDONLY) && (errno == EINVAL || errno == EISDIR))
        return {K::LockFile,
                "cannot be locked: its lock file " + lockPath + " is no ordinary file"};
    const UniqueFd lock = lockShared(path);
    const UniqueFd fd = openOrdinaryFile(path, nullptr);
    if (!fd) {
        if (errno == ENOENT) return {};
        // A settings folder that is a pipe, a device or a file holds no settings file: the
        // box names it rather than leave the settings it would hold missing without a word.
        if (errno == ENOTDIR)
            return {K::NoFolder,
                    "cannot be opened: its folder " + notAFolderOn(path) + " is no folder"};
        if (errno == ELOOP) return {K::Link, "is a link another user made, which is not followed"};
        if (errno == EISDIR)
            return {K::NotOrdinary, std::string("cannot be read: ") + std::strerror(errno)};
        if (errno == EINVAL) return {K::NotOrdinary, "is no ordinary file (a pipe or a device)"};
        return {K::Unopenable, std::string("cannot be opened: ") + std::strerror(errno)};
    }
    std::string bytes;
    if (!readAll(fd.get(), bytes))
        return {K::Unreadable, std::string("cannot be read: ") + std::strerror(errno)};
    HiveKey parsed;
    std::size_t line = 0;
    if (parseHive(bytes, parsed, &line) == ERROR_SUCCESS) return {};
    return {K::Damaged, line > 0 ? "is damaged: line " + std::to_string(line) + " cannot be read"
                                 : std::string("is damaged")};
}

std::string hiveWriteFault(HiveId hive, LONG rc)
{
    const std::string file = "the settings file " + hiveFilePath(hive);
    if (const HiveFault fault = hiveFault(hive); !fault.none()) return file + ' ' + fault.text;
    if (rc == LONG(ERROR_DISK_FULL)) return file + " cannot be written: the disk is full";
    if (rc == LONG(ERROR_ACCESS_DENIED)) return file + " cannot be written: access denied";
    return file + " cannot be written (error " + std::to_string(rc) + ')';
}

LONG updateHive(HiveId hive, const HiveChange& change)
{
    const std::string path = hiveFilePath(hive);
    // A first try on a snapshot settles, without lock or write access, the changes that
    // fail or change nothing (setting a value to what it is, opening an existing key).
    {
        std::shared_ptr<const HiveKey> snapshot;
        LONG rc = readHiveAt(path, snapshot);
        if (rc != ERROR_SUCCESS) return rc;
        HiveKey trial = *snapshot;
        bool changed = false;
        rc = change(trial, changed);
        if (rc != ERROR_SUCCESS || !changed) return rc;
    }
    // Nothing is made, locked or written through another user's link on the way.
    if (writeRefused(path)) return ERROR_ACCESS_DENIED;
    if (const DWORD error = makeUserFolders(dirName(path), 0777)) return static_cast<LONG>(error);
    UniqueFd lock;
    const LONG rc = lockExclusive(path, lock);
    if (rc != ERROR_SUCCESS) return rc;
    return rewriteHive(path, change);
}

} // namespace win
