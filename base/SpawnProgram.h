#pragma once
// Starts a program from an argument vector, never through a shell, and hands the
// finished process to a reaper when nobody waits for it any more.
#include "platform/win/UniqueFd.h"

#include <sys/types.h>

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qvbase {

// Starts args[0] with `args` in `directory` (the caller's current one when empty); a
// relative args[0] is found from the caller's current directory. The program inherits the
// environment and the standard descriptors only. 0, or the errno value of the failure.
[[nodiscard]] int SpawnProgram(const std::vector<std::string>& args, const std::string& directory,
                               pid_t& pid);

// Turns true once the program has ended and was reaped. Until then its process id cannot
// name another process, so the flag answers for exactly the program that was started.
using ProgramEnded = std::shared_ptr<const std::atomic<bool>>;

// A hold on the started process (a process descriptor), taken right after the start; empty
// where the system has none. It keeps the process's exit status readable after the system
// reaped the process unasked, as it does when the host ignores SIGCHLD.
[[nodiscard]] win::UniqueFd HoldProcess(pid_t pid);
// The wait status of the held process once the system reaped it; nothing while it runs or
// where the system does not keep it.
[[nodiscard]] std::optional<int> ReapedStatus(const win::UniqueFd& process);

// Reaps `pid` on a thread of its own when it ends, so that no zombie is left.
ProgramEnded ReapLater(pid_t pid);

} // namespace qvbase
