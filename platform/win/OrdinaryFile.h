#pragma once
// A file named by the user or by another program, opened to be read whole: only an ordinary
// file is opened. A pipe under the name (one another program made, or renamed over the file
// after it was looked at) would hold the open until some writer came, with the window that
// asked waiting; a device or a folder has no content to read as a file's.
#include "platform/win/UniqueFd.h"

#include <string>

#include <sys/stat.h>

namespace win {

// The open descriptor, or none (errno set) when the name cannot be opened or holds no
// ordinary file; `info`, when given, takes what the open file is (its size, its identity),
// which is the file read, whatever the name holds by then.
// With `followLink` false, a symbolic link under the name is refused too (a file that must
// be one of a folder's own).
[[nodiscard]] UniqueFd openOrdinaryFile(const std::string& path, struct stat* info = nullptr,
                                        bool followLink = true);

// Reads the whole of the ordinary file `path` names (opened as openOrdinaryFile opens it); false
// (last error set) when it cannot be read or is no ordinary file.
[[nodiscard]] bool readWholeFile(const std::string& path, std::string& out);

// Opens what the name holds with `flags` (O_WRONLY, O_APPEND, ...; no O_CREAT), waiting for
// no other end: a pipe or device is opened without waiting (a pipe nobody reads is ENXIO at
// once) and then set for reads and writes that wait; an ordinary file is opened as any open of
// it waits, for a file server on this machine to give back a lease it holds, which an open that
// does not wait is refused as "try again". None (errno set, ENOENT where nothing stands).
[[nodiscard]] UniqueFd openWaitingForNoPeer(const std::string& path, int flags);

} // namespace win
