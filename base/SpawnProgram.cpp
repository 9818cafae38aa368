#include "base/SpawnProgram.h"

#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <thread>

extern char** environ;

namespace qvbase {

namespace {

class SpawnActions {
public:
    SpawnActions() { posix_spawn_file_actions_init(&actions_); }
    ~SpawnActions() { posix_spawn_file_actions_destroy(&actions_); }
    SpawnActions(const SpawnActions&) = delete;
    SpawnActions& operator=(const SpawnActions&) = delete;
    posix_spawn_file_actions_t* get() { return &actions_; }

private:
    posix_spawn_file_actions_t actions_;
};

// What the system tells of a process through its descriptor (the first version of the
// record, which every system that has it answers); the C library's headers lack it.
struct ProcessInfo {
    std::uint64_t mask = 0;
    std::uint64_t cgroupId = 0;
    std::uint32_t ids[11] = {};
    std::int32_t exitCode = 0;
};
static_assert(sizeof(ProcessInfo) == 64);
constexpr std::uint64_t kInfoExit = 1u << 3;
constexpr unsigned long kGetInfo = _IOWR(0xFF, 11, ProcessInfo);

} // namespace

win::UniqueFd HoldProcess(pid_t pid)
{
    return win::UniqueFd(static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)));
}

std::optional<int> ReapedStatus(const win::UniqueFd& process)
{
    if (!process) return std::nullopt;
    ProcessInfo info;
    info.mask = kInfoExit;
    if (::ioctl(process.get(), kGetInfo, &info) != 0 || (info.mask & kInfoExit) == 0)
        return std::nullopt;
    return info.exitCode;
}

int SpawnProgram(const std::vector<std::string>& args, const std::string& directory, pid_t& pid)
{
    if (args.empty()) return EINVAL;
    // A relative program names a file from the caller's current directory, not from the
    // directory the program is started in.
    std::string program = args[0];
    if (!directory.empty() && !program.empty() && program.front() != '/') {
        char current[4096];
        if (::getcwd(current, sizeof current) == nullptr) return errno;
        program = std::string(current) + "/" + program;
    }
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (std::size_t i = 1; i < args.size(); ++i)
        argv.push_back(const_cast<char*>(args[i].c_str()));
    argv.push_back(nullptr);

    SpawnActions actions;
    if (!directory.empty()) posix_spawn_file_actions_addchdir_np(actions.get(), directory.c_str());
    posix_spawn_file_actions_addclosefrom_np(actions.get(), 3);
    return posix_spawn(&pid, program.c_str(), actions.get(), nullptr, argv.data(), environ);
}

ProgramEnded ReapLater(pid_t pid)
{
    auto ended = std::make_shared<std::atomic<bool>>(false);
    std::thread([pid, ended] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        ended->store(true);
    }).detach();
    return ended;
}

} // namespace qvbase
