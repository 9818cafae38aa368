#pragma once
// The three report group memberships the user dialogs edit (a user's report groups, a report
// group's users, a report profile's report groups), and the members of the object that
// holds an owner's list as the gateway binds them at its lookup.
#include "desk/server/NameWalk.h"
#include "desk/server/OwnerIdentity.h"
#include "desk/server/ServerResult.h"

#include <QString>

#include <functional>
#include <optional>

namespace desk {

enum class MembershipKind {
    UserGroups,    // the report groups of a user
    GroupUsers,    // the users of a report group
    ProfileGroups, // the report groups of a report profile
};

// "The user CLERK", "The report group HR", "The report profile PAYROLL".
[[nodiscard]] QString membershipOwnerWhat(MembershipKind kind, const QString& owner);

// The members of the object that holds an owner's list, bound at its lookup.
struct MembershipHooks {
    std::function<ServerResult(const QString&)>& assign;
    std::function<ServerResult(const QString&)>& unassign;
    std::function<ServerResult()>& update;
    NameCall& first;
    NameCall& next;
    // What tells the owner, read as the object is bound; left empty where the read failed.
    std::optional<OwnerIdentity>* identity = nullptr;
};

} // namespace desk
