#pragma once
// The commands of the import profile and access group pop-up menus built so far: deleting
// an import profile, a page access group (the server's security group) and a user access
// group (its supervisor group), and the properties of both kinds of access group. The
// import profile dialogs are ProfileCommands'; the other items open dialogs of the user and
// access windows still to come and stay disabled until then.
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

private:
    frmReportSelMain& window_;
};

} // namespace desk
