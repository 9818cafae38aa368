#pragma once
// The hive files on disk: where they are, how they are locked, read and replaced.
//
// Each hive file has a lock file beside it ("<hive>.reg.lock"). The lock sits on that
// file rather than on the hive because every write renames a new hive over the old one,
// which would leave a lock on the hive itself behind on the replaced file. A writer holds
// the lock exclusively while it re-reads the hive, changes it, writes a temporary file,
// flushes it and renames it into place; readers hold it shared. Readers that cannot open
// the lock file (a read-only directory that never had a writer) read without it: the
// rename already shows them the old hive or the new one, never a mix.
//
// Parsed hives are cached per process, keyed by the file's identity (device, inode,
// size, modification and change times). A file whose times are too recent to tell two
// versions apart is compared byte for byte before its cached parse is used again.
#include "platform/win/Hive.h"
#include "platform/win/Types.h"

#include <functional>
#include <memory>
#include <string>

namespace win {

enum class HiveId { LocalMachine, CurrentUser };

// The hive's file in the registry directory of this moment (QUIVRA_REGISTRY is read
// on every call).
std::string hiveFilePath(HiveId hive);

// The hive as it is on disk; a missing file is an empty hive.
// ERROR_REGISTRY_CORRUPT for a file that does not parse.
LONG readHive(HiveId hive, std::shared_ptr<const HiveKey>& out);

// What keeps a hive's file from being read, by kind: a caller that decides by it reads the
// kind, never the words.
enum class HiveFaultKind {
    None,        // it reads (a missing file reads as an empty hive)
    LockFile,    // its lock file is no ordinary file
    NoFolder,    // a folder on its path is something else (a pipe, a device, a file)
    Link,        // a link another user made, not followed
    NotOrdinary, // a folder, a pipe or a device where the file should be
    Unopenable,  // the system refused to open it
    Unreadable,  // opened, but reading it failed
    Damaged,     // read, but it does not parse
};

struct HiveFault {
    HiveFaultKind kind = HiveFaultKind::None;
    // For a message that names the file: "cannot be opened: Permission denied", "is damaged:
    // line 3 cannot be read"; empty with None.
    std::string text;
    [[nodiscard]] bool none() const { return kind == HiveFaultKind::None; }
};

// What keeps the hive's file from being read.
[[nodiscard]] HiveFault hiveFault(HiveId hive);

// Why a change to the hive failed with `rc`, naming the file: what keeps it from being
// read, a full disk, or a file that cannot be written.
std::string hiveWriteFault(HiveId hive, LONG rc);

// A change to a private copy of the hive: returns ERROR_SUCCESS to keep it and sets
// `changed` when it altered anything. It may run more than once (it must depend on
// nothing but the hive it is given).
using HiveChange = std::function<LONG(HiveKey& root, bool& changed)>;

// Applies `change` under the exclusive lock and replaces the file when it changed
// something. A change that fails or alters nothing writes nothing (and so also works
// in a read-only directory). The directory is created on the first write.
LONG updateHive(HiveId hive, const HiveChange& change);

} // namespace win
