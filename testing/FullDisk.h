#pragma once
// Fixtures for an output that cannot take what is written to it: a disk filling up and a
// device that is always full, and a device node of the test's own that a writer must not
// replace.
#include <csignal>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace qvtest {

// While it lives, a regular file of this process cannot grow past `bytes`: a write beyond
// fails with EFBIG, as one on a disk that filled up does with ENOSPC.
class DiskFillsUp {
public:
    explicit DiskFillsUp(rlim_t bytes) : handler_(std::signal(SIGXFSZ, SIG_IGN))
    {
        ::getrlimit(RLIMIT_FSIZE, &before_);
        struct rlimit small = before_;
        small.rlim_cur = bytes;
        active_ = ::setrlimit(RLIMIT_FSIZE, &small) == 0;
    }
    ~DiskFillsUp() { lift(); }
    DiskFillsUp(const DiskFillsUp&) = delete;
    DiskFillsUp& operator=(const DiskFillsUp&) = delete;

    bool active() const { return active_; }
    // The cause gone: files grow as before.
    void lift()
    {
        if (!active_) return;
        ::setrlimit(RLIMIT_FSIZE, &before_);
        std::signal(SIGXFSZ, handler_);
        active_ = false;
    }

private:
    struct rlimit before_ {};
    void (*handler_)(int);
    bool active_ = false;
};

// Makes a character device node at `path` with the numbers of the system's null (1, 3) or
// full (1, 7) device; false where the process may not (only the superuser makes nodes).
inline bool makeDeviceNode(const std::string& path, unsigned minor)
{
    return ::geteuid() == 0 && ::mknod(path.c_str(), S_IFCHR | 0666, ::makedev(1, minor)) == 0;
}
inline constexpr unsigned kNullDevice = 3;
inline constexpr unsigned kFullDevice = 7;

inline bool isCharacterDevice(const std::string& path)
{
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISCHR(info.st_mode);
}

} // namespace qvtest
