#pragma once
// SecurityField: a security field with its description, saved by Update.
#include "qvlink/automation/QvLinkSecurity.h"
#include "qvlink/automation/Wrapped.h"

#include "platform/com/Object.h"
#include "qvlink/core/records/CQuivSecurityField.h"

#include <memory>

namespace qvlink {

class CSecurityField
    : public com::Object<CSecurityField, ISecurityField, com::SupportErrorInfoFor<ISecurityField>> {
public:
    // False (nothing bound) without a session.
    [[nodiscard]] bool Bind(SessionRef session, std::unique_ptr<CQuivSecurityField> field);

    HRESULT get_Name(BSTR* name) override;
    HRESULT get_Description(BSTR* description) override;
    HRESULT put_Description(BSTR description) override;
    HRESULT Update(std::int32_t* plStat) override;

private:
    bool Bound() const { return field_.bound() && field_->Initialized(); }

    SessionRef session_;
    Wrapped<CQuivSecurityField> field_;
};

} // namespace qvlink
