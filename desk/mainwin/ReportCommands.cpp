#include "desk/mainwin/ReportCommands.h"

#include "desk/common/Common.h"
#include "desk/common/UserOpeners.h"
#include "desk/mainwin/NodeKinds.h"
#include "desk/mainwin/ServerTree.h"
#include "desk/mainwin/TreeRefresh.h"
#include "desk/mainwin/frmGroupProp.h"
#include "desk/mainwin/frmReportSelMain.h"
#include "desk/server/MainDeletes.h"
#include "desk/server/OwnerIdentity.h"
#include "desk/server/ProfileDefinitionCalls.h"
#include "desk/server/ReportDefinitionCalls.h"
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

bool ReportCommands::profileStillAsListed(const clsServer* server, const QString& name)
{
    if (!server) return true;
    // A profile deleted elsewhere and made anew under its name is another profile: the row
    // names the one listed, which a delete by name alone would not be asked about. The server
    // keeps nothing that marks a profile made anew, so the rule the dialogs' stores follow
    // decides: another only when nothing the list knew of it (its description, the filled
    // groups that list it) is there still, since an edit elsewhere changes only some of it.
    // A profile that cannot be read is left to the delete, which says what the server answers.
    const OwnerIdentity listed{
        {},
        {{QStringLiteral("description"), {window_.state().ProfileDescriptions(*server).find(name)}},
         {QStringLiteral("report groups"), groupsListing(*server, name)}}};
    const std::optional<OwnerIdentity> now = storedProfileIdentity(server, name);
    if (!now) return true;
    const QStringList gone = ownerPartsGone(listed, *now);
    if (gone.isEmpty()) return true;
    ui::MsgBox(QStringLiteral("The report profile ") + name +
                   QStringLiteral(" on the server is not the one the list shows: none of its ") +
                   gone.join(QStringLiteral(" and ")) +
                   QStringLiteral(" is as listed. Another user has deleted it and made a new "
                                  "one under its name.\r\n\r\nNothing was deleted. The list is "
                                  "read again."),
               ui::vbOKOnly | ui::vbExclamation, QString(), &window_);
    window_.treeRefresh().RefreshFilledProfileNodes(server);
    window_.RefillSelectedNode();
    return false;
}

QStringList ReportCommands::groupsListing(const clsServer& server, const QString& profile) const
{
    QStringList groups;
    const ui::TreeNode* all = window_.treeRefresh().ReportGroupsNode(server);
    for (int i = 0; all && i < all->children(); ++i) {
        const ui::TreeNode* group = all->child(i);
        if (kinds::same(group->tag, kinds::Dummy) || ServerTree::HoldsPlaceholder(group)) continue;
        for (int j = 0; j < group->children(); ++j)
            if (group->child(j)->text() == profile) groups << group->text();
    }
    return groups;
}

void ReportCommands::ProfileDelete()
{
    const MainState& state = window_.state();
    const clsServer* server = state.mCurrentServer.get();
    if (!profileStillAsListed(server, state.mstrRptProfileName)) return;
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
