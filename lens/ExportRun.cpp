// The document's export: the shown page, page ranges and index runs into a file, with the
// confirmation dialog per page while the run is interactive.
#include "lens/CQvLensCtrl.h"
#include "lens/CQvLensDoc.h"
#include "lens/ExportConfirmDlg.h"
#include "lens/ExportFile.h"
#include "lens/ExportFrames.h"
#include "lens/PageRange.h"
#include "lens/QvLinkDispids.h"

#include "platform/win/CodePage.h"
#include "platform/win/Errors.h"

namespace lens {

namespace {

constexpr std::string_view kFormFeed = "\f";

// `before`, then the text in the ANSI code page, as the file receives them, into `bytes`
// (whose room is used again from page to page); a text of plain ASCII, as most pages are, is
// copied as it is.
std::string_view ansiBytes(std::u16string_view text, std::string& bytes,
                           std::string_view before = {})
{
    // Sized first and filled after: a page as long as the last one takes its room as it is.
    bytes.resize(before.size() + text.size());
    std::copy(before.begin(), before.end(), bytes.begin());
    if (!win::asciiToAnsi(text, bytes.data() + before.size()))
        bytes.replace(before.size(), text.size(), win::utf16ToAnsi(text));
    return bytes;
}

} // namespace

// One export call: the file, the layout, and what the user has chosen so far.
struct CQvLensDoc::ExportRun {
    ExportFile file;
    std::unique_ptr<CExportLayout> layout;
    bool autoExport = true;
    bool yesToAll = false;
    bool anyExported = false;
    // Whether the run reached a page of the version at all.
    bool anyReached = false;
    // Whether a page was refused after the run had reached one.
    bool pageRefused = false;
    gdi::RECT placed{-1, -1, 0, 0};
    // The first failed write; the run stops there.
    win::DWORD writeError = 0;
    std::string bytes;

