#pragma once
// The commands of the master and custom index pop-up menus built so far: deleting a master
// index definition and a custom index's properties. Custom index definitions have no
// member of the server's to create, edit or delete them: New, Edit and Delete stay as
// they are offered and disabled. Search, and master index New, Edit and Properties, open
// windows still to come and stay disabled until then.
namespace desk {

class frmReportSelMain;

class IndexCommands {
public:
    explicit IndexCommands(frmReportSelMain& window) : window_(window) {}

    // Connects the items to their commands.
    void Connect();

    void MasterIndexDelete();
    // What the main window knows of the custom index used last: its id and description, in
    // an information box.
    void CustomIndexProperties();

private:
    frmReportSelMain& window_;
};

} // namespace desk
