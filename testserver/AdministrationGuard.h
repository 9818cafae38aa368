#pragma once
// What every administration request on the logon port passes before its handler: a
// payload of exactly its size (unless it has none fixed), a logon on the connection, and
// a logged-on user who is an administrator (authority level 1 or 2).
#include "testserver/HandlerTable.h"

#include "qvlink/core/wire/WireReader.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace testserver::admin {

// A payload whose size is not fixed.
inline constexpr std::size_t kVariable = static_cast<std::size_t>(-1);

using Body = Reply (*)(RequestContext& ctx, qvlink::WireReader& r);

struct Entry {
    std::uint8_t opcode;
    std::size_t payload;
    Body body;
};

// The entry's body behind the checks; a failed check answers its status alone.
Handler guarded(const Entry& e);

Reply refuse(RequestContext& ctx, std::uint16_t status);
Reply ok(RequestContext& ctx, std::string_view body = {});

} // namespace testserver::admin
