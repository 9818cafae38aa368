#pragma once
// The control's document: which report is open and which page is shown, the shown page's
// line measures, navigation through the version object (report pages, or the index pages
// of one index), the layout of a page in pixels and its drawing into a pane's memory
// bitmap. It holds the page it shows; the version, profile, template and criteria are the
// control's, and every QvLink call goes late-bound through the dispatch driver.
#include "lens/DrawnOver.h"
#include "lens/FieldFrames.h"
#include "lens/FindText.h"
#include "lens/IndexPlace.h"
#include "lens/PageText.h"

#include "platform/com/ComPtr.h"
#include "platform/com/DispatchDriver.h"
#include "platform/gdi/LogFont.h"
#include "platform/gdi/Picture.h"
#include "platform/gdi/Types.h"
#include "platform/win/Types.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace lens {

class CQvLensCtrl;
class CPagePane;

// A navigation or index call: the QvLink status in `value` (-1 when nothing could be
// asked), or the failure of the call itself, which the member passes on to its host.
using Status = com::CallResult<std::int32_t>;

// A status as a run of printing or export reports it: -1 for a failed call.
[[nodiscard]] inline std::int32_t statusOf(const Status& status)
{
    return status.ok() ? status.value : -1;
}

class CQvLensDoc : public FrameDocument {
public:
    CQvLensDoc();
    ~CQvLensDoc() override;
    CQvLensDoc(const CQvLensDoc&) = delete;
    CQvLensDoc& operator=(const CQvLensDoc&) = delete;

    void SetControl(CQvLensCtrl* control) { control_ = control; }
    void AddPane(CPagePane* pane);
    // The panes are going with their window.
    void ClearPanes()
    {
        panes_.clear();
        activePane_ = nullptr;
    }
    // Hides the highlight of the pane that was active and shows the new one's.
    void SetActivePane(CPagePane* pane);
    CPagePane* ActivePane() const { return activePane_; }
    CPagePane* ReferencePane() const { return panes_.empty() ? nullptr : panes_.front(); }

    // ---- opening and navigation ----
    bool OpenReport();
    // The field frames of the profile (after bringing the overlay up to date with the
    // profile's) and of the export template, built anew.
    void RebuildFrames();
    void ClearFrames() { frames_.clear(); }
    const std::vector<std::unique_ptr<CFieldFrame>>& Frames() const { return frames_; }
    // The first frame of the list hit at a page point; null for none.
    const CFieldFrame* HitFrame(gdi::HDC dc, int x, int y) const;
    [[nodiscard]] Status FirstPage(bool events);
    [[nodiscard]] Status NextPage(bool events);
    [[nodiscard]] Status PrevPage();
    [[nodiscard]] Status LastPage();
    [[nodiscard]] Status GoToPage(std::int32_t number, bool events);
    [[nodiscard]] Status GoToIndexPage(std::int32_t offset, bool events = true);
    [[nodiscard]] Status OpenIndex(std::int32_t index);
    [[nodiscard]] Status IndexSearch(com::IDispatch* criteria);

    // ---- the shown position ----
    std::int32_t PageNumber() const;
    std::int32_t IndexOffSet() const;
    std::int32_t IndexIDNumber() const;
    // The shown page's text, read from its page object; empty when none is shown.
    std::u16string PageText() const;
    const std::u16string& ShownText() const;
    std::u16string TextBetween(int startColumn, int startRow, int endColumn, int endRow) const;

    struct SelectedText {
        std::u16string text;
        int row = 0;
        int column = 0;
        int length = 0;
        bool inDetail = false;
    };
    // The active pane's selection with its place; none when nothing is selected.
    std::optional<SelectedText> GetSelectedText() const;

    // ---- find ----
    [[nodiscard]] Status FindFirst(std::u16string text, bool matchCase, bool down, int startColumn,
                                   int columnLength);
    [[nodiscard]] Status FindNext(std::u16string text);
    [[nodiscard]] Status FindPrevious(std::u16string text);

    // ---- printing on a device context the host owns ----
    // The shown page; 0, -1 when its page failed or was cancelled, or the system's error
    // when the print document could not start.
    std::int32_t PrintPage(gdi::HDC dc, bool fitToPage, const std::string& fileName);
    // A page range (empty: every page) or the pages of an index under criteria.
    std::int32_t PrintReport(gdi::HDC dc, bool fitToPage, const std::string& fileName,
                             std::u16string_view range, std::int32_t indexNumber,
                             com::IDispatch* criteria);

