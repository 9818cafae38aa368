#include "desk/server/VersionPrintRight.h"

#include "desk/server/FailureBox.h"
#include "desk/server/HandleAccess.h"
#include "desk/server/ServerCall.h"

#include "qvlink/automation/QvLinkLib.h"

namespace desk {

bool printAllowed(const ReportVersionHandle& handle, const QString& shown,
                  const std::function<void(const QString&)>& showBox)
{
    qvlink::IReportVersion& version = *objectIn(handle);
    // The same right the report window's Print asks for.
    const auto allowed = serverRead(version, &qvlink::IReportVersion::IsPrintAllowed);
    // A right that could not be read is no refusal by the server: the box says so. The
    // version is the run's own, opened for it: a lost connection is mended by printing again.
    if (allowed.failed()) {
        showBox(failureText(QStringLiteral("Whether printing is allowed for ") + shown +
                                QStringLiteral(" could not be read."),
                            allowed, CallRoute(nullptr, &version, true)));
        return false;
    }
    if (allowed.value() == 0) {
        showBox(QStringLiteral("Printing is not allowed for ") + shown);
        return false;
    }
    return true;
}

} // namespace desk
