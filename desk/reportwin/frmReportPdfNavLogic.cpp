#include "desk/reportwin/frmReportPdfNavLogic.h"

#include "desk/common/ProgramValues.h"
#include "desk/common/Registry.h"
#include "desk/reportwin/ReportPdf.h"
#include "desk/reportwin/Viewer.h"
#include "desk/server/FailureBox.h"
#include "desk/server/ReportNoteCalls.h"
#include "desk/server/ReportRoute.h"

#include <cmath>

namespace desk {

std::int32_t readerWindowTop(double formHeightTwips, double twipsPerScreenPixel)
{
    if (twipsPerScreenPixel <= 0) return 0;
    return static_cast<std::int32_t>(std::lround(formHeightTwips / twipsPerScreenPixel));
}

frmReportPdfNavLogic::Shown frmReportPdfNavLogic::Load(std::int32_t readerTop)
{
    if (auto failed = move(Step::First)) return {false, std::move(failed)};
    return ShowPdf(readerTop);
}

frmReportPdfNavLogic::Shown frmReportPdfNavLogic::ShowPdf(std::int32_t readerTop)
{
    if (VersionSize >= kPageModeSize) {
        Shown shown = ShowPdfPage(readerTop);
        PageMode = true;
        return shown;
    }
    Shown shown = ShowPdfReport(readerTop);
    PageMode = false;
    return shown;
}

frmReportPdfNavLogic::Shown frmReportPdfNavLogic::ShowPdfPage(std::int32_t readerTop)
{
    basEnumWins::CloseDocumentWindow();
    return open(VersionPdf::ShownPage, readerTop);
}

frmReportPdfNavLogic::Shown frmReportPdfNavLogic::ShowPdfReport(std::int32_t readerTop)
{
    return open(VersionPdf::Whole, readerTop);
}

frmReportPdfNavLogic::Shown frmReportPdfNavLogic::Go(Step step, std::int32_t readerTop)
{
    // The strip stays over the page the reader still shows.
    const std::int32_t shown = shownNumber_;
    if (auto failed = move(step)) return {true, std::move(failed)};
    readerHasPage_ = false;
    try {
        return ShowPdfPage(readerTop);
    } catch (const ViewerError&) {
        if (!readerHasPage_) putBack(shown);
        throw;
    }
}

void frmReportPdfNavLogic::putBack(std::int32_t shown)
{
    // The next step goes on from the page the reader shows; where the version cannot be
    // moved back to it, the page the version stands on is not known.
    const bool back = shown >= 1 && makePageCurrent(Report, shown).answered();
    shownNumber_ = back ? shown : 0;
}

frmReportPdfNavLogic::Shown frmReportPdfNavLogic::open(VersionPdf which, std::int32_t readerTop)
{
    if (!Report) return {};
    const QString file = pdfFileOf(Report, which);
    if (file.isEmpty()) return {};
    const QString path = SubMain::CacheFilePath(file);
    if (path.isEmpty()) return {};
    AssociatedReader opened;
    try {
        opened = openInAssociatedReader(Report, path, readerTop);
    } catch (const ViewerError&) {
        // The reader was given the file; only its window is not placed.
        readerHasPage_ = true;
        placement_.reset();
        throw;
    }
    if (opened.failure) return {false, std::move(opened.failure)};
    placement_ = std::move(opened.placement);
    return {true, std::nullopt};
}

std::optional<ui::MessageBoxRequest> frmReportPdfNavLogic::move(Step step)
{
    if (!Report) return std::nullopt;
    const auto moved = stepVersionPage(Report, step);
    if (moved.answered()) {
        shownNumber_ = moved.value();
        return std::nullopt;
    }
    // A step past either end leaves the page where it was; a step that failed is said, and
    // the page shown is not taken for the one asked for. QvLink answers the end and a page
    // the server refused alike: an end is the first page or the version's last one shown.
    if (moved.outcome() == ServerOutcome::NotFoundOrRefused && atAnEnd(step)) return std::nullopt;
    return ui::MessageBoxRequest{failureText(QStringLiteral("The page could not be read from the "
                                                            "server."),
                                             moved, versionRoute(Report)),
                                 ui::vbOKOnly | ui::vbExclamation, QString()};
}

bool frmReportPdfNavLogic::atAnEnd(Step step) const
{
    if (step == Step::Previous) return shownNumber_ == 1;
    if (step != Step::Next || shownNumber_ < 1) return false;
    const auto count = versionPageCount(Report);
    return count.answered() && shownNumber_ >= count.value();
}

std::optional<frmReportPdfNavLogic::Step> frmReportPdfNavLogic::stepOf(const QString& key)
{
    static const std::pair<const char*, Step> keys[] = {{"First", Step::First},
                                                        {"Next", Step::Next},
                                                        {"Previous", Step::Previous},
                                                        {"Last", Step::Last}};
    for (const auto& [name, step] : keys)
        if (key.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) return step;
    return std::nullopt;
}

OpenVersionRequest frmReportPdfNavLogic::textRequest() const
{
    OpenVersionRequest request;
    request.server = Server;
    request.openIndex = OpenIndex;
    request.indexNumber = IndexNumber;
    request.searchCriteria = SearchCriteria;
    request.versionSize = VersionSize;
    return request;
}

bool frmReportPdfNavLogic::placementPending() const
{
    return placement_ && placement_->pending();
}

} // namespace desk
