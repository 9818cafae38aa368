#pragma once
// The folder one send downloads its attachment into: made new inside the temporary
// directory, entered by its user only, and removed with all it holds when the object
// goes. A file of the attachment's name that is already in the temporary directory is
// thus never attached, overwritten or deleted.
#include <string>

namespace postrix {

class DownloadFolder {
public:
    // Makes the folder inside `parent` (a path ending in "/", UTF-8 as the component
    // keeps it).
    explicit DownloadFolder(const std::string& parent);
    ~DownloadFolder();
    DownloadFolder(const DownloadFolder&) = delete;
    DownloadFolder& operator=(const DownloadFolder&) = delete;

    [[nodiscard]] bool made() const { return !path_.empty(); }
    // The folder's path ending in "/" (UTF-8); empty when it could not be made.
    const std::string& path() const { return path_; }
    // Why it could not be made: a Win32 error number.
    unsigned error() const { return error_; }

private:
    std::string path_;
    unsigned error_ = 0;
};

} // namespace postrix
