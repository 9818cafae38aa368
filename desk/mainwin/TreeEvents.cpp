/*
 * Handles the mouse and keyboard events of the tree and the list. Clicks record what was used last
 * in the window's state: mstrClickSource, mCurrentNode, mCurrentItem and the name fields that the
 * menu commands read. NodeClick is the central step for the tree, as it makes a node current and
 * refills the list when it shows something else; ListItemClick does the same recording for a row.
 * Double-clicks and keys then go down into a node, run a menu item or open a dialog, so the
 * recording has to come before the command.
 */
#include "desk/mainwin/TreeEvents.h"

#include "desk/mainwin/NodeKinds.h"
#include "desk/mainwin/TreeRefresh.h"
#include "desk/mainwin/VersionCheck.h"
#include "desk/mainwin/VersionRows.h"
#include "desk/mainwin/frmReportSelMain.h"
#include "platform/ui/Beep.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/TreeView.h"

#include <initializer_list>

namespace desk {

namespace {

// The list holds pointers, so the kind strings are compared in place and not copied.
bool isAny(const QString& tag, std::initializer_list<const QString*> kinds)
{
    for (const QString* kind : kinds)
        if (kinds::same(tag, *kind)) return true;
    return false;
}

// The command security entry of a tag, or null.
const kinds::CommandEntry* entryOfTag(const QString& tag)
{
    for (const kinds::CommandEntry& entry : kinds::CommandEntries)
        if (kinds::same(tag, entry.tag)) return &entry;
    return nullptr;
}

// Rows that stand for a node below the current one (access group rows have none to find).
bool navigates(const QString& tag)
{
    return isAny(tag,
                 {&kinds::Server, &kinds::AllReports, &kinds::ReportGroups, &kinds::Group,
                  &kinds::Report, &kinds::MasterIndexTree, &kinds::CustomIndexTree,
                  &kinds::ImportProfileTree, &kinds::UserTree, &kinds::PageAccessGroupsTree,
                  &kinds::UserAccessGroupsTree, &kinds::PageAccessGroup, &kinds::UserAccessGroup});
}

} // namespace

std::int16_t TreeEvents::level() const
{
    // Without a current server the level counts as 0.
    const auto& server = window_.state().mCurrentServer;
    return server ? server->AuthorityLevel() : 0;
}

void TreeEvents::run(const QString& menuItem)
{
    // A menu item that does not exist is passed over silently.
    if (ui::MenuItem* item = window_.menus().find(menuItem)) item->click();
}

void TreeEvents::refuse(ui::KeyCode& keyCode)
{
    ui::Beep();
    // The key code is a reference, so the zero reaches the caller and marks the key as used up.
    keyCode = 0;
}

void TreeEvents::NodeClick(ui::TreeNode* node)
{
    if (!node) return;
    MainState& state = window_.state();
    // An entry of Command Security shows its parent's list. The entry is told by its tag:
    // a server or group named "User Default" is no entry.
    if (entryOfTag(node->tag) && node->parentNode()) {
        // The call repeats for the parent, which becomes the current node in place of the entry;
        // the entry itself never reaches mCurrentNode here.
        NodeClick(node->parentNode());
        return;
    }
    ui::setScreenMousePointer(ui::vbArrowHourglass);
    state.mstrClickSource = QStringLiteral("Node");
    state.mCurrentNode = node;
    // The key has to be there before the comparison below, because it is what tells whether the
    // list already shows this node.
    if (node->key().isEmpty()) window_.serverTree().SetTreenodeKey(node);
    // Clicking the node that is already listed costs no new read. Callers that want a fresh list
    // clear mstrListKey first.
    if (!kinds::same(node->key(), state.mstrListKey)) {
        window_.SetCaptionFromNode(node);
        window_.listPane().RefreshList(node);
        // A group that listed nothing may have taken its own node away with its server's
        // refresh; then the list shows what it could and no node is current.
        if (state.mCurrentNode == node) state.mstrListKey = node->key();
    }
    window_.SetFileMenu();
    ui::setScreenMousePointer(state.mMousePointer);
}

void TreeEvents::TreeMouseDown(std::int16_t button, double x, double y)
{
    ui::TreeNode* node = window_.Tree().hitTest(x, y);
    if (!node) return;
    MainState& state = window_.state();
    // A left press records only the source of the click. The rest of the function prepares the
    // pop-up menu for a right press.
    state.mstrClickSource = QStringLiteral("Node");
    if (button != ui::vbRightButton) return;
    state.mCurrentNode = node;
    window_.Tree().setSelectedItem(node);
    NodeClick(node);
    // Listing the node can take it away and leave no current node, so the pointer is tested again
    // before its tag is read.
    if (!state.mCurrentNode) return;
    if (kinds::same(state.mCurrentNode->tag, kinds::Server))
        state.mCurrentServer = state.mServers.find(state.mCurrentNode->text());
    window_.ShowPopupMenu(state.mCurrentNode->tag);
}

void TreeEvents::TreeDblClick()
{
    const MainState& state = window_.state();
    const ui::TreeNode* selected = window_.Tree().selectedItem();
    if (!state.mCurrentNode || !selected) return;
    // Only a server that is not logged on starts a logon; a double-click on one that is logged on
    // does nothing more here.
    if (kinds::same(selected->tag, kinds::Server) && state.mCurrentServer &&
        !state.mCurrentServer->LoggedOn())
        run(QStringLiteral("mnuServerLogon"));
    if (const kinds::CommandEntry* entry = entryOfTag(selected->tag))
        ShowCommandSecurity(entry->text);
}

void TreeEvents::TreeExpand(ui::TreeNode* node)
{
    if (!node) return;
    MainState& state = window_.state();
    // However the expansion ends, an error included, the window's pointer comes back and
    // the next expansion is not taken for one still running.
    struct Expanding {
        MainState& state;
        // Set only by the call that started the reading. A nested expansion leaves it false, so
        // its end does not clear mbExpanding while the outer one is still running.
        bool marked = false;
        ~Expanding()
        {
            if (marked) state.mbExpanding = false;
            ui::setScreenMousePointer(state.mMousePointer);
        }
    } expanding{state};
    ui::setScreenMousePointer(ui::vbHourglass);
    if (!state.mbExpanding) {
        if (node->key().isEmpty()) window_.serverTree().SetTreenodeKey(node);
        // A node whose first child is real has been filled before and is not read again.
        if (ServerTree::HoldsPlaceholder(node)) {
            state.mbExpanding = expanding.marked = true;
            // The key is kept because the refresh below may remove the node. After it, the node is
            // reached only through find(key), never through the old pointer.
            const QString key = node->key();
            // The shared pointer is held in a local, so the server object lives on through the
            // refresh even if mServers drops it meanwhile.
            const auto server = window_.serverTree().ServerOfNode(node);
            TreeRefresh& refresh = window_.treeRefresh();
            if (kinds::same(node->tag, kinds::AllReports))
                refresh.RefreshAllReportsNode(server.get());
            else if (kinds::same(node->tag, kinds::ReportGroups))
                refresh.RefreshReportGroupsNode(server.get());
            else if (kinds::same(node->tag, kinds::Group))
                (void)refresh.RefreshReportGroup(server.get(), node->text());
            else {
                ui::MsgBox(QStringLiteral("Unsupported tree node"), ui::vbCritical,
                           QStringLiteral("Program Logic Error"), &window_);
                // The placeholder stays, and the destructor of expanding still restores the flag
                // and the pointer.
                return;
            }
            // A list that could not be read (a box said so) leaves the placeholder, which is
            // no child to show: the node closes again, and the next expansion reads anew. It
            // is looked for again: a group that listed nothing may have been taken away.
            if (ui::TreeNode* loaded = window_.Tree().find(key);
                loaded && ServerTree::HoldsPlaceholder(loaded))
                loaded->setExpanded(false);
        }
    }
}

void TreeEvents::TreeCollapse(ui::TreeNode* node)
{
    if (!node) return;
    // As the platform's tree does, a selection hidden by the collapse moves to the node.
    for (const ui::TreeNode* n = window_.Tree().selectedItem(); n; n = n->parentNode())
        if (n->parentNode() == node) {
            // Reached when the selection lies anywhere below the node, since the loop climbs from
            // the selection until it meets a child of the node. If the node itself is selected
            // nothing moves.
            window_.Tree().setSelectedItem(node);
            break;
        }
    // Read again, as the loop may have moved the selection.
    const ui::TreeNode* selected = window_.Tree().selectedItem();
    const QString selectedKey = selected ? selected->key() : QString();
    // With a group selected and listed, collapsing Report Groups moves the selection to that node.
    // Its key then differs from mstrListKey, and the list is filled for it. If the selection lies
    // elsewhere and is what the list shows, nothing is read.
    if (!kinds::same(selectedKey, window_.state().mstrListKey)) NodeClick(node);
}

// F5 works without a current node, while Delete needs one. A tag that none of the branches names,
// such as Command Security, leaves the key as it came.
void TreeEvents::TreeKeyDown(ui::KeyCode& keyCode, ui::ShiftState)
{
    if (keyCode == ui::vbKeyF5) {
        run(QStringLiteral("mnuViewRefresh"));
        return;
    }
    if (keyCode != ui::vbKeyDelete) return;
    const ui::TreeNode* node = window_.state().mCurrentNode;
    if (!node) return;
    const QString& tag = node->tag;
    if (isAny(tag,
              {&kinds::Network, &kinds::AllReports, &kinds::ReportGroups, &kinds::MasterIndexTree,
               &kinds::CustomIndexTree, &kinds::ImportProfileTree, &kinds::UserTree,
               &kinds::PageAccessGroupsTree, &kinds::UserAccessGroupsTree})) {
        // These are the fixed branches of the tree, which cannot be deleted at any level.
        refuse(keyCode);
    } else if (kinds::same(tag, kinds::Server)) {
        run(QStringLiteral("mnuServerRemoveServer"));
    } else if (kinds::same(tag, kinds::Group)) {
        if (level() == kSystemAdministrator)
            run(QStringLiteral("mnuGroupDelete"));
        else
            refuse(keyCode);
    } else if (kinds::same(tag, kinds::Report)) {
        // The report named UNDEF is refused whatever the level.
        if (IsAdministrator(level()) && !kinds::same(node->text(), QStringLiteral("UNDEF")))
            run(QStringLiteral("mnuReportProfileDelete"));
        else
            refuse(keyCode);
    }
}

void TreeEvents::ListMouseDown(std::int16_t button, double x, double y)
{
    MainState& state = window_.state();
    ui::ListView& list = window_.List();
    ui::ListItem* row = list.hitTest(x, y);
    if (!row) {
        state.mstrClickSource = QStringLiteral("List");
        // Without a current item, a double-click that follows on the empty space is ignored by
        // ListDblClick.
        state.mCurrentItem = nullptr;
        return;
    }
    state.mCurrentItem = row;
    state.mstrClickSource = QStringLiteral("Item");
    if (button != ui::vbRightButton) return;
    const ui::ListItem* selected = list.selectedItem();
    // A right press on a row of a multiple selection keeps the selection.
    if ((!selected || selected->text() != row->text()) && !row->selected()) list.clearSelection();
    // The row becomes the selected one without taking the others' selection away.
    list.setCurrentItem(row, 0, QItemSelectionModel::Select);
    // This has to come before the menu: it copies the row's name into the state that the menu's
    // commands work on.
    ListItemClick(row);
    window_.ShowPopupMenu(row->tag);
}

// Stores the row's identity in the fields for its kind. The fields of other kinds keep what an
// earlier row left there, so a command should read only those that belong to the current kind.
void TreeEvents::ListItemClick(ui::ListItem* row)
{
    if (!row) return;
    MainState& state = window_.state();
    ui::setScreenMousePointer(ui::vbArrowHourglass);
    state.mstrClickSource = QStringLiteral("Item");
    state.mCurrentItem = row;
    const QString& tag = row->tag;
    if (kinds::same(tag, kinds::Server)) {
        state.mCurrentServer = state.mServers.find(row->text());
    } else if (kinds::same(tag, kinds::Group)) {
        state.mstrGroupName = row->text();
    } else if (kinds::same(tag, kinds::Report)) {
        state.mstrReportName = row->text();
        state.mstrRptProfileName = row->text();
    } else if (kinds::same(tag, kinds::Version)) {
        // A row that gives no values or no stamp yields default ones, so number, size and stamp of
        // the previously chosen version never remain in the state.
        const versions::VersionValues values =
            versions::versionValuesOf(*row).value_or(versions::VersionValues{});
        state.mlVersion = values.number;
        state.mlVersionSize = values.size;
        state.mVersionStamp = versions::versionStampOf(*row).value_or(versions::VersionStamp{});
    } else if (kinds::same(tag, kinds::MasterIndex)) {
        state.mstrMasterIndexName = row->text();
    } else if (kinds::same(tag, kinds::CustomIndex)) {
        state.mstrCustomIndexID = row->text();
        state.mstrCustomIndexDesc = row->subItem(1);
    } else if (kinds::same(tag, kinds::ImportProfile)) {
        state.mstrImportProfileName = row->text();
    } else if (kinds::same(tag, kinds::User)) {
        state.mstrUserID = row->text();
    } else if (kinds::same(tag, kinds::PageAccessGroup)) {
        state.mstrPageAccessGroupName = row->text();
    } else if (kinds::same(tag, kinds::UserAccessGroup)) {
        state.mstrUserAccessGroupName = row->text();
    }
    window_.SetFileMenu();
    ui::setScreenMousePointer(state.mMousePointer);
}

// Looks only at the direct children of the current node and takes the first with the same text. If
// there is none, the selection and the list stay as they are.
void TreeEvents::navigate(const QString& text)
{
    ui::TreeNode* current = window_.state().mCurrentNode;
    if (!current) return;
    for (int i = 0; i < current->children(); ++i) {
        ui::TreeNode* child = current->child(i);
        if (!kinds::same(child->text(), text)) continue;
        window_.Tree().setSelectedItem(child);
        NodeClick(child);
        // The loop must end here, because NodeClick can change the current node and its children.
        return;
    }
}

void TreeEvents::openVersion()
{
    // Without a handler there is nothing to open, so the logon step is not started either.
    if (!OpenReport) return;
    // The opening is handed over as a callback that holds this object's pointer, so the object
    // must still exist when Run calls it.
    window_.logonCommands().Run([this] { openChosenVersion(); });
}

void TreeEvents::openChosenVersion()
{
    const MainState& state = window_.state();
    // Checks the one chosen version by number and stamp together, and gives up when it is no
    // longer listed. The values are read from the state at this point, not when the double-click
    // happened.
    if (!versionsStillListed(window_, {{state.mlVersion, state.mVersionStamp}}, [](std::int32_t) {
            return ui::MessageBoxRequest{QStringLiteral("Error opening Report"), ui::vbOKOnly, {}};
        }))
        return;
    OpenVersionRequest request;
    request.server = state.mCurrentServer;
    request.reportName = state.mstrReportName;
    request.version = state.mlVersion;
    // Anything other than "Open" asks for the index, a setting that was never filled in included.
    request.openIndex = !kinds::same(state.mstrVersionOpenDefault, QStringLiteral("Open"));
    request.versionSize = state.mlVersionSize;
    OpenReport(request);
}

void TreeEvents::ListDblClick()
{
    MainState& state = window_.state();
    ui::ListItem* selected = window_.List().selectedItem();
    // A double-click on empty list space chose no row.
    if (!state.mCurrentItem || !selected) return;
    // The row acted on is the current one, however the user reached it; what the commands
    // read of it follows it.
    if (selected != state.mCurrentItem) ListItemClick(selected);
    // The tag is copied, so the tests below do not depend on the row, which may go when navigating
    // refills the list.
    const QString tag = selected->tag;
    if (navigates(tag)) {
        navigate(selected->text());
    } else if (const kinds::CommandEntry* entry = entryOfTag(tag)) {
        ShowCommandSecurity(entry->text);
    } else if (kinds::same(tag, kinds::Version)) {
        openVersion();
    } else if (kinds::same(tag, kinds::MasterIndex)) {
        run(QStringLiteral("mnuMasterIndexSearch"));
    } else if (kinds::same(tag, kinds::CustomIndex)) {
        // Taken again from the row itself, so the search gets this row's id and description even
        // if another step has changed the fields since the click.
        state.mstrCustomIndexID = selected->text();
        state.mstrCustomIndexDesc = selected->subItem(1);
        run(QStringLiteral("mnuCustomIndexSearch"));
    } else if (kinds::same(tag, kinds::ImportProfile)) {
        run(QStringLiteral("mnuImportProfileProperties"));
    } else if (kinds::same(tag, kinds::User)) {
        run(QStringLiteral("mnuUserProperties"));
    }
}

void TreeEvents::ListKeyDown(ui::KeyCode& keyCode, ui::ShiftState)
{
    // The keys act on the list's current row, not on the row last clicked. Enter reaches the
    // list, which raises it as a double-click on that row.
    ui::ListItem* row = window_.List().selectedItem();
    if (!row) return;
    // Brings the state in line with the row before any command runs; otherwise Delete could act on
    // the name of a row clicked earlier.
    if (row != window_.state().mCurrentItem) ListItemClick(row);
    const QString tag = row->tag;
    if (keyCode == ui::vbKeyF5) {
        run(QStringLiteral("mnuViewRefresh"));
    } else if (keyCode == ui::vbKeyDelete) {
        // Each kind as its pop-up menu offers Delete to the user.
        struct Rule {
            const QString& kind;
            const char* command; // null: refused for everyone
            bool (*allowed)(std::int16_t level);
        };
        const auto always = [](std::int16_t) { return true; };
        const auto systemAdministrator = [](std::int16_t l) { return l == kSystemAdministrator; };
        const auto administrator = [](std::int16_t l) { return IsAdministrator(l); };
        // The first matching rule decides. A report row is refused even for an administrator,
        // although Delete on a report node in the tree is allowed to one. A kind missing from the
        // table, such as an access group, leaves the key untouched.
        const Rule rules[] = {
            {kinds::AllReports, nullptr, always},
            {kinds::ReportGroups, nullptr, always},
            {kinds::MasterIndexTree, nullptr, always},
            {kinds::CustomIndexTree, nullptr, always},
            {kinds::ImportProfileTree, nullptr, always},
            {kinds::UserTree, nullptr, always},
            {kinds::PageAccessGroupsTree, nullptr, always},
            {kinds::UserAccessGroupsTree, nullptr, always},
            {kinds::Report, nullptr, always},
            {kinds::Server, "mnuServerRemoveServer", always},
            {kinds::Group, "mnuGroupDelete", systemAdministrator},
            {kinds::Version, "mnuVersionDelete", administrator},
            {kinds::MasterIndex, "mnuMasterIndexDelete", systemAdministrator},
            {kinds::CustomIndex, "mnuCustomIndexDelete", systemAdministrator},
            {kinds::ImportProfile, "mnuImportProfileDelete", always},
            {kinds::User, "mnuUserDelete", administrator},
        };
        for (const Rule& rule : rules) {
            if (!kinds::same(tag, rule.kind)) continue;
            // The command is tested first, so a null one is refused whatever its level rule says.
            // A version row at administrator level runs mnuVersionDelete; a group row below system
            // administrator only beeps.
            if (rule.command && rule.allowed(level()))
                run(QString::fromLatin1(rule.command));
            else
                refuse(keyCode);
            break;
        }
    }
}

void TreeEvents::ListColumnClick(const ui::ColumnHeader& header)
{
    MainState& state = window_.state();
    // The list below a server node keeps its order; a column click there changes nothing.
    if (state.mCurrentNode && kinds::same(state.mCurrentNode->tag, kinds::Server)) return;
    ui::ListView& list = window_.List();
    // Column headers count from 1 and sort keys from 0, so a click on the third column sorts by
    // key 2.
    list.setSortKey(header.index - 1);
    // Each click turns the order round, also when it lands on a different column than the last
    // one: after an ascending sort by key 0, a click on the second header sorts by key 1
    // descending.
    list.setSortOrder(list.sortOrder() == 0 ? 1 : 0);
    list.setSorted(true);
    if (!state.mCurrentNode) return;
    // The sort is remembered under the kind of the current node, so nodes of one kind share it. A
    // kind without an entry is sorted now but not remembered.
    if (ListSortEntry* sort = state.SortOf(state.mCurrentNode->tag)) {
        sort->SortKey = static_cast<std::int16_t>(list.sortKey());
        sort->SortOrder = static_cast<std::int16_t>(list.sortOrder());
    }
}

std::int16_t TreeEvents::SelectedItemCount() const
{
    const ui::ListView& list = window_.List();
    std::int16_t count = 0;
    // List items count from 1, unlike the children of a tree node, which navigate counts from 0.
    for (int i = 1; i <= list.count(); ++i)
        if (list.item(i)->selected()) ++count;
    return count;
}

QString TreeEvents::CurrentSelectionKind() const
{
    const MainState& state = window_.state();
    // The click source decides between node and row, as both pointers can be set at once. If the
    // pointer for the named source is null, the result falls through to "unknown".
    if (kinds::same(state.mstrClickSource, QStringLiteral("Node")) && state.mCurrentNode)
        return state.mCurrentNode->tag;
    if (kinds::same(state.mstrClickSource, QStringLiteral("Item")) && state.mCurrentItem)
        return state.mCurrentItem->tag;
    if (kinds::same(state.mstrClickSource, QStringLiteral("List"))) return QStringLiteral("List");
    return QStringLiteral("unknown");
}

void TreeEvents::ShowCommandSecurity(const QString& entryText)
{
    // The starting value serves the fourth entry, User / Report Profile Command Security, and
    // would also apply to any text not compared below.
    QString mode = QStringLiteral("UserProfileDefault");
    if (kinds::same(entryText, QStringLiteral("General Default")))
        mode = QStringLiteral("GeneralDefault");
    else if (kinds::same(entryText, QStringLiteral("Report Profile Default")))
        mode = QStringLiteral("GeneralProfileDefault");
    else if (kinds::same(entryText, QStringLiteral("User Default")))
        mode = QStringLiteral("GeneralUserDefault");
    // Without a dialog handler the call has no effect. The server may be null here, and is passed
    // on as it is.
    if (CommandSecurityDialog) CommandSecurityDialog(window_.state().mCurrentServer, mode);
}

} // namespace desk
