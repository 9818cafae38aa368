#pragma once
// The server's user ids, as the access dialogs offer them.
#include <QStringList>

#include <optional>

namespace desk {

class clsServer;

// The server's user ids in its order; nothing when the list broke off (or without a logon).
[[nodiscard]] std::optional<QStringList> accessUserIds(const clsServer& server);

} // namespace desk
