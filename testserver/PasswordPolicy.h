#pragma once
// The logon policy the server hands out and the password rules it applies: one record,
// the logon defaults as last saved or, until an administrator saves them, the ones this
// server starts with. Every password the server takes (a new user's, one stored with a
// profile, a change at logon, a change by the user or an administrator's reset) is checked
// against it here, so the rules a dialog is shown are the rules the server keeps.
#include "testserver/Catalogue.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace testserver {

// The logon defaults record (24 bytes) in force.
[[nodiscard]] std::string logonDefaults(const Catalogue& c);

// Whether the policy lets a password never expire.
[[nodiscard]] bool neverExpiringAllowed(const Catalogue& c);

// The status that refuses `next` as the password of the user `userId`, or nothing when
// the policy takes it: shorter than the policy's minimum length (never shorter than one
// character), the user id itself where the policy does not allow it, or the same as the
// `current` password when the user changes one it has.
[[nodiscard]] std::optional<std::uint16_t> passwordRefusal(const Catalogue& c,
                                                           std::string_view userId,
                                                           std::string_view next,
                                                           std::optional<std::string_view> current);

} // namespace testserver
