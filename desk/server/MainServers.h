#pragma once
// What the main window asks QvLink of the servers registered on this computer and of a
// logon's user: the servers listed, a registration removed, the logon's Show Logon setting
// and the user's own custom index.
#include "desk/server/ServerResult.h"
#include "desk/server/ClientNotMade.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace desk {

class clsServer;

struct RegisteredServers {
    // Nothing was listed: no Client could be made.
    std::optional<ClientNotMade> notMade;
    // The names in the registrations' order, as many as were read.
    std::vector<QString> names;
    // Every step was answered as a call; a list cut short is no answer.
    bool read = true;
    // What the first step said when it failed as a call.
    std::optional<QString> firstFailure;
};
// The servers registered on this computer, walked from GetFirstServer while the status holds.
[[nodiscard]] RegisteredServers registeredServers();

struct ServerRemoval {
    std::optional<ClientNotMade> notMade;
    // The request's status; -1 when the call failed.
    std::int32_t status = -1;
};
// Removes the registration of the server of that name, through storeAction.
[[nodiscard]] ServerRemoval removeServerRegistration(const QString& name);

// The logon's Show Logon setting.
[[nodiscard]] ServerValue<std::int32_t> showLogonOf(const clsServer& server);

// The user's own custom index; a status says there is none.
struct UserCustomIndex {
    QString id;
    QString description;
};
[[nodiscard]] ServerValue<UserCustomIndex> userCustomIndex(const clsServer& server,
                                                           const QString& user);

} // namespace desk
