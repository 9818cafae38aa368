#include "desk/mainwin/RefreshCommands.h"

#include "desk/mainwin/NodeKinds.h"
#include "desk/mainwin/TreeRefresh.h"
#include "desk/mainwin/frmReportSelMain.h"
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

void RefreshCommands::Connect()
{
    ui::Menus& menus = window_.menus();
    menus.item(QStringLiteral("mnuViewRefresh")).onClick = [this] { ViewRefresh(); };
    menus.item(QStringLiteral("mnuAllReportsRefresh")).onClick = [this] { AllReportsRefresh(); };
    menus.item(QStringLiteral("mnuReportGroupsRefresh")).onClick = [this] {
        ReportGroupsRefresh();
    };
    menus.item(QStringLiteral("mnuGroupRefresh")).onClick = [this] { GroupRefresh(); };
    for (const char* name :
         {"mnuReportRefresh", "mnuMasterIndexRefresh", "mnuCustomIndexRefresh", "mnuUserRefresh",
          "mnuImportProfileRefresh", "mnuPageAccessGroupTreeRefresh", "mnuPageAccessGroupRefresh",
          "mnuUserAccessGroupTreeRefresh", "mnuUserAccessGroupRefresh"})
        menus.item(QString::fromLatin1(name)).onClick = [this] { Refill(); };
}

void RefreshCommands::ViewRefresh()
{
    const QString kind = window_.CurrentSelectionKind();
    for (const auto& [refreshedKind, command] : kRefreshOfKind) {
        if (!kinds::same(kind, *refreshedKind)) continue;
        window_.menus().item(QString::fromLatin1(command)).click();
        return;
    }
}

void RefreshCommands::Refill()
{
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
    Refill();
}

void RefreshCommands::GroupRefresh()
{
    MainState& state = window_.state();
    (void)window_.treeRefresh().RefreshReportGroup(state.mCurrentServer.get(), state.mstrGroupName);
    state.mstrListKey.clear();
    state.mCurrentNode = window_.Tree().selectedItem();
    window_.NodeClick(state.mCurrentNode);
}

} // namespace desk
