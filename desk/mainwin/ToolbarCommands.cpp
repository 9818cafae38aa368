/*
 * Turns a toolbar button's key into an action: most run an item of the File or View menu, while
 * moving up and sorting act directly on the tree and the list. OffersNew holds the rule by kind
 * and authority level that New checks before it runs the menu item.
 */
#include "desk/mainwin/ToolbarCommands.h"

#include "desk/mainwin/NodeKinds.h"
#include "desk/mainwin/frmReportSelMain.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Menu.h"
#include "platform/ui/TreeView.h"

#include <initializer_list>

namespace desk {

bool ToolbarCommands::OffersNew(const QString& kind, std::int16_t level)
{
    const auto any = [&kind](std::initializer_list<const QString*> list) {
        for (const QString* k : list)
            if (kinds::same(kind, *k)) return true;
        return false;
    };
    // These two kinds ignore the level, so New works on the root even when no server is current
    // and New passes 0.
    if (any({&kinds::Network, &kinds::ImportProfileTree})) return true;
    if (any({&kinds::UserTree})) return IsAdministrator(level);
    if (any({&kinds::AllReports, &kinds::ReportGroups, &kinds::MasterIndexTree,
             &kinds::CustomIndexTree, &kinds::PageAccessGroupsTree, &kinds::UserAccessGroupsTree}))
        return level == kSystemAdministrator;
    // Other kinds, such as a single report or user, offer no New.
    return false;
}

void ToolbarCommands::New()
{
    const auto& server = window_.state().mCurrentServer;
    if (OffersNew(window_.CurrentSelectionKind(), server ? server->AuthorityLevel() : 0))
        window_.popupMenus().RunFileItem(QStringLiteral("mnuFileNew2"));
}

void ToolbarCommands::UpOneLevel()
{
    MainState& state = window_.state();
    ui::TreeNode* node = state.mCurrentNode;
    if (!node || kinds::same(node->tag, kinds::Network) || !node->parentNode()) return;
    window_.Tree().setSelectedItem(node->parentNode());
    // The node is read back from the tree, so the current node is what the tree really selected.
    state.mCurrentNode = window_.Tree().selectedItem();
    // NodeClick skips the refill when the list key equals the node's key. Clearing it first forces
    // the parent to be listed.
    state.mstrListKey.clear();
    window_.NodeClick(state.mCurrentNode);
}

void ToolbarCommands::SortAscending()
{
    // Only the order changes; the sort key, and so the column, is left alone.
    window_.List().setSortOrder(0);
    window_.List().setSorted(true);
}

void ToolbarCommands::SortDescending()
{
    window_.List().setSortOrder(1);
    window_.List().setSorted(true);
}

void ToolbarCommands::ButtonClick(const QString& key)
{
    const auto is = [&key](const char* name) {
        return kinds::same(key, QString::fromLatin1(name));
    };
    if (is("New"))
        New();
    else if (is("Open"))
        window_.popupMenus().RunFileItem(QStringLiteral("mnuFileOpen"));
    else if (is("Print"))
        window_.printList().Run();
    else if (is("Up1lvl"))
        UpOneLevel();
    else if (is("SortA"))
        SortAscending();
    else if (is("SortD"))
        SortDescending();
    else if (is("Properties"))
        window_.popupMenus().RunFileItem(QStringLiteral("mnuFileProperties"));
    else if (is("Refresh"))
        window_.menus().item(QStringLiteral("mnuViewRefresh")).click();
    else if (is("Help"))
        window_.mnuHelpQuivraHelp_Click();
}

} // namespace desk
