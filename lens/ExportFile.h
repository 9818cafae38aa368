#pragma once
// The file an export run writes. Appending writes to the file itself; overwriting writes
// to a temporary beside it that replaces the file when the run closes it, so a run that
// fails on a write leaves the previous file as it was. Errors are Win32 error numbers,
// also left as the thread's last error.
#include "platform/win/Types.h"
#include "platform/win/UniqueFd.h"

#include <string>
#include <string_view>

namespace lens {

class ExportFile {
public:
    ExportFile() = default;
    // A file still open is closed; an overwrite not closed leaves the previous file.
    ~ExportFile();
    ExportFile(const ExportFile&) = delete;
    ExportFile& operator=(const ExportFile&) = delete;

    [[nodiscard]] win::DWORD open(const std::string& path, bool overwrite);
    [[nodiscard]] win::DWORD write(std::string_view bytes);
    // Puts an overwrite's file in place; 0, or the error when it cannot.
    [[nodiscard]] win::DWORD close();
    // Drops an overwrite's temporary: the previous file stays as it was.
    void abandon();

private:
    std::string target_;
    std::string temporary_; // while an overwrite is open
    win::UniqueFd fd_;
};

} // namespace lens
