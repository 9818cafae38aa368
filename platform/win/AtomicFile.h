#pragma once
// Files that matter are written beside their target under a temporary name, flushed
// to disk and renamed into place: a reader sees the old file or the new one, never half.
// The temporary is named ".<target name>.<process id>.XXXXXX", so that one a program left
// when it was killed can be told from one another program is still writing.
#include "platform/win/Types.h"
#include "platform/win/UniqueFd.h"
#include "platform/win/UserPath.h"

#include <string>
#include <string_view>

namespace win {

// Who may read the finished file: whom the user's umask lets, or the user alone.
enum class FileAccess { UserDefault, OwnerOnly };

// How commitNew ended.
enum class NewFile { Made, Taken, Failed };

class AtomicFileWriter {
public:
    // Creates a temporary file in the target's directory, walked by UserPath and held (another
    // user's link on the way refuses it, ERROR_STOPPED_ON_SYMLINK). ok() tells whether it could.
    // `lastLink`: a link as the target's own name followed as the walk follows one (the file
    // behind a link of the user's replaced where it is), or taken as the name the rename
    // replaces (a caller that resolved the user's own links itself).
    explicit AtomicFileWriter(std::string target, FileAccess access = FileAccess::UserDefault,
                              UserPath::LastLink lastLink = UserPath::LastLink::Follow);
    ~AtomicFileWriter(); // removes the temporary unless commit() succeeded
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    bool ok() const { return static_cast<bool>(fd_); }
    [[nodiscard]] bool write(std::string_view bytes);
    // fsync + rename over the target. False (and the target untouched) on any failure, also
    // a target the user may not write (ERROR_ACCESS_DENIED), which its folder alone would let
    // the rename replace.
    [[nodiscard]] bool commit();
    // fsync + the file put under `path` only where nothing stands yet, never replacing
    // a file: Taken keeps the temporary so that another name can be tried; Failed drops
    // it. After Made, target() is `path`.
    [[nodiscard]] NewFile commitNew(const std::string& path);
    // Drops the temporary now; the target stays as it was.
    void discard();
    const std::string& target() const { return target_; }
    // The temporary's name beside the target; empty once it is renamed or dropped.
    [[nodiscard]] std::string tempPath() const;
    // The Win32 error number of the first failure, ERROR_SUCCESS while all is well.
    DWORD error() const { return error_; }

private:
    // Flushes and closes the temporary once; false (temporary dropped) on failure.
    bool finishWriting();
    static void flushDirectory(int folder);

    std::string target_;
    UserPath folder_;  // the target's folder, held, and its last part
    std::string temp_; // the temporary's name in that folder
    UniqueFd fd_;
    DWORD error_ = 0;
};

// Removes the temporaries in `dir` that a program which has ended left there; those of
// running programs, and any other file, stay.
void removeStaleTemporaries(const std::string& dir);

// Removes the temporaries writers of `target` left behind (a writer killed between making
// its temporary and renaming it). Only for a caller that holds the lock every writer of the
// target holds while it writes: no temporary is then a live writer's.
void removeLeftTemporaries(const std::string& target);

// Whether a running writer of ours holds a temporary beside `target` (the file is being
// written); one only left behind, or another user's it cannot ask about, does not count.
[[nodiscard]] bool isBeingWritten(const std::string& target);
// The mkstemp template of this process's temporary beside `target`, as every writer of ours
// names one: ".<target name>.<process id>.XXXXXX" in the target's folder.
[[nodiscard]] std::string writerTemporaryTemplate(const std::string& target);
// Makes this process's temporary beside `target`, named by writerTemporaryTemplate, and holds
// it for as long as the descriptor is open: a sweep leaves a held temporary, whatever its
// process number says. `path` takes its name (empty, errno set, when it cannot be made).
[[nodiscard]] UniqueFd makeWriterTemporary(const std::string& target, std::string& path);
// Removes the temporaries of `target` whose writer has ended (a program killed while it
// wrote); those of running programs stay. For writers that hold no lock while they write.
void removeEndedWritersTemporaries(const std::string& target);

// The same three for a file `name` in the folder held open as `folder` (a walked name's), each
// name made, looked at and removed in that folder, never by its path again.
[[nodiscard]] bool isBeingWrittenIn(int folder, const std::string& name);
// `made` takes the temporary's name in the folder.
[[nodiscard]] UniqueFd makeWriterTemporaryIn(int folder, const std::string& name,
                                             std::string& made);
void removeEndedWritersTemporariesIn(int folder, const std::string& name);

// Makes a new file (0600, O_EXCL, never through a link) in the folder held open as `folder`,
// named `pattern` with its last six characters replaced by random letters, as mkstemp names
// one; `pattern` takes the name made. None, errno set, when it cannot be made.
[[nodiscard]] UniqueFd makeNewFileIn(int folder, std::string& pattern);

// Replaces `path` with `bytes` atomically. Sets the last error on failure.
[[nodiscard]] bool writeFileAtomically(const std::string& path, std::string_view bytes);

} // namespace win
