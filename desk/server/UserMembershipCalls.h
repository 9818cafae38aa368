#pragma once
// The report group memberships through the logon: an owner's object looked up and bound to
// the dialog's hooks, the names the server offers to a membership list, and whether the
// server still holds the owner.
#include "desk/server/UserMembership.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace desk {

class clsServer;
enum class Listing;

// Looks the owner's object up and binds `hooks` to it: the lookup's status (-1 when it failed
// as a call or answered without an object, or without a logon).
[[nodiscard]] std::int32_t bindMembershipOwner(const clsServer& server, MembershipKind kind,
                                               const QString& owner, const MembershipHooks& hooks);
// What the server offers to a list of the kind: every user id for the users of a group, every
// report group for the others. Nothing when a call fails part way (a part of the list would
// make the rest look gone); `firstStatus` is -1 then.
[[nodiscard]] std::optional<QStringList>
membershipNames(const clsServer& server, MembershipKind kind, std::int32_t* firstStatus);
// Whether the server still holds the user or report group (a profile: Unknown).
[[nodiscard]] Listing membershipOwnerListing(const clsServer& server, MembershipKind kind,
                                             const QString& owner);

} // namespace desk
