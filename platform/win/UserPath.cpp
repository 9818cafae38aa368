#include "platform/win/UserPath.h"

#include "platform/win/Errors.h"
#include "platform/win/Paths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <deque>
#include <string_view>
#include <utility>

namespace win {

namespace {

constexpr uid_t kNoOwner = static_cast<uid_t>(-1);
// The owner whose links are taken as another user's (LinksTakenAsAnotherUsers).
std::atomic<uid_t> gStrangeOwner{kNoOwner};
// What runs between the walk and the open (BeforeOpenForTests); none outside tests.
std::atomic<const std::function<void()>*> gBeforeOpen{nullptr};

// As many links as the kernel follows in one name before it gives up.
constexpr int kMostLinks = 40;

// Leaves `error` as errno for callers that tell errno, and answers `code`.
DWORD failed(int error, DWORD code)
{
    errno = error;
    return code;
}

bool trustedLinkOwner(uid_t owner)
{
    if (owner == gStrangeOwner.load()) return false;
    return owner == ::geteuid() || owner == 0;
}

// The parts of `path` between its slashes; a name ending in a slash names a folder, which
// "." as its last part keeps (a file opener then finds a folder and refuses it).
std::deque<std::string> partsOf(std::string_view path)
{
    std::deque<std::string> parts;
    std::size_t at = 0;
    while (at < path.size()) {
        const std::size_t slash = path.find('/', at);
        const std::size_t end = slash == std::string_view::npos ? path.size() : slash;
        if (end > at) parts.emplace_back(path.substr(at, end - at));
        at = end + 1;
    }
    if (parts.empty() || path.back() == '/') parts.emplace_back(".");
    return parts;
}

UniqueFd openFolderOf(std::string_view path)
{
    return UniqueFd(
        ::open(!path.empty() && path.front() == '/' ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
}

// Opens the ordinary file `place` (a descriptor of it as a place only) holds with `flags`;
// where there is no process file system to reopen it through, by its name in `folder`,
// which must then still hold it.
UniqueFd reopen(int place, const struct stat& placed, int folder, const std::string& name,
                int flags)
{
    UniqueFd fd(::open(("/proc/self/fd/" + std::to_string(place)).c_str(), flags | O_CLOEXEC));
    if (!fd && errno == ENOENT) {
        fd.reset(::openat(folder, name.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        // Only a file server's lease refuses an open that does not wait as "try again" (a
        // pipe never does): the name holds an ordinary file, which the open that waits gets
        // once the server gives it back, as any open of it would.
        if (!fd && errno == EWOULDBLOCK)
            fd.reset(::openat(folder, name.c_str(), flags | O_NOFOLLOW | O_CLOEXEC));
    }
    struct stat st {};
    if (!fd) return fd;
    if (::fstat(fd.get(), &st) != 0) return {};
    if (!sameFile(st, placed)) {
        errno = EAGAIN;
        return {};
    }
    // Reads and writes wait as they do on any file.
    const int status = ::fcntl(fd.get(), F_GETFL);
    if (status == -1 ||
        ((status & O_NONBLOCK) != 0 && ::fcntl(fd.get(), F_SETFL, status & ~O_NONBLOCK) != 0))
        return {};
    return fd;
}

} // namespace

bool sameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

DWORD UserPath::resolve(const std::string& path, LastLink lastLink)
{
    folder_.reset();
    name_.clear();
    shown_.clear();
    if (path.empty()) return failed(ENOENT, ERROR_PATH_NOT_FOUND);
    std::deque<std::string> parts = partsOf(path);
    UniqueFd at = openFolderOf(path);
    if (!at) return win32ErrorFromErrno(errno);
    std::string where = path.front() == '/' ? "/" : "";
    int links = 0;
    for (;;) {
        std::string part = std::move(parts.front());
        parts.pop_front();
        const bool last = parts.empty();
        if (part == "." && !last) continue;
        UniqueFd here(::openat(at.get(), part.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        if (!here) {
            if (errno == ENOENT && last) {
                name_ = std::move(part);
                break;
            }
            return errno == ENOENT ? failed(ENOENT, ERROR_PATH_NOT_FOUND)
                                   : win32ErrorFromErrno(errno);
        }
        struct stat info {};
        if (::fstat(here.get(), &info) != 0) return win32ErrorFromErrno(errno);
        if (S_ISLNK(info.st_mode) && !(last && lastLink == LastLink::Refuse)) {
            // Owner and target come from the link held open, not from its name again.
            if (!trustedLinkOwner(info.st_uid)) return failed(ELOOP, ERROR_STOPPED_ON_SYMLINK);
            if (++links > kMostLinks) return failed(ELOOP, win32ErrorFromErrno(ELOOP));
            std::string target(static_cast<std::size_t>(PATH_MAX), '\0');
            const ssize_t length = ::readlinkat(here.get(), "", target.data(), target.size());
            if (length <= 0 || static_cast<std::size_t>(length) >= target.size()) {
                if (length >= 0) errno = ENAMETOOLONG;
                return win32ErrorFromErrno(errno);
            }
            target.resize(static_cast<std::size_t>(length));
            std::deque<std::string> more = partsOf(target);
            parts.insert(parts.begin(), more.begin(), more.end());
            if (target.front() == '/') {
                at = openFolderOf(target);
                if (!at) return win32ErrorFromErrno(errno);
                where = "/";
            }
            continue;
        }
        if (last) {
            name_ = std::move(part);
            break;
        }
        if (!S_ISDIR(info.st_mode)) return failed(ENOTDIR, ERROR_PATH_NOT_FOUND);
        at = std::move(here);
        where = joinPath(where, part);
    }
    folder_ = std::move(at);
    shown_ = where.empty() ? name_ : joinPath(where, name_);
    return 0;
}

bool UserPath::look(struct stat& info) const
{
    return ::fstatat(folder_.get(), name_.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
}

UniqueFd UserPath::open(int flags, struct stat* info) const
{
    // The name is taken as a place only, which neither waits for a pipe's writer nor opens a
    // device; only an ordinary file is then opened, through that place, so that a pipe put
    // under the name meanwhile is not what is opened.
    if (const std::function<void()>* between = gBeforeOpen.load()) (*between)();
    const UniqueFd place(::openat(folder_.get(), name_.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    struct stat st {};
    if (!place || ::fstat(place.get(), &st) != 0) return {};
    if (!S_ISREG(st.st_mode)) {
        errno = S_ISDIR(st.st_mode) ? EISDIR : S_ISLNK(st.st_mode) ? ELOOP : EINVAL;
        return {};
    }
    UniqueFd fd = reopen(place.get(), st, folder_.get(), name_, flags);
    if (fd && info && ::fstat(fd.get(), info) != 0) return {};
    return fd;
}

UniqueFd UserPath::create(int flags, mode_t mode) const
{
    return UniqueFd(::openat(folder_.get(), name_.c_str(),
                             flags | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
}

UniqueFd UserPath::openOrCreate(int flags, mode_t mode, struct stat* info) const
{
    // Another program may make or remove the file between the two steps: each is tried again
    // a few times, and what either finds is judged as itself.
    for (int tries = 0; tries < 8; ++tries) {
        UniqueFd fd = open(flags, info);
        if (fd || errno != ENOENT) return fd;
        fd = create(flags, mode);
        if (fd) {
            if (info && ::fstat(fd.get(), info) != 0) return {};
            return fd;
        }
        if (errno != EEXIST) return fd;
    }
    return {};
}

bool UserPath::makeFolder() const
{
    if (::mkdirat(folder_.get(), name_.c_str(), 0700) == 0) {
        // The umask may have taken bits the owner needs; none are added for others.
        const UniqueFd made(::openat(folder_.get(), name_.c_str(),
                                     O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (made && ::fchmod(made.get(), 0700) != 0) errno = 0;
        return true;
    }
    if (errno != EEXIST) return false;
    struct stat info {};
    return look(info) && S_ISDIR(info.st_mode);
}

bool UserPath::removeIf(const struct stat& identity) const
{
    struct stat now {};
    return look(now) && sameFile(now, identity) && ::unlinkat(folder_.get(), name_.c_str(), 0) == 0;
}

UniqueFd openUserFile(const std::string& path, struct stat* info, bool followLastLink)
{
    UserPath name;
    if (name.resolve(path,
                     followLastLink ? UserPath::LastLink::Follow : UserPath::LastLink::Refuse) != 0)
        return {};
    return name.open(O_RDONLY, info);
}

UniqueFd openUserFolder(const std::string& path)
{
    // A name ending in a slash has "." as its last part: the walk ends in the folder itself.
    UserPath name;
    if (name.resolve(path.empty() || path.back() == '/' ? path : path + "/") != 0) return {};
    return UniqueFd(::openat(name.folder(), ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
}

DWORD makeUserFolders(const std::string& path, mode_t mode)
{
    std::string made = !path.empty() && path.front() == '/' ? "/" : "";
    for (const std::string& part : partsOf(path)) {
        if (part == ".") continue;
        made = joinPath(made, part);
        UserPath name;
        if (const DWORD error = name.resolve(made)) return error;
        struct stat info {};
        if (name.look(info)) {
            if (!S_ISDIR(info.st_mode)) return failed(ENOTDIR, ERROR_PATH_NOT_FOUND);
            continue;
        }
        if (::mkdirat(name.folder(), name.name().c_str(), mode) != 0 && errno != EEXIST)
            return win32ErrorFromErrno(errno);
    }
    return 0;
}

bool removeUserFile(const std::string& path)
{
    UserPath name;
    return name.resolve(path, UserPath::LastLink::Refuse) == 0 &&
           ::unlinkat(name.folder(), name.name().c_str(), 0) == 0;
}

bool lookUserPath(const std::string& path, struct stat& info)
{
    UserPath name;
    return name.resolve(path) == 0 && name.look(info);
}

LinksTakenAsAnotherUsers::LinksTakenAsAnotherUsers(uid_t owner)
    : before_(gStrangeOwner.exchange(owner))
{
}

LinksTakenAsAnotherUsers::~LinksTakenAsAnotherUsers()
{
    gStrangeOwner.store(before_);
}

BeforeOpenForTests::BeforeOpenForTests(std::function<void()> between)
    : between_(std::move(between)), before_(gBeforeOpen.exchange(&between_))
{
}

BeforeOpenForTests::~BeforeOpenForTests()
{
    gBeforeOpen.store(before_);
}

} // namespace win
