/*
 * Words the owner of a membership list for messages; a kind that matches no case gets the report
 * profile wording too.
 */
#include "desk/server/UserMembership.h"

namespace desk {

QString membershipOwnerWhat(MembershipKind kind, const QString& owner)
{
    switch (kind) {
    case MembershipKind::UserGroups: return QStringLiteral("The user ") + owner;
    case MembershipKind::GroupUsers: return QStringLiteral("The report group ") + owner;
    case MembershipKind::ProfileGroups: break;
    }
    return QStringLiteral("The report profile ") + owner;
}

} // namespace desk
