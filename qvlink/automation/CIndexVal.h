#pragma once
// IndexVal: one index value. It owns its value (made by a collection or for an index
// page) or shows an element of a version's value page, whose page it keeps alive.
#include "qvlink/automation/QvLinkReport.h"
#include "qvlink/automation/Wrapped.h"

#include "platform/com/Object.h"
#include "qvlink/core/records/CIndexValue.h"

#include <memory>

namespace qvlink {

class CIndexVal : public com::Object<CIndexVal, IIndexVal, com::SupportErrorInfoFor<IIndexVal>> {
public:
    // False (and nothing changes) for no value.
    bool Bind(std::unique_ptr<CIndexValue> value);
    bool BindElement(std::shared_ptr<CIndexValue> element);

    HRESULT get_Offset(std::int32_t* offset) override;
    HRESULT put_Offset(std::int32_t offset) override;
    HRESULT get_IndexValue(BSTR* value) override;
    HRESULT put_IndexValue(BSTR value) override;

private:
    Wrapped<CIndexValue> value_;
};

} // namespace qvlink
