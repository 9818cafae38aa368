#include "desk/reportwin/ReportEmail.h"

#include "desk/reportwin/DialogBoxes.h"
#include "desk/reportwin/ReportClosing.h"
#include "desk/reportwin/ReportNavigation.h"
#include "desk/reportwin/ReportPdf.h"
#include "desk/reportwin/Viewer.h"
#include "desk/reportwin/frmChooseEmailSource.h"
#include "desk/reportwin/frmReportView.h"
#include "desk/reportwin/frmSendEmail.h"
#include "platform/ui/Menu.h"
#include "platform/ui/ModalDialog.h"

#include <optional>

namespace desk {

void ReportEmail::SendAsEmail()
{
    frmReportView& w = window_;
    bool usePdf = false;
    // A version whose kind the server does not say now is reported, and nothing is sent: its
    // text is no mail of the PDF the user may mean.
    std::optional<bool> pdf;
    w.reported([&] { pdf = w.pdf().isPdfVersion(); });
    if (!pdf) return;
    if (*pdf) {
        frmChooseEmailSource source(&w);
        const NestedWait wait(w);
        (void)ui::runModal(source);
        if (wait.windowClosed() || source.Cancelled()) return;
        usePdf = source.UsePdfVersion();
    }
    Viewer& viewer = w.QvLens1();
    frmSendEmail dialog(&w);
    dialog.setBoxes(windowBoxes(w));
    frmSendEmailLogic& send = dialog.logic();
    send.version = w.reportVersion();
    send.logon = w.Server().get();
    const std::int32_t page = viewer.pageNumber();
    send.CurrentPage = page;
    viewer.setViewOverlay(w.menu(QStringLiteral("mnuViewOverlay")).checked());
    send.ViewOverlay = viewer.viewOverlay() ? -1 : 0;
    send.SetReportIsPdf = usePdf;
    {
        const NestedWait wait(w);
        (void)ui::runModal(dialog);
        if (wait.windowClosed()) return;
    }
    // The page shown before comes back; one the server did not send is reported.
    (void)w.navigation().showPage(page);
}

} // namespace desk
