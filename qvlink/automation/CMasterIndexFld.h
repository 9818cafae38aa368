#pragma once
// MasterIndexFld: one key field of a master index definition. It works on the definition's
// own field, held counted, so it stays valid after the definition is released. Unbound,
// texts read " " and numbers 0, and puts are ignored.
#include "qvlink/automation/QvLinkDefinitions.h"

#include "platform/com/Object.h"
#include "qvlink/core/records/CMasterIndexField.h"

#include <memory>

namespace qvlink {

class CMasterIndexFld : public com::Object<CMasterIndexFld, IMasterIndexFld,
                                           com::SupportErrorInfoFor<IMasterIndexFld>> {
public:
    bool Bind(std::shared_ptr<CMasterIndexField> field);

    HRESULT get_Name(BSTR* value) override;
    HRESULT put_Name(BSTR value) override;
    HRESULT get_Type(std::int32_t* value) override;
    HRESULT put_Type(std::int32_t value) override;
    HRESULT get_Length(std::int32_t* value) override;
    HRESULT put_Length(std::int32_t value) override;
    HRESULT get_OrderNumber(std::int32_t* value) override;
    HRESULT put_OrderNumber(std::int32_t value) override;
    HRESULT get_DisplayText(BSTR* value) override;
    HRESULT put_DisplayText(BSTR value) override;

private:
    std::shared_ptr<CMasterIndexField> field_;
};

} // namespace qvlink
