#include "desk/reportwin/VersionRights.h"

#include "desk/reportwin/ReadOrRaise.h"

namespace desk {

bool versionAllows(qvlink::IReportVersion& version, VersionRight right)
{
    return readOrRaise(version, right,
                       QStringLiteral("Your rights on this report version could not be read.")) !=
           0;
}

} // namespace desk
