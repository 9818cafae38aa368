#include "base/SpawnProgram.h"

#include <spawn.h>
#include <sys/wait.h>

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
    std::vector<char*> argv;
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);

    SpawnActions actions;
    if (!directory.empty()) posix_spawn_file_actions_addchdir_np(actions.get(), directory.c_str());
    posix_spawn_file_actions_addclosefrom_np(actions.get(), 3);
    return posix_spawn(&pid, args[0].c_str(), actions.get(), nullptr, argv.data(), environ);
}

void ReapLater(pid_t pid)
{
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
}

} // namespace qvbase
