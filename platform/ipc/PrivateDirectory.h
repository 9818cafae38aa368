#pragma once
// A directory only its user may enter, which is what keeps named objects, and the run
// files of services, between the processes of one user.
#include <string>

namespace ipc {

// Creates `path` with mode 0700 when it is missing, and accepts it only when it is a real
// directory (a symbolic link planted under the name is refused, not followed) owned by
// the effective user with no access for anybody else. False with the thread's last error
// set otherwise: the creation's error, or ERROR_ACCESS_DENIED.
[[nodiscard]] bool makePrivateDirectory(const std::string& path);

} // namespace ipc
