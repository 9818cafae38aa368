#pragma once
// SearchCriteriaCollection: the criteria a caller builds for an index search, in order.
// Criteria are only added; a caller that wants other criteria builds a new collection.
#include "qvlink/automation/QvLinkReport.h"
#include "qvlink/automation/VariantCollection.h"

#include "platform/com/Object.h"

namespace qvlink {

class CSearchCriteriaCollection
    : public com::Object<CSearchCriteriaCollection, ISearchCriteriaCollection,
                         com::SupportErrorInfoFor<ISearchCriteriaCollection>> {
public:
    HRESULT get_Count(std::int32_t* count) override;
    HRESULT get_Item(std::int32_t Index, VARIANT* item) override;
    HRESULT get__NewEnum(IUnknown** enumerator) override;
    HRESULT AddCriteria(std::int32_t FieldNumber, std::int32_t CompareOperator,
                        std::int32_t LogicalOperator, BSTR IndexValue) override;

private:
    VariantCollection items_;
};

} // namespace qvlink
