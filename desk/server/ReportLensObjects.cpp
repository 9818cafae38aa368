#include "desk/server/ReportLensObjects.h"

#include "desk/server/HandleAccess.h"
#include "qvlink/automation/QvLinkLib.h"

namespace desk {

com::IDispatch* lensObjectOf(const ReportVersionHandle& version)
{
    return objectIn(version);
}

com::IDispatch* lensObjectOf(const SearchCriteriaCollectionHandle& criteria)
{
    return objectIn(criteria);
}

} // namespace desk