    // ---- export into a file ----
    // The shown page; 0 or the system's error when the file cannot be opened or written.
    std::int32_t ExportPage(const std::string& path, bool overwrite,
                            com::IDispatch* exportTemplate);
    // A page range (empty: every page) or the pages of an index under criteria, asking
    // page by page unless `autoExport`.
    std::int32_t ExportReport(const std::string& path, bool overwrite, std::u16string_view range,
                              std::int32_t indexNumber, com::IDispatch* criteria,
                              com::IDispatch* exportTemplate, bool autoExport);

    // ---- definition mode ----
    // Header and footer rows of the profile, else of the template, else 0.
    int HeaderRowCount() const { return HeaderRows(); }
    int FooterRowCount() const { return FooterRows(); }
    // A separator drag: the rows go to the profile in definition mode, else to the
    // template, and the host hears of them.
    void SetHeaderRows(int rows);
    void SetFooterRows(int rows);
    // The overlay placed by a drag or by the host, in pane pixels with the text margin.
    void SetOverlayRect(const gdi::RECT& rect);

    // ---- what frames read ----
    int FrameHeaderRows() const override { return HeaderRows(); }
    int FrameFooterRows() const override { return FooterRows(); }
    int FrameLineCount() const override { return lines().lineCount; }
    com::IDispatch* FrameProfile() const override;
    const std::vector<std::size_t>* FrameLineStarts(std::u16string_view page) const override;
    std::pair<std::int64_t, std::int64_t> FrameLinesDrawn() const override { return linesDrawn_; }
    DrawnOver* FrameDrawnOver() const override { return &drawnOver_; }

    // ---- page notes ----
    // The shown page's note ("" for none, or no page shown); nothing when it could not be
    // read, with what the page said in `failure`.
    [[nodiscard]] std::optional<std::u16string> AnnotationText(std::u16string& failure) const;
    // False when no page is shown or the server did not keep the text.
    [[nodiscard]] bool SaveAnnotationText(std::u16string_view text);
    bool DeleteAnnotationText();

    // ---- fonts, overlay, drawing ----
    // The control's font changed: every pane takes it; in definition mode the overlay
    // follows the new character cell and the profile learns font and overlay.
    void ApplyFont(gdi::HFONT font);
    // Replaces the overlay picture from a file; false when the file cannot be opened.
    bool LoadOverlay(const QString& path);
    void RepaintPanes();
    void LayOut(gdi::HDC dc);
    // Draws the page on `dc`: into `pane`'s memory bitmap for the screen (a printed page is
    // DrawPrinted's).
    void Draw(gdi::HDC dc, CPagePane& pane);

    // ---- state read by the control and the panes ----
    bool IsOpen() const { return open_; }
    bool DefinitionMode() const { return definitionMode_; }
    void SetDefinitionMode(bool on) { definitionMode_ = on; }
    bool Changed() const { return changed_; }
    void SetChanged(bool changed) { changed_ = changed; }
    bool ShowOverlay() const { return showOverlay_; }
    void SetShowOverlay(bool on) { showOverlay_ = on; }
    bool ResizeOverlay() const { return resizeOverlay_; }
    // Ignored while no report is open or no overlay picture is loaded.
    void SetResizeOverlay(bool on);
    bool HasOverlayPicture() const { return overlay_ != nullptr; }
    const gdi::Picture* OverlayPicture() const { return overlay_.get(); }
    bool showReportFields = true;
    bool showIndexFields = true;
    bool showExportFields = true;
    bool printCancel = false;
    bool exportCancel = false;

    const gdi::RECT& PageExtent() const { return pageExtent_; }
    const gdi::RECT& OverlayDisplayRect() const { return overlayDisplay_; }
    const gdi::RECT& OverlayRect() const { return overlayRect_; }
    const std::u16string& OverlayFile() const { return overlayFile_; }
    int LineCount() const { return lines().lineCount; }
    int LongestLine() const { return lines().longestLine; }
    int Columns() const { return columns_; }
    int VisibleRows() const { return visibleRows_; }
    int HeaderLineY() const { return headerLineY_; }
    int FooterLineY() const { return footerLineY_; }
    int IndexNumber() const { return indexNumber_; }
    int CellWidth() const { return cellWidth_; }
    int CellHeight() const { return cellHeight_; }

private:
    // What the document shows, taken before a print or export run walks the pages so that
    // it can be shown again afterwards: an index page by its place, since its offset says
    // nothing.
    struct ShownPlace {
        bool report = false;
        bool index = false;
        std::int32_t pageNumber = 0;
        std::int32_t indexNumber = 0;
        com::ComPtr<com::IDispatch> criteria;
        std::optional<IndexPlace> indexPlace;
    };
    ShownPlace ShownNow() const;
    // The place of the index page shown; nothing when none is shown or it did not answer.
    std::optional<IndexPlace> ShownIndexPlace() const;

