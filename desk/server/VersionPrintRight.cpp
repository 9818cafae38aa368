#include "desk/server/VersionPrintRight.h"

#include "desk/server/FailureBox.h"
#include "desk/server/ServerCall.h"
#include "desk/server/HandleAccess.h"

#include "qvlink/automation/QvLinkLib.h"

namespace desk {

bool printAllowed(const ReportVersionHandle& handle, const QString& shown,
                  const std::function<void(const QString&)>& tell)
{
    qvlink::IReportVersion& version = *objectIn(handle);
    // The same right the report window's Print asks for.
    const auto allowed = serverRead(version, &qvlink::IReportVersion::IsPrintAllowed);
    // A right that could not be read is no refusal by the server: the user is told so.
    if (allowed.failed()) {
        tell(failureText(QStringLiteral("Whether printing is allowed for ") + shown +
                             QStringLiteral(" could not be read."),
                         allowed, CallRoute(nullptr, &version)));
        return false;
    }
    if (allowed.value() == 0) {
        tell(QStringLiteral("Printing is not allowed for ") + shown);
        return false;
    }
    return true;
}

} // namespace desk
