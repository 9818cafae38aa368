#pragma once
// IndexFld: one index field of a definition. The definition owns its fields; the object
// holds its field counted, so a field deleted from the definition stays a detached copy.
#include "qvlink/automation/QvLinkDefinitions.h"

#include "platform/com/Object.h"
#include "qvlink/core/records/CIndexField.h"

#include <memory>

namespace qvlink {

class CIndexFld : public com::Object<CIndexFld, IIndexFld, com::SupportErrorInfoFor<IIndexFld>> {
public:
    // False (and the object stays unbound) for no field.
    bool Bind(std::shared_ptr<CIndexField> field);

    HRESULT get_Column(std::int32_t* value) override;
    HRESULT put_Column(std::int32_t value) override;
    HRESULT get_Length(std::int32_t* value) override;
    HRESULT put_Length(std::int32_t value) override;
    HRESULT get_Line(std::int32_t* value) override;
    HRESULT put_Line(std::int32_t value) override;
    HRESULT get_Name(BSTR* value) override;
    HRESULT put_Name(BSTR value) override;
    HRESULT get_Type(std::int32_t* value) override;
    HRESULT put_Type(std::int32_t value) override;
    HRESULT get_IsAscending(std::int32_t* value) override;
    HRESULT put_IsAscending(std::int32_t value) override;
    HRESULT get_OrderNum(std::int32_t* value) override;
    HRESULT put_OrderNum(std::int32_t value) override;
    HRESULT get_CenturyProcess(std::int32_t* value) override;
    HRESULT put_CenturyProcess(std::int32_t value) override;
    HRESULT get_Level(BSTR* value) override;
    HRESULT put_Level(BSTR value) override;

private:
    using Get16 = std::uint16_t (CIndexField::*)() const;
    using Put16 = void (CIndexField::*)(std::uint16_t);
    HRESULT Get(std::int32_t* value, Get16 get) const;
    HRESULT Put(std::int32_t value, Put16 put);

    std::shared_ptr<CIndexField> field_;
};

} // namespace qvlink
