/*
 * Keeps one opener for each kind of request, made at the first call and the same object at every
 * later one, so what is installed through the reference reaches all callers.
 */
#include "desk/server/ReportOpeners.h"

namespace desk {

Opener<void(const OpenVersionRequest&)>& openReportWindow()
{
    static Opener<void(const OpenVersionRequest&)> opener("openReportWindow");
    return opener;
}

Opener<void(const PrintVersionsRequest&)>& printVersions()
{
    static Opener<void(const PrintVersionsRequest&)> opener("printVersions");
    return opener;
}

Opener<void(const ProfileDefinitionRequest&)>& openProfileDefinition()
{
    static Opener<void(const ProfileDefinitionRequest&)> opener("openProfileDefinition");
    return opener;
}

} // namespace desk
