#pragma once
// The commands of the User Profiles and user pop-up menus built so far: a new user, a
// user's profile, password, report groups and properties (the user family's dialogs,
// through their openers), deleting a user profile, the server's logon policy, and a user's
// inherited access and security field values (the access family's dialogs). The other
// items open dialogs of the access windows still to come and stay disabled until then.
namespace desk {

class frmReportSelMain;

class UserCommands {
public:
    explicit UserCommands(frmReportSelMain& window) : window_(window) {}

    // Connects the items to their commands.
    void Connect();

    // Does nothing for the logged-on user's own id, however it is reached (the menu, File
    // or the Delete key).
    void Delete();
    void LogonDefaults();
    // The list is filled again after the new-user dialog, whatever it did.
    void New();
    void Update();
    void ChangePassword();
    void AssignGroups();
    void Properties();

private:
    frmReportSelMain& window_;
};

} // namespace desk
