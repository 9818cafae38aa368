/*
 * Holds fixed sentences for three error codes, and one process-wide slot, guarded by a mutex, that
 * carries a path from a writer to a later reader.
 */
#include "platform/win/FileErrorText.h"

#include "platform/win/Errors.h"
#include "platform/win/UserPath.h"

#include <mutex>
#include <utility>

namespace win {

namespace {

std::mutex gKeptLock;
std::string gKept;

} // namespace

std::string_view fileErrorText(DWORD error)
{
    if (error == ERROR_STOPPED_ON_SYMLINK)
        return "The name is a link that another user made. It is not followed, so that "
               "nothing is written into a file that user chose.";
    if (error == ERROR_BAD_FILE_TYPE)
        return "The name is no ordinary file (a pipe or a device). Nothing is read from it or "
               "written to it.";
    if (error == ERROR_FILE_INVALID)
        return "Another file was put under the name while it was written. The file the run "
               "began with was not replaced, and nothing was written where the name leads now.";
    // An empty view tells the caller to fall back on its usual text.
    return {};
}

void noteKeptCopy(const std::string& path)
{
    const std::lock_guard lock(gKeptLock);
    // There is one slot: a second note before a take replaces the first.
    gKept = path;
}

std::string takeKeptCopy()
{
    const std::lock_guard lock(gKeptLock);
    // Reading and clearing share one lock, so two callers can't both get the same note.
    return std::exchange(gKept, std::string());
}

} // namespace win
