#pragma once
// Where named objects live, and which names they may have.
//
// Every named object is one file in a private directory: $QUIVRA_IPC_DIR when set (tests
// point it at a directory of their own), else $XDG_RUNTIME_DIR/quivra-ipc, else
// /tmp/quivra-ipc-<uid>. The directory is created with mode 0700 and refused unless it is
// a real directory owned by the user with no access for anybody else, so objects are
// shared between the processes of one user only.
#include "platform/win/Types.h"

#include <string>
#include <string_view>

namespace ipc {

// The directory, created when missing; empty with the thread's last error set when it
// cannot be made or is not private.
[[nodiscard]] std::string objectDirectory();

// A name becomes a file name unchanged, so it must be one: 1..200 bytes, no "/", no "..",
// no NUL and no leading "." (the directory's own lock file starts with one). "Global\"
// and other backslashes are ordinary characters.
[[nodiscard]] bool isValidObjectName(std::string_view name);

} // namespace ipc
