#pragma once
// The calls of the dialog that sets whom a supervisor (a user, or a user access group)
// inherits access from: what it inherits from now, the page access groups it may inherit
// from, the group lookups that tell one deleted, and the moves themselves.
#include "desk/server/DeletedElsewhere.h"
#include "desk/server/ServerResult.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace desk {

class clsServer;

// The names the supervisor inherits from, as the server holds them now; nothing when the
// walk failed (a first status other than 0 and the list's end among it).
[[nodiscard]] std::optional<QStringList> supervisedNames(const clsServer& server,
                                                         const QString& supervisor);

// The server's page access group names; nothing when the list broke off.
[[nodiscard]] std::optional<QStringList> supervisionPageGroups(const clsServer& server);

// Whether the server holds the group, as its exact lookup answered ("not there" is the
// server's word there).
[[nodiscard]] Listing userAccessGroupLookup(const clsServer& server, const QString& name);
[[nodiscard]] Listing pageAccessGroupLookup(const clsServer& server, const QString& name);

// Assigns the name to the supervisor (`assign`) or unassigns it: a store, whose result notes
// a logon the server ended.
[[nodiscard]] ServerResult moveSupervision(const clsServer& server, const QString& supervisor,
                                           const QString& name, bool assign);

} // namespace desk
