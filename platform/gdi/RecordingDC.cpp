/*
 * Records a print job in memory: every page that opens becomes a QImage in pages_, and document
 * calls and accepted text become lines in calls_. The protected hooks append to both lists, and
 * beginPainting aims a painter at the newest page. Errors set beforehand by the test hooks are
 * raised once, through the last-error value, and then cleared. Tests create the context by handle
 * and look it up again through the handle table to read pages and log.
 */
#include "platform/gdi/RecordingDC.h"

#include "platform/win/CodePage.h"
#include "platform/win/LastError.h"

#include <QPainter>

namespace gdi {

RecordingContext::RecordingContext(const RecordingOptions& options)
    : PagedContext(Type::Recording), options_(options)
{
}

RecordingContext::~RecordingContext()
{
    // Called here because in the base destructor virtual calls would no longer reach this class's
    // discardDocument.
    abandonDocument();
}

QPainter* RecordingContext::beginPainting()
{
    // Finished pages stay in pages_, so a non-empty list alone does not mean that a page is open.
    if (!pageOpen() || pages_.empty()) return nullptr;
    painter_ = std::make_unique<QPainter>(&pages_.back());
    return painter_->isActive() ? painter_.get() : nullptr;
}

void RecordingContext::finishPainting()
{
    // The painter points at an image inside pages_, so it must be gone before openPage grows the
    // vector and perhaps moves the images.
    painter_.reset();
}

void RecordingContext::noteText(int x, int y, std::u16string_view text)
{
    calls_.push_back("TextOut " + std::to_string(x) + "," + std::to_string(y) + " " +
                     win::utf16ToUtf8(text));
}

bool RecordingContext::openDocument(const std::string& docName, const std::string& output)
{
    if (failStartDoc_ != 0) {
        win::SetLastError(failStartDoc_);
        failStartDoc_ = 0;
        calls_.push_back("StartDoc failed");
        return false;
    }
    std::string line = "StartDoc " + win::ansiToUtf8(docName);
    if (!output.empty()) line += " -> " + win::ansiToUtf8(output);
    calls_.push_back(std::move(line));
    return true;
}

bool RecordingContext::openPage(bool)
{
    // The counter moves only while an error is set. After failStartPageAfter(2, e) two pages open
    // (2 to 1, 1 to 0) and the third call finds 0 and fails.
    if (failStartPage_ != 0 && pagesBeforeFailure_-- == 0) {
        win::SetLastError(failStartPage_);
        failStartPage_ = 0;
        calls_.emplace_back("StartPage failed");
        return false;
    }
    QImage page(options_.pagePixels, QImage::Format_RGB32);
    page.fill(Qt::white);
    // Dots per inch become dots per metre, rounded: 96 / 0.0254 is 3779.53, stored as 3780.
    page.setDotsPerMeterX(static_cast<int>(options_.dpi / 0.0254 + 0.5));
    page.setDotsPerMeterY(static_cast<int>(options_.dpi / 0.0254 + 0.5));
    pages_.push_back(std::move(page));
    calls_.emplace_back("StartPage");
    return true;
}

void RecordingContext::closePage()
{
    calls_.emplace_back("EndPage");
}

bool RecordingContext::closeDocument(bool)
{
    // Logged before the error check, so a failing EndDoc leaves the same line as a successful one.
    calls_.emplace_back("EndDoc");
    if (failEndDoc_ == 0) return true;
    win::SetLastError(failEndDoc_);
    failEndDoc_ = 0;
    return false;
}

void RecordingContext::discardDocument()
{
    calls_.emplace_back("AbortDoc");
}

HDC createRecordingDC(const RecordingOptions& options)
{
    return HandleTable::instance().add(std::make_shared<RecordingContext>(options));
}

std::shared_ptr<RecordingContext> recordingContext(HDC dc)
{
    return HandleTable::instance().get<RecordingContext>(dc);
}

} // namespace gdi
