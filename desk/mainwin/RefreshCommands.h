#pragma once
// The Refresh items of the pop-up menus and View > Refresh (also F5 and the toolbar's
// Refresh button), which runs the Refresh of the kind used last: the tree operations a
// kind needs, then the list filled again for the current node.
#include <QString>

namespace desk {

class frmReportSelMain;

class RefreshCommands {
public:
    explicit RefreshCommands(frmReportSelMain& window) : window_(window) {}

    // Connects the Refresh items and View > Refresh to their commands.
    void Connect();

    void ViewRefresh();
    void AllReportsRefresh();
    void ReportGroupsRefresh();
    void GroupRefresh();
    // A report profile, or a version of its list: the list that holds the profile's node is
    // read again before its versions are.
    void ReportRefresh();
    // The kinds whose refresh only fills the list again.
    void Refill();

private:
    frmReportSelMain& window_;
};

} // namespace desk
