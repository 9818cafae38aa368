#pragma once
// A file named by the user or by another program, opened to be read whole: only an ordinary
// file is opened, and the name is walked by the one rule of a name the user gives
// (UserPath.h: another user's link at any part of it is not followed). A pipe under the name
// (one another program made, or renamed over the file after it was looked at) would hold the
// open until some writer came, with the window that asked waiting; a device or a folder has
// no content to read as a file's.
#include "platform/win/UniqueFd.h"

#include <string>

#include <sys/stat.h>

namespace win {

// The open descriptor, or none (errno set) when the name cannot be opened or holds no
// ordinary file; `info`, when given, takes what the open file is (its size, its identity),
// which is the file read, whatever the name holds by then.
// With `followLink` false, a symbolic link as the name's last part is refused too (a file
// that must be one of a folder's own).
[[nodiscard]] UniqueFd openOrdinaryFile(const std::string& path, struct stat* info = nullptr,
                                        bool followLink = true);

// Reads the whole of the ordinary file `path` names (opened as openOrdinaryFile opens it); false
// (last error set) when it cannot be read or is no ordinary file.
[[nodiscard]] bool readWholeFile(const std::string& path, std::string& out);

} // namespace win
