#pragma once
// Where a PDF document is written as it is drawn: the file a run holds open (the rule of a
// file the user names opened it), written through a buffer of its own. The toolkit's PDF writer
// does not look at the results of its writes nor of closing its file, so a disk that fills up would
// leave a cut document taken for a whole one; this device keeps the first failure for the end of
// the document to report.
#include "platform/win/Types.h"
#include "platform/win/UniqueFd.h"

#include <QIODevice>

#include <string>

namespace gdi {

class PdfFileOutput final : public QIODevice {
public:
    PdfFileOutput() = default;
    ~PdfFileOutput() override;

    // Writes to the open file `fd` (a descriptor of its own, the caller's stays open) from
    // where it stands; 0 or the Win32 error.
    [[nodiscard]] win::DWORD start(int fd);
    // Writes what is buffered and closes the file; 0, or the first error of the document's
    // writes, its last flush or the close (also the thread's last error).
    [[nodiscard]] win::DWORD finish();

    bool isSequential() const override { return true; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override;

private:
    bool flushBuffer();

    win::UniqueFd fd_;
    std::string buffer_;
    win::DWORD error_ = 0;
};

} // namespace gdi
