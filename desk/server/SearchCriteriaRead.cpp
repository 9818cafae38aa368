#include "desk/server/SearchCriteriaRead.h"

#include "desk/server/AutomationText.h"
#include "desk/server/ServerCall.h"
#include "desk/server/HandleAccess.h"
#include "qvlink/automation/QvLinkLib.h"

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
    const auto read = searchCriteriaOf(&from);
    if (!read) return false;
    for (const SearchCriterion& criterion : *read)
        if (!addSearchCriterion(to, criterion)) return false;
    return true;
}

std::optional<std::vector<SearchCriterion>>
searchCriteriaOf(const SearchCriteriaCollectionHandle& criteria)
{
    return searchCriteriaOf(objectIn(criteria));
}

bool addSearchCriterion(const SearchCriteriaCollectionHandle& criteria,
                        const SearchCriterion& criterion)
{
    qvlink::ISearchCriteriaCollection* collection = objectIn(criteria);
    return collection && addSearchCriterion(*collection, criterion);
}

bool copySearchCriteria(const SearchCriteriaCollectionHandle& from,
                        const SearchCriteriaCollectionHandle& to)
{
    qvlink::ISearchCriteriaCollection* source = objectIn(from);
    qvlink::ISearchCriteriaCollection* target = objectIn(to);
    return source && target && copySearchCriteria(*source, *target);
}

} // namespace desk
