#pragma once
// The commands of the Network and Server pop-up menus: log the current server on and off,
// mark the server that logs on at start, add, update and remove a registration and list
// the servers again. They act on the main window's state and refill its list through its
// NodeClick.
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace ui {
class TreeNode;
}

namespace desk {

class clsServer;
class frmReportSelMain;

// What a logon keeps in the server's section: the user id, and whether the logon dialog
// offers it next time when the server answered that. One change of the settings file.
void saveLogonSettings(const QString& server, const QString& userID, std::optional<int> showLogon);

class ServerCommands {
public:
    explicit ServerCommands(frmReportSelMain& window) : window_(window) {}

    void LogOn();
    void LogOff();
    void AddServer();
    void UpdateServer();
    void NetworkRefresh();
    // The expanded report lists of the current server, when it is logged on.
    void ServerRefresh();
    void AutoLogon();
    void RemoveServer();
    void Properties();

    // Sets the items of the Server pop-up for the current server.
    void SetServerMenu();

    // The Custom Index Search command, which a logon runs for a user with a custom index
    // of their own (mstrCustomIndexID and mstrCustomIndexDesc name it) on the server that
    // logged on; IndexCommands sets it.
    std::function<void(const std::shared_ptr<clsServer>& server)> onCustomIndexSearch;

private:
    // Clears mstrListKey and runs NodeClick for the node, so the list is built again.
    void refillList(ui::TreeNode* node);
    ui::TreeNode* serverNode(const QString& name) const;

    frmReportSelMain& window_;
};

} // namespace desk
