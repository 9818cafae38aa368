#pragma once
// Which users the logged-on user of a server administers, as the rights table of user
// profiles has it: a system administrator every user, a department administrator the
// users (level 3) of its own department, a user nobody. Nobody administers itself this
// way; what a user may do with its own profile (update it, change its password) is asked
// apart.
#include <QString>

namespace desk {

class clsServer;

// Reads the target's profile for a department administrator; false when it cannot be
// read, or when the server is not logged on.
[[nodiscard]] bool administersUser(const clsServer& server, const QString& userId);

} // namespace desk
