#pragma once
// The windows that work through one server's logon: report windows, the custom index
// window and a master index search. They act through the server's connection, which a
// later logon of another user replaces, so they must not outlive the logon that opened
// them: Log Off closes them first, and Exit closes those of every logon before it ends any.
class QWidget;

namespace desk {

class clsServer;

// Marks a top-level window as one that works through the server's logon; null marks
// nothing.
void bindToLogon(QWidget& window, const clsServer* server);

// Closes every window bound to the server's logon, each asking about its own unsaved work
// as its close does. False when one of them stayed open (its user cancelled the close):
// the logon must then go on.
[[nodiscard]] bool closeLogonWindows(const clsServer& server);
// The same for the windows of every logon, as Exit needs before it ends them.
[[nodiscard]] bool closeAllLogonWindows();

} // namespace desk
