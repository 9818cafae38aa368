#pragma once
// A connection to the server that has gone: a report version's, or the logon's. Every later
// request on it fails, and nothing connects it again. A command that failed says so, so that
// the user knows to open the report again (or to log on again) rather than to try once more.
#include "qvlink/automation/QvLinkLib.h"

#include <QString>

namespace desk {

// True only when the version answers that its connection has gone.
[[nodiscard]] bool connectionLost(qvlink::IReportVersion* version);
// True only when the logon answers that its connection has gone.
[[nodiscard]] bool connectionLost(qvlink::IClient* logon);
// The failure's text, followed, when the version's connection has gone, by the sentence that
// says so (put before a closing sentence that the server has ended the session).
[[nodiscard]] QString withConnectionState(qvlink::IReportVersion* version, const QString& failure);
// The same for a command whose requests go over the version's connection and the logon's:
// the sentence of the logon's when that has gone (logging on again mends both), else the
// version's.
[[nodiscard]] QString withConnectionState(qvlink::IReportVersion* version, qvlink::IClient* logon,
                                          const QString& failure);

} // namespace desk
