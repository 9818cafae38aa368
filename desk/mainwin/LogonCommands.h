#pragma once
// The main window's commands that go over the current server's logon connection: every item
// of the pop-up menus (and so of the File menu and the toolbar, which run them) but those that
// ask that connection nothing. Each runs through Run. Once one showed a box while the logon's
// connection is lost (the box said so, and what mends it), none of them is offered while that
// connection is the current one: every one would fail as the first did. Logging on again makes
// a new connection, and they are offered again.
#include "desk/server/MainConnectionLoss.h"

#include <QString>

#include <functional>
#include <vector>

namespace desk {

class frmReportSelMain;

class LogonCommands {
public:
    explicit LogonCommands(frmReportSelMain& window) : window_(window) {}

    // Runs the command of every pop-up item that goes over the logon through Run; called once
    // all commands are connected.
    void Watch();
    // Runs a command that goes over the logon; nothing runs while that connection is lost.
    void Run(const std::function<void()>& command);
    // Whether the item is offered: false for an item that goes over the logon while the
    // current server's logon connection is the lost one a command failed on.
    [[nodiscard]] bool Offers(const QString& item) const;
    // The items that go over the logon, each run through Run.
    [[nodiscard]] const std::vector<QString>& WatchedItems() const { return watched_; }
    // Whether the current server's logon connection is the lost one a command failed on.
    [[nodiscard]] bool LogonLost() const;

private:
    frmReportSelMain& window_;
    std::vector<QString> watched_;
    // The logon connection a command failed on once it was lost.
    LostConnection lost_;
};

} // namespace desk
