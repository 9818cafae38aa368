#include "desk/reportwin/frmReportPdfNavLogic.h"

#include "desk/common/ProgramValues.h"
#include "desk/common/Registry.h"
#include "desk/reportwin/ReportPdf.h"
#include "platform/com/Variant.h"

#include <cmath>

namespace desk {

std::int32_t readerWindowTop(double formHeightTwips, double twipsPerScreenPixel)
{
    if (twipsPerScreenPixel <= 0) return 0;
    return static_cast<std::int32_t>(std::lround(formHeightTwips / twipsPerScreenPixel));
}

frmReportPdfNavLogic::Shown frmReportPdfNavLogic::Load(std::int32_t readerTop)
{
    move(Step::First);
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
    return open(&qvlink::IReportVersion::get_PdfPage, readerTop);
}

frmReportPdfNavLogic::Shown frmReportPdfNavLogic::ShowPdfReport(std::int32_t readerTop)
{
    return open(&qvlink::IReportVersion::get_PdfReport, readerTop);
}

frmReportPdfNavLogic::Shown frmReportPdfNavLogic::Go(Step step, std::int32_t readerTop)
{
    move(step);
    return ShowPdfPage(readerTop);
}

frmReportPdfNavLogic::Shown
frmReportPdfNavLogic::open(com::HRESULT (qvlink::IReportVersion::*get)(com::BSTR*),
                           std::int32_t readerTop)
{
    if (!Report) return {};
    const QString file = pdfFileOf(*Report, get);
    if (file.isEmpty()) return {};
    const QString path = SubMain::CacheFilePath(file);
    if (path.isEmpty()) return {};
    AssociatedReader opened = openInAssociatedReader(*Report, path, readerTop);
    if (opened.failure) return {false, std::move(opened.failure)};
    placement_ = std::move(opened.placement);
    return {true, std::nullopt};
}

void frmReportPdfNavLogic::move(Step step)
{
    if (!Report) return;
    com::Variant page; // not kept: the version's current page is what moves
    std::int32_t istat = 0;
    qvlink::IReportVersion& version = *Report;
    switch (step) {
    case Step::First: (void)version.GetFirstPage(&page, &istat); break;
    case Step::Next: (void)version.GetNextpage(&page, &istat); break;
    case Step::Previous: (void)version.GetPrevPage(&page, &istat); break;
    case Step::Last: (void)version.GetLastPage(&page, &istat); break;
    }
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
