#pragma once
// Starts a program from an argument vector, never through a shell, and hands the
// finished process to a reaper when nobody waits for it any more.
#include <sys/types.h>

#include <string>
#include <vector>

namespace qvbase {

// Starts args[0] with `args` in `directory` (the caller's current one when empty); a
// relative args[0] is found from the caller's current directory. The program inherits the
// environment and the standard descriptors only. 0, or the errno value of the failure.
[[nodiscard]] int SpawnProgram(const std::vector<std::string>& args, const std::string& directory,
                               pid_t& pid);

// Reaps `pid` on a thread of its own when it ends, so that no zombie is left.
void ReapLater(pid_t pid);

} // namespace qvbase
