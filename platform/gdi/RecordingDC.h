#pragma once
// A printer-like context for tests: each page is an image of its own, and the document
// calls and text output are logged in order ("StartDoc PAYROLL:12", "StartPage",
// "TextOut 5,0 HELLO", "EndPage", "EndDoc", "AbortDoc").
#include "platform/gdi/PagedContext.h"

#include <QImage>
#include <QSize>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace gdi {

struct RecordingOptions {
    QSize pagePixels{816, 1056}; // printable area: 8.5 x 11 inches at 96 DPI
    int dpi = 96;
};

class RecordingContext final : public PagedContext {
public:
    explicit RecordingContext(const RecordingOptions& options);
    ~RecordingContext() override;

    int dpiX() const override { return options_.dpi; }
    int dpiY() const override { return options_.dpi; }
    QSize areaPixels() const override { return options_.pagePixels; }
    QPainter* beginPainting() override;
    void finishPainting() override;
    void noteText(int x, int y, std::u16string_view text) override;

    // Every page started, finished or not, in order.
    const std::vector<QImage>& pages() const { return pages_; }
    // UTF-8 log lines.
    const std::vector<std::string>& calls() const { return calls_; }
    // Test hook: the next StartDoc fails with this Win32 error.
    void failNextStartDoc(DWORD error) { failStartDoc_ = error; }
    // Test hook: the next EndDoc fails with this Win32 error (the document is not handed on).
    void failNextEndDoc(DWORD error) { failEndDoc_ = error; }
    // Test hook: after `started` more pages start, the next StartPage fails with this Win32
    // error (a printer that stops between sheets).
    void failStartPageAfter(int started, DWORD error)
    {
        pagesBeforeFailure_ = started;
        failStartPage_ = error;
    }

protected:
    bool openDocument(const std::string& docName, const std::string& output) override;
    bool openPage(bool firstPage) override;
    void closePage() override;
    bool closeDocument(bool anyPage) override;
    void discardDocument() override;

private:
    RecordingOptions options_;
    std::vector<QImage> pages_;
    std::vector<std::string> calls_;
    std::unique_ptr<QPainter> painter_;
    DWORD failStartDoc_ = 0;
    DWORD failEndDoc_ = 0;
    DWORD failStartPage_ = 0;
    int pagesBeforeFailure_ = 0;
};

HDC createRecordingDC(const RecordingOptions& options = {});
std::shared_ptr<RecordingContext> recordingContext(HDC dc);

} // namespace gdi
