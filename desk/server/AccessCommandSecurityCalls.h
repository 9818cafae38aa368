#pragma once
// The calls the command security dialog makes of the server apart from the levels' record
// store: whether a listed user is a system administrator (such users are not offered), the
// report profiles of a user, and a level's deletion.
#include "desk/server/ServerResult.h"
#include "desk/server/AccessCommandLevels.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace desk {

class clsServer;

// A user's authority level as his profile holds it (its text): nothing when the profile's
// lookup handed out no profile, and then whether it answered -1, which it answers for a user
// it does not hold and for a read it refused alike.
struct UserAuthorityLevel {
    std::optional<ServerValue<QString>> level;
    bool notFoundOrRefused = false;
};
[[nodiscard]] UserAuthorityLevel userAuthorityLevel(const clsServer& server, const QString& id);

// The names of the report profiles the user is given, in the server's order; nothing when the
// list broke off (or without a logon).
[[nodiscard]] std::optional<QStringList> userReportProfileNames(const clsServer& server,
                                                                const QString& user);

// Deletes the command security of a level of a user or a report profile (the general default
// is never deleted): a store, whose result notes a logon the server ended.
[[nodiscard]] ServerResult deleteCommandSecurity(const clsServer& server, CommandSecurityMode mode,
                                                 const QString& user, const QString& profile);

} // namespace desk
