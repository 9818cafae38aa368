#pragma once
// SecurityFieldValue: one value of a security field. The object does not know whose value
// it is: Update names the owner and the value it replaces.
#include "qvlink/automation/QvLinkSecurity.h"
#include "qvlink/automation/Wrapped.h"

#include "platform/com/Object.h"
#include "qvlink/core/records/CQuivSecurityFieldValue.h"

#include <memory>

namespace qvlink {

class CSecurityFieldValue : public com::Object<CSecurityFieldValue, ISecurityFieldValue,
                                               com::SupportErrorInfoFor<ISecurityFieldValue>> {
public:
    // False (nothing bound) without a session.
    [[nodiscard]] bool Bind(SessionRef session, std::unique_ptr<CQuivSecurityFieldValue> value);

    HRESULT get_Name(BSTR* name) override;
    HRESULT get_Value(BSTR* value) override;
    HRESULT put_Value(BSTR value) override;
    HRESULT Update(BSTR Owner, BSTR OldValue, std::int32_t* plStat) override;

private:
    bool Bound() const { return value_.bound() && value_->Initialized(); }

    SessionRef session_;
    Wrapped<CQuivSecurityFieldValue> value_;
};

} // namespace qvlink
