/*
 * Turns a right read from the version into a plain yes or no.
 */
#include "desk/reportwin/VersionRights.h"

#include "desk/reportwin/Viewer.h"

namespace desk {

bool versionAllows(const ReportVersionHandle& version, VersionRight right)
{
    const auto granted = versionRight(version, right);
    // Tested before value(), so an unread right is not mistaken for a denied one.
    if (granted.failed())
        throw ViewerError(QStringLiteral("Your rights on this report version could not be read."),
                          granted);
    return granted.value();
}

} // namespace desk
