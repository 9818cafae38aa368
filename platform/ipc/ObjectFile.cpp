#include "platform/ipc/ObjectFile.h"

#include "platform/ipc/ObjectDirectory.h"
#include "platform/win/Errors.h"
#include "platform/win/LastError.h"

#include <cerrno>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ipc::detail {

namespace {

constexpr std::uint32_t kMagic = 0x51564f42; // "QVOB"

UniqueFd failWithErrno()
{
    win::SetLastError(win::win32ErrorFromErrno(errno));
    return UniqueFd{};
}

// Open-file-description locks belong to the descriptor, not the process, so two handles
// of one process exclude each other like two processes do, and a descriptor's lock goes
// only with its last reference.
bool setLock(int fd, short type, bool wait)
{
    struct flock fl {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    for (;;) {
        if (::fcntl(fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &fl) == 0) return true;
        if (errno != EINTR) return false;
    }
}

bool anyLockHeld(int fd)
{
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    if (::fcntl(fd, F_OFD_GETLK, &fl) != 0) return false;
    return fl.l_type != F_UNLCK;
}

// The directory's lock file, held exclusively while objects are opened or removed.
class DirectoryLock {
public:
    explicit DirectoryLock(const std::string& dir)
        : fd_(::open((dir + "/.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600))
    {
        if (!fd_ || !setLock(fd_.get(), F_WRLCK, true)) {
            win::SetLastError(win::win32ErrorFromErrno(errno));
            fd_.reset();
        }
    }
    explicit operator bool() const { return static_cast<bool>(fd_); }

private:
    UniqueFd fd_;
};

// The objects this process holds, so that every handle of one object shares one
// descriptor, one lock and one mapping. Recursive: dropping the last reference to an
// object (which takes this lock) can happen while it is held. Never destroyed, so that
// handles held by static objects can still close while the process exits.
std::recursive_mutex& tableMutex()
{
    static auto* m = new std::recursive_mutex;
    return *m;
}

std::map<std::string, std::weak_ptr<ObjectFile>, std::less<>>& table()
{
    static auto* t = new std::map<std::string, std::weak_ptr<ObjectFile>, std::less<>>;
    return *t;
}

SharedState* mapState(int fd)
{
    void* p = ::mmap(nullptr, sizeof(SharedState), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    return p == MAP_FAILED ? nullptr : static_cast<SharedState*>(p);
}

// Opens a live object's file and takes a shared lock on it. A file that nobody holds is a
// leftover of a process that was killed: it is removed, and the result is empty with
// ERROR_FILE_NOT_FOUND, as for no file at all.
UniqueFd openExisting(const std::string& path)
{
    UniqueFd fd(::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW));
    if (!fd) return failWithErrno();
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) ||
        st.st_size < static_cast<off_t>(sizeof(SharedState))) {
        win::SetLastError(win::ERROR_INVALID_HANDLE);
        return UniqueFd{};
    }
    if (setLock(fd.get(), F_WRLCK, false)) {
        ::unlink(path.c_str());
        errno = ENOENT;
        return failWithErrno();
    }
    if (!setLock(fd.get(), F_RDLCK, false)) return failWithErrno();
    return fd;
}

UniqueFd createNew(const std::string& path, mode_t mode)
{
    UniqueFd fd(::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode));
    if (!fd) return failWithErrno();
    if (::ftruncate(fd.get(), sizeof(SharedState)) != 0 || !setLock(fd.get(), F_RDLCK, false)) {
        UniqueFd failed = failWithErrno();
        ::unlink(path.c_str());
        return failed;
    }
    return fd;
}

} // namespace

ObjectFile::ObjectFile(std::string dir, std::string name, UniqueFd fd, SharedState* state)
    : dir_(std::move(dir)), path_(dir_ + "/" + name), fd_(std::move(fd)), state_(state)
{
}

ObjectFile::~ObjectFile()
{
    std::lock_guard guard(tableMutex());
    if (auto it = table().find(path_); it != table().end() && it->second.expired())
        table().erase(it);
    DirectoryLock lock(dir_);
    // Exclusive only when no other process (and no newer descriptor of this one) holds
    // the object: this was its last holder.
    if (lock && setLock(fd_.get(), F_WRLCK, false)) ::unlink(path_.c_str());
    if (localLocks.load() == 0)
        ::munmap(state_, sizeof(SharedState));
    else
        (void)fd_.release(); // the mapping keeps the file; both go with the process
}

OpenedObject openObject(std::string_view name, Kind kind, bool create, mode_t mode,
                        const std::function<void(SharedState&)>& init)
{
    if (!isValidObjectName(name)) {
        win::SetLastError(win::ERROR_INVALID_NAME);
        return {};
    }
    std::string dir = objectDirectory();
    if (dir.empty()) return {};
    std::string path = dir + "/" + std::string(name);
    std::lock_guard guard(tableMutex());
    if (auto it = table().find(path); it != table().end()) {
        if (auto file = it->second.lock()) {
            if (file->state().kind != kind) {
                win::SetLastError(win::ERROR_INVALID_HANDLE);
                return {};
            }
            return {std::move(file), false};
        }
    }
    DirectoryLock lock(dir);
    if (!lock) return {};

    bool created = false;
    UniqueFd fd = openExisting(path);
    if (!fd) {
        if (!create || win::GetLastError() != win::ERROR_FILE_NOT_FOUND) return {};
        fd = createNew(path, mode);
        if (!fd) return {};
        created = true;
    }
    SharedState* state = mapState(fd.get());
    if (!state) {
        failWithErrno();
        if (created) ::unlink(path.c_str());
        return {};
    }
    if (created) {
        state->kind = kind;
        init(*state);
        state->magic = kMagic;
    } else if (state->magic != kMagic || state->kind != kind) {
        ::munmap(state, sizeof(SharedState));
        win::SetLastError(win::ERROR_INVALID_HANDLE);
        return {};
    }
    auto file = std::make_shared<ObjectFile>(dir, std::string(name), std::move(fd), state);
    table()[path] = file;
    return {std::move(file), created};
}

mode_t modeOf(const SecurityAttributes* attributes)
{
    return attributes && attributes->lpSecurityDescriptor
               ? attributes->lpSecurityDescriptor->mode & 0600
               : 0600;
}

bool objectIsHeld(std::string_view name, Kind kind)
{
    if (!isValidObjectName(name)) return false;
    std::string dir = objectDirectory();
    if (dir.empty()) return false;
    std::string path = dir + "/" + std::string(name);
    std::lock_guard guard(tableMutex());
    if (auto it = table().find(path); it != table().end()) {
        if (auto file = it->second.lock()) return file->state().kind == kind;
    }
    DirectoryLock lock(dir);
    if (!lock) return false;
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
    if (!fd || !anyLockHeld(fd.get())) return false;
    SharedState state{};
    return ::pread(fd.get(), &state, sizeof state, 0) == static_cast<ssize_t>(sizeof state) &&
           state.magic == kMagic && state.kind == kind;
}

} // namespace ipc::detail
