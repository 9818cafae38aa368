/*
 * Gathers the bytes written to the device in memory and passes them to its own duplicate of the
 * descriptor once 64 KiB have built up. start() must succeed before anything is written, and
 * finish() writes the remainder. In between, an error kept in error_ makes further writes fail at
 * once.
 */
#include "platform/gdi/PdfFileOutput.h"

#include "platform/win/Errors.h"
#include "platform/win/LastError.h"
#include "platform/win/ReplacedFile.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace gdi {

namespace {

// Enough for the toolkit's many small writes to reach the file in few calls.
constexpr std::size_t kBufferBytes = 1 << 16;

} // namespace

PdfFileOutput::~PdfFileOutput() = default;

win::DWORD PdfFileOutput::start(int fd)
{
    error_ = 0;
    buffer_.clear();
    fd_.reset(fd < 0 ? -1 : ::fcntl(fd, F_DUPFD_CLOEXEC, 0));
    if (!fd_)
        error_ = win::win32ErrorFromErrno(errno);
    else if (!open(QIODevice::WriteOnly))
        error_ = win::ERROR_WRITE_FAULT;
    if (error_ != 0) {
        fd_.reset();
        win::SetLastError(error_);
    }
    return error_;
}

qint64 PdfFileOutput::writeData(const char* data, qint64 size)
{
    if (error_ != 0) return -1;
    buffer_.append(data, static_cast<std::size_t>(size));
    if (buffer_.size() >= kBufferBytes && !flushBuffer()) return -1;
    return size;
}

bool PdfFileOutput::flushBuffer()
{
    if (const int error = win::writeWhole(fd_.get(), buffer_))
        error_ = win::win32ErrorFromErrno(error);
    // Emptied after a failure too, so the flush in finish() does not write the same bytes again.
    buffer_.clear();
    return error_ == 0;
}

win::DWORD PdfFileOutput::finish()
{
    if (fd_) {
        (void)flushBuffer(); // a failure is kept in error_
        // A close error counts only when no earlier one is kept, because the first failure is the
        // one reported.
        if (!fd_.close() && error_ == 0) error_ = win::win32ErrorFromErrno(errno);
    }
    if (isOpen()) close();
    if (error_ != 0) win::SetLastError(error_);
    return error_;
}

} // namespace gdi
