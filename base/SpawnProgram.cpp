#include "base/SpawnProgram.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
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

} // namespace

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
