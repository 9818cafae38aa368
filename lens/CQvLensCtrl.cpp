/*
 * Puts a report viewer in the hands of a COM host. The members translate automation types, pass
 * the work to the document and turn its result into an HRESULT, for page steps and finds through
 * answer and answerFound. The control owns the version, profile and template objects and the
 * document reads them back through it, so a host puts those first, then calls OpenReport, then a
 * navigation member. Font changes meet in FontChanged, which makes a new font and hands it to the
 * document. The host can destroy the window while the control lives, so window_ is tested before
 * use.
 */
#include "lens/CQvLensCtrl.h"

#include "lens/CPagePane.h"
#include "lens/FitFont.h"
#include "lens/QvLinkDispids.h"

#include "platform/com/Bstr.h"
#include "platform/com/ErrorInfo.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Dpi.h"
#include "platform/gdi/Objects.h"
#include "platform/win/CodePage.h"

#include <algorithm>

namespace lens {

namespace {

// Automation's true is -1, not 1, so a C++ bool is mapped here before a host sees it.
VARIANT_BOOL variantBool(bool value)
{
    return value ? com::VARIANT_TRUE : com::VARIANT_FALSE;
}

// The copy takes a reference of its own and detach passes that one to the caller, so the held
// pointer keeps its count. An empty object gives a null *out with S_OK, not an error.
HRESULT giveObject(const com::ComPtr<IDispatch>& object, IDispatch** out)
{
    if (!out) return win::E_POINTER;
    *out = com::ComPtr<IDispatch>(object).detach();
    return win::S_OK;
}

template <class T> HRESULT give(T value, T* out)
{
    if (!out) return win::E_POINTER;
    *out = value;
    return win::S_OK;
}

} // namespace

// The document is a member and is complete before the window is built on references to it and to
// this control. The four panes are numbered from kFirstPane; the first starts as the active one,
// which the document reads for caret and selection.
CQvLensCtrl::CQvLensCtrl() : stockFont_(ui::StdFont::create(QStringLiteral("Courier New"), 10))
{
    document_.SetControl(this);
    window_ = new LensWindow(document_, *this);
    setWidget(window_);
    for (int id = LensWindow::kFirstPane; id < LensWindow::kFirstPane + 4; ++id)
        document_.AddPane(window_->pane(id));
    document_.SetActivePane(window_->pane(LensWindow::kFirstPane));
    // The handler captures a bare this, so it must be removed before the control goes.
    stockFont_->setChangeHandler([this](com::DISPID) { StockFontChanged(); });
}

CQvLensCtrl::~CQvLensCtrl()
{
    // A host may still hold the font it got from get_Font after the control is gone; with the
    // handler left in place, the next change to that font would call into a destroyed object.
    stockFont_->setChangeHandler(nullptr);
    // The window goes before the document it draws.
    delete window_.data();
}

// ---------------------------------------------------------------- held objects

HRESULT CQvLensCtrl::get_ReportVersion(IDispatch** version)
{
    return giveObject(version_, version);
}

// Stores the object and opens nothing. The document asks the control for the version each time it
// needs one, so a new version counts from the next call; after a null, page steps answer -1.
HRESULT CQvLensCtrl::put_ReportVersion(IDispatch* version)
{
    version_ = com::ComPtr<IDispatch>(version);
    modified_ = true;
    return win::S_OK;
}

HRESULT CQvLensCtrl::get_ReportProfile(IDispatch** profile)
{
    return giveObject(profile_, profile);
}

HRESULT CQvLensCtrl::put_ReportProfile(IDispatch* profile)
{
    profile_ = com::ComPtr<IDispatch>(profile);
    // Definition mode follows the presence of a profile; OpenReport settles it again by the same
    // test.
    document_.SetDefinitionMode(profile != nullptr);
    modified_ = true;
    return win::S_OK;
}

HRESULT CQvLensCtrl::get_ExportTemplate(IDispatch** exportTemplate)
{
    return giveObject(template_, exportTemplate);
}

HRESULT CQvLensCtrl::put_ExportTemplate(IDispatch* exportTemplate)
{
    template_ = com::ComPtr<IDispatch>(exportTemplate);
    modified_ = true;
    // The template gives the header and footer rows when there is no profile, so what is drawn
    // from it has to be rebuilt at once.
    return Refresh();
}

// ---------------------------------------------------------------- properties

HRESULT CQvLensCtrl::get_PageCount(std::int32_t* count)
{
    if (!count) return win::E_POINTER;
    *count = 0;
    // No version is an ordinary state and counts 0 pages. With one, the count is asked of it on
    // each call; a failed read leaves the 0 set above and returns the error.
    if (!version_) return win::S_OK;
    return answer(com::DispatchDriver(version_).get<std::int32_t>(version::PageCount), count);
}

// The value is dropped, since the count comes from the version; the put still succeeds and marks
// the control modified.
HRESULT CQvLensCtrl::put_PageCount(std::int32_t)
{
    modified_ = true;
    return win::S_OK;
}

HRESULT CQvLensCtrl::get_PageNumber(std::int32_t* number)
{
    return give(document_.PageNumber(), number);
}

HRESULT CQvLensCtrl::get_DefinitionMode(VARIANT_BOOL* on)
{
    return give(variantBool(document_.DefinitionMode()), on);
}

HRESULT CQvLensCtrl::get_HasChanged(VARIANT_BOOL* changed)
{
    return give(variantBool(document_.Changed()), changed);
}

HRESULT CQvLensCtrl::put_HasChanged(VARIANT_BOOL changed)
{
    document_.SetChanged(changed != com::VARIANT_FALSE);
    modified_ = true;
    return win::S_OK;
}

HRESULT CQvLensCtrl::get_Annotation(BSTR* text)
{
    if (!text) return win::E_POINTER;
    *text = nullptr;
    std::u16string failure;
    // An empty string means that there is no note, no page or no open report; an empty optional
    // means that the read failed.
    const std::optional<std::u16string> note = document_.AnnotationText(failure);
    // A note that could not be read is an error of the property, as one that could not be
    // saved is: "" would tell the host that the page has none.
    if (!note) {
        // The failure text stays empty when a note arrived but could not be converted to a string,
        // hence the general message.
        com::setErrorInfo(u"QvLens",
                          failure.empty() ? u"The annotation could not be read" : failure);
        return win::E_FAIL;
    }
    *text = com::Bstr(*note).detach();
    return win::S_OK;
}

HRESULT CQvLensCtrl::put_Annotation(BSTR text)
{
    // The length comes from the BSTR, so embedded nulls survive. A null or empty text is saved as
    // an empty note; removing a note is DeleteAnnotation's work.
    const bool saved = document_.SaveAnnotationText(
        text ? std::u16string_view(text, com::SysStringLen(text)) : std::u16string_view());
    modified_ = true;
    // A note the server did not keep is an error of the property, so that the host can
    // say so and keep the text for another try.
    if (!saved) {
        com::setErrorInfo(u"QvLens", u"The annotation could not be saved");
        return win::E_FAIL;
    }
    return win::S_OK;
}

HRESULT CQvLensCtrl::get_ViewOverlay(VARIANT_BOOL* on)
{
    return give(variantBool(document_.ShowOverlay()), on);
}

HRESULT CQvLensCtrl::put_ViewOverlay(VARIANT_BOOL on)
{
    const bool show = on != com::VARIANT_FALSE;
    modified_ = true;
    if (show == document_.ShowOverlay()) return win::S_OK;
    document_.SetShowOverlay(show);
    document_.RepaintPanes();
    // The page grows to the overlay's edge where the overlay reaches past the text, so showing or
    // hiding it can change how far the panes scroll.
    ResetScrollRanges();
    return win::S_OK;
}

HRESULT CQvLensCtrl::get_ResizeOverlay(VARIANT_BOOL* on)
{
    return give(variantBool(document_.ResizeOverlay()), on);
}

HRESULT CQvLensCtrl::put_ResizeOverlay(VARIANT_BOOL on)
{
    // The document ignores this unless a report is open and an overlay picture is loaded, so the
    // property can read back unchanged.
    document_.SetResizeOverlay(on != com::VARIANT_FALSE);
    modified_ = true;
    return win::S_OK;
}

HRESULT CQvLensCtrl::get_ViewReportFields(VARIANT_BOOL* on)
{
    return give(variantBool(document_.showReportFields), on);
}

HRESULT CQvLensCtrl::put_ViewReportFields(VARIANT_BOOL on)
{
    document_.showReportFields = on != com::VARIANT_FALSE;
    modified_ = true;
    return win::S_OK;
}

HRESULT CQvLensCtrl::get_ViewIndexFields(VARIANT_BOOL* on)
{
    return give(variantBool(document_.showIndexFields), on);
}

HRESULT CQvLensCtrl::put_ViewIndexFields(VARIANT_BOOL on)
{
    document_.showIndexFields = on != com::VARIANT_FALSE;
    modified_ = true;
    return win::S_OK;
}

HRESULT CQvLensCtrl::get_ViewExportFields(VARIANT_BOOL* on)
{
    return give(variantBool(document_.showExportFields), on);
}

HRESULT CQvLensCtrl::put_ViewExportFields(VARIANT_BOOL on)
{
    // This flag also decides whether the template's header and footer lines are drawn. Only the
    // flag changes here; no repaint is requested.
    document_.showExportFields = on != com::VARIANT_FALSE;
    modified_ = true;
    return win::S_OK;
}

HRESULT CQvLensCtrl::get_IndexOffSet(std::int32_t* offset)
{
    return give(document_.IndexOffSet(), offset);
}

HRESULT CQvLensCtrl::get_IndexIDNumber(std::int32_t* number)
{
    return give(document_.IndexIDNumber(), number);
}

// ---------------------------------------------------------------- report and navigation

HRESULT CQvLensCtrl::answer(const Status& status, std::int32_t* out)
{
    if (!out) return win::E_POINTER;
    // ok() speaks of the call, not of the answer: a step the server refused, or the -1 of a step
    // that was not asked, still returns S_OK with the number in *out. On a failed call *out is
    // left alone.
    if (!status.ok()) {
        // The QvLink object's own error goes on to the host as this member's.
        if (!status.error.description.empty())
            com::setErrorInfo(status.error.source, status.error.description);
        // DISP_E_EXCEPTION only says that the object raised an error, so its own code is preferred
        // when that is a failure: with scode 0x80004005 the host gets 0x80004005, with scode 0 it
        // gets DISP_E_EXCEPTION.
        return status.hr == win::DISP_E_EXCEPTION && win::FAILED(status.error.scode)
                   ? status.error.scode
                   : status.hr;
    }
    *out = status.value;
    return win::S_OK;
}

HRESULT CQvLensCtrl::answerFound(const Status& status, VARIANT_BOOL* out)
{
    // A search whose server call failed fails as a call, with the call's error, as a page
    // step does: the result says only found or not found.
    std::int32_t found = 0;
    // The number goes to a local first, so a failed search leaves the caller's *out untouched.
    if (const HRESULT hr = answer(status, &found); win::FAILED(hr)) return hr;
    return give(variantBool(found != 0), out);
}

HRESULT CQvLensCtrl::OpenReport(VARIANT_BOOL* result)
{
    if (!result) return win::E_POINTER;
    *result = variantBool(document_.OpenReport());
    return win::S_OK;
}

HRESULT CQvLensCtrl::FirstPage(std::int32_t* status)
{
    // True asks for events: when a page comes, the host hears of the change before and after it,
    // and the selections are cleared. PrevPage and LastPage take no flag because they announce
    // their page in any case.
    return answer(document_.FirstPage(true), status);
}

HRESULT CQvLensCtrl::NextPage(std::int32_t* status)
{
    return answer(document_.NextPage(true), status);
}

HRESULT CQvLensCtrl::PrevPage(std::int32_t* status)
{
    return answer(document_.PrevPage(), status);
}

HRESULT CQvLensCtrl::LastPage(std::int32_t* status)
{
    return answer(document_.LastPage(), status);
}

// Shows a report page even while an index is open. The index stays open, so a following NextPage
// steps through the index again.
HRESULT CQvLensCtrl::GoToPage(std::int32_t PageNumber, std::int32_t* status)
{
    return answer(document_.GoToPage(PageNumber, true), status);
}

// Index 0 returns to plain report pages without asking the server. Opening an index shows no page
// and drops earlier search criteria; the next NextPage or PrevPage then shows the index's first
// page.
HRESULT CQvLensCtrl::OpenIndex(std::int32_t IndexNumber, std::int32_t* status)
{
    return answer(document_.OpenIndex(IndexNumber), status);
}

HRESULT CQvLensCtrl::IndexSearch(IDispatch* criteria, std::int32_t* status)
{
    criteria_ = com::ComPtr<IDispatch>(criteria);
    // The page found is not shown. On status 0 the document keeps the criteria, and the next step
    // starts at the first index page that meets them; a null while an index is open clears them
    // and answers -1.
    return answer(document_.IndexSearch(criteria), status);
}

HRESULT CQvLensCtrl::GoToIndexPage(std::int32_t IndexOffSet, std::int32_t* status)
{
    return answer(document_.GoToIndexPage(IndexOffSet), status);
}

HRESULT CQvLensCtrl::DeleteAnnotation(VARIANT_BOOL* result)
{
    // False covers a refusal by the server as well as no open report or no page.
    return give(variantBool(document_.DeleteAnnotationText()), result);
}

HRESULT CQvLensCtrl::Refresh()
{
    document_.RebuildFrames();
    document_.RepaintPanes();
    ResetScrollRanges();
    return win::S_OK;
}

HRESULT CQvLensCtrl::GetSelectedText(BSTR* Text, std::int32_t* Row, std::int32_t* Column,
                                     std::int32_t* Length, VARIANT_BOOL* InDetailArea,
                                     VARIANT_BOOL* result)
{
    // Only result is required; the other pointers may be null when the host does not want them.
    if (!result) return win::E_POINTER;
    const auto selected = document_.GetSelectedText();
    if (Text) {
        // Text is replaced even when nothing is selected, then by an empty string, while the
        // numbers below keep what the caller had in them. Row and Column count from 1.
        com::SysReplaceString(
            Text, com::Bstr(selected ? std::u16string_view(selected->text) : u"").detach());
    }
    *result = variantBool(selected.has_value());
    if (!selected) return win::S_OK;
    if (Row) *Row = selected->row;
    if (Column) *Column = selected->column;
    if (Length) *Length = selected->length;
    if (InDetailArea) *InDetailArea = variantBool(selected->inDetail);
    return win::S_OK;
}

HRESULT CQvLensCtrl::ResetSplitBars()
{
    if (window_) window_->removeSplits(true, true);
    return win::S_OK;
}

namespace {

std::u16string textOf(BSTR text)
{
    return text ? std::u16string(text, com::SysStringLen(text)) : std::u16string();
}

} // namespace

// The text, case and column band stay in the document: FindNext and FindPrevious replace the text
// and reuse the rest. The shown page is searched first, and the server is asked for other pages
// only when it holds no further hit.
HRESULT CQvLensCtrl::FindFirst(BSTR Text, VARIANT_BOOL MatchCase, VARIANT_BOOL Down,
                               std::int32_t StartColumn, std::int32_t ColumnLength,
                               VARIANT_BOOL* result)
{
    // Hosts pass 1 for true; a host that passes the automation true (-1) means the same.
    return answerFound(
        document_.FindFirst(textOf(Text), MatchCase != 0, Down != 0, StartColumn, ColumnLength),
        result);
}

HRESULT CQvLensCtrl::FindNext(BSTR Text, VARIANT_BOOL* result)
{
    return answerFound(document_.FindNext(textOf(Text)), result);
}

HRESULT CQvLensCtrl::FindPrevious(BSTR Text, VARIANT_BOOL* result)
{
    return answerFound(document_.FindPrevious(textOf(Text)), result);
}

HRESULT CQvLensCtrl::PrintPage(std::int32_t hDC, VARIANT_BOOL FitToPage, BSTR FileName,
                               std::int32_t* result)
{
    if (!result) return win::E_POINTER;
    // Cleared before the event, not after: events are synchronous, so a host may call
    // CancelPrinting from its handler, and a later reset would lose that request.
    document_.printCancel = false;
    fireEvent(kStartedPrinting);
    *result = document_.PrintPage(hDC, FitToPage != com::VARIANT_FALSE,
                                  win::utf16ToAnsi(textOf(FileName)));
    // Fired whatever the outcome, so each start has its finish; success or failure is told by
    // *result, not by the HRESULT.
    fireEvent(kFinishedPrinting);
    ResetScrollRanges();
    return win::S_OK;
}

HRESULT CQvLensCtrl::PrintReport(std::int32_t hDC, VARIANT_BOOL FitToPage, BSTR FileName,
                                 BSTR Range, std::int32_t IndexNumber, IDispatch* IndexSearch,
                                 std::int32_t* result)
{
    if (!result) return win::E_POINTER;
    document_.printCancel = false;
    fireEvent(kStartedPrinting);
    *result = document_.PrintReport(hDC, FitToPage != com::VARIANT_FALSE,
                                    win::utf16ToAnsi(textOf(FileName)), textOf(Range), IndexNumber,
                                    IndexSearch);
    fireEvent(kFinishedPrinting);
    ResetScrollRanges();
    return win::S_OK;
}

// File names reach the file system as UTF-8, whatever characters the host used.
HRESULT CQvLensCtrl::ExportPage(BSTR FileName, VARIANT_BOOL OverWrite, IDispatch* ExportTemplate,
                                std::int32_t* result)
{
    if (!result) return win::E_POINTER;
    document_.exportCancel = false;
    fireEvent(kStartedExport);
    *result = document_.ExportPage(win::utf16ToUtf8(textOf(FileName)),
                                   OverWrite != com::VARIANT_FALSE, ExportTemplate);
    fireEvent(kFinishedExport);
    return win::S_OK;
}

HRESULT CQvLensCtrl::ExportReport(BSTR FileName, VARIANT_BOOL OverWrite, BSTR Range,
                                  std::int32_t IndexNumber, IDispatch* IndexSearch,
                                  IDispatch* ExportTemplate, VARIANT_BOOL AutoExport,
                                  std::int32_t* result)
{
    if (!result) return win::E_POINTER;
    // The same order as in printing, so that a CancelExport made from the start event holds.
    document_.exportCancel = false;
    fireEvent(kStartedExport);
    *result = document_.ExportReport(win::utf16ToUtf8(textOf(FileName)),
                                     OverWrite != com::VARIANT_FALSE, textOf(Range), IndexNumber,
                                     IndexSearch, ExportTemplate, AutoExport != com::VARIANT_FALSE);
    fireEvent(kFinishedExport);
    ResetScrollRanges();
    return win::S_OK;
}

HRESULT CQvLensCtrl::ClearSelect()
{
    if (!window_) return win::S_OK;
    // Each pane has its own selection, so clearing the active one would not be enough.
    for (int id = LensWindow::kFirstPane; id < LensWindow::kFirstPane + 4; ++id)
        window_->pane(id)->setSelection(std::nullopt);
    return win::S_OK;
}

HRESULT CQvLensCtrl::SetOverlaySize(std::int32_t X, std::int32_t Y, std::int32_t Width,
                                    std::int32_t Height)
{
    // The sums are made in 64 bits and then cut to plus or minus 0x40000000: an X of 2147483647
    // gives a left of 2147483652, which is stored as 1073741824 instead of wrapping to a negative
    // number.
    const auto at = [](std::int64_t value) {
        return static_cast<int>(std::clamp<std::int64_t>(value, -0x40000000LL, 0x40000000LL));
    };
    // The 5 equals the document's text margin. X 10 with Width 100 gives a left of 15 and a right
    // of 115; the width is added to the shifted left, so it is kept.
    const std::int64_t left = std::int64_t{X} + 5;
    document_.SetOverlayRect({at(left), at(Y), at(left + Width), at(std::int64_t{Y} + Height)});
    return win::S_OK;
}

HRESULT CQvLensCtrl::FitToPage()
{
    const LensWindow* window = window_.data();
    const CPagePane* pane = window ? window->currentPane() : nullptr;
    if (!pane) return win::S_OK;
    // FitFont works on a copy; the result takes effect only through SetControlFont below, which
    // rebuilds nothing if the font is the same.
    gdi::LOGFONT font = controlFontDescription_;
    const gdi::RECT area{0, 0, pane->width(), 0};
    // When no size fits, the font is set again unchanged.
    const WindowDCLease dc(window_.data());
    (void)FitFont(dc.get(), font, area, document_.Columns(), document_.VisibleRows());
    SetControlFont(font);
    return win::S_OK;
}

HRESULT CQvLensCtrl::CancelPrinting()
{
    // Only raises a flag. Raised between runs it has no effect, because the next run clears it
    // first.
    document_.printCancel = true;
    return win::S_OK;
}

HRESULT CQvLensCtrl::CancelExport()
{
    document_.exportCancel = true;
    return win::S_OK;
}

// ---------------------------------------------------------------- stock properties

HRESULT CQvLensCtrl::get_Font(IDispatch** font)
{
    // The host gets the live font, not a copy: setting a property on it comes back through
    // StockFontChanged and redraws the page.
    return giveObject(com::ComPtr<IDispatch>(stockFont_.get()), font);
}

HRESULT CQvLensCtrl::put_Font(IDispatch* font)
{
    ui::FontDescription description;
    // Tested before anything is touched, so a null or unreadable font leaves the current one as it
    // was.
    if (!font || !ui::describeFont(font, description)) return win::E_INVALIDARG;
    const gdi::LOGFONT before = stockFont_->logFont(WindowDpiY());
    // The description is copied into the existing font object, which keeps the change handler and
    // any reference a host holds valid. The flag silences the notices of the four puts, and the
    // comparison below makes at most one FontChanged of them.
    settingFont_ = true;
    (void)stockFont_->put_Name(com::Bstr(description.name.toStdU16String()).get());
    (void)stockFont_->put_Size(description.points);
    (void)stockFont_->put_Weight(description.weight);
    (void)stockFont_->put_Italic(variantBool(description.italic));
    settingFont_ = false;
    modified_ = true;
    if (!(stockFont_->logFont(WindowDpiY()) == before)) FontChanged();
    return win::S_OK;
}

HRESULT CQvLensCtrl::get_BackColor(std::int32_t* color)
{
    return give(backColor_, color);
}

HRESULT CQvLensCtrl::put_BackColor(std::int32_t color)
{
    modified_ = true;
    // The same colour again costs no repaint, though the put has already counted as a
    // modification.
    if (color == backColor_) return win::S_OK;
    backColor_ = color;
    document_.RepaintPanes();
    return win::S_OK;
}

HRESULT CQvLensCtrl::get_ForeColor(std::int32_t* color)
{
    return give(foreColor_, color);
}

HRESULT CQvLensCtrl::put_ForeColor(std::int32_t color)
{
    modified_ = true;
    if (color == foreColor_) return win::S_OK;
    foreColor_ = color;
    document_.RepaintPanes();
    return win::S_OK;
}

// ---------------------------------------------------------------- fonts

int CQvLensCtrl::WindowDpiX() const
{
    // Without a window there is no context to ask, so the general logical resolution stands in.
    if (!window_) return gdi::logicalDpi();
    const WindowDCLease dc(window_.data());
    return gdi::GetDeviceCaps(dc.get(), gdi::LOGPIXELSX);
}

int CQvLensCtrl::WindowDpiY() const
{
    if (!window_) return gdi::logicalDpi();
    const WindowDCLease dc(window_.data());
    return gdi::GetDeviceCaps(dc.get(), gdi::LOGPIXELSY);
}

// The stock font tells of each property it changes; a description sets several at once
// and the control redraws once for them.
void CQvLensCtrl::SetControlFont(const gdi::LOGFONT& font)
{
    // One resolution serves both readings: the height in pixels depends on it, and the comparison
    // is to show a change of font only.
    const int dpi = WindowDpiY();
    const gdi::LOGFONT before = stockFont_->logFont(dpi);
    settingFont_ = true;
    stockFont_->setLogFont(font, dpi);
    settingFont_ = false;
    if (!(stockFont_->logFont(dpi) == before)) FontChanged();
}

void CQvLensCtrl::StockFontChanged()
{
    // Lets through a change the host made directly on the font and holds back those made while
    // put_Font or SetControlFont is setting several properties.
    if (!settingFont_) FontChanged();
}

void CQvLensCtrl::FontChanged()
{
    // Before a report is open there is no page to set. OpenReport therefore marks the document
    // open first and then calls this itself, so the font is made even when SetControlFont found
    // nothing changed.
    if (!document_.IsOpen()) return;
    gdi::LOGFONT font = stockFont_->logFont(WindowDpiY());
    // The page is always set in a fixed pitch: a face the system does not know (a raster
    // face such as FixedSys) falls back to a monospace one, so cells stay a grid.
    font.lfPitchAndFamily = gdi::FIXED_PITCH | gdi::FF_MODERN;
    font.lfCharSet = gdi::ANSI_CHARSET;
    OwnedObject created(gdi::CreateFontIndirect(font));
    controlFontDescription_ = font;
    // The panes must take the new font while the old one still exists; the move below then
    // releases the old one. Swapping first would delete a font the panes still use. In definition
    // mode this call also writes the font to the profile and marks the document changed.
    document_.ApplyFont(created.get());
    controlFont_ = std::move(created);
    ResetScrollRanges();
}

void CQvLensCtrl::ResetScrollRanges()
{
    if (window_) window_->resetScrollRanges();
}

} // namespace lens
