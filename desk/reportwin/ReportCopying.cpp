/*
 * Rests copying on one check, copyAllowed, which reads the version's right anew on each call:
 * KeyDown asks it before copying, guardIfDenied to decide whether to shut copying off.
 */
#include "desk/reportwin/ReportCopying.h"

#include "desk/reportwin/VersionRights.h"
#include "desk/reportwin/Viewer.h"
#include "desk/reportwin/frmReportView.h"
#include "platform/ui/MessageBox.h"

#include <optional>

namespace desk {

// Does not check the right itself; KeyDown does so before calling.
void ReportCopying::CopySelection()
{
    SelectedText selection;
    if (window_.QvLens1().selectedText(selection))
        putTextOnClipboard(selection.text);
    else
        window_.reportFailure(QStringLiteral("GetSelectedText Failed!"), ui::vbOKOnly);
}

void ReportCopying::KeyDown(ui::KeyCode key, ui::ShiftState shift)
{
    const bool ctrl = (shift & ui::vbCtrlMask) != 0;
    // Letter key codes follow the alphabet, so A plus 2 is C.
    const bool copyKey = key == ui::vbKeyInsert || key == ui::vbKeyA + ('C' - 'A');
    if (!copyKey || !ctrl) return;
    window_.reported([&] {
        if (copyAllowed()) CopySelection();
    });
}

void ReportCopying::guardIfDenied()
{
    // A version that cannot say counts as forbidding it, and a box says why.
    std::optional<ViewerError> unread;
    bool allowed = false;
    try {
        allowed = copyAllowed();
    } catch (const ViewerError& error) {
        unread = error;
    }
    if (allowed) return;
    guard_.start();
    window_.setCommandEnabled(QStringLiteral("mnuEditCopy"), false);
    // Thrown last, so the guard runs and Copy is disabled before the caller sees the error.
    if (unread) throw *unread;
}

bool ReportCopying::copyAllowed() const
{
    const ReportVersionHandle version = window_.reportVersion();
    // With no version open there is no right to consult.
    if (!version) return true;
    return versionAllows(version, VersionRight::CopyToClipboard);
}

} // namespace desk
