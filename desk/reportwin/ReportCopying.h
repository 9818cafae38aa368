#pragma once
// Copying out of the report window: the viewer's selection onto the clipboard (Edit > Copy,
// Ctrl+C, Ctrl+Insert) where the version allows it; where it does not, Copy is off and the
// clipboard guard takes this program's copies off the clipboard.
#include "desk/reportwin/ClipboardGuard.h"
#include "platform/ui/KeyCodes.h"

namespace desk {

class frmReportView;

class ReportCopying {
public:
    explicit ReportCopying(frmReportView& window) : window_(window) {}

    void CopySelection();
    void KeyDown(ui::KeyCode key, ui::ShiftState shift);
    // At load: a version that denies copying, or cannot tell, disables Copy and starts the
    // guard; then throws ViewerError when it could not tell.
    void guardIfDenied();
    [[nodiscard]] ClipboardGuard& guard() { return guard_; }

private:
    [[nodiscard]] bool copyAllowed() const;

    frmReportView& window_;
    ClipboardGuard guard_;
};

} // namespace desk
