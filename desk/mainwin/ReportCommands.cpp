#include "desk/mainwin/ReportCommands.h"

#include "desk/common/UserOpeners.h"
#include "desk/mainwin/NodeKinds.h"
#include "desk/mainwin/TreeRefresh.h"
#include "desk/mainwin/frmGroupProp.h"
#include "desk/mainwin/frmReportSelMain.h"
#include "desk/server/MainDeletes.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalDialog.h"
#include "platform/ui/TreeView.h"

namespace desk {

void ReportCommands::Connect()
{
    ui::Menus& menus = window_.menus();
    menus.item(QStringLiteral("mnuGroupDelete")).onClick = [this] { GroupDelete(); };
    menus.item(QStringLiteral("mnuReportProfileDelete")).onClick = [this] { ProfileDelete(); };
    menus.item(QStringLiteral("mnuGroupProperties")).onClick = [this] { GroupProperties(); };
    menus.item(QStringLiteral("mnuReportGroupsNew")).onClick = [this] { GroupsNew(); };
    menus.item(QStringLiteral("mnuGroupMaintenanceAssignReports")).onClick = [this] {
        AssignReports();
    };
    menus.item(QStringLiteral("mnuGroupMaintenanceAssignUsers")).onClick = [this] {
        AssignUsers();
    };
    menus.item(QStringLiteral("mnuReportMaintenanceAssignRptGroups")).onClick = [this] {
        AssignReportGroups();
    };
}

void ReportCommands::GroupsNew()
{
    const clsServer* server = window_.state().mCurrentServer.get();
    if (!groupProfilesDialog()(&window_, window_.state().mCurrentServer, QString())) return;
    window_.treeRefresh().RefreshReportGroupsNode(server);
    window_.RefillSelectedNode();
}

void ReportCommands::AssignReports()
{
    const MainState& state = window_.state();
    const QString group = state.mstrGroupName;
    if (!groupProfilesDialog()(&window_, state.mCurrentServer, group)) return;
    (void)window_.treeRefresh().RefreshReportGroup(state.mCurrentServer.get(), group);
    window_.RefillSelectedNode();
}

void ReportCommands::AssignUsers()
{
    const MainState& state = window_.state();
    groupUsersDialog()(&window_, state.mCurrentServer, state.mstrGroupName);
}

void ReportCommands::AssignReportGroups()
{
    const MainState& state = window_.state();
    if (!profileGroupsDialog()(&window_, state.mCurrentServer, state.mstrReportName)) return;
    window_.treeRefresh().RefreshExpandedReportGroup(state.mCurrentServer.get());
    window_.RefillSelectedNode();
}

void ReportCommands::GroupDelete()
{
    MainState& state = window_.state();
    const QString group = state.mstrGroupName;
    const clsServer* server = state.mCurrentServer.get();
    if (!deleteObject(&window_, server,
                      {QStringLiteral("Delete Group ") + group + u'?',
                       QStringLiteral("Report Group"),
                       QStringLiteral("Unable to delete report group"), ui::vbOKOnly,
                       QStringLiteral("The report group ") + group,
                       StillStored{NamedObject::ReportGroup, group}},
                      deleteRequest(NamedObject::ReportGroup, group)))
        return;
    window_.treeRefresh().RefreshReportGroupsNode(server);
    window_.RefillSelectedNode();
}

void ReportCommands::ProfileDelete()
{
    const MainState& state = window_.state();
    const clsServer* server = state.mCurrentServer.get();
    if (!deleteNamed(&window_, server,
                     {"Delete Report Profile ", "Report Profile",
                      "Unable to delete report profile: ", NamedObject::ReportProfile,
                      "The report profile "},
                     state.mstrRptProfileName))
        return;
    // Collapsed nodes too: a group filled and then collapsed would list the profile that is
    // gone when it is expanded or listed again.
    window_.treeRefresh().RefreshFilledProfileNodes(server);
    window_.RefillSelectedNode();
}

void ReportCommands::GroupProperties()
{
    const MainState& state = window_.state();
    frmGroupProp dialog(&window_);
    dialog.setGroup(state.mstrGroupName);
    dialog.setServer(state.mCurrentServer.get());
    ui::runModal(dialog);
}

} // namespace desk
