/*
 * Checks a typed page range against the page count that the version itself answers, read anew on
 * each call. The handle overload only unwraps its object; the pointer overload does the work.
 */
#include "desk/server/VersionPageRange.h"

#include "desk/common/PageRange.h"
#include "desk/server/FailureBox.h"
#include "desk/server/HandleAccess.h"
#include "desk/server/ServerCall.h"
#include "qvlink/automation/QvLinkLib.h"

namespace desk {

QString pageCountUnreadText()
{
    return QStringLiteral("The number of pages of the report could not be read, so the range "
                          "cannot be checked.");
}

std::optional<QString> versionRangeFault(const ReportVersionHandle& version, const QString& range)
{
    return versionRangeFault(objectIn(version), range);
}

std::optional<QString> versionRangeFault(qvlink::IReportVersion* version, const QString& range)
{
    const QString unread = pageCountUnreadText();
    if (!version) return unread;
    const auto count = serverRead(version, &qvlink::IReportVersion::get_PageCount);
    // A failed read returns here, before the range is looked at, because there is no count to
    // compare it with.
    if (!count.answered()) return failureText(unread, count, CallRoute(nullptr, version));
    return pageRangeFault(range, count.value());
}

} // namespace desk
