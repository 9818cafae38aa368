/*
 * Decides from the logged-on user's level and, for a department administrator, from the target's
 * profile fetched over the server connection. A failed call, a missing profile or a level that is
 * no number gives false.
 */
#include "desk/common/AdministeredUser.h"

#include "desk/common/AutomationText.h"
#include "desk/common/ObjectOf.h"
#include "desk/common/clsServer.h"
#include "platform/com/Variant.h"

namespace desk {

namespace {

bool sameUser(const QString& a, const QString& b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

} // namespace

bool administersUser(const clsServer& server, const QString& userId)
{
    // Tested before the levels, so even a system administrator gets false for its own ID, also
    // when typed as "sales " for "SALES".
    if (!server.LoggedOn() || sameUser(userId, server.userID())) return false;
    const std::int16_t level = server.AuthorityLevel();
    if (level == kSystemAdministrator) return true;
    if (level != kDepartmentAdministrator) return false;
    qvlink::IClient* client = server.ServerConnection();
    if (!client) return false;
    com::Variant made;
    // Starts as a failure, so a call that leaves it unset is not taken for success.
    std::int32_t istat = -1;
    if (win::FAILED(client->GetUserProfile(toBstr(userId).get(), &made, &istat)) || istat != 0)
        return false;
    const auto profile = objectOf<qvlink::IUserProfile>(made);
    com::Bstr level3;
    com::Bstr department;
    if (!profile || win::FAILED(profile->get_AuthorityLevel(level3.out())) ||
        win::FAILED(profile->get_Department(department.out())))
        return false;
    bool number = false;
    const int targetLevel = fromBstr(level3).trimmed().toInt(&number);
    const QString ownDepartment = server.Department().trimmed();
    // Without the empty test, two users with no department would count as sharing one.
    return number && targetLevel == kUserLevel && !ownDepartment.isEmpty() &&
           fromBstr(department).trimmed() == ownDepartment;
}

} // namespace desk
