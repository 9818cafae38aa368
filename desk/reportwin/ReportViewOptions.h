#pragma once
// The report window's layout and View menu: the viewer fitted into the room the toolbars
// and the status bar leave, the toggles of bars and viewer features that the user's settings
// remember, the font, Fit To Page and Reset Splitters; with them the window's Help menu and
// File > Exit.
#include <QString>

namespace desk {

class frmReportView;

class ReportViewOptions {
public:
    explicit ReportViewOptions(frmReportView& window) : window_(window) {}

    // The form's Resize: the toolbars from the top in their order, the status bar at the
    // bottom, the viewer between them. The status bar's room is counted by the check of
    // View > Status Bar, not by the bar itself; a window too small for its bars leaves the
    // viewer where it was.
    void Resize();

    void mnuViewOverlay_Click();
    // File > Properties: the profile's in definition mode, else the version's.
    void Properties();
    void mnuViewReportFields_Click();
    void mnuViewIndexFields_Click();
    void mnuViewExportFields_Click();
    void mnuViewToolbar_Click();
    void mnuViewBrowseToolbar_Click();
    void mnuViewDefinitionToolbar_Click();
    void mnuViewExportToolbar_Click();
    void mnuViewStatusBar_Click();
    void mnuViewFont_Click();
    void mnuViewFitToPage_Click();
    void mnuViewResetSplitters_Click();
    void mnuHelpContents_Click();
    void mnuHelpSearch_Click();
    void mnuHelpAbout_Click();
    void mnuFileExit_Click();

private:
    // Flips the item's check, stores the new state under the key and answers it.
    bool toggle(const char* item, const char* key);

    frmReportView& window_;
};

} // namespace desk
