#pragma once
// SecurityIndexInfo: the summary of one security index in an owner's list, held by value.
// Its getters never fail: with a null result pointer they write nothing.
#include "qvlink/automation/QvLinkSecurity.h"

#include "platform/com/Object.h"
#include "qvlink/core/records/CQuivSecurityIndexInfo.h"

namespace qvlink {

class CSecurityIndexInfo : public com::Object<CSecurityIndexInfo, ISecurityIndexInfo,
                                              com::SupportErrorInfoFor<ISecurityIndexInfo>> {
public:
    void Bind(const CQuivSecurityIndexInfo& info) { info_ = info; }

    HRESULT get_Owner(BSTR* owner) override;
    HRESULT get_ReportName(BSTR* reportName) override;
    HRESULT get_IndexNumber(std::int32_t* indexNumber) override;
    HRESULT get_IndexName(BSTR* indexName) override;

private:
    CQuivSecurityIndexInfo info_;
};

} // namespace qvlink
