#include "lens/CQvLensDoc.h"

#include "lens/CPagePane.h"
#include "lens/CQvLensCtrl.h"
#include "lens/GdiOwners.h"
#include "lens/IndexIdNumber.h"
#include "lens/OverlayPictures.h"
#include "lens/QvLensTypes.h"
#include "lens/QvLinkDispids.h"

#include "platform/com/AnsiTextInPlace.h"
#include "platform/com/Bstr.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Dpi.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/MemoryDC.h"
#include "platform/gdi/MulDiv.h"
#include "platform/gdi/PictureFile.h"
#include "platform/gdi/SysColors.h"
#include "platform/gdi/Text.h"
#include "platform/win/CodePage.h"

#include <QFile>

#include <algorithm>
#include <cmath>

namespace lens {

namespace {

// A page object's own bytes, whose conversion from the code page its Data property gives;
// nothing when the object does not offer them so.
std::optional<std::string_view> bytesInPlace(const com::ComPtr<com::IDispatch>& object)
{
    const auto inPlace = object.as<com::IAnsiTextInPlace>();
    const char* bytes = nullptr;
    std::int32_t length = 0;
    if (!inPlace || win::FAILED(inPlace->GetAnsiText(&bytes, &length)) || length < 0 ||
        (bytes == nullptr && length > 0))
        return std::nullopt;
    return std::string_view(bytes, static_cast<std::size_t>(length));
}

// The drawing layer's limits on one bitmap, in device pixels: a page bitmap is cut to
// them, so that a hostile page (a line of a megabyte, millions of lines) costs no more
// than the widest and tallest page the layer keeps.
constexpr int kMaxBitmapWidth = 16384;
constexpr int kMaxBitmapHeight = 1 << 24;

constexpr int kTextMargin = 5;

Status notAsked()
{
    Status status;
    status.value = -1;
    return status;
}

std::u16string readText(const com::DispatchDriver& object, com::DISPID member)
{
    if (!object) return {};
    auto result = object.get<std::u16string>(member);
    return result.ok() ? std::move(result.value) : std::u16string();
}

std::int32_t readLong(const com::DispatchDriver& object, com::DISPID member)
{
    if (!object) return 0;
    const auto result = object.get<std::int32_t>(member);
    return result.ok() ? result.value : 0;
}

std::int32_t readLongAt(const com::DispatchDriver& object, com::DISPID member, std::int32_t index)
{
    const auto result = object.get<std::int32_t>(member, index);
    return result.ok() ? result.value : -1;
}

struct Cell {
    int width = 1;
    int height = 1;
};

// The character cell of a context's font; 1 by 1 when it cannot be read.
Cell cellOf(gdi::HDC dc)
{
    gdi::TEXTMETRIC tm;
    if (!dc || !gdi::GetTextMetrics(dc, tm)) return {};
    return {std::max<int>(1, tm.tmAveCharWidth), std::max<int>(1, tm.tmHeight)};
}

// Pixels per 1/96 inch. Exactly: a factor a hair above it would make every write-back of
// the overlay rectangle, which truncates, lose a unit, and the stored overlay would creep
// left and up with each font change.
double toScreen(int dpi)
{
    return dpi / 96.0;
}

// A stored overlay value in 1/96 inch to pixels, truncated.
int scaled(std::int32_t value, double factor)
{
    return static_cast<int>(value * factor);
}

com::ComPtr<com::IDispatch> dispatchOf(const com::Variant& value)
{
    com::Variant copy(value);
    if (win::FAILED(copy.changeType(com::VT_DISPATCH)) || !copy.pdispVal) return {};
    return com::ComPtr<com::IDispatch>(copy.pdispVal);
}

} // namespace

CQvLensDoc::CQvLensDoc() = default;
CQvLensDoc::~CQvLensDoc() = default;

void CQvLensDoc::AddPane(CPagePane* pane)
{
    panes_.push_back(pane);
}

com::DispatchDriver CQvLensDoc::version() const
{
    return com::DispatchDriver(control_ ? control_->Version() : nullptr);
}

com::DispatchDriver CQvLensDoc::profile() const
{
    return com::DispatchDriver(control_ ? control_->Profile() : nullptr);
}

com::DispatchDriver CQvLensDoc::exportTemplate() const
{
    return com::DispatchDriver(control_ ? control_->Template() : nullptr);
}

bool CQvLensDoc::canNavigate() const
{
    return open_ && static_cast<bool>(version());
}

// ---------------------------------------------------------------- opening

void CQvLensDoc::ChooseFontAndOverlay(gdi::LOGFONT& font)
{
    const int dpiX = control_ ? control_->WindowDpiX() : gdi::logicalDpi();
    const int dpiY = control_ ? control_->WindowDpiY() : gdi::logicalDpi();
    font = gdi::LOGFONT{};
    font.lfFaceName = "Courier New";
    font.lfHeight = -gdi::MulDiv(10, dpiY, 72);
    font.lfWeight = gdi::FW_NORMAL;
    font.lfPitchAndFamily = gdi::FIXED_PITCH;

    // The overlay's stored place is in 1/96 inch.
    const auto fromSource = [&](const com::DispatchDriver& source, com::DISPID x, com::DISPID y,
                                com::DISPID width, com::DISPID height, com::DISPID file) {
        const double sx = toScreen(dpiX);
        const double sy = toScreen(dpiY);
        overlayRect_.left = scaled(readLong(source, x), sx);
        overlayRect_.top = scaled(readLong(source, y), sy);
        overlayRect_.right = scaled(readLong(source, width), sx) + overlayRect_.left;
        overlayRect_.bottom = scaled(readLong(source, height), sy) + overlayRect_.top;
        overlayFile_ = readText(source, file);
    };

    if (const com::DispatchDriver p = profile()) {
        const std::u16string face = readText(p, profile::FontName);
        if (!face.empty()) {
            font.lfFaceName = win::utf16ToAnsi(face);
            font.lfHeight = -gdi::MulDiv(readLong(p, profile::FontSize), dpiY, 72);
            font.lfWeight = readLong(p, profile::FontBold) != 0 ? gdi::FW_BOLD : gdi::FW_NORMAL;
        } else {
            // A profile without a font is given the default, which it keeps from now on.
            (void)p.put(profile::FontName, u"Courier New");
            (void)p.put(profile::FontSize, std::int32_t{10});
            (void)p.put(profile::FontBold, std::int32_t{0});
        }
        fromSource(p, profile::OverlayX, profile::OverlayY, profile::OverlayWidth,
                   profile::OverlayHeight, profile::FormOverlay);
    } else if (const com::DispatchDriver v = version()) {
        const std::u16string face = readText(v, version::FontName);
        if (!face.empty()) {
            font.lfFaceName = win::utf16ToAnsi(face);
            font.lfHeight = -gdi::MulDiv(readLong(v, version::FontSize), dpiY, 72);
            font.lfWeight = readLong(v, version::FontBold) != 0 ? gdi::FW_BOLD : gdi::FW_NORMAL;
        } else {
            font.lfFaceName = "FixedSys";
            font.lfHeight = -gdi::MulDiv(9, dpiY, 72);
        }
        fromSource(v, version::OverlayX, version::OverlayY, version::OverlayWidth,
                   version::OverlayHeight, version::FormOverlay);
    } else {
        overlayRect_ = {};
        overlayFile_.clear();
    }
}

bool CQvLensDoc::OpenReport()
{
    gdi::LOGFONT font;
    ChooseFontAndOverlay(font);
    open_ = true;
    definitionMode_ = false;
    if (control_) {
        control_->SetControlFont(font);
        control_->FontChanged();
    }
    if (profile()) {
        definitionMode_ = true;
    } else if (version()) {
        LoadOverlay(QString::fromStdU16String(overlayFile_));
    }
    RebuildFrames();
    StoreReferenceCell();
    changed_ = false;
    // Raster faces have no scalable form here: the page takes the same height in the
    // scalable fixed face.
    if (control_ && (font.lfFaceName == "FixedSys" || font.lfFaceName == "Terminal" ||
                     font.lfFaceName == "Courier")) {
        gdi::LOGFONT substitute = font;
        substitute.lfFaceName = "Courier New";
        control_->SetControlFont(substitute);
    }
    return true;
}

void CQvLensDoc::StoreReferenceCell()
{
    const CPagePane* reference = ReferencePane();
    const Cell cell = cellOf(reference ? reference->memoryDC() : 0);
    cellWidth_ = cell.width;
    cellHeight_ = cell.height;
}

// The profile's overlay is the one shown in definition mode; a new picture starts at its
// natural size.
void CQvLensDoc::ReconcileOverlay()
{
    const com::DispatchDriver p = profile();
    if (!p) return;
    const std::u16string name = readText(p, profile::FormOverlay);
    if (name != overlayFile_) overlayRect_ = {};
    LoadOverlay(QString::fromStdU16String(name));
    if (name != overlayFile_) {
        WriteOverlayToProfile();
        overlayFile_ = name;
    }
}

void CQvLensDoc::WriteOverlayToProfile()
{
    const com::DispatchDriver p = profile();
    if (!p) return;
    const int dpiX = control_ ? control_->WindowDpiX() : gdi::logicalDpi();
    const int dpiY = control_ ? control_->WindowDpiY() : gdi::logicalDpi();
    const double sx = toScreen(dpiX);
    const double sy = toScreen(dpiY);
    const gdi::RECT& r = overlayRect_;
    (void)p.put(profile::OverlayX, static_cast<std::int32_t>(r.left / sx));
    (void)p.put(profile::OverlayY, static_cast<std::int32_t>(r.top / sy));
    (void)p.put(profile::OverlayWidth, static_cast<std::int32_t>((r.right - r.left) / sx));
    (void)p.put(profile::OverlayHeight, static_cast<std::int32_t>((r.bottom - r.top) / sy));
}

bool CQvLensDoc::LoadOverlay(const QString& path)
{
    QFile file;
    if (!gdi::openPictureFile(file, path)) return false;
    overlay_ = sharedPicture(file);
    if (!overlay_) resizeOverlay_ = false;
    return true;
}

void CQvLensDoc::SetResizeOverlay(bool on)
{
    if (!open_ || !overlay_ || on == resizeOverlay_) return;
    resizeOverlay_ = on;
    RepaintPanes();
}

// ---------------------------------------------------------------- pages

void CQvLensDoc::ShowPage(const com::Variant& page, bool indexPage, bool events)
{
    const com::ComPtr<com::IDispatch> object = dispatchOf(page);
    if (events) {
        if (control_) control_->FirePageChanging();
        // Every pane's selection goes with the page: one kept in a pane without the focus
        // would come back over the new page's text.
        for (CPagePane* pane : panes_)
            pane->setSelection(std::nullopt);
        // A page newly shown is searched whole: the caret left from the last page says
        // nothing about this one.
        findStart_ = FindStart{std::nullopt, activePane_ ? TextPlace{activePane_->cursorRow(),
                                                                     activePane_->cursorColumn()}
                                                         : TextPlace{}};
    }
    reportPage_.reset();
    indexPage_.reset();
    (indexPage ? indexPage_ : reportPage_) = object;
    // A page object's text does not change: it is read once, when the page is shown, into
    // the room the last page's text took; from the object's own bytes where it offers them.
    const bool report = static_cast<bool>(reportPage_);
    const com::ComPtr<com::IDispatch>& shown = report ? reportPage_ : indexPage_;
    shownBytes_ = bytesInPlace(shown);
    shownTextDue_ = shownBytes_.has_value();
    if (!shownBytes_) {
        shownText_.clear();
        if (const com::DispatchDriver page(shown); page) {
            auto data = page.get<com::Variant>(report ? reportpage::Data : indexpage::Data);
            com::Variant& text = data.value;
            if (data.ok() &&
                (text.vt == com::VT_BSTR || win::SUCCEEDED(text.changeType(com::VT_BSTR))) &&
                text.bstrVal)
                shownText_.assign(text.bstrVal, com::SysStringLen(text.bstrVal));
        }
    }
    lines_.reset();
    lineStarts_.reset();
    if (events) {
        RepaintPanes();
        if (control_) {
            control_->ResetScrollRanges();
            control_->FirePageChanged(PageNumber());
        }
    }
}

Status CQvLensDoc::Shown(Status status, const com::Variant& page, bool indexPage, bool events)
{
    if (status.ok() && status.value == 0) ShowPage(page, indexPage, events);
    return status;
}

com::Variant CQvLensDoc::CriteriaArg() const
{
    return criteria_ ? com::Variant(criteria_.get()) : com::Variant();
}

Status CQvLensDoc::FirstIndexPage()
{
    com::Variant page;
    Status status = version().call<std::int32_t>(version::GetFirstIndexPage, &page, CriteriaArg());
    if (status.ok() && status.value == 0) firstIndexFetched_ = true;
    return Shown(std::move(status), page, true, true);
}

Status CQvLensDoc::FirstPage(bool events)
{
    if (!canNavigate()) return notAsked();
    com::Variant page;
    if (indexNumber_ == 0)
        return Shown(version().call<std::int32_t>(version::GetFirstPage, &page), page, false,
                     events);
    Status status = version().call<std::int32_t>(version::GetFirstIndexPage, &page, CriteriaArg());
    if (status.ok() && status.value == 0) firstIndexFetched_ = true;
    return Shown(std::move(status), page, true, events);
}

Status CQvLensDoc::NextPage(bool events)
{
    if (!canNavigate()) return notAsked();
    com::Variant page;
    if (indexNumber_ == 0)
        return Shown(version().call<std::int32_t>(version::GetNextpage, &page), page, false,
                     events);
    if (!firstIndexFetched_) return FirstIndexPage();
    return Shown(version().call<std::int32_t>(version::GetNextIndexPage, &page), page, true,
                 events);
}

Status CQvLensDoc::PrevPage()
{
    if (!canNavigate()) return notAsked();
    com::Variant page;
    if (indexNumber_ == 0)
        return Shown(version().call<std::int32_t>(version::GetPrevPage, &page), page, false, true);
    if (!firstIndexFetched_) return FirstIndexPage();
    return Shown(version().call<std::int32_t>(version::GetPrevIndexPage, &page), page, true, true);
}

Status CQvLensDoc::LastPage()
{
    if (!canNavigate()) return notAsked();
    com::Variant page;
    if (indexNumber_ == 0)
        return Shown(version().call<std::int32_t>(version::GetLastPage, &page), page, false, true);
    return Shown(version().call<std::int32_t>(version::GetLastIndexPage, &page, CriteriaArg()),
                 page, true, true);
}

Status CQvLensDoc::GoToPage(std::int32_t number, bool events)
{
    if (!canNavigate()) return notAsked();
    com::Variant page;
    return Shown(version().call<std::int32_t>(version::GetPage, number, &page), page, false,
                 events);
}

Status CQvLensDoc::GoToIndexPage(std::int32_t offset, bool events)
{
    if (!canNavigate() || indexNumber_ == 0) return notAsked();
    com::Variant page;
    Status status = version().call<std::int32_t>(version::GetIndexPage, &page, com::Variant(offset),
                                                 CriteriaArg());
    // The index walk goes on from the page shown: Next after it is the page after it, not
    // the index's first.
    if (status.ok() && status.value == 0) firstIndexFetched_ = true;
    return Shown(std::move(status), page, true, events);
}

Status CQvLensDoc::OpenIndex(std::int32_t index)
{
    if (!canNavigate()) {
        firstIndexFetched_ = false;
        return notAsked();
    }
    criteria_.reset();
    firstIndexFetched_ = false;
    if (index == 0) {
        indexNumber_ = 0;
        Status status;
        status.value = 0;
        return status;
    }
    Status status = version().call<std::int32_t>(version::OpenIndex, index);
    if (status.ok() && status.value == 0) indexNumber_ = index;
    return status;
}

Status CQvLensDoc::IndexSearch(com::IDispatch* criteria)
{
    if (!canNavigate() || indexNumber_ == 0) return notAsked();
    if (!criteria) {
        criteria_.reset();
        return notAsked();
    }
    // The call holds its own reference to the criteria; the page found is not shown.
    const com::ComPtr<com::IDispatch> held(criteria);
    com::Variant page;
    Status status = version().call<std::int32_t>(version::GetIndexPage, &page, com::Variant(),
                                                 com::Variant(held.get()));
    if (status.ok() && status.value == 0)
        criteria_ = held;
    else
        criteria_.reset();
    firstIndexFetched_ = false;
    return status;
}

// ---------------------------------------------------------------- the shown position

std::u16string CQvLensDoc::PageText() const
{
    return ShownText();
}

const std::u16string& CQvLensDoc::ShownText() const
{
    if (shownTextDue_) {
        // Into the room the last page's text took: a page as long takes no memory.
        shownText_.resize(shownBytes_->size());
        win::ansiToUtf16(*shownBytes_, shownText_.data());
        shownTextDue_ = false;
    }
    return shownText_;
}

std::int32_t CQvLensDoc::PageNumber() const
{
    if (!open_) return 0;
    if (reportPage_) return readLong(com::DispatchDriver(reportPage_.get()), reportpage::Number);
    if (indexPage_) return readLong(com::DispatchDriver(indexPage_.get()), indexpage::Number);
    return 0;
}

std::int32_t CQvLensDoc::IndexOffSet() const
{
    if (reportPage_) return readLong(com::DispatchDriver(reportPage_.get()), reportpage::Offset);
    if (indexPage_) return readLong(com::DispatchDriver(indexPage_.get()), indexpage::Offset);
    return 0;
}

CQvLensDoc::ShownPlace CQvLensDoc::ShownNow() const
{
    return {static_cast<bool>(reportPage_),
            static_cast<bool>(indexPage_),
            PageNumber(),
            indexNumber_,
            criteria_,
            ShownIndexPlace()};
}

std::optional<IndexPlace> CQvLensDoc::ShownIndexPlace() const
{
    if (!indexPage_) return std::nullopt;
    return indexPlaceOf(com::DispatchDriver(indexPage_.get()));
}

std::optional<std::int32_t> CQvLensDoc::LastPageForUser()
{
    com::Variant last;
    const auto lastStatus = version().call<std::int32_t>(version::GetLastPage, &last);
    if (!lastStatus.ok() || lastStatus.value != 0) return std::nullopt;
    const com::ComPtr<com::IDispatch> lastPage = dispatchOf(last);
    if (!lastPage) return std::nullopt;
    const auto number = com::DispatchDriver(lastPage.get()).get<std::int32_t>(reportpage::Number);
    if (!number.ok()) return std::nullopt;
    return number.value;
}

bool CQvLensDoc::PastLastPageForUser(std::int64_t page)
{
    // Asked only of a refused page, so a run the server refuses nothing costs no request.
    const std::optional<std::int32_t> last = LastPageForUser();
    return last && *last >= 1 && *last < page;
}

std::int32_t CQvLensDoc::RefusedStep(const Status& status, bool first, std::int32_t shownBefore,
                                     const std::optional<IndexPlace>& placeBefore)
{
    const std::int32_t failed = status.ok() && status.value != 0 ? status.value : -1;
    if (!status.ok()) return failed;
    const com::DispatchDriver v = version();
    if (indexNumber_ == 0) {
        // A count that cannot be told (-1, a version that no longer holds its report)
        // confirms no end.
        const auto count = v.get<std::int32_t>(version::PageCount);
        if (count.ok() && count.value >= 0 && shownBefore >= count.value) return 0;
        // Page level security withholds pages the count includes, and the server refuses the
        // step past the last page the user may see: the end is confirmed as an index's is,
        // by the last page the server gives this user being the page shown last.
        if (first || shownBefore < 1) return failed;
        return LastPageForUser() == shownBefore ? 0 : failed;
    }
    // Before the first index page there is no end to confirm: an index walk starts on a
    // page the index holds.
    if (first || !placeBefore) return failed;
    com::Variant last;
    const auto lastStatus = v.call<std::int32_t>(version::GetLastIndexPage, &last, CriteriaArg());
    if (!lastStatus.ok() || lastStatus.value != 0) return failed;
    const com::ComPtr<com::IDispatch> lastPage = dispatchOf(last);
    if (!lastPage || indexPlaceOf(com::DispatchDriver(lastPage.get())) != placeBefore)
        return failed;
    return 0;
}

std::int32_t CQvLensDoc::WalkPages(const std::function<bool()>& events,
                                   const std::function<std::optional<std::int32_t>()>& each)
{
    for (bool first = true;; first = false) {
        const std::int32_t shownBefore = first ? 0 : PageNumber();
        const std::optional<IndexPlace> placeBefore =
            first || indexNumber_ == 0 ? std::nullopt : ShownIndexPlace();
        const Status status = first ? FirstPage(events()) : NextPage(events());
        if (!status.ok() || status.value != 0)
            return RefusedStep(status, first, shownBefore, placeBefore);
        if (const std::optional<std::int32_t> ended = each()) return *ended;
    }
}

std::int32_t CQvLensDoc::ShowAgain(const ShownPlace& shown, bool events)
{
    const std::int32_t restored = [&] {
        if (shown.report) {
            (void)OpenIndex(0);
            return statusOf(shown.pageNumber == 0 ? FirstPage(events)
                                                  : GoToPage(shown.pageNumber, events));
        }
        if (!shown.index) return 0;
        const std::int32_t opened = statusOf(OpenIndex(shown.indexNumber));
        if (opened != 0) return opened;
        // Under criteria too the page shown before comes back: the last page of the run is
        // not what the host believes it shows.
        if (shown.criteria) {
            const std::int32_t searched = statusOf(IndexSearch(shown.criteria.get()));
            if (searched != 0) return searched;
        }
        if (!shown.indexPlace) return statusOf(FirstPage(events));
        return ShowIndexPlace(*shown.indexPlace, events);
    }();
    return restored;
}

std::int32_t CQvLensDoc::EndRun(std::int32_t run, const ShownPlace& shown, bool events)
{
    const std::int32_t restored = ShowAgain(shown, events);
    if (run != 0) return run;
    if (restored == 0) return 0;
    if (!events) AnnounceShown();
    return kDoneButNotShownAgain;
}

std::int32_t CQvLensDoc::ShowIndexPlace(const IndexPlace& place, bool events)
{
    // The index's walk is the only way to an index page without a position: from its first
    // page, quietly, to the page at the place. A refused step ends the search, found or not.
    for (bool first = true;; first = false) {
        const Status status = first ? FirstPage(false) : NextPage(false);
        if (!status.ok() || status.value != 0) return statusOf(status);
        if (ShownIndexPlace() == place) {
            if (events) AnnounceShown();
            return 0;
        }
    }
}

void CQvLensDoc::AnnounceShown()
{
    const bool index = static_cast<bool>(indexPage_);
    const com::ComPtr<com::IDispatch> shown = index ? indexPage_ : reportPage_;
    if (!shown) return;
    ShowPage(com::Variant(shown.get()), index, true);
}

std::int32_t CQvLensDoc::IndexIDNumber() const
{
    if (reportPage_)
        return reportPageIdNumber(
            readLong(com::DispatchDriver(reportPage_.get()), reportpage::Number));
    if (!indexPage_) return 0;
    const com::DispatchDriver page(indexPage_.get());
    const std::int64_t number = readLong(page, indexpage::Number);
    std::int64_t sum = 0;
    for (std::int32_t field = 1; field <= 5; ++field) {
        const std::int64_t row = readLongAt(page, indexpage::Row, field);
        if (row < 0) continue;
        const std::int64_t column = readLongAt(page, indexpage::Column, field);
        sum += (lines().longestLine + 1) * (row + 1) + number + column + 2;
    }
    return joinIdNumber(number, sum);
}

std::u16string CQvLensDoc::TextBetween(int startColumn, int startRow, int endColumn,
                                       int endRow) const
{
    return textBetween(PageText(), startColumn, startRow, endColumn, endRow);
}

void CQvLensDoc::SetActivePane(CPagePane* pane)
{
    // Shown and hidden rather than toggled: a pane whose selection was set while it was
    // not active already shows it.
    if (activePane_ && activePane_ != pane) activePane_->showHighlight(false);
    if (pane && pane != activePane_) pane->showHighlight(true);
    activePane_ = pane;
}

int CQvLensDoc::HeaderRows() const
{
    return PageRows(profile::HeaderRows, exporttemplate::HeaderRows);
}

int CQvLensDoc::FooterRows() const
{
    return PageRows(profile::FooterRows, exporttemplate::FooterRows);
}

int CQvLensDoc::PageRows(com::DISPID profileMember, com::DISPID templateMember) const
{
    std::int32_t rows = 0;
    if (const com::DispatchDriver p = profile())
        rows = readLong(p, profileMember);
    else if (const com::DispatchDriver t = exportTemplate())
        rows = readLong(t, templateMember);
    return std::clamp<std::int32_t>(rows, 0, kMaxPageRows);
}

// The two corners are put in reading order first, so a selection made from its end back to
// its start reads the same text as one made forwards. In definition mode a selection is
// one row, the anchor's, as its highlight shows. A column past its row's end is that row's
// end; a selection that starts past its row's end reads nothing, and says so.
std::optional<CQvLensDoc::SelectedText> CQvLensDoc::GetSelectedText() const
{
    if (!activePane_) return std::nullopt;
    const Selection& s = activePane_->selection();
    if (!s.complete()) return std::nullopt;
    int left = s.anchorColumn;
    int top = s.anchorRow;
    int right = s.endColumn;
    int bottom = definitionMode_ ? s.anchorRow : s.endRow;
    if (top > bottom || (top == bottom && left > right)) {
        std::swap(left, right);
        std::swap(top, bottom);
    }
    if (top == bottom && left == right) return std::nullopt;
    SelectedText selected;
    selected.text = TextBetween(left - 1, top - 1, right - 1, bottom - 1);
    if (selected.text.empty()) return std::nullopt;
    selected.row = top;
    selected.column = left;
    // The length counts what was read, a character a column: on one row its columns, over
    // several rows the text's length.
    selected.length =
        top == bottom ? columnCount(selected.text) : static_cast<int>(selected.text.size());
    selected.inDetail = top > HeaderRows() && top <= lines().lineCount - FooterRows();
    return selected;
}

// ---------------------------------------------------------------- find

namespace {

Status searched(bool found)
{
    Status status;
    status.value = found ? 1 : 0;
    return status;
}

} // namespace

Status CQvLensDoc::FindFirst(std::u16string text, bool matchCase, bool down, int startColumn,
                             int columnLength)
{
    if (!open_) return searched(false);
    find_ = FindSettings{std::move(text), matchCase, startColumn, columnLength};
    return Search(down);
}

Status CQvLensDoc::FindNext(std::u16string text)
{
    find_.text = std::move(text);
    return Search(true);
}

Status CQvLensDoc::FindPrevious(std::u16string text)
{
    find_.text = std::move(text);
    return Search(false);
}

Status CQvLensDoc::Search(bool forward)
{
    const com::DispatchDriver v = version();
    if (!open_ || !v || find_.text.empty()) return searched(false);
    const TextPlace caret = activePane_
                                ? TextPlace{activePane_->cursorRow(), activePane_->cursorColumn()}
                                : TextPlace{};
    // Where the last hit or the last page change left the search, while the caret stands
    // where that left it; once the user moves it, from the caret.
    std::optional<std::size_t> hit;
    if (findStart_ && findStart_->caret == caret) {
        const std::size_t from =
            findStart_->position ? *findStart_->position : (forward ? 0 : ShownText().size());
        hit = findOnPageFrom(ShownText(), from, find_, forward);
    } else {
        hit = findOnPage(ShownText(), caret, find_, forward);
    }
    if (hit) {
        SelectHit(*hit, forward);
        return searched(true);
    }
    const std::int32_t current = PageNumber();
    std::int32_t first = 0;
    std::int32_t last = 0;
    if (forward) {
        const std::int32_t count = readLong(v, version::PageCount);
        if (current >= count) return searched(false);
        first = current + 1;
        last = count;
    } else {
        if (current < 2) return searched(false);
        first = current - 1;
        last = 1;
    }
    const auto flag = [](bool on) {
        com::Variant value;
        value.vt = com::VT_BOOL;
        value.boolVal = static_cast<com::VARIANT_BOOL>(on ? 1 : 0);
        return value;
    };
    // Without a band the server is asked over every column: a length of 0 would make the
    // library send the text's length, a band as narrow as the text at column 1.
    const bool banded = find_.startColumn > 0;
    const std::int32_t column = banded ? find_.startColumn : 1;
    const std::int32_t width = banded ? find_.columnLength : 0xFFFF;
    com::Variant page;
    const auto status =
        v.call<std::int32_t>(version::TextSearch, std::u16string_view(find_.text), &page,
                             flag(forward), flag(find_.matchCase), com::Variant(first),
                             com::Variant(last), com::Variant(column), com::Variant(width));
    // A search call that failed (the server never answered it) is no answer "not found": the
    // host is told, as of a page step that failed.
    if (!status.ok()) return status;
    if (status.value != 0) return searched(false);
    const com::ComPtr<com::IDispatch> found = dispatchOf(page);
    if (!found) return searched(false);
    // The page's offset is where the hit starts, going backwards too.
    const std::int32_t position = readLong(com::DispatchDriver(found.get()), reportpage::Offset);
    ShowPage(page, false, true);
    SelectHit(static_cast<std::size_t>(std::max(0, position)), forward);
    return searched(true);
}

void CQvLensDoc::SelectHit(std::size_t position, bool forward)
{
    if (!activePane_) return;
    const TextPlace at = placeOf(PageText(), position);
    const int length = static_cast<int>(find_.text.size());
    activePane_->setSelection(Selection{at.column, at.row, at.column + length, at.row});
    if (forward)
        activePane_->moveCursor(at.row, at.column + length);
    else
        activePane_->moveCursor(at.row, at.column);
    // The pane keeps its caret within the page's columns: a hit at the end of the longest
    // line leaves it on the hit, so searching on starts from the hit's end rather than the
    // caret, or it would find the same hit again.
    findStart_ = FindStart{forward ? position + find_.text.size() : position,
                           TextPlace{activePane_->cursorRow(), activePane_->cursorColumn()}};
}

// ---------------------------------------------------------------- notes

std::optional<std::u16string> CQvLensDoc::AnnotationText(std::u16string& failure) const
{
    if (!open_) return std::u16string();
    const bool report = static_cast<bool>(reportPage_);
    const com::DispatchDriver page(report ? reportPage_ : indexPage_);
    if (!page) return std::u16string();
    com::Variant note;
    const auto status = page.call<std::int32_t>(
        report ? reportpage::GetAnnotation : indexpage::GetAnnotation, &note);
    // A note that did not come is no page without a note: the host is told.
    if (!status.ok() || status.value != 0) {
        failure = status.error.description;
        return std::nullopt;
    }
    if (note.vt == com::VT_EMPTY || note.vt == com::VT_NULL) return std::u16string();
    if (win::FAILED(note.changeType(com::VT_BSTR))) return std::nullopt;
    if (!note.bstrVal) return std::u16string();
    return std::u16string(note.bstrVal, com::SysStringLen(note.bstrVal));
}

bool CQvLensDoc::SaveAnnotationText(std::u16string_view text)
{
    if (!open_) return false;
    const bool report = static_cast<bool>(reportPage_);
    const com::DispatchDriver page(report ? reportPage_ : indexPage_);
    if (!page) return false;
    const auto status = page.call<std::int32_t>(
        report ? reportpage::SaveAnnotation : indexpage::SaveAnnotation, text);
    return status.ok() && status.value == 0;
}

bool CQvLensDoc::DeleteAnnotationText()
{
    if (!open_) return false;
    const bool report = static_cast<bool>(reportPage_);
    const com::DispatchDriver page(report ? reportPage_ : indexPage_);
    if (!page) return false;
    const auto status = page.call<std::int32_t>(report ? reportpage::DeleteAnnotation
                                                       : indexpage::DeleteAnnotation);
    return status.ok() && status.value == 0;
}

// ---------------------------------------------------------------- fonts

void CQvLensDoc::ApplyFont(gdi::HFONT font)
{
    if (!open_) return;
    for (CPagePane* pane : panes_)
        pane->takeFont(font);
    if (definitionMode_ && profile()) {
        const CPagePane* reference = ReferencePane();
        const Cell cell = cellOf(reference ? reference->memoryDC() : 0);
        // Before the first cell is known there is nothing to rescale from.
        if (!resizeOverlay_ && cellWidth_ > 0 && cellHeight_ > 0) {
            const float fx = static_cast<float>(cell.width) / static_cast<float>(cellWidth_);
            const double fy = static_cast<double>(cell.height) / cellHeight_;
            overlayRect_.left = static_cast<int>(overlayRect_.left * fx);
            overlayRect_.right = static_cast<int>(overlayRect_.right * fx);
            overlayRect_.top = static_cast<int>(overlayRect_.top * fy);
            overlayRect_.bottom = static_cast<int>(overlayRect_.bottom * fy);
            overlayDisplay_ = overlayRect_;
            overlayDisplay_.left += kTextMargin;
            overlayDisplay_.right += kTextMargin;
            WriteOverlayToProfile();
        }
        cellWidth_ = cell.width;
        cellHeight_ = cell.height;
        if (const auto description = gdi::GetFontObject(font)) {
            const com::DispatchDriver p = profile();
            const int dpiY = control_ ? control_->WindowDpiY() : gdi::logicalDpi();
            const int hundredths = gdi::MulDiv(std::abs(description->lfHeight), 7200, dpiY);
            (void)p.put(profile::FontName, com::Bstr::fromAnsi(description->lfFaceName));
            (void)p.put(profile::FontSize, static_cast<std::int32_t>((hundredths + 50) / 100));
            (void)p.put(profile::FontBold,
                        std::int32_t{description->lfWeight > gdi::FW_NORMAL ? 1 : 0});
        }
        changed_ = true;
    }
    RepaintPanes();
}

void CQvLensDoc::RepaintPanes()
{
    for (CPagePane* pane : panes_)
        pane->refresh();
}

// ---------------------------------------------------------------- layout and drawing

void CQvLensDoc::LayOut(gdi::HDC dc)
{
    if (!open_) return;
    const Cell cell = cellOf(dc);
    const int w = cell.width;
    const int h = cell.height;
    overlayDisplay_ = {};
    if (overlay_) {
        const int dpiX = dc ? gdi::GetDeviceCaps(dc, gdi::LOGPIXELSX) : gdi::logicalDpi();
        const int dpiY = dc ? gdi::GetDeviceCaps(dc, gdi::LOGPIXELSY) : gdi::logicalDpi();
        if (overlayRect_.left == 0 && overlayRect_.right == 0)
            overlayRect_.right = gdi::MulDiv(overlay_->widthHimetric(), dpiX, 2540);
        if (overlayRect_.top == 0 && overlayRect_.bottom == 0)
            overlayRect_.bottom = gdi::MulDiv(overlay_->heightHimetric(), dpiY, 2540);
        const double sx = cellWidth_ > 0 ? static_cast<double>(w) / cellWidth_ : 1.0;
        const double sy = cellHeight_ > 0 ? static_cast<double>(h) / cellHeight_ : 1.0;
        overlayDisplay_ = {static_cast<int>(overlayRect_.left * sx) + kTextMargin,
                           static_cast<int>(overlayRect_.top * sy),
                           static_cast<int>(overlayRect_.right * sx) + kTextMargin,
                           static_cast<int>(overlayRect_.bottom * sy)};
    }
    const std::int64_t textWidth = static_cast<std::int64_t>(lines().longestLine) * w + kTextMargin;
    const std::int64_t textHeight = static_cast<std::int64_t>(lines().lineCount) * h;
    std::int64_t pageWidth = textWidth;
    std::int64_t pageHeight = textHeight;
    columns_ = lines().longestLine;
    visibleRows_ = lines().lineCount;
    if (showOverlay_ && textWidth <= overlayDisplay_.right) {
        pageWidth = overlayDisplay_.right;
        columns_ = (overlayDisplay_.right - kTextMargin) / w;
    }
    if (showOverlay_ && textHeight <= overlayDisplay_.bottom) {
        pageHeight = overlayDisplay_.bottom;
        visibleRows_ = overlayDisplay_.bottom / h;
    }
    pageHeight += h;
    constexpr std::int64_t kLimit = 0x7FFFFFFF;
    pageExtent_ = {0, 0, static_cast<int>(std::min(pageWidth, kLimit)),
                   static_cast<int>(std::min(pageHeight, kLimit))};
    if (dc) {
        // The whole printable height: rounding it to inches would let the last rows of a
        // sheet fall off its bottom.
        printPageHeight_ = gdi::GetDeviceCaps(dc, gdi::VERTRES);
    }
}

void CQvLensDoc::Draw(gdi::HDC dc, CPagePane& pane)
{
    if (!control_ || !dc) return;
    LayOut(dc);
    const double ratio = gdi::devicePixelRatio();
    const QSize drawn(
        std::min<int>(pageExtent_.right, static_cast<int>(kMaxBitmapWidth / ratio)),
        std::min<int>(pageExtent_.bottom, static_cast<int>(kMaxBitmapHeight / ratio)));
    OwnedObject bitmap;
    {
        const WindowDCLease window(control_->Window());
        bitmap = OwnedObject(gdi::CreateCompatibleBitmap(window.get(), std::max(1, drawn.width()),
                                                         std::max(1, drawn.height())));
    }
    if (!bitmap) return;
    pane.replaceBitmap(std::move(bitmap));
    pane.setBitmapSize(drawn);
    const gdi::RECT extent{0, 0, drawn.width(), drawn.height()};
    gdi::FillRect(dc, extent, gdi::GetStockObject(gdi::WHITE_BRUSH));
    if (showOverlay_) DrawOverlay(dc);
    if (open_) {
        const Cell cell = cellOf(dc);
        // Characters past the bitmap's right edge are never seen: they are not drawn.
        const int maxColumns = (drawn.width() - kTextMargin) / cell.width + 1;
        // Nor are rows below the bitmap's bottom edge.
        const int maxRows = drawn.height() / cell.height + 1;
        DrawText(dc, PageText(), cell.height, std::max(0, maxColumns), maxRows);
        drawnOver_.Clear();
        if (indexPage_) DrawIndexMarks(dc);
        DrawFrames(dc);
    }
    DrawHeaderFooter(dc);
}

void CQvLensDoc::DrawText(gdi::HDC dc, std::u16string_view text, int rowHeight, int maxColumns,
                          int maxRows)
{
    if (text.empty()) return;
    const int previousMode = gdi::SetBkMode(dc, gdi::TRANSPARENT);
    forEachRow(text, [&](int row, std::u16string_view line) {
        if (line.empty() || row > maxRows) return;
        if (static_cast<int>(line.size()) > maxColumns) line = line.substr(0, maxColumns);
        gdi::TextOutW(dc, kTextMargin, row * rowHeight, line);
    });
    gdi::SetBkMode(dc, previousMode);
}

int CQvLensDoc::IndexFieldType(int field) const
{
    const com::DispatchDriver v = version();
    if (!v) return -1;
    com::Variant definition;
    auto status = v.call<std::int32_t>(version::GetFirstIndexDef, &definition);
    while (status.ok() && status.value == 0) {
        const com::DispatchDriver def(dispatchOf(definition));
        if (def && readLong(def, indexdef::IndexNumber) == indexNumber_) {
            com::Variant indexField;
            auto fieldStatus = def.call<std::int32_t>(indexdef::GetFirstIndexField, &indexField);
            while (fieldStatus.ok() && fieldStatus.value == 0) {
                const com::DispatchDriver fld(dispatchOf(indexField));
                if (fld && readLong(fld, indexfld::OrderNum) + 1 == field)
                    return readLong(fld, indexfld::Type);
                indexField.clear();
                fieldStatus = def.call<std::int32_t>(indexdef::GetNextIndexField, &indexField);
            }
            return -1;
        }
        definition.clear();
        status = v.call<std::int32_t>(version::GetNextIndexDef, &definition);
    }
    return -1;
}

// Each index value on an index page is outlined, two pixels wide, over the characters
// it takes.
void CQvLensDoc::DrawIndexMarks(gdi::HDC dc)
{
    const com::DispatchDriver page(indexPage_.get());
    const Cell cell = cellOf(dc);
    for (std::int32_t field = 1; field <= 5; ++field) {
        const std::int32_t row = readLongAt(page, indexpage::Row, field);
        if (row < 0) continue;
        std::int32_t length = readLongAt(page, indexpage::FieldLength, field);
        // Servers send the slots of an index's unused fields too, at row 0 with length 0:
        // such a slot marks nothing.
        if (length <= 0) continue;
        const int type = IndexFieldType(field);
        if (type == 4 || type == 6 || type == 8) length = 10;
        const std::int32_t column = readLongAt(page, indexpage::Column, field) + 1;
        const int left = (column - 1) * cell.width + kTextMargin;
        const int right = left + length * cell.width;
        const int top = row * cell.height;
        const int bottom = top + cell.height;
        const OwnedObject pen(gdi::CreatePen(gdi::PS_SOLID, 2, gdi::RGB(0, 0, 0)));
        const SelectionScope selected(dc, pen.get());
        gdi::MoveToEx(dc, left, top, nullptr);
        gdi::LineTo(dc, right, top);
        gdi::LineTo(dc, right, bottom);
        gdi::LineTo(dc, left, bottom);
        gdi::LineTo(dc, left, top - 1);
        drawnOver_.AddLine(left, top, right, top, 2);
        drawnOver_.AddLine(right, top, right, bottom, 2);
        drawnOver_.AddLine(left, bottom, right, bottom, 2);
        drawnOver_.AddLine(left, top - 1, left, bottom, 2);
    }
}

void CQvLensDoc::DrawOverlay(gdi::HDC dc)
{
    if (!open_ || !overlay_) return;
    const int width = overlay_->widthHimetric();
    const int height = overlay_->heightHimetric();
    const gdi::RECT& r = overlayDisplay_;
    overlay_->render(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, 0, height, width,
                     -height);
    if (definitionMode_ && resizeOverlay_) {
        const OwnedObject pen(gdi::CreatePen(gdi::PS_SOLID, 3, gdi::RGB(0, 0, 255)));
        const SelectionScope selectedPen(dc, pen.get());
        const SelectionScope selectedBrush(dc, gdi::GetStockObject(gdi::NULL_BRUSH));
        gdi::Rectangle(dc, r.left, r.top, r.right, r.bottom);
    }
}

void CQvLensDoc::DrawHeaderFooter(gdi::HDC dc)
{
    const bool byProfile = open_ && profile() && definitionMode_;
    const bool byTemplate = exportTemplate() && showExportFields;
    if (!byProfile && !byTemplate) return;
    const int lineHeight = cellOf(dc).height;
    const OwnedObject pen(gdi::CreatePen(gdi::PS_DASH, 1, gdi::GetSysColor(gdi::COLOR_BTNSHADOW)));
    const SelectionScope selectedPen(dc, pen.get());
    gdi::LOGFONT arial;
    arial.lfFaceName = "ARIAL";
    arial.lfHeight = -gdi::MulDiv(10, gdi::GetDeviceCaps(dc, gdi::LOGPIXELSY), 72);
    const OwnedObject labelFont(gdi::CreateFontIndirect(arial));
    const SelectionScope selectedFont(dc, labelFont.get());
    const gdi::COLORREF previousColour =
        gdi::SetTextColor(dc, gdi::GetSysColor(gdi::COLOR_BTNSHADOW));
    const int previousMode = gdi::SetBkMode(dc, gdi::TRANSPARENT);
    const int c = cellOf(dc).width;

    // Both lines stay on the page, where they can be grabbed, also when the sample page is
    // shorter than the rows they stand for.
    headerLineY_ = std::min(HeaderRows(), lines().lineCount) * lineHeight;
    footerLineY_ = std::max(0, lines().lineCount - FooterRows()) * lineHeight;

    const int pageWidth = pageExtent_.right;
    gdi::TEXTMETRIC labelMetrics;
    (void)gdi::GetTextMetrics(dc, labelMetrics);
    // Each label stands inside the band it names, its foot on the header's line and its
    // head on the footer's, so that it covers no detail row (the header's label keeps to
    // the page when the page has no header rows).
    const auto line = [&](int y, std::string_view label, int top) {
        const int gap = (pageWidth - (static_cast<int>(label.size()) + 2) * c) / 2;
        gdi::MoveToEx(dc, 0, y, nullptr);
        gdi::LineTo(dc, gap, y);
        gdi::MoveToEx(dc, pageWidth - gap, y, nullptr);
        gdi::LineTo(dc, pageWidth, y);
        gdi::TextOut(dc, gap + c, top, label);
    };
    line(headerLineY_, "(Header)", std::max(0, headerLineY_ - labelMetrics.tmHeight));
    line(footerLineY_, "(Footer)", footerLineY_);
    gdi::SetBkMode(dc, previousMode);
    gdi::SetTextColor(dc, previousColour);
}

} // namespace lens
