#include "desk/reportwin/ReportCopying.h"

#include "desk/reportwin/Viewer.h"
#include "desk/reportwin/frmReportView.h"
#include "platform/ui/MessageBox.h"

namespace desk {

void ReportCopying::CopySelection()
{
    SelectedText selection;
    if (window_.QvLens1().selectedText(selection))
        putTextOnClipboard(selection.text);
    else
        window_.ask(QStringLiteral("GetSelectedText Failed!"), ui::vbOKOnly);
}

void ReportCopying::KeyDown(ui::KeyCode key, ui::ShiftState shift)
{
    const bool ctrl = (shift & ui::vbCtrlMask) != 0;
    const bool copyKey = key == ui::vbKeyInsert || key == ui::vbKeyA + ('C' - 'A');
    if (copyKey && ctrl && copyAllowed()) window_.reported([&] { CopySelection(); });
}

void ReportCopying::guardIfDenied()
{
    if (copyAllowed()) return;
    guard_.start();
    window_.setCommandEnabled(QStringLiteral("mnuEditCopy"), false);
}

bool ReportCopying::copyAllowed() const
{
    std::int32_t allowed = 1;
    qvlink::IReportVersion* report = window_.Report();
    // A version that cannot say counts as forbidding it.
    return !report || (win::SUCCEEDED(report->IsCopyToClipboardAllowed(&allowed)) && allowed != 0);
}

} // namespace desk
