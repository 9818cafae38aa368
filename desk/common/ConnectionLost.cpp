#include "desk/common/ConnectionLost.h"

#include "desk/common/ServerCall.h"

namespace desk {

namespace {

// The sentence put into the failure's text, before the closing sentence that the server has
// ended the session when there is one.
QString withSentence(const QString& failure, const QString& sentence)
{
    const QString lost = QStringLiteral("\r\n\r\n") + sentence;
    // A box built from another's text with more after it says it once, near the end.
    QString text = failure;
    text.remove(lost);
    const qsizetype ended =
        text.lastIndexOf(QStringLiteral("\r\n\r\nThe server has ended this session"));
    if (ended < 0) return text + lost;
    return text.left(ended) + lost + text.mid(ended);
}

} // namespace

bool connectionLost(qvlink::IReportVersion* version)
{
    if (!version) return false;
    const auto connected = serverRead(version, &qvlink::IReportVersion::IsConnected);
    return connected.answered() && connected.value() == 0;
}

bool connectionLost(qvlink::IClient* logon)
{
    if (!logon) return false;
    const auto connected = serverRead(logon, &qvlink::IClient::IsConnected);
    return connected.answered() && connected.value() == 0;
}

QString withConnectionState(qvlink::IReportVersion* version, const QString& failure)
{
    if (!connectionLost(version)) return failure;
    return withSentence(failure, QStringLiteral("The connection to the server is lost. Close "
                                                "this window and open the report again."));
}

QString withConnectionState(qvlink::IReportVersion* version, qvlink::IClient* logon,
                            const QString& failure)
{
    if (!connectionLost(logon)) return withConnectionState(version, failure);
    return withSentence(failure, QStringLiteral("The connection to the server is lost. Close "
                                                "this window and log on to the server again."));
}

} // namespace desk
