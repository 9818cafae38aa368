#pragma once
// Loading a report window and activating it. Loading fixes the mode, reads the user's
// settings, lists the version's index modes, sets the View menu's checks and applies the
// user's rights on the version; a window without a server goes at once. Every activation
// tells whether the version has notes; the first shows the first or requested page, or the
// index of the filter the window is opened with.
#include "desk/reportwin/ViewerSettings.h"

#include <QString>

#include <functional>

namespace desk {

class frmReportView;

class ReportLoading {
public:
    explicit ReportLoading(frmReportView& window) : window_(window) {}

    // False when the window went instead (no server): the opener then shows nothing.
    bool Load();
    [[nodiscard]] bool loaded() const { return loaded_; }
    // From the start of the load to the end of the first activation.
    [[nodiscard]] bool opening() const { return opening_; }
    void Activate();

private:
    void firstActivation();
    void disableVersionCommands();
    void applyRights();

    frmReportView& window_;
    ViewerSettings settings_;
    // A step of the load, whose failure is shown as every command's is, unless it is the
    // one applyRights showed already (the rights the version could not say, read again).
    void reportedUnlessShown(const std::function<void()>& step);
    QString rightsUnread_;
    bool loaded_ = false;
    bool opening_ = false;
};

} // namespace desk
