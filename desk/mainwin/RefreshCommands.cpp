/*
 * Runs the refresh commands of the main window. Each menu item gets a handler, and View > Refresh
 * looks up the current kind in a table and clicks that kind's item, so both ways run the same
 * code. The handlers for reports and groups first have the tree read again, then fill the list for
 * the current node; the other kinds connected here only fill the list. They work on the window's
 * shared state, whose current node can change while the tree is refreshed.
 */
#include "desk/mainwin/RefreshCommands.h"

#include "desk/mainwin/NodeKinds.h"
#include "desk/mainwin/TreeRefresh.h"
#include "desk/mainwin/frmReportSelMain.h"
#include "desk/server/clsServer.h"
#include "platform/ui/Menu.h"
#include "platform/ui/TreeView.h"

#include <utility>

namespace desk {

namespace {

// View > Refresh: the Refresh item of each kind's pop-up menu.
const std::pair<const QString*, const char*> kRefreshOfKind[] = {
    {&kinds::Network, "mnuNetworkRefresh"},
    {&kinds::Server, "mnuServerRefresh"},
    {&kinds::AllReports, "mnuAllReportsRefresh"},
    {&kinds::ReportGroups, "mnuReportGroupsRefresh"},
    {&kinds::Group, "mnuGroupRefresh"},
    {&kinds::Report, "mnuReportRefresh"},
    {&kinds::Version, "mnuReportRefresh"},
    {&kinds::MasterIndexTree, "mnuMasterIndexRefresh"},
    {&kinds::MasterIndex, "mnuMasterIndexRefresh"},
    {&kinds::CustomIndexTree, "mnuCustomIndexRefresh"},
    {&kinds::CustomIndex, "mnuCustomIndexRefresh"},
    {&kinds::UserTree, "mnuUserRefresh"},
    {&kinds::User, "mnuUserRefresh"},
    {&kinds::ImportProfileTree, "mnuImportProfileRefresh"},
    {&kinds::ImportProfile, "mnuImportProfileRefresh"},
    {&kinds::PageAccessGroupsTree, "mnuPageAccessGroupTreeRefresh"},
    {&kinds::PageAccessGroup, "mnuPageAccessGroupRefresh"},
    {&kinds::UserAccessGroupsTree, "mnuUserAccessGroupTreeRefresh"},
    {&kinds::UserAccessGroup, "mnuUserAccessGroupRefresh"},
};

} // namespace

// The handlers hold this object's address, so it must outlive any click on the items. The Network
// and Server items, which the table above also names, get no handler here.
void RefreshCommands::Connect()
{
    ui::Menus& menus = window_.menus();
    menus.item(QStringLiteral("mnuViewRefresh")).onClick = [this] { ViewRefresh(); };
    menus.item(QStringLiteral("mnuAllReportsRefresh")).onClick = [this] { AllReportsRefresh(); };
    menus.item(QStringLiteral("mnuReportGroupsRefresh")).onClick = [this] {
        ReportGroupsRefresh();
    };
    menus.item(QStringLiteral("mnuGroupRefresh")).onClick = [this] { GroupRefresh(); };
    menus.item(QStringLiteral("mnuReportRefresh")).onClick = [this] { ReportRefresh(); };
    for (const char* name :
         {"mnuMasterIndexRefresh", "mnuCustomIndexRefresh", "mnuUserRefresh",
          "mnuImportProfileRefresh", "mnuPageAccessGroupTreeRefresh", "mnuPageAccessGroupRefresh",
          "mnuUserAccessGroupTreeRefresh", "mnuUserAccessGroupRefresh"})
        menus.item(QString::fromLatin1(name)).onClick = [this] { Refill(); };
}

void RefreshCommands::ViewRefresh()
{
    const QString kind = window_.CurrentSelectionKind();
    // The first row of the same kind decides, and a kind without a row does nothing. A Version
    // clicks the same item as a Report.
    for (const auto& [refreshedKind, command] : kRefreshOfKind) {
        if (!kinds::same(kind, *refreshedKind)) continue;
        window_.menus().item(QString::fromLatin1(command)).click();
        return;
    }
}

void RefreshCommands::Refill()
{
    // The key goes before the click, so that NodeClick finds no key of the list filled earlier.
    window_.state().mstrListKey.clear();
    window_.NodeClick(window_.state().mCurrentNode);
}

void RefreshCommands::AllReportsRefresh()
{
    window_.treeRefresh().RefreshAllReportsNode(window_.state().mCurrentServer.get());
    Refill();
}

void RefreshCommands::ReportGroupsRefresh()
{
    const clsServer* server = window_.state().mCurrentServer.get();
    window_.treeRefresh().RefreshReportGroupsNode(server);
    window_.treeRefresh().RefreshExpandedReportGroup(server);
    // Refill comes last because it reads the current node only when it runs, after the tree calls
    // are done.
    Refill();
}

void RefreshCommands::GroupRefresh()
{
    MainState& state = window_.state();
    const clsServer* server = state.mCurrentServer.get();
    (void)window_.treeRefresh().RefreshReportGroup(server, state.mstrGroupName);
    state.mstrListKey.clear();
    // The refresh can have taken the node that was current out of the tree, so the pointer is
    // fetched again from the selection before anything uses it. This is why Refill alone does not
    // serve here.
    state.mCurrentNode = window_.Tree().selectedItem();
    // A group deleted elsewhere has left the tree: its rows go with it, and Report Groups,
    // which the refresh read again, is what the window shows.
    if (server && !window_.treeRefresh().GroupNode(*server, state.mstrGroupName))
        if (ui::TreeNode* groups = window_.treeRefresh().ReportGroupsNode(*server)) {
            // The selection and the current node are set together, so that tree and list show the
            // same node. Without a Report Groups node, the selection fetched above stands.
            window_.Tree().setSelectedItem(groups);
            state.mCurrentNode = groups;
        }
    window_.NodeClick(state.mCurrentNode);
}

void RefreshCommands::ReportRefresh()
{
    MainState& state = window_.state();
    // Only a node tagged as a Report has the list that holds it read again; with another node, or
    // none, the command is just Refill.
    const ui::TreeNode* node = state.mCurrentNode;
    // The profile's own list first: one deleted elsewhere, or taken out of its group, leaves
    // the tree, and the window shows what held it.
    if (node && kinds::same(node->tag, kinds::Report) &&
        !window_.treeRefresh().RefreshProfileNode(state.mCurrentServer.get(), *node)) {
        // The current node is read from the state again, since the pointer taken before the
        // refresh may be to a node that has left the tree.
        if (ui::TreeNode* shown = state.mCurrentNode) window_.Tree().setSelectedItem(shown);
    }
    Refill();
}

} // namespace desk
