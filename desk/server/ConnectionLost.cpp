/*
 * Reads IsConnected from the given object through serverRead and turns the outcome into a plain
 * yes or no.
 */
#include "desk/server/ConnectionLost.h"

#include "qvlink/automation/QvLinkLib.h"

#include "desk/server/ServerCall.h"

namespace desk {

bool connectionLost(qvlink::IReportVersion* version)
{
    if (!version) return false;
    const auto connected = serverRead(version, &qvlink::IReportVersion::IsConnected);
    // An unanswered read gives false, just as a null pointer does.
    return connected.answered() && connected.value() == 0;
}

bool connectionLost(qvlink::IClient* logon)
{
    if (!logon) return false;
    const auto connected = serverRead(logon, &qvlink::IClient::IsConnected);
    return connected.answered() && connected.value() == 0;
}

} // namespace desk
