/*
 * Gathers search criteria one by one for a COM caller and gives them back by count, index or
 * enumerator. AddCriteria turns four plain arguments into a criterion object and appends it to
 * items_, the list from which the other members answer.
 */
#include "qvlink/automation/CSearchCriteriaCollection.h"

#include "qvlink/automation/CSearchFldCriteria.h"

#include "platform/com/Guard.h"

namespace qvlink {

HRESULT CSearchCriteriaCollection::get_Count(std::int32_t* count)
{
    if (!count) return win::E_POINTER;
    *count = items_.count();
    return win::S_OK;
}

HRESULT CSearchCriteriaCollection::get_Item(std::int32_t Index, VARIANT* item)
{
    // Neither argument is checked here: both go on as they came, and the list's own result is
    // returned.
    return items_.item(Index, item);
}

HRESULT CSearchCriteriaCollection::get__NewEnum(IUnknown** enumerator)
{
    return com::guardedMember(CLSID_SearchCriteriaCollection,
                              [&] { return items_.newEnum(enumerator); });
}

HRESULT CSearchCriteriaCollection::AddCriteria(std::int32_t FieldNumber,
                                               std::int32_t CompareOperator,
                                               std::int32_t LogicalOperator, BSTR IndexValue)
{
    return com::guardedMember(CLSID_SearchCriteriaCollection, [&] {
        auto criterion = com::makeObject<CSearchFldCriteria>();
        criterion->put_FieldNumber(FieldNumber);
        criterion->put_CompareOperator(CompareOperator);
        criterion->put_LogicalOperator(LogicalOperator);
        criterion->put_IndexValue(IndexValue);
        // Appended last, so an exception while the criterion is being made leaves the list
        // unchanged.
        items_.append(criterion.get());
        return win::S_OK;
    });
}

} // namespace qvlink
