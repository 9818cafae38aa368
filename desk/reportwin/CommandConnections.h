#pragma once
// Which of a report window's connections each of its commands needs, by the command's name as
// the window's command gate knows it (a menu item, "Toolbar.Key" for a toolbar button, a
// control's name). A lost connection withholds exactly the commands that need it.
//
// The server serves a version's connection only while the logon that opened it stands: once
// the logon's connection has gone, it refuses every request of the version's as from a user not
// logged on. So a command that reads the version needs both connections, and a lost logon
// leaves no command that asks the server working; a lost version leaves those that go over
// the logon alone.
#include <QString>

namespace desk {

enum class CommandNeeds {
    // Acts on the window, the page it shows, the printer or help.
    Nothing,
    // Goes over the version's connection (and so needs the logon it stands on), whatever else
    // it stores over the logon.
    Version,
    // Goes over the logon's connection alone: the report profile a definition window works on,
    // stored there, and the records Properties reads from it.
    Logon,
};

[[nodiscard]] CommandNeeds commandNeeds(const QString& name);

// Whether the command can still work with the connections in this state.
[[nodiscard]] bool offeredOver(const QString& name, bool logonLost, bool versionLost);

} // namespace desk
