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
#include "platform/win/LastError.h"

#include <algorithm>
#include <cctype>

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

} // namespace

void CQvLensDoc::DrawPrinted(gdi::HDC dc)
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
    const int sheetWidth = gdi::GetDeviceCaps(dc, gdi::HORZRES);
    const int sheetHeight = gdi::GetDeviceCaps(dc, gdi::VERTRES);
    gdi::FillRect(
        dc,
        {0, 0, std::min(pageExtent_.right, sheetWidth), std::min(pageExtent_.bottom, sheetHeight)},
        gdi::GetStockObject(gdi::WHITE_BRUSH));
    if (showOverlay_) DrawOverlay(dc);
    if (open_) {
        gdi::TEXTMETRIC tm;
        const int h = gdi::GetTextMetrics(dc, tm) ? std::max<int>(1, tm.tmHeight) : 1;
        const int previousMode = gdi::SetBkMode(dc, gdi::TRANSPARENT);
        int sheetRow = 0;
        forEachRow(PageText(), [&](int, std::u16string_view line) {
            // A row that would not fit whole on this sheet starts the next one.
            if (sheetRow > 0 && (sheetRow + 1) * h > printPageHeight_) {
                gdi::EndPage(dc);
                gdi::StartPage(dc);
                sheetRow = 0;
            }
            if (!line.empty()) gdi::TextOutW(dc, kTextMargin, sheetRow * h, line);
            ++sheetRow;
        });
        gdi::SetBkMode(dc, previousMode);
    }
    DrawHeaderFooter(dc);
}

bool CQvLensDoc::PrintOnePage(gdi::HDC dc, bool& aborted)
{
    if (printCancel) {
        gdi::AbortDoc(dc);
        aborted = true;
        return false;
    }
    printing_ = true;
    if (control_) control_->FirePrintingPage(PageNumber());
    if (gdi::StartPage(dc) <= 0) {
        printing_ = false;
        return false;
    }
    Draw(dc, nullptr);
    bool ok = true;
    if (printCancel) {
        gdi::AbortDoc(dc);
        aborted = true;
        ok = false;
    } else {
        ok = gdi::EndPage(dc) > 0;
    }
    printing_ = false;
    return ok;
}

std::int32_t CQvLensDoc::PrintPage(gdi::HDC dc, bool fitToPage, const std::string& fileName)
{
    const HostFont hostFont(dc);
    fitToPage_ = fitToPage;
    std::string name = "QvDesk";
    if (const com::DispatchDriver v = version()) {
        const auto profileName = v.get<std::u16string>(version::Profile);
        const auto number = v.get<std::int32_t>(version::Version);
        name = win::utf16ToAnsi(profileName.ok() ? profileName.value : std::u16string()) + ":" +
               std::to_string(number.ok() ? number.value : 0);
    }
    // With only a profile held, the profile object offers no name the viewer knows of
    // yet, so such a document keeps the program's name.
    std::int32_t result = 0;
    if (gdi::StartDoc(dc, gdi::DOCINFO{name, fileName}) <= 0) {
        result = static_cast<std::int32_t>(win::GetLastError());
    } else {
        bool aborted = false;
        if (PrintOnePage(dc, aborted)) {
            gdi::EndDoc(dc);
        } else {
            if (!aborted) gdi::AbortDoc(dc);
            result = -1;
        }
    }
    RepaintPanes();
    return result;
}

std::int32_t CQvLensDoc::RangeRun(gdi::HDC dc, std::u16string_view range, bool& aborted)
{
    range = trimmedBlanks(range);
    if (range.empty()) {
        if (statusOf(FirstPage(false)) != 0) return 0;
        while (true) {
            if (!PrintOnePage(dc, aborted)) return -1;
            if (statusOf(NextPage(false)) != 0) return 0;
        }
    }
    const std::int64_t pageCount = [&] {
        const auto count = version().get<std::int32_t>(version::PageCount);
        return count.ok() ? count.value : 0;
    }();
    std::int64_t counter = 1;
    while (!range.empty()) {
        const std::u16string_view part = takeRangePart(range);
        if (part.empty()) continue;
        const auto [asked, second] = readRangePart(part, pageCount);
        if (asked == 0) return -1;
        const std::int64_t first = std::max(asked, counter);
        counter = first;
        for (std::int64_t page = first; page <= second; ++page) {
            counter = page + 1;
            const std::int32_t status = statusOf(GoToPage(static_cast<std::int32_t>(page), false));
            if (status != 0) return status;
            if (!PrintOnePage(dc, aborted)) return -1;
        }
    }
    return 0;
}

std::int32_t CQvLensDoc::IndexRun(gdi::HDC dc, std::int32_t index, com::IDispatch* criteria,
                                  bool& aborted)
{
    const std::int32_t opened = statusOf(OpenIndex(index));
    if (opened != 0) return opened;
    if (criteria) (void)IndexSearch(criteria);
    const std::int32_t first = statusOf(FirstPage(false));
    if (first != 0) return first;
    while (true) {
        if (!PrintOnePage(dc, aborted)) return -1;
        if (statusOf(NextPage(false)) != 0) return 0;
    }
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
        const std::int32_t run = indexNumber != 0 ? IndexRun(dc, indexNumber, criteria, aborted)
                                                  : RangeRun(dc, range, aborted);
        if (run != 0) {
            if (!aborted) gdi::AbortDoc(dc);
        } else {
            gdi::EndDoc(dc);
        }

        const std::int32_t restored = ShowAgain(shown, false);
        // A failed run is what the host hears of; the restore speaks only after success.
        result = run != 0 ? run : restored;
    }
    RepaintPanes();
    return result;
}

} // namespace lens
