#pragma once
// A report version whose connection to the server has gone: every later request on it fails,
// and nothing connects it again. A command that failed says so, so that the user knows to
// open the report again rather than to try once more.
#include "qvlink/automation/QvLinkLib.h"

#include <QString>

namespace desk {

// True only when the version answers that its connection has gone.
[[nodiscard]] bool connectionLost(qvlink::IReportVersion* version);
// The failure's text, followed, when the version's connection has gone, by the sentence that
// says so (put before a closing sentence that the server has ended the session).
[[nodiscard]] QString withConnectionState(qvlink::IReportVersion* version, const QString& failure);
// Whether a box's text carries the sentence that the connection is lost.
[[nodiscard]] bool saysConnectionLost(const QString& text);

} // namespace desk
