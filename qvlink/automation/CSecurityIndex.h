#pragma once
// SecurityIndex: the criteria that restrict what one owner sees of one index of a report
// profile. The criteria are read from the server on first use and changed here; Update
// sends them all.
#include "qvlink/automation/QvLinkSecurity.h"
#include "qvlink/automation/Wrapped.h"

#include "platform/com/Object.h"
#include "qvlink/core/records/CQuivSecurityIndex.h"

#include <memory>

namespace qvlink {

class CSecurityIndex
    : public com::Object<CSecurityIndex, ISecurityIndex, com::SupportErrorInfoFor<ISecurityIndex>> {
public:
    // False (nothing bound) without a session.
    [[nodiscard]] bool Bind(SessionRef session, std::unique_ptr<CQuivSecurityIndex> index);

    HRESULT get_Owner(BSTR* owner) override;
    HRESULT get_ReportName(BSTR* reportName) override;
    HRESULT get_IndexNumber(std::int32_t* indexNumber) override;
    HRESULT get_IndexName(BSTR* indexName) override;
    HRESULT AddSecurityCriteria(std::int32_t lFieldNumber, std::int32_t lCompareOp,
                                BSTR SecurityField, std::int32_t BooleanOp, std::int32_t Order,
                                std::int32_t* plStat) override;
    HRESULT GetFirstCriteria(VARIANT* Criteria, std::int32_t* plStat) override;
    HRESULT GetNextCriteria(VARIANT* Criteria, std::int32_t* plStat) override;
    HRESULT RemoveCriteria(std::int32_t Order, std::int32_t* plStat) override;
    HRESULT Update(std::int32_t* plStat) override;
    HRESULT RemoveAll(std::int32_t* plStat) override;

private:
    bool Bound() const { return index_.bound() && index_->Initialized(); }
    template <class F> HRESULT IndexMember(std::int32_t* plStat, F&& body);
    template <class T, class F> HRESULT IndexGet(T* result, F&& body);
    // A criterion as a new SecurityIndexCriteria in `out`; none leaves the status -1.
    HRESULT HandOutCriterion(VARIANT* out, std::int32_t* plStat,
                             const CQuivSecurityIndexCriteria* criterion);

    SessionRef session_;
    Wrapped<CQuivSecurityIndex> index_;
};

} // namespace qvlink
