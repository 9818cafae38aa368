#pragma once
// What every request that changes or reveals administration data passes before its
// handler: a payload of exactly its size (unless it has none fixed), a logon on the
// connection, and a logged-on user who is an administrator (authority level 1 or 2); or,
// for what users keep of their own, the first two. What the desktop offers a system
// administrator alone is refused to a department administrator here as well, and a
// department administrator administers only the users of its own department.
#include "testserver/CatalogueHandlers.h"
#include "testserver/HandlerTable.h"

#include <cstddef>
#include <span>
#include <string_view>

namespace testserver::admin {

// A payload whose size is not fixed.
inline constexpr std::size_t kVariable = static_cast<std::size_t>(-1);

struct Entry {
    std::uint8_t opcode;
    std::size_t payload;
    cataloguerq::Body body;
};

// The entry's body behind the checks; a failed check answers its status alone.
Handler guarded(const Entry& e);
// The payload and logon checks alone, for a request any user may send about what is their
// own; its body decides who may (`isAdministrator`).
Handler loggedOnGuarded(const Entry& e);
[[nodiscard]] bool isAdministrator(const RequestContext& ctx);
// The logged-on user of the connection, or null.
[[nodiscard]] const User* caller(const RequestContext& ctx);
// Whether `caller` may change `target`'s profile, access and memberships as an
// administrator: a system administrator every user, a department administrator the users
// (level 3) of its own department. Nobody administers itself this way.
[[nodiscard]] bool administers(const User& caller, const User& target);
// The same for an owner of access rules or a member named in a request: a user as above,
// any other name (an access group) only by a system administrator.
[[nodiscard]] bool administersName(const RequestContext& ctx, std::string_view name);

// Adds each entry to the logon port behind the checks.
void addEntries(HandlerTable& table, std::span<const Entry> entries);

using cataloguerq::ok;
using cataloguerq::refuse;

} // namespace testserver::admin
