#pragma once
// Requests that only an administrator may make (authority level 1 or 2): the security
// families. Each passes the checks before its handler: a payload of exactly its size
// (unless it has none fixed), a logon on the connection, and an administrator logged on.
#include "testserver/CatalogueHandlers.h"

#include <cstddef>
#include <span>

namespace testserver {

// The payload of a request whose parts follow one another without fixed slots.
inline constexpr std::size_t kVariablePayload = static_cast<std::size_t>(-1);

void addAdministratorEntries(HandlerTable& table, std::span<const cataloguerq::Entry> entries);

} // namespace testserver
