#include "components/postrix/DownloadFolder.h"

#include "platform/win/Errors.h"

#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <vector>

namespace postrix {

DownloadFolder::DownloadFolder(const std::string& parent)
{
    // mkdtemp makes the folder new (never one that was there) with mode 0700.
    const std::string pattern = parent + "postrix-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (::mkdtemp(name.data()) == nullptr) {
        error_ = win::win32ErrorFromErrno(errno);
        return;
    }
    path_ = std::string(name.data()) + "/";
}

DownloadFolder::~DownloadFolder()
{
    if (path_.empty()) return;
    std::error_code ignored; // nothing of the send may fail for want of a clean-up
    std::filesystem::remove_all(path_, ignored);
}

} // namespace postrix
