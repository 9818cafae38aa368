#pragma once
// SearchFldCriteria: one search criterion a caller builds, held by value. The codes are
// stored as given; they are mapped when the criteria are converted for a request.
#include "qvlink/automation/QvLinkReport.h"

#include "platform/com/Bstr.h"
#include "platform/com/Object.h"

namespace qvlink {

class CSearchFldCriteria : public com::Object<CSearchFldCriteria, ISearchFldCriteria,
                                              com::SupportErrorInfoFor<ISearchFldCriteria>> {
public:
    HRESULT get_CompareOperator(std::int32_t* value) override;
    HRESULT put_CompareOperator(std::int32_t value) override;
    HRESULT get_LogicalOperator(std::int32_t* value) override;
    HRESULT put_LogicalOperator(std::int32_t value) override;
    HRESULT get_IndexValue(BSTR* value) override;
    HRESULT put_IndexValue(BSTR value) override;
    HRESULT get_FieldNumber(std::int32_t* value) override;
    HRESULT put_FieldNumber(std::int32_t value) override;

private:
    std::int32_t compareOperator_ = 0;
    std::int32_t logicalOperator_ = 0;
    std::int32_t fieldNumber_ = 0;
    com::Bstr indexValue_{u""};
};

} // namespace qvlink
