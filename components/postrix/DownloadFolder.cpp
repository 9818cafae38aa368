#include "components/postrix/DownloadFolder.h"

#include "platform/win/CodePage.h"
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
    const std::string pattern = win::ansiToUtf8(parent) + "postrix-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (::mkdtemp(name.data()) == nullptr) {
        error_ = win::win32ErrorFromErrno(errno);
        return;
    }
    path_ = win::utf8ToAnsi(name.data()) + "/";
}

DownloadFolder::~DownloadFolder()
{
    if (path_.empty()) return;
    std::error_code ignored; // nothing of the send may fail for want of a clean-up
    std::filesystem::remove_all(win::ansiToUtf8(path_), ignored);
}

} // namespace postrix