    // A print or export walk through the pages (of the report, or of the open index).
    // QvLink answers the end and a fetch that failed alike, so a refused step is the end
    // only where the version confirms it: the report's page count reached, the index's
    // last page the one shown (by its place). A walk never takes a failed fetch for the end.
    // The status a walk ends with at a refused step (to the first page when `first`): 0
    // where the end is confirmed, else the failure's status (never 0).
    // The number of the last page the server gives this user, which page level security
    // may put before the count; nothing when the version does not say.
    [[nodiscard]] std::optional<std::int32_t> LastPageForUser();
    // Whether a refused `page` of a range lies past the last page the user may see: the
    // range goes on no further, and what came before it is the run.
    [[nodiscard]] bool PastLastPageForUser(std::int64_t page);
    [[nodiscard]] std::int32_t RefusedStep(const Status& status, bool first,
                                           std::int32_t shownBefore,
                                           const std::optional<IndexPlace>& placeBefore);
    // Walks every page from the first: `each` is called on each page shown and ends the
    // walk with its result when it gives one; 0 at the end of the pages, else the failed
    // step's status. `events` is asked before each step.
    std::int32_t WalkPages(const std::function<bool()>& events,
                           const std::function<std::optional<std::int32_t>()>& each);
    // Shows `shown` again (with events when `events`): 0, or the status of the call that
    // failed, when the page could not be shown again.
    std::int32_t ShowAgain(const ShownPlace& shown, bool events);
    // The end of a print or export run whose result is `run`: shows `shown` again and
    // answers the run's failure; else, when the page could not be shown again, that alone
    // (kDoneButNotShownAgain), announcing the page shown instead to a host that did not
    // follow the run, so that it does not go on believing the old one; else 0.
    [[nodiscard]] std::int32_t EndRun(std::int32_t run, const ShownPlace& shown, bool events);
    // Walks the open index from its first page to the page at `place` and shows it; 0, or
    // the status of the step that ended the walk before it was found.
    std::int32_t ShowIndexPlace(const IndexPlace& place, bool events);
    // Fires the page events for the page shown now.
    void AnnounceShown();

    struct ExportRun;
    win::DWORD StartExportFile(ExportRun& run, const std::string& path, bool overwrite,
                               com::IDispatch* exportTemplate);
    // The shown page into the run's file, `before` first (the separator from the page before).
    win::DWORD WriteShownPage(ExportRun& run, std::string_view before = {});
    int ChooseExport(ExportRun& run, bool defaultPlace);
    bool ExportShown(ExportRun& run, bool separate);
    std::int32_t ExportEveryPage(ExportRun& run, bool defaultPlace);
    std::int32_t ExportRangeRun(ExportRun& run, std::u16string_view range);
    std::int32_t ExportIndexRun(ExportRun& run, std::int32_t index, com::IDispatch* criteria);
    void DrawFrames(gdi::HDC dc);
    void RebuildExportLayouts(const com::DispatchDriver& exportTemplate);
    // Which rows a separator drag of `rows` may set beside the other separator's rows, the
    // separator having `currentRows` before the drag.
    int LimitedRows(int rows, int otherRows, int currentRows) const;

    com::DispatchDriver version() const;
    com::DispatchDriver profile() const;
    com::DispatchDriver exportTemplate() const;
    bool canNavigate() const;

