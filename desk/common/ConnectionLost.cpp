#include "desk/common/ConnectionLost.h"

#include "desk/common/ServerCall.h"

namespace desk {

bool connectionLost(qvlink::IReportVersion* version)
{
    if (!version) return false;
    const auto connected = serverRead(version, &qvlink::IReportVersion::IsConnected);
    return connected.answered() && connected.value() == 0;
}

namespace {

const QString kLost = QStringLiteral("\r\n\r\nThe connection to the server is lost. Close "
                                     "this window and open the report again.");

} // namespace

bool saysConnectionLost(const QString& text)
{
    return text.contains(kLost);
}

QString withConnectionState(qvlink::IReportVersion* version, const QString& failure)
{
    if (!connectionLost(version)) return failure;
    const QString& lost = kLost;
    // The sentence that the server has ended the session stays the last one.
    const qsizetype ended =
        failure.lastIndexOf(QStringLiteral("\r\n\r\nThe server has ended this session"));
    if (ended < 0) return failure + lost;
    return failure.left(ended) + lost + failure.mid(ended);
}

} // namespace desk
