#include "desk/reportwin/ReportNotes.h"

#include "desk/common/AutomationText.h"
#include "desk/reportwin/Viewer.h"
#include "desk/reportwin/ViewerSettings.h"
#include "desk/reportwin/frmReportView.h"
#include "platform/ui/Menu.h"
#include "platform/ui/StatusBar.h"

namespace desk {

void ReportNotes::showNoteListPanel()
{
    frmReportView& w = window_;
    qvlink::IReportVersion* report = w.Report();
    if (!report) return;
    w.reported([&] {
        com::Variant page;
        std::int32_t istat = -1;
        if (win::FAILED(report->GetFirstPageNumWithAnnotation(&page, &istat)))
            throw ViewerError(lastErrorDescription());
        if (istat == 0 && win::SUCCEEDED(page.changeType(com::VT_I4)) && page.lVal > 0)
            w.sbStatusBar().panel(QStringLiteral("AnnotList")).setVisible(true);
    });
}

void ReportNotes::showPageNote()
{
    const bool noted = !window_.QvLens1().annotation().isEmpty();
    window_.sbStatusBar()
        .panel(QStringLiteral("Annotation"))
        .setText(noted ? QStringLiteral("Annotation") : QString());
}

void ReportNotes::PageChanging()
{
    // The page-note window hands its text to the page it leaves here; it is not part of
    // the program yet.
}

void ReportNotes::setViewAnnotations(bool on)
{
    window_.menu(QStringLiteral("mnuViewAnnotations")).setChecked(on);
    saveOnOffSetting(QStringLiteral("ViewAnnotations"), on);
}

} // namespace desk
