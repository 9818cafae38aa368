#pragma once
// The folder of one running program below a cache directory. Two programs (or a program and
// the user) may share a cache directory, and a program that deletes "its" files there by
// name or by kind would delete the others' too: a PDF another program has open in its
// reader or is about to attach to a message, or the user's own documents when the setting
// names a folder of theirs. So each program writes what lives only as long as it runs (PDF
// versions and pages, e-mail files, attachment copies) into a folder of its own, and
// deletes only such folders: its own, and those whose program has ended. Bridge files stay
// in the cache directory itself, where the program they are handed to looks for them, each
// under a name of its own.
//
// A folder is "qvcache.XXXXXX" with the lock file ".qvcache.lock" inside, which its program
// holds locked (flock) from the folder's making until the program ends; the kernel lets the
// lock go when the program dies however it dies. A folder without that file is not one of
// ours and is never touched.
#include <sys/types.h>

#include <optional>
#include <string>

namespace win {

// This program's folder below `cacheDirectory`: made (mode 0700) and locked on the first
// call for that directory, the same folder on every later one; removed with what it holds
// when the program exits (any program: one that drives the client library too). Nothing
// when it cannot be made (the directory is missing or not writable).
[[nodiscard]] std::optional<std::string> programCacheFolder(const std::string& cacheDirectory);

// Removes the folders below `cacheDirectory` whose program has ended (their lock is free),
// unless a program they were handed to still runs. A running program's folder, this one's
// included, stays; so does everything else there.
void removeEndedProgramFolders(const std::string& cacheDirectory);

// Removes this program's folder below `cacheDirectory` with what it holds, as the program
// ends; the next call of programCacheFolder makes a new one. A folder whose files were
// handed to a program that still runs stays (HandedFolder.h), for a later sweep.
void removeProgramCacheFolder(const std::string& cacheDirectory);

// Records that `file`, a file of this program's folder below `cacheDirectory`, was given to
// the program `receiver` (`session` as recordHandOver takes it): the folder then outlives
// this program for as long as the receiver runs. False, and nothing recorded, for a file
// elsewhere.
bool handOverProgramCacheFile(const std::string& cacheDirectory, const std::string& file,
                              pid_t receiver, pid_t session = -1);

} // namespace win
