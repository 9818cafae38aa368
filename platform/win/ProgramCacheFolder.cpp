#include "platform/win/ProgramCacheFolder.h"

#include "platform/win/HandedFolder.h"
#include "platform/win/OrdinaryFile.h"
#include "platform/win/Paths.h"
#include "platform/win/UniqueFd.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <string_view>
#include <vector>

namespace win {

namespace {

constexpr std::string_view kFolderPrefix = "qvcache.";
constexpr std::string_view kLockName = ".qvcache.lock";
// A folder made and then taken by a cleaner before its lock held (see makeFolder) is made
// again; a few tries are plenty.
constexpr int kTries = 8;

struct HeldFolder {
    std::string path;
    UniqueFd lock; // held for the program's life
    pid_t maker = 0;
};

std::mutex& foldersMutex()
{
    static std::mutex mutex;
    return mutex;
}

// By cache directory, as normalFolderPath gives it. Never destroyed: the locks must outlive
// every static destructor that might still write into a folder.
std::map<std::string, HeldFolder>& heldFolders()
{
    static auto* folders = new std::map<std::string, HeldFolder>;
    return *folders;
}

bool lockNow(int fd)
{
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0)
        if (errno != EINTR) return false;
    return true;
}

// Whether the lock file's path still names the file the descriptor has open: a cleaner
// may have removed the folder between its opening and its locking.
bool stillThere(const std::string& lockPath, int fd)
{
    struct stat byPath {};
    struct stat byFd {};
    return ::lstat(lockPath.c_str(), &byPath) == 0 && ::fstat(fd, &byFd) == 0 &&
           byPath.st_dev == byFd.st_dev && byPath.st_ino == byFd.st_ino;
}

std::optional<HeldFolder> makeFolder(const std::string& cacheDirectory)
{
    for (int i = 0; i < kTries; ++i) {
        std::string path = joinPath(cacheDirectory, std::string(kFolderPrefix) + "XXXXXX");
        if (!::mkdtemp(path.data())) return std::nullopt; // made 0700: the user's alone
        const std::string lockPath = joinPath(path, kLockName);
        UniqueFd lock(
            ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600));
        if (!lock) {
            ::rmdir(path.c_str());
            return std::nullopt;
        }
        // Between the file's making and its locking another program's cleaning may find
        // the lock free and take the folder: then it is made anew.
        if (lockNow(lock.get()) && stillThere(lockPath, lock.get()))
            return HeldFolder{std::move(path), std::move(lock), ::getpid()};
    }
    return std::nullopt;
}

// Every folder this program made goes when it ends, whatever program it is: a program that
// drives the client library and ends without a word of its own leaves nothing behind (one
// killed leaves its folder to the next cleaning, its lock being free).
void removeHeldFoldersAtExit()
{
    const std::lock_guard guard(foldersMutex());
    for (auto& [directory, folder] : heldFolders()) {
        // A child forked from the program that made it ends without taking it.
        if (folder.maker != ::getpid()) continue;
        // A file given to a program that outlives this one (a reader showing a PDF) stays
        // for it; the sweep of a later start takes the folder once that program has ended.
        if (keptAtOwnEnd(folder.path)) continue;
        std::error_code ignored;
        std::filesystem::remove_all(folder.path, ignored);
    }
    heldFolders().clear();
}

} // namespace

std::optional<std::string> programCacheFolder(const std::string& cacheDirectory)
{
    if (cacheDirectory.empty()) return std::nullopt;
    const std::string key = normalFolderPath(cacheDirectory);
    const std::lock_guard guard(foldersMutex());
    auto& folders = heldFolders();
    if (const auto it = folders.find(key); it != folders.end()) {
        // Removed from outside meanwhile (the user emptied the cache): made again.
        if (stillThere(joinPath(it->second.path, kLockName), it->second.lock.get()))
            return it->second.path;
        folders.erase(it);
    }
    auto made = makeFolder(key);
    if (!made) return std::nullopt;
    static std::once_flag cleanupAtExit;
    std::call_once(cleanupAtExit, [] { std::atexit(removeHeldFoldersAtExit); });
    return folders.emplace(key, std::move(*made)).first->second.path;
}

void removeEndedProgramFolders(const std::string& cacheDirectory)
{
    if (cacheDirectory.empty()) return;
    namespace fs = std::filesystem;
    std::error_code error;
    std::vector<fs::path> folders;
    for (fs::directory_iterator it(cacheDirectory, error), end; !error && it != end;
         it.increment(error)) {
        std::error_code statusError;
        if (!fs::is_directory(it->symlink_status(statusError)) || statusError) continue;
        if (it->path().filename().string().starts_with(kFolderPrefix))
            folders.push_back(it->path());
    }
    for (const fs::path& folder : folders) {
        // The cache directory may be one others share: another user's folder is never this
        // program's to open or take, whatever it holds.
        struct stat info {};
        if (::lstat(folder.c_str(), &info) != 0 || info.st_uid != ::geteuid()) continue;
        const std::string lockPath = joinPath(folder.string(), kLockName);
        // No lock file: not a program's folder, or one being made this moment. Only an
        // ordinary file of the folder's own is opened: a pipe put there in its place would
        // hold the start for ever.
        const UniqueFd lock = openOrdinaryFile(lockPath, nullptr, false);
        if (!lock) continue;
        // Held: its program runs (this one's own is held through another descriptor).
        if (!lockNow(lock.get()) || !stillThere(lockPath, lock.get())) continue;
        if (keptBySweep(folder.string())) continue;
        std::error_code ignored; // what cannot go now goes next time
        fs::remove_all(folder, ignored);
    }
}

void removeProgramCacheFolder(const std::string& cacheDirectory)
{
    if (cacheDirectory.empty()) return;
    const std::lock_guard guard(foldersMutex());
    auto& folders = heldFolders();
    const auto it = folders.find(normalFolderPath(cacheDirectory));
    if (it == folders.end()) return;
    if (!keptAtOwnEnd(it->second.path)) {
        std::error_code ignored;
        std::filesystem::remove_all(it->second.path, ignored);
    }
    folders.erase(it);
}

bool handOverProgramCacheFile(const std::string& cacheDirectory, const std::string& file,
                              pid_t receiver, pid_t session)
{
    if (cacheDirectory.empty()) return false;
    const std::lock_guard guard(foldersMutex());
    auto& folders = heldFolders();
    const auto it = folders.find(normalFolderPath(cacheDirectory));
    if (it == folders.end() || normalFolderPath(dirName(file)) != normalFolderPath(it->second.path))
        return false;
    recordHandOver(it->second.path, receiver, session);
    return true;
}

} // namespace win
