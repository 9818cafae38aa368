#pragma once
// IndexValueCollection: a caller-built list of index values, each an IndexVal that owns
// its value.
#include "qvlink/automation/QvLinkReport.h"
#include "qvlink/automation/VariantCollection.h"

#include "platform/com/Object.h"

namespace qvlink {

class CIndexValueCollection : public com::Object<CIndexValueCollection, IIndexValueCollection,
                                                 com::SupportErrorInfoFor<IIndexValueCollection>> {
public:
    HRESULT get__NewEnum(IUnknown** enumerator) override;
    HRESULT get_Count(std::int32_t* count) override;
    HRESULT get_Item(std::int32_t Index, VARIANT* item) override;
    HRESULT AddIndexValue(BSTR IndexValue, std::int32_t Offset) override;
    HRESULT DeleteLast(std::int32_t* istat) override;

private:
    VariantCollection items_;
};

} // namespace qvlink
