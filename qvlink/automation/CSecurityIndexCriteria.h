#pragma once
// SecurityIndexCriteria: one criterion of a security index, copied out of the index so
// that later changes to the index leave it as it was.
#include "qvlink/automation/QvLinkSecurity.h"

#include "platform/com/Object.h"
#include "qvlink/core/records/CQuivSecurityIndexCriteria.h"

namespace qvlink {

class CSecurityIndexCriteria
    : public com::Object<CSecurityIndexCriteria, ISecurityIndexCriteria,
                         com::SupportErrorInfoFor<ISecurityIndexCriteria>> {
public:
    void Bind(const CQuivSecurityIndexCriteria& criterion) { criterion_ = criterion; }

    HRESULT get_IndexField(std::int32_t* value) override;
    HRESULT get_CompareOperator(std::int32_t* value) override;
    HRESULT get_BooleanOperator(std::int32_t* value) override;
    HRESULT get_SecurityField(BSTR* value) override;
    HRESULT get_Order(std::int32_t* value) override;

private:
    CQuivSecurityIndexCriteria criterion_;
};

} // namespace qvlink