    bool interactive() const { return !autoExport && !yesToAll; }
};

// Opens the file and writes the heading line; 0 or the system's error.
win::DWORD CQvLensDoc::StartExportFile(ExportRun& run, const std::string& path, bool overwrite,
                                       com::IDispatch* exportTemplate)
{
    if (const win::DWORD error = run.file.open(path, overwrite)) return error;
    if (exportTemplate) run.layout = std::make_unique<CExportLayout>(*this, exportTemplate);
    if (run.layout && run.layout->Headings()) {
        if (const win::DWORD error =
                run.file.write(ansiBytes(run.layout->HeadingLine(), run.bytes))) {
            run.file.abandon();
            run.layout.reset();
            return error;
        }
    }
    return 0;
}

win::DWORD CQvLensDoc::WriteShownPage(ExportRun& run, std::string_view before)
{
    // A page whose own bytes are at hand goes to the file as they are, its text never made:
    // the code page maps every byte to one character and back, so they are the bytes the
    // text narrows to.
    if (!run.layout && shownBytes_) {
        if (shownBytes_->empty()) return before.empty() ? 0 : run.file.write(before);
        run.bytes.assign(before).append(*shownBytes_);
        return run.file.write(run.bytes);
    }
    const std::u16string& text = ShownText();
    if (text.empty()) return before.empty() ? 0 : run.file.write(before);
    // The separator and the page in one write.
    if (!run.layout) return run.file.write(ansiBytes(text, run.bytes, before));
    return run.file.write(
        ansiBytes(run.layout->PageRecords(text, CountPageLines(text)), run.bytes, before));
}

// Asks when the run is interactive; a run that is not exports every page.
int CQvLensDoc::ChooseExport(ExportRun& run, bool defaultPlace)
{
    if (!run.interactive()) return CExportConfirmDlg::kYes;
    if (defaultPlace) run.placed = {-1, -1, 0, 0};
    const int chosen = CExportConfirmDlg::Ask(run.placed);
    if (chosen == CExportConfirmDlg::kYesToAll) run.yesToAll = true;
    return chosen;
}

// Writes the shown page, with a form feed before it unless `separate` is false; a failed
// write is kept as the run's error.
bool CQvLensDoc::ExportShown(ExportRun& run, bool separate)
{
    if (const win::DWORD error =
            WriteShownPage(run, separate && !run.layout ? kFormFeed : std::string_view())) {
        run.writeError = error;
        return false;
    }
    run.anyExported = true;
    return true;
}

std::int32_t CQvLensDoc::ExportPage(const std::string& path, bool overwrite,
                                    com::IDispatch* exportTemplate)
{
    ExportRun run;
    if (const win::DWORD error = StartExportFile(run, path, overwrite, exportTemplate))
        return static_cast<std::int32_t>(error);
    if (const win::DWORD error = WriteShownPage(run)) {
        // A full disk is no success: an overwritten file keeps what it held.
        run.file.abandon();
        return static_cast<std::int32_t>(error);
    }
    return static_cast<std::int32_t>(run.file.close());
}

// Every page from the first, asking when the run is interactive (each dialog at its
// default place when `defaultPlace`); a page that cannot be fetched fails the run.
std::int32_t CQvLensDoc::ExportEveryPage(ExportRun& run, bool defaultPlace)
{
    bool stopped = false;
    const std::int32_t walked =
        WalkPages([&] { return run.interactive(); },
                  [&]() -> std::optional<std::int32_t> {
                      run.anyReached = true;
                      stopped = true;
                      if (exportCancel) return kRunCancelled;
                      const int chosen = ChooseExport(run, defaultPlace);
                      if (chosen == CExportConfirmDlg::kCancel) return kRunCancelled;
                      if (chosen != CExportConfirmDlg::kNo && !ExportShown(run, run.anyExported))
                          return static_cast<std::int32_t>(run.writeError);
                      stopped = false;
                      return std::nullopt;
                  });
    // The walk ended at a step, not at a page's own end: past the first page, a refused one.
    if (walked != 0 && !stopped && run.anyReached) run.pageRefused = true;
    return walked;
}

// Pages one after another from the first, or the parts of a range.
std::int32_t CQvLensDoc::ExportRangeRun(ExportRun& run, std::u16string_view range)
{
    if (range.empty()) return ExportEveryPage(run, false);
    const std::int64_t pageCount = readLongOf(version(), version::PageCount);
    RangeCounter counter;
    while (!range.empty()) {
        const std::u16string_view part = takeRangePart(range);
        // An empty part (a doubled or trailing separator) asks for nothing.
        if (part.empty()) continue;
        const RangePart read = readRangePart(part, pageCount);
        if (read.asked == 0) return -1;
        const auto [first, last] = counter.start(read);
        for (std::int64_t page = first; page <= last; ++page) {
            if (exportCancel) return kRunCancelled;
            counter.tried(page);
            const std::int32_t status =
                statusOf(GoToPage(static_cast<std::int32_t>(page), run.interactive()));
            // The pages page level security withholds after the last one the user may see
            // end the range: what the user may see of it is the export, and a range of
            // none of them leaves the file as it was.
            if (status != 0 && PastLastPageForUser(page)) return 0;
            if (status != 0) {
                run.pageRefused = run.anyReached;
                return status;
            }
            run.anyReached = true;
            // A Cancel that came while the page was fetched is not asked about it.
            if (exportCancel) return kRunCancelled;
            const int chosen = ChooseExport(run, false);
            if (chosen == CExportConfirmDlg::kCancel) return kRunCancelled;
            if (chosen == CExportConfirmDlg::kNo) continue;
            // A form feed stands only between two written pages: declined pages and the
            // gaps between parts leave none.
            if (!ExportShown(run, run.anyExported))
                return static_cast<std::int32_t>(run.writeError);
        }
    }
    return 0;
}

std::int32_t CQvLensDoc::ExportIndexRun(ExportRun& run, std::int32_t index,
                                        com::IDispatch* criteria)
{
    // An index that cannot be opened ends the run with its status: the report's own pages
    // are not what was asked for.
    const std::int32_t opened = statusOf(OpenIndex(index));
    if (opened != 0) return opened;
    // Criteria that find nothing export nothing: without them the walk would export every
    // page of the index.
    if (criteria) {
        const std::int32_t searched = statusOf(IndexSearch(criteria));
        if (searched != 0) return searched;
    }
    // An index without a first page has nothing to export: the run fails and the file
    // stays as it was.
    return ExportEveryPage(run, true);
}

std::int32_t CQvLensDoc::ExportReport(const std::string& path, bool overwrite,
                                      std::u16string_view range, std::int32_t indexNumber,
                                      com::IDispatch* criteria, com::IDispatch* exportTemplate,
                                      bool autoExport)
{
    const com::ComPtr<com::IDispatch> heldCriteria(criteria);
    if (!version()) return 0;
    ExportRun run;
    run.autoExport = autoExport;
    if (const win::DWORD error = StartExportFile(run, path, overwrite, exportTemplate))
        return static_cast<std::int32_t>(error);
    while (!range.empty() && range.back() == u' ')
        range.remove_suffix(1);

    const ShownPlace shown = ShownNow();
    (void)OpenIndex(0);

    const bool indexRun = indexNumber != 0;
    std::int32_t result =
        indexRun ? ExportIndexRun(run, indexNumber, criteria) : ExportRangeRun(run, range);
    if (run.writeError != 0)
        result = static_cast<std::int32_t>(run.writeError);
    else if (run.pageRefused)
        result = kPageRefused;
    // A range that names no page of the version ("8,3" or "9-12" of four pages, any range of
    // a version without pages) has nothing to write: that is no export, and the user's file
    // stays as it was rather than emptied.
    if (result == 0 && !run.anyReached) result = static_cast<std::int32_t>(win::ERROR_HANDLE_EOF);
    // A user who declined every page chose nothing to export: the file is not emptied for it.
    if (result == 0 && !run.anyExported) result = kNothingChosen;
    if (result != 0) {
        // A run that failed (a write, a fetch, an index or criteria that found nothing, a
        // range it could not read), was cancelled part-way or chose no page leaves the file
        // as it was: a file cut at the page where the user stopped would pass for the export.
        run.file.abandon();
    } else if (const win::DWORD error = run.file.close(); error != 0 && result == 0) {
        result = static_cast<std::int32_t>(error);
    }
    run.layout.reset();

    // Going back shows the page with events when the host was shown pages during the run
    // (an interactive run shows its first page so, Yes to All or not); a run the host did
    // not follow puts back quietly the page it still believes shown.
    // A file written whole is no failed export because the page could not be shown again.
    result = EndRun(result, shown, !autoExport);
    RepaintPanes();
    return result;
}

} // namespace lens
