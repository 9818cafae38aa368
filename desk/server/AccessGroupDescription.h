#pragma once
// The description of a page or user access group as the server holds it, for the group's
// properties.
#include "desk/common/UserOpeners.h"

#include <QString>

#include <optional>

namespace desk {

class clsServer;

// The group's description; nothing when the server holds no group of the name, or the lookup
// or the description could not be read (the window reports that through the logon's
// connection).
[[nodiscard]] std::optional<QString>
accessGroupDescription(const clsServer& server, AccessGroupKind kind, const QString& name);

} // namespace desk
