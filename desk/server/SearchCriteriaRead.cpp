/*
 * Reads a collection's criteria as a list, adds one criterion, and builds the copy from those two.
 */
#include "desk/server/SearchCriteriaRead.h"

#include "desk/server/AutomationText.h"
#include "desk/server/HandleAccess.h"
#include "desk/server/ServerCall.h"
#include "qvlink/automation/QvLinkLib.h"

namespace desk {

std::optional<std::vector<SearchCriterion>>
searchCriteriaOf(const SearchCriteriaCollectionHandle& criteria)
{
    return identificationCriteriaOf(criteria);
}

ServerResult addSearchCriterion(const SearchCriteriaCollectionHandle& criteria,
                                const SearchCriterion& criterion)
{
    qvlink::ISearchCriteriaCollection* collection = objectIn(criteria);
    // Refused without a call, and without words of its own.
    if (!collection) return ServerResult(win::S_OK, kStatusNotFoundOrRefused);
    // The temporary string lives until the whole call has returned, so its pointer holds
    // throughout.
    return serverInvoke(collection, &qvlink::ISearchCriteriaCollection::AddCriteria,
                        criterion.field, criterion.compare, criterion.connector,
                        toBstr(criterion.value).get());
}

bool copySearchCriteria(const SearchCriteriaCollectionHandle& from,
                        const SearchCriteriaCollectionHandle& to)
{
    // A missing source must be caught here, as it would otherwise read as an empty list and the
    // copy would seem to succeed.
    if (!from || !to) return false;
    const auto read = searchCriteriaOf(from);
    if (!read) return false;
    // Criteria are added to what `to` already holds. If the third is refused, the first two stay
    // in it, so false does not mean `to` is unchanged.
    for (const SearchCriterion& criterion : *read)
        if (addSearchCriterion(to, criterion).failed()) return false;
    return true;
}

} // namespace desk
