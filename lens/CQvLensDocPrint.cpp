// The document's printing: one page on a printer context, page ranges, index runs, and
// showing again afterwards what was shown before.
#include "lens/CQvLensCtrl.h"
#include "lens/CQvLensDoc.h"
#include "lens/FitFont.h"
#include "lens/GdiOwners.h"
#include "lens/PageRange.h"
#include "lens/QvLinkDispids.h"

#include "platform/gdi/Document.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/Text.h"
#include "platform/win/CodePage.h"
#include "platform/win/Errors.h"
#include "platform/win/LastError.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <vector>

namespace lens {

namespace {

constexpr int kTextMargin = 5;

// The host's device context keeps its font: the one it had is selected back on the way out.
class HostFont {
public:
    explicit HostFont(gdi::HDC dc) : dc_(dc), font_(gdi::GetCurrentObject(dc, gdi::OBJ_FONT)) {}
    ~HostFont()
    {
        if (font_) gdi::SelectObject(dc_, font_);
    }
    HostFont(const HostFont&) = delete;
    HostFont& operator=(const HostFont&) = delete;

private:
    gdi::HDC dc_;
    gdi::HGDIOBJ font_;
};

// A range past the last page, or past the last page the user may see, names no page: nothing
// was printed, which is no print, as an export of the same range is no export.
std::int32_t printedOrNone(bool printed)
{
    return printed ? 0 : static_cast<std::int32_t>(win::ERROR_HANDLE_EOF);
}

// The end of the document is where the printer takes it (and the PDF file is put in place):
// an end that failed printed nothing. 0 when it was taken, else the error number.
std::int32_t endDocResult(gdi::HDC dc)
{
    if (gdi::EndDoc(dc) > 0) return 0;
    const auto error = static_cast<std::int32_t>(win::GetLastError());
    return error != 0 ? error : -1;
}

} // namespace

bool CQvLensDoc::DrawPrinted(gdi::HDC dc)
{
    gdi::LOGFONT font;
    if (const auto current = gdi::GetFontObject(gdi::GetCurrentObject(dc, gdi::OBJ_FONT)))
        font = *current;
    if (fitToPage_) {
        LayOut(dc);
        gdi::LOGFONT fitted = font;
        const gdi::RECT sheet{0, 0, gdi::GetDeviceCaps(dc, gdi::HORZRES),
                              gdi::GetDeviceCaps(dc, gdi::VERTRES)};
        // No fitting size: the page prints in the font it has rather than not at all.
        if (FitFont(dc, fitted, sheet, Columns(), VisibleRows()) == 0) font = fitted;
    }
    const OwnedObject created(gdi::CreateFontIndirect(font));
    const SelectionScope selected(dc, created.get());
    LayOut(dc);
    gdi::TEXTMETRIC tm;
    const int h = gdi::GetTextMetrics(dc, tm) ? std::max<int>(1, tm.tmHeight) : 1;
    const std::u16string text = open_ ? PageText() : std::u16string();
    std::vector<std::u16string_view> rows;
    forEachRow(text, [&](int, std::u16string_view line) { rows.push_back(line); });

    // A page longer than a sheet goes on over further sheets, cut between rows: a row that
    // would not fit whole starts the next sheet. Each sheet shows its part of the page as
    // the pane would, overlay, frames and header and footer lines included.
    const std::size_t rowsPerSheet = static_cast<std::size_t>(std::max(1, printPageHeight_ / h));
    const std::size_t sheets =
        std::max<std::size_t>(1, (rows.size() + rowsPerSheet - 1) / rowsPerSheet);
    const int sheetWidth = gdi::GetDeviceCaps(dc, gdi::HORZRES);
    const int sheetHeight = gdi::GetDeviceCaps(dc, gdi::VERTRES);
    for (std::size_t sheet = 0; sheet < sheets; ++sheet) {
        // A sheet that does not start leaves the page cut short: that is no printed page.
        if (sheet > 0 && (gdi::EndPage(dc) <= 0 || gdi::StartPage(dc) <= 0)) {
            gdi::SetViewportOrgEx(dc, 0, 0, nullptr);
            return false;
        }
        const std::size_t firstRow = sheet * rowsPerSheet;
        const int top = static_cast<int>(firstRow) * h;
        gdi::SetViewportOrgEx(dc, 0, -top, nullptr);
        gdi::FillRect(dc,
                      {0, top, std::min(pageExtent_.right, sheetWidth),
                       std::min(pageExtent_.bottom, top + sheetHeight)},
                      gdi::GetStockObject(gdi::WHITE_BRUSH));
        if (showOverlay_) DrawOverlay(dc);
        const int previousMode = gdi::SetBkMode(dc, gdi::TRANSPARENT);
        const std::size_t endRow = std::min(rows.size(), firstRow + rowsPerSheet);
        for (std::size_t row = firstRow; row < endRow; ++row)
            if (!rows[row].empty())
                gdi::TextOutW(dc, kTextMargin, static_cast<int>(row) * h, rows[row]);
        gdi::SetBkMode(dc, previousMode);
        // The frames of a sheet look only at its own lines: a long page drew every frame of
        // the whole page on every sheet.
        linesDrawn_ = {static_cast<std::int64_t>(firstRow) + 1,
                       static_cast<std::int64_t>(firstRow + rowsPerSheet)};
        drawnOver_.Clear();
        if (open_) DrawFrames(dc);
        linesDrawn_ = {1, std::numeric_limits<std::int64_t>::max()};
        DrawHeaderFooter(dc);
    }
    gdi::SetViewportOrgEx(dc, 0, 0, nullptr);
    return true;
}

bool CQvLensDoc::PrintOnePage(gdi::HDC dc, bool& aborted)
{
    if (printCancel) {
        gdi::AbortDoc(dc);
        aborted = true;
        return false;
    }
    if (control_) control_->FirePrintingPage(PageNumber());
    if (gdi::StartPage(dc) <= 0) return false;
    // A page cut short by a sheet that did not start is no printed page.
    if (control_ && !DrawPrinted(dc)) return false;
    if (printCancel) {
        gdi::AbortDoc(dc);
        aborted = true;
        return false;
    }
    return gdi::EndPage(dc) > 0;
}

// A page that cannot be fetched fails the run: the document is abandoned, never sent short.
std::int32_t CQvLensDoc::PrintEveryPage(gdi::HDC dc, bool& aborted)
{
    bool printed = false;
    bool printerFailed = false;
    const std::int32_t walked = WalkPages([] { return false; },
                                          [&]() -> std::optional<std::int32_t> {
                                              if (!PrintOnePage(dc, aborted)) {
                                                  printerFailed = true;
                                                  return -1;
                                              }
                                              printed = true;
                                              return std::nullopt;
                                          });
    // A step refused after a page was printed: a page the server did not send.
    if (walked != 0 && !printerFailed && printed) return kPageRefused;
    return walked;
}

std::int32_t CQvLensDoc::PrintPage(gdi::HDC dc, bool fitToPage, const std::string& fileName)
{
    const HostFont hostFont(dc);
    fitToPage_ = fitToPage;
    std::string name = "QvDesk";
    if (const com::DispatchDriver v = version()) {
        name = win::utf16ToAnsi(readTextOf(v, version::Profile)) + ":" +
               std::to_string(readLongOf(v, version::Version));
    } else if (const com::DispatchDriver p = profile()) {
        // A profile being defined is named whole; one not named yet keeps the program's name.
        const std::u16string profileName = readTextOf(p, profile::PcRptName);
        if (!profileName.empty()) name = win::utf16ToAnsi(profileName);
    }
    std::int32_t result = 0;
    if (gdi::StartDoc(dc, gdi::DOCINFO{name, fileName}) <= 0) {
        result = static_cast<std::int32_t>(win::GetLastError());
    } else {
        bool aborted = false;
        if (PrintOnePage(dc, aborted)) {
            result = endDocResult(dc);
        } else {
            if (!aborted) gdi::AbortDoc(dc);
            result = aborted ? kRunCancelled : -1;
        }
    }
    RepaintPanes();
    return result;
}

std::int32_t CQvLensDoc::RangeRun(gdi::HDC dc, std::u16string_view range, bool& aborted)
{
    range = trimmedBlanks(range);
    if (range.empty()) return PrintEveryPage(dc, aborted);
    const std::int64_t pageCount = readLongOf(version(), version::PageCount);
    RangeCounter counter;
    bool printed = false;
    while (!range.empty()) {
        const std::u16string_view part = takeRangePart(range);
        if (part.empty()) continue;
        const RangePart read = readRangePart(part, pageCount);
        if (read.asked == 0) return -1;
        const auto [first, last] = counter.start(read);
        for (std::int64_t page = first; page <= last; ++page) {
            // A Cancel stops before the next page is fetched.
            if (printCancel) {
                gdi::AbortDoc(dc);
                aborted = true;
                return -1;
            }
            counter.tried(page);
            const std::int32_t status = statusOf(GoToPage(static_cast<std::int32_t>(page), false));
            // The pages page level security withholds after the last one the user may see
            // end the range: what the user may see of it is the print.
            if (status != 0 && PastLastPageForUser(page)) return printedOrNone(printed);
            if (status != 0) return printed ? kPageRefused : status;
            if (!PrintOnePage(dc, aborted)) return -1;
            printed = true;
        }
    }
    return printedOrNone(printed);
}

std::int32_t CQvLensDoc::IndexRun(gdi::HDC dc, std::int32_t index, com::IDispatch* criteria,
                                  bool& aborted)
{
    const std::int32_t opened = statusOf(OpenIndex(index));
    if (opened != 0) return opened;
    // Criteria that find nothing print nothing: without them the walk would print every
    // page of the index.
    if (criteria) {
        const std::int32_t searched = statusOf(IndexSearch(criteria));
        if (searched != 0) return searched;
    }
    return PrintEveryPage(dc, aborted);
}

std::int32_t CQvLensDoc::PrintReport(gdi::HDC dc, bool fitToPage, const std::string& fileName,
                                     std::u16string_view range, std::int32_t indexNumber,
                                     com::IDispatch* criteria)
{
    const com::ComPtr<com::IDispatch> heldCriteria(criteria);
    if (!version()) {
        RepaintPanes();
        return 0;
    }
    std::int32_t result = 0;
    {
        const HostFont hostFont(dc);
        fitToPage_ = fitToPage;
        if (gdi::StartDoc(dc, gdi::DOCINFO{"", fileName}) <= 0)
            return static_cast<std::int32_t>(win::GetLastError());
        while (!range.empty() && range.back() == u' ')
            range.remove_suffix(1);

        // What is shown now comes back afterwards.
        const ShownPlace shown = ShownNow();
        (void)OpenIndex(0);

        bool aborted = false;
        std::int32_t run = indexNumber != 0 ? IndexRun(dc, indexNumber, criteria, aborted)
                                            : RangeRun(dc, range, aborted);
        std::int32_t ended = 0;
        if (aborted) {
            // Cancelled: the document was abandoned where the Cancel found it.
            run = kRunCancelled;
        } else if (run != 0) {
            gdi::AbortDoc(dc);
        } else {
            ended = endDocResult(dc);
        }

        // A failed run is what the host hears of; a printed document is no failed print
        // because the page could not be shown again.
        result = EndRun(run != 0 ? run : ended, shown, false);
    }
    RepaintPanes();
    return result;
}

} // namespace lens