    void ShowPage(const com::Variant& page, bool indexPage, bool events);
    // Shows the page a QvLink call left in `page` when its status is 0.
    Status Shown(Status status, const com::Variant& page, bool indexPage, bool events);
    [[nodiscard]] Status FirstIndexPage();
    com::Variant CriteriaArg() const;
    [[nodiscard]] Status Search(bool forward);
    // Prints the shown page; false when it failed or was cancelled (the document is then
    // aborted when `aborted` says so).
    bool PrintOnePage(gdi::HDC dc, bool& aborted);
    std::int32_t PrintEveryPage(gdi::HDC dc, bool& aborted);
    std::int32_t RangeRun(gdi::HDC dc, std::u16string_view range, bool& aborted);
    std::int32_t IndexRun(gdi::HDC dc, std::int32_t index, com::IDispatch* criteria, bool& aborted);
    // Draws the page being printed, over as many sheets as it needs; false when a sheet
    // could not be started, which leaves the rest of the page unprinted.
    [[nodiscard]] bool DrawPrinted(gdi::HDC dc);
    void SelectHit(std::size_t position, bool forward);
    // Header and footer rows of the profile, else of the template, else 0, within 0 to
    // kMaxPageRows.
    int HeaderRows() const;
    int FooterRows() const;
    int PageRows(com::DISPID profileMember, com::DISPID templateMember) const;

    void ChooseFontAndOverlay(gdi::LOGFONT& font);
    void ReconcileOverlay();
    void WriteOverlayToProfile();
    void StoreReferenceCell();
    void DrawText(gdi::HDC dc, std::u16string_view text, int rowHeight, int maxColumns,
                  int maxRows);
    void DrawIndexMarks(gdi::HDC dc);
    void DrawOverlay(gdi::HDC dc);
    void DrawHeaderFooter(gdi::HDC dc);
    int IndexFieldType(int field) const;

    CQvLensCtrl* control_ = nullptr;
    std::vector<CPagePane*> panes_;
    std::vector<std::unique_ptr<CFieldFrame>> frames_;
    CPagePane* activePane_ = nullptr;

    bool open_ = false;
    bool definitionMode_ = false;
    bool changed_ = false;
    bool showOverlay_ = false;
    bool resizeOverlay_ = false;
    bool firstIndexFetched_ = false;
    std::int32_t indexNumber_ = 0;
    com::ComPtr<com::IDispatch> criteria_;
    FindSettings find_;
    // Where the next search on the shown page starts while the caret stays where it was:
    // after a hit, behind it (or at it, backwards); after a page change, the whole page
    // (no position).
    struct FindStart {
        std::optional<std::size_t> position;
        TextPlace caret;
    };
    std::optional<FindStart> findStart_;
    com::ComPtr<com::IDispatch> reportPage_;
    com::ComPtr<com::IDispatch> indexPage_;
    // The shown page's text. Where the page object offered its own bytes (shownBytes_, kept
    // by the object while reportPage_ or indexPage_ holds it) the text is converted from them
    // when something first reads it: an export run that shows page after page writes the
    // bytes as they are and reads no text.
    mutable std::u16string shownText_;
    std::optional<std::string_view> shownBytes_;
    mutable bool shownTextDue_ = false;

    // The shown text's lines, measured when something first asks (an export run that shows
    // page after page without events asks nothing).
    const LineMeasure& lines() const
    {
        if (!lines_) lines_ = measureLines(ShownText());
        return *lines_;
    }
    mutable std::optional<LineMeasure> lines_;
    // The shown text's line starts, found when a frame first asks for them.
    mutable std::optional<std::vector<std::size_t>> lineStarts_;
    // All lines, or while a long page is printed the lines of the sheet being drawn.
    std::pair<std::int64_t, std::int64_t> linesDrawn_{1, std::numeric_limits<std::int64_t>::max()};
    // What was drawn over the page's text since it was drawn, for the frames' text passes.
    mutable DrawnOver drawnOver_;
    int columns_ = 0;
    int visibleRows_ = 0;
    gdi::RECT pageExtent_{0, 0, 1, 1};
    gdi::RECT overlayDisplay_{};
    gdi::RECT overlayRect_{};
    std::u16string overlayFile_;
    // Shared with every other viewer showing the same picture (OverlayPictures.h).
    std::shared_ptr<const gdi::Picture> overlay_;
    int headerLineY_ = 0;
    int footerLineY_ = 0;
    int printPageHeight_ = 0;
    bool fitToPage_ = false;
    // The character cell the overlay rectangle is measured in: taken when the report
    // opens, and in definition mode at each font change, which rescales the rectangle to
    // the new cell. One field for both, so layout never scales twice and never by 0.
    int cellWidth_ = 0;
    int cellHeight_ = 0;
};

} // namespace lens
