#pragma once
// The handles the profile dialogs are handed, made of the fakes and objects a test holds.
#include "desk/indexdefs/tests/DemoProfileTest.h"
#include "desk/server/HandleAccess.h"
#include "desk/server/Handles.h"
#include "platform/com/ComPtr.h"
#include "qvlink/automation/QvLinkLib.h"

namespace desk::test {

inline ReportProfileHandle profileHandle(qvlink::IReportProfile* profile)
{
    return handleOf<qvlink::IReportProfile>(profile);
}
inline SearchCriteriaCollectionHandle criteriaHandle(qvlink::ISearchCriteriaCollection* criteria)
{
    return handleOf<qvlink::ISearchCriteriaCollection>(criteria);
}
template <class C> SearchCriteriaCollectionHandle criteriaHandle(const com::ComPtr<C>& criteria)
{
    return handleOf<qvlink::ISearchCriteriaCollection>(criteria.get());
}
inline ReportIdHandle idHandle(qvlink::IReportId* identifier)
{
    return handleOf<qvlink::IReportId>(identifier);
}

} // namespace desk::test
