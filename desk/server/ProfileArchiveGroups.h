#pragma once
// The archive groups a server offers a report profile, as the archive settings list them.
#include <QStringList>

#include <optional>

namespace desk {

class clsServer;

// The groups in the server's order, trimmed; nothing when the list could not be read whole
// (a list the server answers empty is empty), or without a logon.
[[nodiscard]] std::optional<QStringList> listArchiveGroups(const clsServer& server);

} // namespace desk
