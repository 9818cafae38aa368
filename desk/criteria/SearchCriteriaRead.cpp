/*
 * Reads the criteria of a server collection through identificationCriteriaOf and adds them through
 * serverInvoke; the copy does the one, then the other for each criterion read.
 */
#include "desk/criteria/SearchCriteriaRead.h"

#include "desk/common/AutomationText.h"
#include "desk/common/ServerCall.h"

namespace desk {

std::optional<std::vector<SearchCriterion>>
searchCriteriaOf(qvlink::ISearchCriteriaCollection* criteria)
{
    return identificationCriteriaOf(criteria);
}

bool addSearchCriterion(qvlink::ISearchCriteriaCollection& criteria,
                        const SearchCriterion& criterion)
{
    return serverInvoke(criteria, &qvlink::ISearchCriteriaCollection::AddCriteria, criterion.field,
                        criterion.compare, criterion.connector, toBstr(criterion.value).get())
        .answered();
}

bool copySearchCriteria(qvlink::ISearchCriteriaCollection& from,
                        qvlink::ISearchCriteriaCollection& to)
{
    // The source is read whole before the first add, so a failed read leaves the target untouched,
    // while a failed add leaves the criteria added before it.
    const auto read = searchCriteriaOf(&from);
    if (!read) return false;
    for (const SearchCriterion& criterion : *read)
        if (!addSearchCriterion(to, criterion)) return false;
    return true;
}

} // namespace desk
