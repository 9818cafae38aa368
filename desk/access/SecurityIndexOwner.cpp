/*
 * Tests whether exactly one of user and group is named, by emptiness alone, so a blank counts as a
 * name.
 */
#include "desk/access/SecurityIndexOwner.h"

#include "desk/users/UserDialogs.h"

namespace desk {

std::optional<ui::MessageBoxRequest> SecurityIndexOwner::refused() const
{
    if (userID.isEmpty() && securityGroup.isEmpty())
        return failureBox(QStringLiteral("Internal error, Security Group or UserId is required."),
                          CallRoute());
    // With both set, name() would pick the group and ignore the user.
    if (!userID.isEmpty() && !securityGroup.isEmpty())
        return failureBox(
            QStringLiteral("Internal error, Security Group or UserId is required, not both."),
            CallRoute());
    return std::nullopt;
}

} // namespace desk
