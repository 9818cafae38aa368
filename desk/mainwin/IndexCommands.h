#pragma once
// The commands of the master and custom index pop-up menus: a master index's Search, New,
// Edit, Delete and Properties, and a custom index's Search and properties. Custom index
// definitions have no member of the server's to create, edit or delete them: New, Edit and
// Delete stay as they are offered and disabled.
#include <memory>

namespace desk {

class clsServer;
class frmReportSelMain;

class IndexCommands {
public:
    explicit IndexCommands(frmReportSelMain& window) : window_(window) {}

    // Connects the items to their commands.
    void Connect();

    // The search of the master index used last, modal over the main window.
    void MasterIndexSearch();
    // The editor over a new definition, then the list is filled again.
    void MasterIndexNew();
    // The editor over the definition as the server holds it, then the tree's selected node
    // is filled again.
    void MasterIndexEdit();
    void MasterIndexDelete();
    void MasterIndexProperties();
    // The custom index window over the script of mstrCustomIndexID, which the server gives;
    // also run right after a logon for a user with a custom index of their own.
    void CustomIndexSearch();
    // The same on a server other than the current one.
    void CustomIndexSearch(const std::shared_ptr<clsServer>& server);
    // What the main window knows of the custom index used last: its id and description, in
    // an information box.
    void CustomIndexProperties();

private:
    frmReportSelMain& window_;
};

} // namespace desk
