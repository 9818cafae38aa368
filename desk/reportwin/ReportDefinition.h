#pragma once
// Definition mode of the report window: setting up the mode a window is in (a version only,
// or a report profile being defined with its Definition menu and toolbar, fewer of them for
// the profile of unidentified reports), the form overlay's commands, and whether the
// profile has changes the closing must ask about.
namespace desk {

class frmReportView;

class ReportDefinition {
public:
    explicit ReportDefinition(frmReportView& window) : window_(window) {}

    // At load: the menus, toolbars and viewer of the window's mode.
    void setUpMode();
    // The View menu's Form Overlay and the commands that resize the overlay, after what the
    // profile or the version says of its overlay and the user's right to see it.
    void UpdateOverlayCommands();
    // The profile being defined has changes that are not saved.
    [[nodiscard]] bool hasUnsavedChanges() const;
    // Saves the profile being defined; false keeps the window open.
    [[nodiscard]] bool saveProfile();

private:
    frmReportView& window_;
};

} // namespace desk
