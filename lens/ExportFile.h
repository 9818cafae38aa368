#pragma once
// The file an export run writes. A run that fails leaves the file as it was: overwriting
// replaces the file by the rule every file the user names follows (ReplacedFile.h: the name
// walked part by part, a pipe or device refused, the mode and hard links kept, a temporary
// put in place when the run closes it); appending walks the name by the same rule
// (UserPath.h), writes to the file held open since then and an abandoned run cuts it back to
// its length before the run (or removes it when the run made it, and the name still holds
// it). Only an ordinary file of the user's own is appended to. While a run has a file,
// another run on it is refused (ERROR_SHARING_VIOLATION). Errors are Win32 error numbers,
// also left as the thread's last error.
#include "platform/win/ReplacedFile.h"
#include "platform/win/Types.h"
#include "platform/win/UniqueFd.h"
#include "platform/win/UserPath.h"

#include <string>
#include <string_view>
#include <sys/stat.h>
#include <sys/types.h>

namespace lens {

class ExportFile {
public:
    ExportFile() = default;
    // A run not closed is abandoned: the previous file stays as it was.
    ~ExportFile();
    ExportFile(const ExportFile&) = delete;
    ExportFile& operator=(const ExportFile&) = delete;

    [[nodiscard]] win::DWORD open(const std::string& path, bool overwrite);
    [[nodiscard]] win::DWORD write(std::string_view bytes);
    // Puts an overwrite's file in place; 0, or the error when it cannot.
    [[nodiscard]] win::DWORD close();
    // Drops what the run wrote: the previous file stays as it was.
    void abandon();

private:
    // Appends to the file itself.
    [[nodiscard]] win::DWORD openToAppend(const std::string& path);

    win::UserPath target_;
    // While an overwrite is open: the file it replaces.
    win::ReplacedFile replaced_;
    bool replacing_ = false;
    // While an append is open: the length the file had, or that the run made it.
    off_t appendedFrom_ = 0;
    bool made_ = false;
    struct stat appended_ {};
    win::UniqueFd fd_;
};

} // namespace lens
