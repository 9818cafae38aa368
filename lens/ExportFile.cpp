#include "lens/ExportFile.h"

#include "platform/win/Errors.h"
#include "platform/win/FileMode.h"
#include "platform/win/LastError.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lens {

namespace {

win::DWORD failed(win::DWORD error)
{
    win::SetLastError(error);
    return error;
}

win::DWORD failedWithErrno()
{
    return failed(win::win32ErrorFromErrno(errno));
}

// A file whose mode lets nobody write is read-only, for every user: the replacement by
// rename would otherwise go through where the platform refuses a read-only file.
bool readOnly(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return false;
    return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

} // namespace

ExportFile::~ExportFile()
{
    abandon();
}

win::DWORD ExportFile::open(const std::string& path, bool overwrite)
{
    abandon();
    if (path.empty()) return failed(win::ERROR_PATH_NOT_FOUND);
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
        return failed(win::ERROR_ACCESS_DENIED);
    if (readOnly(path)) return failed(win::ERROR_ACCESS_DENIED);
    if (overwrite) {
        auto writer = std::make_unique<win::AtomicFileWriter>(path);
        if (!writer->ok())
            return failed(writer->error() != 0 ? writer->error() : win::ERROR_ACCESS_DENIED);
        replacement_ = std::move(writer);
        return 0;
    }
    win::UniqueFd fd(
        ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, win::userFileMode()));
    if (!fd) return failedWithErrno();
    appended_ = std::move(fd);
    return 0;
}

win::DWORD ExportFile::write(std::string_view bytes)
{
    if (bytes.empty()) return 0;
    if (replacement_) {
        if (replacement_->write(bytes)) return 0;
        return failed(replacement_->error() != 0 ? replacement_->error() : win::ERROR_WRITE_FAULT);
    }
    if (!appended_) return failed(win::ERROR_INVALID_HANDLE);
    while (!bytes.empty()) {
        const ssize_t written = ::write(appended_.get(), bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return failedWithErrno();
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

win::DWORD ExportFile::close()
{
    if (replacement_) {
        const bool committed = replacement_->commit();
        const win::DWORD error = replacement_->error();
        replacement_.reset();
        if (!committed) return failed(error != 0 ? error : win::ERROR_WRITE_FAULT);
        return 0;
    }
    appended_.reset();
    return 0;
}

void ExportFile::abandon()
{
    if (replacement_) replacement_->discard();
    replacement_.reset();
    appended_.reset();
}

} // namespace lens
