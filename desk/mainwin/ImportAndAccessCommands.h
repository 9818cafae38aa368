#pragma once
// The commands of the import profile and access group pop-up menus built so far: deleting
// an import profile, a page access group (the server's security group) and a user access
// group (its supervisor group), the properties of both kinds of access group; a new access
// group, its members, a user access group's inherited access and a page access group's
// security field values and security indexes (the access family's dialogs, through their
// openers). The guarded commands (a page access group's Assign Users, Assign Security Field
// Values and Assign Security Indexes, a user access group's New and Inherit Access) pass
// over any error of their dialogs, which report their own faults. The import profile
// dialogs are ProfileCommands'.
#include "desk/common/UserOpeners.h"

namespace desk {

class frmReportSelMain;

class ImportAndAccessCommands {
public:
    explicit ImportAndAccessCommands(frmReportSelMain& window) : window_(window) {}

    // Connects the items to their commands.
    void Connect();

    // Asks with the name's trailing blanks cut and deletes the name as listed.
    void ImportProfileDelete();
    void PageAccessGroupDelete();
    void UserAccessGroupDelete();
    void PageAccessGroupProperties();
    void UserAccessGroupProperties();
    // The new-group dialog, then, once the group was created, the list refilled and the
    // member dialog of the name the new group was given.
    void AccessGroupNew(AccessGroupKind kind);
    // The member dialog of the selected group; the list is refilled after OK.
    void AssignUsers(AccessGroupKind kind);

private:
    frmReportSelMain& window_;
};

} // namespace desk
