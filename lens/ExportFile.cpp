#include "lens/ExportFile.h"

#include "platform/win/AtomicFile.h"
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

} // namespace

ExportFile::~ExportFile()
{
    abandon();
}

win::DWORD ExportFile::open(const std::string& path, bool overwrite)
{
    abandon();
    if (path.empty()) return failed(win::ERROR_PATH_NOT_FOUND);
    if (!overwrite) return openToAppend(path);
    if (const win::DWORD error = replaced_.open(path)) return error;
    replacing_ = true;
    return 0;
}

win::DWORD ExportFile::openToAppend(const std::string& path)
{
    if (const win::DWORD error = target_.resolve(path)) return failed(error);
    made_ = false;
    // Appended to through the walk's folder, and judged as opened: a file put under the name
    // since the walk is the one checked.
    const win::DWORD opened =
        win::openOwnWritableFile(target_, O_WRONLY | O_APPEND, fd_, appended_);
    if (opened == win::ERROR_FILE_NOT_FOUND) {
        // An overwrite of the file not there yet is being written: a file made now would be
        // replaced by it, and what this run appends dropped.
        if (win::isBeingWrittenIn(target_.folder(), target_.name()))
            return failed(win::ERROR_SHARING_VIOLATION);
        fd_ = target_.create(O_WRONLY | O_APPEND, win::userFileMode());
        if (!fd_) return failedWithErrno();
        made_ = true;
        if (::fstat(fd_.get(), &appended_) != 0) appended_ = {};
    } else if (opened != 0) {
        return failed(opened);
    }
    if (const win::DWORD error = win::holdForOneWriter(fd_.get())) {
        // A file this run made is left to the run that holds it.
        fd_.reset();
        made_ = false;
        return error;
    }
    appendedFrom_ = made_ ? 0 : appended_.st_size;
    return 0;
}

win::DWORD ExportFile::write(std::string_view bytes)
{
    const int fd = replacing_ ? replaced_.fd() : fd_.get();
    if (fd < 0) return failed(win::ERROR_INVALID_HANDLE);
    if (const int error = win::writeWhole(fd, bytes)) {
        errno = error;
        return failedWithErrno();
    }
    return 0;
}

win::DWORD ExportFile::close()
{
    made_ = false;
    if (replacing_) {
        replacing_ = false;
        return replaced_.commit();
    }
    const int closed = fd_ ? ::close(fd_.release()) : 0;
    return closed == 0 ? 0 : failedWithErrno();
}

void ExportFile::abandon()
{
    if (fd_ && !replacing_) {
        // An append cut back: what the run added goes, what the file held stays. A file the
        // run made goes only while the name still holds it.
        if (made_) {
            if (!target_.removeIf(appended_)) errno = 0;
        } else if (::ftruncate(fd_.get(), appendedFrom_) != 0) {
            errno = 0;
        }
    }
    fd_.reset();
    replaced_.abandon();
    replacing_ = false;
    made_ = false;
}

} // namespace lens
