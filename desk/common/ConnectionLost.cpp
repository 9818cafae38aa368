#include "desk/common/ConnectionLost.h"

namespace desk {

bool connectionLost(qvlink::IReportVersion* version)
{
    std::int32_t connected = 1;
    return version && win::SUCCEEDED(version->IsConnected(&connected)) && connected == 0;
}

QString withConnectionState(qvlink::IReportVersion* version, const QString& failure)
{
    if (!connectionLost(version)) return failure;
    return failure + QStringLiteral("\r\n\r\nThe connection to the server is lost. Close this "
                                    "window and open the report again.");
}

} // namespace desk
