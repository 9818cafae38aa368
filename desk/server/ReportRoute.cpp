/*
 * Each route pairs the object behind the version's handle with the logon's connection, or with
 * null where the version's connection stands alone or there is no logon.
 */
#include "desk/server/ReportRoute.h"

#include "desk/server/clsServer.h"
#include "desk/server/HandleAccess.h"

namespace desk {

CallRoute versionRoute(const ReportVersionHandle& version)
{
    return CallRoute(nullptr, objectIn(version));
}

CallRoute ownVersionRoute(const ReportVersionHandle& version)
{
    return CallRoute(nullptr, objectIn(version), true);
}

CallRoute reportRoute(const clsServer* logon, const ReportVersionHandle& version)
{
    return CallRoute(logon ? logon->ServerConnection() : nullptr, objectIn(version));
}

} // namespace desk
