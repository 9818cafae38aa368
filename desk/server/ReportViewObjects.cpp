/*
 * Converts between the window's handles and the library's pointers, one function per type and
 * direction, so that callers need neither HandleAccess.h nor the library's header. Search criteria
 * go one way only, from handle to pointer.
 */
#include "desk/server/ReportViewObjects.h"

#include "desk/server/HandleAccess.h"
#include "qvlink/automation/QvLinkLib.h"

namespace desk {

qvlink::IReportVersion* reportVersionObject(const ReportVersionHandle& version)
{
    return objectIn(version);
}

qvlink::IReportProfile* reportProfileObject(const ReportProfileHandle& profile)
{
    return objectIn(profile);
}

qvlink::ISearchCriteriaCollection*
searchCriteriaObject(const SearchCriteriaCollectionHandle& criteria)
{
    return objectIn(criteria);
}

ReportVersionHandle reportVersionHandle(qvlink::IReportVersion* version)
{
    return handleOf(version);
}

ReportProfileHandle reportProfileHandle(qvlink::IReportProfile* profile)
{
    return handleOf(profile);
}

} // namespace desk
