/*
 * Builds the pop-up menus and the File menu's items from static tables, and fits them to the
 * selected kind, the user's authority level and the logon connection before they are shown. Create
 * must run first, because the other steps look items up by name; the click handlers of the pop-up
 * items are attached elsewhere, and an item without one is kept disabled. SetPopupMenu applies the
 * rules for one kind to its pop-up. The File menu holds few commands of its own: it maps an item
 * and the current kind to a pop-up item, clicks that one, and copies its visibility and enabled
 * state. Both menus therefore share the pop-up items' state, and a rule changed for a pop-up
 * changes the File menu too.
 */
#include "desk/mainwin/PopupMenus.h"

#include "desk/server/AdministeredUser.h"

#include "desk/mainwin/LogonCommands.h"
#include "desk/mainwin/NodeKinds.h"
#include "desk/mainwin/frmReportSelMain.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Settings.h"
#include "platform/ui/TreeView.h"

#include <QAction>
#include <QFont>

#include <algorithm>
#include <initializer_list>

namespace desk {

namespace {

// One row of a pop-up menu. The name is the key by which the rest of the code finds the item, so
// renaming one means changing its uses in the tables and rules below as well; a caption of "-"
// makes a dividing bar.
struct Item {
    const char* name;
    const char* caption;
    // Only the state after Create: SetPopupMenu and the server commands show or hide such items
    // later.
    bool startsHidden = false;
    // Position decides the parent, so a submenu's items must directly follow their heading:
    // "Assign Reports" belongs to "Group Maintenance" because no other plain item stands between
    // them.
    bool inSubmenu = false; // a child of the last item not in a submenu
};

struct PopupMenu {
    const char* name;
    const char* caption;
    // An initializer_list only refers to its elements, which is why the whole table is kept in a
    // static.
    std::initializer_list<Item> items;
};

// The table is built on the first call and then lives to the end of the program, so the references
// returned and the lists nested in it stay valid.
const std::initializer_list<PopupMenu>& popupMenus()
{
    static const std::initializer_list<PopupMenu> menus{
        {"mnuPopupNetwork",
         "Network",
         {{"mnuNetworkAddServer", "Add Server"},
          {"mnuNetworkRefresh", "Refresh"},
          {"mnuNetworkBar", "-"},
          {"mnuNetworkHelp", "Help"}}},
        {"mnuPopupServer",
         "Server",
         {{"mnuServerLogon", "Log On"},
          {"mnuServerLogoff", "Log Off", true},
          {"mnuServerBar1", "-"},
          {"mnuServerImportFile", "Import File"},
          {"mnuServerRefresh", "Refresh"},
          {"mnuServerBar2", "-"},
          {"mnuServerAutologon", "AutoLogon"},
          {"mnuServerUpdateServer", "Update Server"},
          {"mnuServerRemoveServer", "Remove Server"},
          {"mnuServerBar3", "-"},
          {"mnuServerProperties", "Properties"},
          {"mnuServerHelp", "Help"}}},
        {"mnuPopupAllReports",
         "AllReports",
         {{"mnuReportProfileNew", "New Report Profile"},
          {"mnuAllReportsSetRetrievalLimit", "Set Default Retrieval Limit"},
          {"mnuAllReportsRefresh", "Refresh"},
          {"mnuAllReportsBar", "-"},
          {"mnuAllReportsHelp", "Help"}}},
        {"mnuPopupReportGroups",
         "ReportGroups",
         {{"mnuReportGroupsNew", "New"},
          {"mnuReportGroupsRefresh", "Refresh"},
          {"mnuReportGroupBar", "-"},
          {"mnuReportGroupsHelp", "Help"}}},
        {"mnuPopupGroup",
         "Group",
         {{"mnuGroupMaintenance", "Group Maintenance", true},
          {"mnuGroupMaintenanceAssignReports", "Assign Reports", false, true},
          {"mnuGroupMaintenanceAssignUsers", "Assign Users", false, true},
          {"mnuGroupRefresh", "Refresh"},
          {"mnuGroupDelete", "Delete", true},
          {"mnuGroupBar", "-"},
          {"mnuGroupProperties", "Properties"},
          {"mnuGroupHelp", "Help"}}},
        {"mnuPopupReport",
         "Report",
         {{"mnuReportMaintenance", "Maintenance"},
          {"mnuReportMaintenanceAssignRptGroups", "Assign Report Groups", false, true},
          {"mnuReportProfileEdit", "Edit"},
          {"mnuReportProfileCopy", "Copy"},
          {"mnuReportProfileDelete", "Delete"},
          {"mnuReportSetRetrievalLimit", "Set Retrieval Limit"},
          {"mnuReportRefresh", "Refresh"},
          {"mnuReportBar", "-"},
          {"mnuReportProperties", "Properties"},
          {"mnuReportHelp", "Help"}}},
        {"mnuPopupVersion",
         "Version",
         {{"mnuVersionOpen", "Open"},
          {"mnuVersionOpenWithFilter", "Open with Filter"},
          {"mnuVersionSetOpenDefault", "Set 'Open with Filter' as default"},
          {"mnuVersionBar1", "-"},
          {"mnuVersionReArchive", "Re-Archive", true},
          {"mnuVersionDelete", "Delete"},
          {"mnuVersionBar2", "-", true},
          {"mnuVersionNewProfile", "New Profile", true},
          {"mnuVersionEditProfile", "Edit Profile"},
          {"mnuVersionBar3", "-", true},
          {"mnuVersionPrint", "Print Version"},
          {"mnuVersionProperties", "Properties"},
          {"mnuVersionHelp", "Help"}}},
        {"mnuPopupUserTree",
         "UserTree",
         {{"mnuUserNew", "New"},
          {"mnuUserRefresh", "Refresh"},
          {"mnuUserTreeBar", "-"},
          {"mnuLogonDefaults", "Logon Defaults"},
          {"mnuUserTreeBar2", "-"},
          {"mnuUsersHelp", "Help"}}},
        {"mnuPopupUserList",
         "UserList",
         {{"mnuUserUpdate", "Update User Profile"},
          {"mnuUserDelete", "Delete User Profile"},
          {"mnuUserChangePassword", "Change Password"},
          {"mnuUserMaintenance", "Maintenance"},
          {"mnuUserMaintenanceAssignGroups", "Assign Report Groups", false, true},
          {"mnuUserMaintenanceAssignSecurityFields", "Assign Security Field Values", false, true},
          {"mnuUserMaintenanceAssignSecurityIndexes", "Assign Security Indexes", false, true},
          {"mnuUserMaintenanceInheritAccess", "Inherit Access", false, true},
          {"mnuUserBar", "-"},
          {"mnuUserProperties", "Properties"},
          {"mnuUserHelp", "Help"}}},
        {"mnuPopupMasterIndexTree",
         "MasterIndexTree",
         {{"mnuMasterIndexNew", "New", true},
          {"mnuMasterIndexRefresh", "Refresh"},
          {"mnuMasterIndexesBar", "-"},
          {"mnuMasterIndexesHelp", "Help"}}},
        {"mnuPopupMasterIndex",
         "MasterIndex",
         {{"mnuMasterIndexSearch", "Search"},
          {"mnuMasterIndexBar1", "-"},
          {"mnuMasterIndexEdit", "Edit"},
          {"mnuMasterIndexDelete", "Delete", true},
          {"mnuMasterIndexBar2", "-", true},
          {"mnuMasterIndexProperties", "Properties"},
          {"mnuMasterIndexHelp", "Help"}}},
        {"mnuPopupCustomIndexTree",
         "CustomIndexTree",
         {{"mnuCustomIndexNew", "New", true},
          {"mnuCustomIndexRefresh", "Refresh"},
          {"mnuCustomIndexBar", "-"},
          {"mnuCustomIndexHelp", "Help"}}},
        {"mnuPopupCustomIndex",
         "CustomIndex",
         {{"mnuCustomIndexSearch", "Search"},
          {"mnuCustomIndexBar1", "-"},
          {"mnuCustomIndexEdit", "Edit"},
          {"mnuCustomIndexDelete", "Delete", true},
          {"mnuCustomIndexBar2", "-", true},
          {"mnuCustomIndexProperties", "Properties"},
          {"mnuCustomIndexHelp2", "Help"}}},
        {"mnuPopupImportProfileTree",
         "ImportProfileTree",
         {{"mnuImportProfileNew", "New"},
          {"mnuImportProfileRefresh", "Refresh"},
          {"mnuImportProfilesBar", "-"},
          {"mnuImportProfilesHelp", "Help"}}},
        {"mnuPopupImportProfile",
         "ImportProfile",
         {{"mnuImportProfileEdit", "Edit"},
          {"mnuImportProfileDelete", "Delete"},
          {"mnuImportProfileBar1", "-"},
          {"mnuImportProfileProperties", "Properties"},
          {"mnuImportProfileHelp", "Help"}}},
        {"mnuPopupPageAccessGroupTree",
         "PageAccessGroupTree",
         {{"mnuPageAccessGroupNew", "New"},
          {"mnuPageAccessGroupTreeRefresh", "Refresh"},
          {"mnuPageAccessGroupTreeBar", "-"},
          {"mnuPageAccessGroupTreeHelp", "Help"}}},
        {"mnuPopupPageAccessGroup",
         "PageAccessGroup",
         {{"mnuPageAccessGroupMaintenance", "Maintenance"},
          {"mnuPageAccessGroupMaintenanceAssignUsers", "Assign Users", false, true},
          {"mnuPageAccessGroupMaintenanceAssignSecurityFields", "Assign Security Field Values",
           false, true},
          {"mnuPageAccessGroupMaintenanceAssignSecurityIndexes", "Assign Security Indexes", false,
           true},
          {"mnuPageAccessGroupDelete", "Delete"},
          {"mnuPageAccessGroupRefresh", "Refresh"},
          {"mnuPageAccessGroupBar1", "-"},
          {"mnuPageAccessGroupProperties", "Properties"},
          {"mnuPageAccessGroupHelp", "Help"}}},
        {"mnuPopupUserAccessGroupTree",
         "UserAccessGroupTree",
         {{"mnuUserAccessGroupNew", "New"},
          {"mnuUserAccessGroupTreeRefresh", "Refresh"},
          {"mnuUserAccessGroupTreeBar", "-"},
          {"mnuUserAccessGroupTreeHelp", "Help"}}},
        {"mnuPopupUserAccessGroup",
         "UserAccessGroup",
         {{"mnuUserAccessGroupMaintenance", "Maintenance"},
          {"mnuUserAccessGroupMaintenanceAssignUsers", "Assign Users", false, true},
          {"mnuUserAccessGroupMaintenanceInheritAccess", "Inherit Access", false, true},
          {"mnuUserAccessGroupDelete", "Delete"},
          {"mnuUserAccessGroupRefresh", "Refresh"},
          {"mnuUserAccessGroupBar1", "-"},
          {"mnuUserAccessGroupProperties", "Properties"},
          {"mnuUserAccessGroupHelp", "Help"}}},
    };
    return menus;
}

// The kind whose pop-up menu each is, in the order ShowPopupMenu compares them.
struct KindMenu {
    // Bound to one of the constants in NodeKinds.h, so no text is copied and the constants must
    // outlive the table.
    const QString& kind;
    // Must name a menu in popupMenus, as SetPopupMenu looks it up without testing whether it
    // exists.
    const char* menu;
};

// Kinds that are not listed, such as the command security entries, have no pop-up, and
// SetPopupMenu returns null for them. The menu name does not always follow the kind's: User leads
// to "mnuPopupUserList".
const std::initializer_list<KindMenu>& kindMenus()
{
    static const std::initializer_list<KindMenu> table{
        {kinds::Network, "mnuPopupNetwork"},
        {kinds::Server, "mnuPopupServer"},
        {kinds::AllReports, "mnuPopupAllReports"},
        {kinds::ReportGroups, "mnuPopupReportGroups"},
        {kinds::Group, "mnuPopupGroup"},
        {kinds::Report, "mnuPopupReport"},
        {kinds::Version, "mnuPopupVersion"},
        {kinds::UserTree, "mnuPopupUserTree"},
        {kinds::User, "mnuPopupUserList"},
        {kinds::MasterIndexTree, "mnuPopupMasterIndexTree"},
        {kinds::MasterIndex, "mnuPopupMasterIndex"},
        {kinds::CustomIndexTree, "mnuPopupCustomIndexTree"},
        {kinds::CustomIndex, "mnuPopupCustomIndex"},
        {kinds::ImportProfileTree, "mnuPopupImportProfileTree"},
        {kinds::ImportProfile, "mnuPopupImportProfile"},
        {kinds::PageAccessGroupsTree, "mnuPopupPageAccessGroupTree"},
        {kinds::PageAccessGroup, "mnuPopupPageAccessGroup"},
        {kinds::UserAccessGroupsTree, "mnuPopupUserAccessGroupTree"},
        {kinds::UserAccessGroup, "mnuPopupUserAccessGroup"},
    };
    return table;
}

const QString kSettings = QStringLiteral("Settings");
const QString kEmpty = QStringLiteral("Empty");
const QString kAll = QStringLiteral("All");
const QString kRetrievalLimit = QStringLiteral("RetrievalLimit");

// Takes pointers because an initializer_list cannot hold references and copies of the tags are not
// needed. An empty list matches nothing.
bool isAny(const QString& kind, std::initializer_list<const QString*> kinds)
{
    for (const QString* k : kinds)
        if (kinds::same(kind, *k)) return true;
    return false;
}

// File menu items in menu order, with the ones SetFileMenu hides first.
struct FileItem {
    const char* name;
    const char* caption;
    bool inSubmenu = false;
};
// The two Assign items follow Maintenance and so become its submenu. AddFileItems builds the menu
// in this order, and SetFileMenu walks the same list to hide and enable, so an item added here
// takes part in both.
const std::initializer_list<FileItem> kFileItems{
    {"mnuFileNew2", "&New"},
    {"mnuFileOpen", "&Open"},
    {"mnuFileLogon", "&Log On"},
    {"mnuFileLogoff", "&Log Off"},
    {"mnuFileOpenWithFilter", "Open with &Filter"},
    {"mnuFileBar1", "-"},
    {"mnuFileUpdate", "&Update"},
    {"mnuFileMaintain", "&Maintenance"},
    {"mnuFileAssignReports", "Assign &Reports", true},
    {"mnuFileAssignUsers", "Assign &Users", true},
    {"mnuFileEdit", "&Edit"},
    {"mnuFileCopy", "&Copy"},
    {"mnuFileDelete", "&Delete"},
    {"mnuFileRemove", "&Remove"},
    {"mnuFilePrint", "&Print List"},
    {"mnuFileProperties", "Pr&operties"},
    {"mnuFileBar2", "-"},
};

} // namespace

// Adds each pop-up as a top-level menu with its items, without any click handlers. Calling it
// again would add the same names a second time.
void PopupMenus::Create()
{
    ui::Menus& menus = window_.menus();
    for (const PopupMenu& popup : popupMenus()) {
        ui::MenuItem& menu =
            menus.addTopLevel(QString::fromLatin1(popup.name), QString::fromLatin1(popup.caption));
        // Hidden, because the menu is there to be popped up by name and not to stand in the menu
        // bar.
        menu.setVisible(false);
        // Reset for each menu, so that a submenu item can never be attached to a heading of the
        // menu before.
        ui::MenuItem* submenu = nullptr;
        for (const Item& item : popup.items) {
            // A submenu item with no plain item before it falls back to the menu itself.
            ui::MenuItem& parent = item.inSubmenu && submenu ? *submenu : menu;
            ui::MenuItem& added =
                parent.add(QString::fromLatin1(item.name), QString::fromLatin1(item.caption));
            if (item.startsHidden) added.setVisible(false);
            // Only plain items move the parent on, so consecutive submenu items end up side by
            // side: after "Maintenance" of the Report menu comes its one child, and "Edit" is back
            // on the menu's own level.
            if (!item.inSubmenu) submenu = &added;
        }
    }
}

namespace {

// A submenu offers a command when one of its items does; it has no Click of its own.
bool hasCommand(const ui::MenuItem& item)
{
    // The item's own handler settles it; otherwise the search goes down through the children at
    // any depth, so a heading whose children all lack handlers has no command.
    if (item.onClick) return true;
    return std::any_of(item.items().begin(), item.items().end(),
                       [](const ui::MenuItem* child) { return hasCommand(*child); });
}

// Every item of a menu (and its submenus) is enabled exactly when it has a command.
void enableCommands(ui::MenuItem& menu)
{
    // Sets the state both ways: an item disabled by an earlier rule is enabled again if it has a
    // command. Rules that narrow the menu must therefore run after this, never before.
    for (ui::MenuItem* item : menu.items()) {
        if (item->isSeparator()) continue;
        // Headings need both steps, their children's states here and their own below, which
        // hasCommand works out from the children's handlers and not from their enabled states.
        if (!item->items().empty()) enableCommands(*item);
        item->setEnabled(hasCommand(*item));
    }
}

} // namespace

// Gives the names in table order, including separators, headings and submenu items but not the
// menus' own names.
std::vector<QString> PopupMenus::ItemNames()
{
    std::vector<QString> names;
    for (const PopupMenu& popup : popupMenus())
        for (const Item& item : popup.items)
            names.push_back(QString::fromLatin1(item.name));
    return names;
}

// Sensible only after Create and once the handlers are attached, because it judges each item by
// the handler it has at that moment. It also enables the items that do have one, undoing any
// narrowing by SetPopupMenu until that runs again.
void PopupMenus::DisableItemsWithoutCommand()
{
    for (const PopupMenu& popup : popupMenus())
        enableCommands(window_.menus().item(QString::fromLatin1(popup.name)));
}

// Appends the File items to a menu the caller owns. Each handler keeps a pointer to this object,
// which must therefore outlive the menu's handlers.
void PopupMenus::AddFileItems(ui::MenuItem& file)
{
    ui::MenuItem* submenu = nullptr;
    for (const FileItem& item : kFileItems) {
        const QString name = QString::fromLatin1(item.name);
        ui::MenuItem& added = (item.inSubmenu && submenu ? *submenu : file)
                                  .add(name, QString::fromLatin1(item.caption));
        if (!item.inSubmenu) submenu = &added;
        // The name is captured by value, as the loop's variable is gone by the time of the click;
        // the kind is not captured, since RunFileItem asks for the selection when the click comes.
        if (!added.isSeparator()) added.onClick = [this, name] { RunFileItem(name); };
    }
    // The loop gave Maintenance a handler like the rest. As a heading it must have none, or
    // hasCommand would count it as a command whatever its children hold.
    window_.menus().item(QStringLiteral("mnuFileMaintain")).onClick = nullptr;
    // Print List has no entry in FileCommandOf, so the handler from the loop would find nothing to
    // run; this one replaces it.
    window_.menus().item(QStringLiteral("mnuFilePrint")).onClick = [this] {
        window_.printList().Run();
    };
}

// Looks the name up as one that must exist, unlike the lookups through find, which test for null.
void PopupMenus::setVisible(const QString& item, bool visible)
{
    window_.menus().item(item).setVisible(visible);
}

// Passing true is a permission, not an order: the state is still held to whether the item, or for
// a heading one of its children, has a handler.
void PopupMenus::setEnabled(const QString& item, bool enabled)
{
    ui::MenuItem& entry = window_.menus().item(item);
    // An item whose command is not there stays disabled.
    entry.setEnabled(enabled && hasCommand(entry));
}

// The text of whatever was last clicked, a tree node or a list row, as the click source tells. It
// is empty when the source is neither or when the matching pointer is null, so the pointers are
// never followed unchecked.
QString PopupMenus::currentText() const
{
    const MainState& state = window_.state();
    if (kinds::same(state.mstrClickSource, QStringLiteral("Node")) && state.mCurrentNode)
        return state.mCurrentNode->text();
    if (kinds::same(state.mstrClickSource, QStringLiteral("Item")) && state.mCurrentItem)
        return state.mCurrentItem->text();
    return {};
}

// Builds the menu caption with the limit in force. A null report name asks for the server's
// default and also changes the wording. For a report, its own setting comes first, then the
// server's, then "50": with none stored for the report and 100 stored for the server, the caption
// is "Set Retrieval Limit (100)".
QString PopupMenus::RetrievalLimitCaption(const QString& serverName, const QString* reportName)
{
    // "Empty" stands for no value, both as the start value and as the default of the report's
    // lookup, so a null report name and a report without a setting take the same path to the
    // server's limit.
    QString value = kEmpty;
    if (reportName)
        value = ui::GetSetting(serverName + QStringLiteral("\\Reports\\") + *reportName,
                               kRetrievalLimit, kEmpty);
    if (kinds::same(value, kEmpty))
        value = ui::GetSetting(serverName + QStringLiteral("\\AllReports"), kRetrievalLimit,
                               QStringLiteral("50"));
    const QString head = reportName ? QStringLiteral("Set Retrieval Limit (")
                                    : QStringLiteral("Set Default Retrieval Limit (");
    // A stored "all" in any case is shown as "All"; other values appear as stored, without a check
    // that they are numbers.
    return head + (kinds::same(value, kAll) ? kAll : value) + u')';
}

namespace {

// Whether the item is one of the menu's, at any depth.
bool heldBy(const ui::MenuItem& menu, const ui::MenuItem& item)
{
    // Compares addresses, not names, and does not count the menu as holding itself.
    for (const ui::MenuItem* child : menu.items())
        if (child == &item || heldBy(*child, item)) return true;
    return false;
}

} // namespace

// A null menu means there is nothing to offer for the kind, and then nothing pops up.
void PopupMenus::ShowPopupMenu(const QString& tag)
{
    if (ui::MenuItem* menu = SetPopupMenu(tag)) ui::PopupMenu(*menu);
}

// Brings the pop-up of a kind up to date and returns it without showing it, or returns null when
// there is none to offer. The order matters: enableCommands first resets the enabled states, the
// rules of the kind then narrow them, and the check of the logon connection comes last, because a
// later setEnabled could switch a refused item on again. SetFileMenu calls this as well, so it
// must not depend on a menu actually being opened.
ui::MenuItem* PopupMenus::SetPopupMenu(const QString& tag)
{
    MainState& state = window_.state();
    const auto& server = state.mCurrentServer;
    // With no current server the level is 0 and the server name empty, so the rules below can run
    // without testing for a server again.
    const std::int16_t level = server ? server->AuthorityLevel() : 0;
    const bool system = level == kSystemAdministrator;
    const bool administrator = IsAdministrator(level);
    const QString serverName = server ? server->Name() : QString();
    ui::Menus& menus = window_.menus();

    const KindMenu* match = nullptr;
    for (const KindMenu& entry : kindMenus())
        if (kinds::same(tag, entry.kind)) {
            // Points into the static table, so it stays valid after the loop.
            match = &entry;
            break;
        }
    if (!match) return nullptr;
    // A user's "User Profiles" has nothing to offer.
    if (kinds::same(tag, kinds::UserTree) && !administrator) return nullptr;
    // Commands joined since the menu was last shown are offered; the rules below narrow it.
    enableCommands(menus.item(QString::fromLatin1(match->menu)));

    if (kinds::same(tag, kinds::Server)) {
        // The server pop-up's state is left to the server commands; only the reset before and the
        // connection check after are done here.
        window_.serverCommands().SetServerMenu();
    } else if (kinds::same(tag, kinds::AllReports)) {
        setVisible(QStringLiteral("mnuReportProfileNew"), system);
        // The caption is rebuilt each time, so a limit changed since the last showing appears.
        menus.item(QStringLiteral("mnuAllReportsSetRetrievalLimit"))
            .setCaption(RetrievalLimitCaption(serverName, nullptr));
    } else if (kinds::same(tag, kinds::ReportGroups)) {
        setVisible(QStringLiteral("mnuReportGroupsNew"), system);
    } else if (kinds::same(tag, kinds::Group)) {
        // An administrator below system level gets the heading with "Assign Users" alone, since
        // the next line hides "Assign Reports" from it.
        setVisible(QStringLiteral("mnuGroupMaintenance"), administrator);
        setVisible(QStringLiteral("mnuGroupMaintenanceAssignReports"), system);
        setVisible(QStringLiteral("mnuGroupDelete"), system);
    } else if (kinds::same(tag, kinds::Report)) {
        setVisible(QStringLiteral("mnuReportMaintenance"), system);
        setVisible(QStringLiteral("mnuReportProfileEdit"), administrator);
        setVisible(QStringLiteral("mnuReportProfileCopy"), administrator);
        // The entry with the text "UNDEF" is never offered for deletion, whatever the user's
        // level. The text comes from the last click, so the click source and current node or row
        // must be set before this runs.
        setVisible(QStringLiteral("mnuReportProfileDelete"),
                   administrator && !kinds::same(currentText(), QStringLiteral("UNDEF")));
        // Uses the report name of the window's state, not the clicked text, to find the report's
        // own limit.
        menus.item(QStringLiteral("mnuReportSetRetrievalLimit"))
            .setCaption(RetrievalLimitCaption(serverName, &state.mstrReportName));
        setVisible(QStringLiteral("mnuReportBar"), level > 0);
    } else if (kinds::same(tag, kinds::Version)) {
        setVisible(QStringLiteral("mnuVersionReArchive"), administrator);
        setVisible(QStringLiteral("mnuVersionDelete"), administrator);
        setVisible(QStringLiteral("mnuVersionBar2"), system);
        setVisible(QStringLiteral("mnuVersionNewProfile"), administrator);
        setVisible(QStringLiteral("mnuVersionEditProfile"), administrator);
        setVisible(QStringLiteral("mnuVersionBar3"), administrator);
        // New Profile, Edit Profile and Properties work on a single version, so they are disabled
        // with no row or several rows selected; Re-Archive and Delete are not tied to the count.
        const bool one = window_.SelectedItemCount() == 1;
        setEnabled(QStringLiteral("mnuVersionNewProfile"), one);
        setEnabled(QStringLiteral("mnuVersionEditProfile"), one);
        setEnabled(QStringLiteral("mnuVersionProperties"), one);
        // The default item is drawn in bold.
        const bool open = kinds::same(state.mstrVersionOpenDefault, QStringLiteral("Open"));
        // Both items are set each time, so that the one that was bold before loses it when the
        // default changes. Any default other than "Open" marks "Open with Filter".
        for (const auto& [name, isDefault] :
             {std::pair{QStringLiteral("mnuVersionOpen"), open},
              std::pair{QStringLiteral("mnuVersionOpenWithFilter"), !open}}) {
            QAction* action = menus.item(name).action();
            // The action hands out a copy of its font, so the change takes effect only when the
            // copy is set back.
            QFont font = action->font();
            font.setBold(isDefault);
            action->setFont(font);
        }
    } else if (kinds::same(tag, kinds::UserTree)) {
        // Others have left by the early return above, so an administrator always sees both of
        // these.
        setVisible(QStringLiteral("mnuUserNew"), administrator);
        setVisible(QStringLiteral("mnuUserRefresh"), administrator);
        setVisible(QStringLiteral("mnuUserTreeBar"), system);
        setVisible(QStringLiteral("mnuLogonDefaults"), system);
    } else if (kinds::same(tag, kinds::User)) {
        // Without a current row the name is empty, and without a server the comparison below is
        // made against an empty user ID.
        const QString target = state.mCurrentItem ? state.mCurrentItem->text() : QString();
        const bool other = !kinds::same(target, server ? server->userID() : QString());
        // What the rights table denies the caller on this user is not offered: a department
        // administrator changes only the users of its own department and, of its own
        // profile, what the update dialog lets it; a user only its own profile.
        const bool administers = server && administersUser(*server, target);
        setVisible(QStringLiteral("mnuUserDelete"), administrator);
        // Worked through: on its own row an administrator has other false, so Delete is off while
        // Update and Change Password stay on. On a user it does not administer, other is true and
        // administers false, so all three are off.
        setEnabled(QStringLiteral("mnuUserDelete"), other && administers);
        setEnabled(QStringLiteral("mnuUserUpdate"), !other || administers);
        setEnabled(QStringLiteral("mnuUserChangePassword"), !other || administers);
        // A user reads of another user's profile nothing the server gives it: Properties
        // shows its own row only.
        setEnabled(QStringLiteral("mnuUserProperties"), !other || administrator);
        setVisible(QStringLiteral("mnuUserMaintenance"), administrator);
        // The heading opens for a system administrator even on a user the rights check refuses.
        // Within it, assigning report groups stays off on the caller's own row.
        setEnabled(QStringLiteral("mnuUserMaintenance"), system || administers);
        setEnabled(QStringLiteral("mnuUserMaintenanceAssignGroups"), other);
    } else if (kinds::same(tag, kinds::MasterIndexTree)) {
        setVisible(QStringLiteral("mnuMasterIndexNew"), system);
    } else if (kinds::same(tag, kinds::MasterIndex)) {
        // Below system level the menu shrinks to Search, Properties and Help, and the second bar
        // goes with the items it would divide.
        setVisible(QStringLiteral("mnuMasterIndexEdit"), system);
        setVisible(QStringLiteral("mnuMasterIndexDelete"), system);
        setVisible(QStringLiteral("mnuMasterIndexBar2"), system);
    } else if (kinds::same(tag, kinds::CustomIndexTree)) {
        setVisible(QStringLiteral("mnuCustomIndexNew"), system);
    } else if (kinds::same(tag, kinds::CustomIndex)) {
        setVisible(QStringLiteral("mnuCustomIndexEdit"), system);
        setVisible(QStringLiteral("mnuCustomIndexDelete"), system);
        setVisible(QStringLiteral("mnuCustomIndexBar2"), system);
    } else if (kinds::same(tag, kinds::PageAccessGroupsTree)) {
        setVisible(QStringLiteral("mnuPageAccessGroupNew"), system);
    } else if (kinds::same(tag, kinds::UserAccessGroupsTree)) {
        setVisible(QStringLiteral("mnuUserAccessGroupNew"), system);
    }
    // Over a lost logon connection none of the items that go over it is offered.
    for (const QString& item : window_.logonCommands().WatchedItems())
        if (!window_.logonCommands().Offers(item)) setEnabled(item, false);
    return &menus.item(QString::fromLatin1(match->menu));
}

// Translates a File item into the name of the pop-up item that does the work, such as
// "mnuFileDelete" on a User row into "mnuUserDelete". An empty result means that the item has
// nothing to run for that kind, for example Edit on a user. Open on anything but a version and
// Print List have no entry, because they are handled elsewhere.
QString PopupMenus::FileCommandOf(const QString& fileItem, const QString& kind)
{
    struct Route {
        const char* fileItem;
        const QString& kind;
        const char* command;
    };
    // Each pair of item and kind occurs once, so the order of the rows has no effect. SetFileMenu
    // also reads this table, so a new row can make an item appear there as well as run.
    static const Route routes[] = {
        {"mnuFileNew2", kinds::Network, "mnuNetworkAddServer"},
        {"mnuFileNew2", kinds::AllReports, "mnuReportProfileNew"},
        {"mnuFileNew2", kinds::ReportGroups, "mnuReportGroupsNew"},
        {"mnuFileNew2", kinds::MasterIndexTree, "mnuMasterIndexNew"},
        {"mnuFileNew2", kinds::CustomIndexTree, "mnuCustomIndexNew"},
        {"mnuFileNew2", kinds::UserTree, "mnuUserNew"},
        {"mnuFileNew2", kinds::ImportProfileTree, "mnuImportProfileNew"},
        {"mnuFileNew2", kinds::PageAccessGroupsTree, "mnuPageAccessGroupNew"},
        {"mnuFileNew2", kinds::UserAccessGroupsTree, "mnuUserAccessGroupNew"},
        {"mnuFileOpen", kinds::Version, "mnuVersionOpen"},
        {"mnuFileOpenWithFilter", kinds::Version, "mnuVersionOpenWithFilter"},
        {"mnuFileUpdate", kinds::Server, "mnuServerUpdateServer"},
        {"mnuFileUpdate", kinds::User, "mnuUserUpdate"},
        {"mnuFileEdit", kinds::MasterIndex, "mnuMasterIndexEdit"},
        {"mnuFileEdit", kinds::CustomIndex, "mnuCustomIndexEdit"},
        {"mnuFileEdit", kinds::Report, "mnuReportProfileEdit"},
        {"mnuFileEdit", kinds::ImportProfile, "mnuImportProfileEdit"},
        {"mnuFileCopy", kinds::Report, "mnuReportProfileCopy"},
        {"mnuFileDelete", kinds::Group, "mnuGroupDelete"},
        {"mnuFileDelete", kinds::Report, "mnuReportProfileDelete"},
        {"mnuFileDelete", kinds::Version, "mnuVersionDelete"},
        {"mnuFileDelete", kinds::MasterIndex, "mnuMasterIndexDelete"},
        {"mnuFileDelete", kinds::CustomIndex, "mnuCustomIndexDelete"},
        {"mnuFileDelete", kinds::User, "mnuUserDelete"},
        {"mnuFileDelete", kinds::ImportProfile, "mnuImportProfileDelete"},
        {"mnuFileDelete", kinds::PageAccessGroup, "mnuPageAccessGroupDelete"},
        {"mnuFileDelete", kinds::UserAccessGroup, "mnuUserAccessGroupDelete"},
        {"mnuFileRemove", kinds::Server, "mnuServerRemoveServer"},
        // Properties has no command of its own: it runs the toolbar's Properties.
        {"mnuFileProperties", kinds::Server, "mnuServerProperties"},
        {"mnuFileProperties", kinds::Group, "mnuGroupProperties"},
        {"mnuFileProperties", kinds::Report, "mnuReportProperties"},
        {"mnuFileProperties", kinds::Version, "mnuVersionProperties"},
        {"mnuFileProperties", kinds::MasterIndex, "mnuMasterIndexProperties"},
        {"mnuFileProperties", kinds::CustomIndex, "mnuCustomIndexProperties"},
        {"mnuFileProperties", kinds::User, "mnuUserProperties"},
        {"mnuFileProperties", kinds::ImportProfile, "mnuImportProfileProperties"},
    };
    // Commands that run whatever the kind.
    static const std::pair<const char*, const char*> always[] = {
        {"mnuFileLogon", "mnuServerLogon"},
        {"mnuFileLogoff", "mnuServerLogoff"},
        {"mnuFileAssignReports", "mnuGroupMaintenanceAssignReports"},
        {"mnuFileAssignUsers", "mnuGroupMaintenanceAssignUsers"},
    };
    // Searched first and without looking at the kind, so an item listed here would hide any row
    // for it in the table of kinds.
    for (const auto& [item, command] : always)
        if (fileItem.compare(QLatin1String(item), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(command);
    // Both parts must match, each without regard to case.
    for (const Route& route : routes)
        if (fileItem.compare(QLatin1String(route.fileItem), Qt::CaseInsensitive) == 0 &&
            kinds::same(kind, route.kind))
            return QString::fromLatin1(route.command);
    return {};
}

void PopupMenus::fileOpen()
{
    const QString kind = window_.CurrentSelectionKind();
    // These kinds are opened by expanding their tree node; for any other kind this does nothing. A
    // node already open is left alone, so Open never closes one.
    if (isAny(kind, {&kinds::Network, &kinds::Server, &kinds::AllReports, &kinds::ReportGroups,
                     &kinds::Group, &kinds::PageAccessGroupsTree, &kinds::PageAccessGroup,
                     &kinds::UserAccessGroupsTree, &kinds::UserAccessGroup})) {
        // Expanding raises the tree's Expand, which loads a placeholder node.
        if (ui::TreeNode* node = window_.state().mCurrentNode; node && !node->expanded())
            node->setExpanded(true);
    }
}

// Open means two things: on a version it runs the version's command through the table, on anything
// else it expands the node. Other items are clicked through their pop-up counterpart, so both ways
// in run the same handler.
void PopupMenus::RunFileItem(const QString& fileItem)
{
    if (fileItem.compare(QLatin1String("mnuFileOpen"), Qt::CaseInsensitive) == 0 &&
        !kinds::same(window_.CurrentSelectionKind(), kinds::Version)) {
        fileOpen();
        return;
    }
    const QString command = FileCommandOf(fileItem, window_.CurrentSelectionKind());
    // No entry for this kind: the click is ignored.
    if (command.isEmpty()) return;
    if (ui::MenuItem* item = window_.menus().find(command)) item->click();
}

// Rebuilds the File menu for the current selection in three passes: hide the top-level items, show
// those of the kind, then align them with the kind's pop-up. The last pass can overrule the second
// for an item that has a pop-up counterpart, so the visibility chosen in the branches below is
// final only for the rest.
void PopupMenus::SetFileMenu()
{
    const MainState& state = window_.state();
    const auto& server = state.mCurrentServer;
    const std::int16_t level = server ? server->AuthorityLevel() : 0;
    const bool system = level == kSystemAdministrator;
    const bool administrator = IsAdministrator(level);
    const bool loggedOn = server && server->LoggedOn();

    // Submenu items are passed over because hiding their heading takes them out of sight; the
    // Group branch sets them again when it shows the heading.
    for (const FileItem& item : kFileItems)
        if (!item.inSubmenu) setVisible(QString::fromLatin1(item.name), false);
    // The bar was hidden by the loop with the rest. Kinds that show nothing above it hide it again
    // in their branch.
    setVisible(QStringLiteral("mnuFileBar1"), true);

    const QString kind = window_.CurrentSelectionKind();
    // Sets a group of items to one visibility. Passing a condition also hides them when it is
    // false, so the call is not a mere "show".
    const auto show = [this](std::initializer_list<const char*> names, bool visible = true) {
        for (const char* name : names)
            setVisible(QString::fromLatin1(name), visible);
    };
    if (kinds::same(kind, kinds::Network)) {
        show({"mnuFileNew2", "mnuFileOpen"});
    } else if (kinds::same(kind, kinds::Server)) {
        // Log On and Log Off exclude each other, and Open is listed only when logged on.
        if (loggedOn)
            show({"mnuFileOpen", "mnuFileLogoff"});
        else
            show({"mnuFileLogon"});
        show({"mnuFileUpdate", "mnuFileRemove", "mnuFileBar2", "mnuFileProperties"});
    } else if (kinds::same(kind, kinds::AllReports)) {
        // New is not named here, yet it can appear: the last pass copies the visibility of the
        // pop-up's "New Report Profile", which is shown to system administrators.
        show({"mnuFileOpen", "mnuFileBar2", "mnuFilePrint"});
    } else if (kinds::same(kind, kinds::ReportGroups)) {
        show({"mnuFileNew2"}, system);
        show({"mnuFileOpen", "mnuFileBar2", "mnuFilePrint"});
    } else if (kinds::same(kind, kinds::Group)) {
        show({"mnuFileOpen"});
        show({"mnuFileMaintain", "mnuFileAssignReports", "mnuFileAssignUsers", "mnuFileDelete"},
             system);
        show({"mnuFileBar2", "mnuFilePrint"});
    } else if (kinds::same(kind, kinds::Report)) {
        show({"mnuFileBar1"}, false);
        show({"mnuFileCopy"}, administrator);
        // A first choice: the pop-up shows Edit to any administrator, and the last pass carries
        // that over to this item.
        show({"mnuFileEdit"}, system);
        show({"mnuFileDelete"}, system && !kinds::same(currentText(), QStringLiteral("UNDEF")));
        show({"mnuFileBar2", "mnuFilePrint", "mnuFileProperties"});
    } else if (isAny(kind, {&kinds::MasterIndexTree, &kinds::CustomIndexTree, &kinds::UserTree,
                            &kinds::ImportProfileTree})) {
        // The bar goes with New, as it would otherwise stand first in the menu.
        show({"mnuFileNew2", "mnuFileBar1"}, system);
        show({"mnuFileBar2", "mnuFilePrint"});
    } else if (kinds::same(kind, kinds::Version)) {
        show({"mnuFileOpen", "mnuFileOpenWithFilter"});
        show({"mnuFileDelete"}, system);
        show({"mnuFileBar2", "mnuFileProperties"});
    } else if (isAny(kind, {&kinds::MasterIndex, &kinds::CustomIndex, &kinds::ImportProfile})) {
        show({"mnuFileBar1"}, false);
        show({"mnuFileEdit", "mnuFileDelete", "mnuFileBar2"}, system);
        show({"mnuFileProperties"});
    } else if (kinds::same(kind, kinds::User)) {
        show({"mnuFileBar1"}, false);
        show({"mnuFileUpdate", "mnuFileDelete", "mnuFileBar2"}, system);
        show({"mnuFileProperties"});
    } else if (isAny(kind, {&kinds::PageAccessGroupsTree, &kinds::UserAccessGroupsTree})) {
        show({"mnuFileNew2", "mnuFileOpen"});
    }

    // An item is enabled when what it runs for this kind is there. Open expands the
    // container kinds itself and Print List prints any list. An item that runs a pop-up item
    // of this kind offers exactly what the pop-up offers for the same node: the pop-up's rules
    // (the user's level, whom it administers, the row) are the one account of it.
    ui::Menus& menus = window_.menus();
    // Called as much for its effect as for its result: it updates the pop-up's items for this
    // selection, whose states the loop below reads. It must come before the loop, or those states
    // would be left from an earlier selection. The result is null for a kind without a pop-up.
    const ui::MenuItem* popup = SetPopupMenu(kind);
    for (const FileItem& item : kFileItems) {
        const QString name = QString::fromLatin1(item.name);
        ui::MenuItem& entry = menus.item(name);
        // Separators cannot be run, and the Maintenance heading is skipped because what can be run
        // is its children, each judged on its own.
        if (entry.isSeparator() || !entry.items().empty()) continue;
        // Stays false for an item that has no command for this kind, which disables it below.
        bool runs = false;
        if ((name == QLatin1String("mnuFileOpen") && !kinds::same(kind, kinds::Version)) ||
            name == QLatin1String("mnuFilePrint")) {
            runs = true;
        } else if (const QString command = FileCommandOf(name, kind); !command.isEmpty()) {
            const ui::MenuItem* target = menus.find(command);
            // The command must exist, have a handler and be usable over the present logon
            // connection. This alone decides for a command outside the kind's pop-up, such as Log
            // On while a report is selected.
            runs = target && target->onClick && window_.logonCommands().Offers(command);
            // Only a target in this kind's pop-up was just updated; the state of an item in
            // another menu says nothing about the current selection and is not copied.
            if (target && popup && heldBy(*popup, *target)) {
                // A submenu item keeps the visibility its branch gave it; its enabled state still
                // follows the pop-up.
                if (!item.inSubmenu) entry.setVisible(target->visible());
                // With three versions selected, for example, the pop-up's Properties is disabled,
                // so the File menu's Properties is disabled too.
                runs = runs && target->visible() && target->enabled();
            }
        }
        entry.setEnabled(runs);
    }
}

} // namespace desk
