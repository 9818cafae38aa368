#pragma once
// A logon through a new Client: the Client is made, asked to log the user on, and kept by the
// logon only when the server logged the user on. The dialog shows what came of it.
#include "desk/server/ClientNotMade.h"
#include "desk/server/ServerResult.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace desk {

class clsServer;

struct LogonRequest {
    QString serverName;
    QString userId;
    QString password;
    // The expired-password mode: the password is changed to `newPassword` as the user logs on.
    bool changePassword = false;
    QString newPassword;
};

// The logon's result (its status the server's answer), or nothing when no Client could be made
// (`notMade` says why).
struct LogonAttempt {
    std::optional<ServerResult> result;
    ClientNotMade notMade;
};

// `logon` holds the new Client afterwards exactly when the call answered with status 0; a
// Client that holds no logon is let go, and whatever `logon` held before is let go too.
[[nodiscard]] LogonAttempt logOnThroughNewClient(clsServer& logon, const LogonRequest& request);

} // namespace desk
