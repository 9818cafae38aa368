#pragma once
// The commands of the User Profiles and user pop-up menus built so far: deleting a user
// profile, a user's properties and the server's logon policy. The other items open dialogs
// of the user and access windows still to come and stay disabled until then.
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
    void Properties();

private:
    frmReportSelMain& window_;
};

} // namespace desk
