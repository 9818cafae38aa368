/*
 * Exposes one index field record through COM properties. Most numeric properties pass a pointer to
 * the record's getter or setter to Get or Put, which hold the check for an unbound object in one
 * place. Unbound, numbers read as 0, text reads as one space, and writes are dropped with S_OK.
 */
#include "qvlink/automation/CIndexFld.h"

#include "qvlink/automation/MemberSkeleton.h"
#include "qvlink/automation/VariantArgs.h"

namespace qvlink {

bool CIndexFld::Bind(std::shared_ptr<CIndexField> field)
{
    if (!field) return false;
    field_ = std::move(field);
    return true;
}

HRESULT CIndexFld::Get(std::int32_t* value, Get16 get) const
{
    // shared_ptr has no ->* operator, so the member pointer is applied to the raw pointer. The
    // getter's result is unsigned 16-bit, so the answer lies between 0 and 65535.
    return giveNumber(value, field_ ? (field_.get()->*get)() : 0);
}

// The record stores 16 bits, so a larger number loses its upper half without an error: 65537 goes
// in as 1.
HRESULT CIndexFld::Put(std::int32_t value, Put16 put)
{
    if (field_) (field_.get()->*put)(low16(value));
    return win::S_OK;
}

HRESULT CIndexFld::get_Column(std::int32_t* value)
{
    return Get(value, &CIndexField::GetColumn);
}

HRESULT CIndexFld::put_Column(std::int32_t value)
{
    return Put(value, &CIndexField::PutColumn);
}

HRESULT CIndexFld::get_Length(std::int32_t* value)
{
    return Get(value, &CIndexField::GetLength);
}

HRESULT CIndexFld::put_Length(std::int32_t value)
{
    return Put(value, &CIndexField::PutLength);
}

HRESULT CIndexFld::get_Line(std::int32_t* value)
{
    return Get(value, &CIndexField::GetLine);
}

HRESULT CIndexFld::put_Line(std::int32_t value)
{
    return Put(value, &CIndexField::PutLine);
}

HRESULT CIndexFld::get_Type(std::int32_t* value)
{
    return Get(value, &CIndexField::GetType);
}

HRESULT CIndexFld::put_Type(std::int32_t value)
{
    return Put(value, &CIndexField::PutType);
}

HRESULT CIndexFld::get_OrderNum(std::int32_t* value)
{
    // The record's getter and setter share one name; the Get16 parameter type picks the overload
    // that reads.
    return Get(value, &CIndexField::OrderNumber);
}

HRESULT CIndexFld::put_OrderNum(std::int32_t value)
{
    return Put(value, &CIndexField::OrderNumber);
}

HRESULT CIndexFld::get_CenturyProcess(std::int32_t* value)
{
    return Get(value, &CIndexField::CenturyProcessType);
}

HRESULT CIndexFld::put_CenturyProcess(std::int32_t value)
{
    return Put(value, &CIndexField::CenturyProcessType);
}

HRESULT CIndexFld::get_IsAscending(std::int32_t* value)
{
    return giveNumber(value, field_ ? field_->IsAscending() : 0);
}

HRESULT CIndexFld::put_IsAscending(std::int32_t value)
{
    // Goes straight to the record instead of through Put, so the value is not cut to 16 bits here.
    if (field_) field_->Ascending(value);
    return win::S_OK;
}

HRESULT CIndexFld::get_Name(BSTR* value)
{
    return getterMember(CLSID_IndexFld, value, [&] {
        return newString(value, field_ ? field_->GetName() : std::string(" "));
    });
}

HRESULT CIndexFld::put_Name(BSTR value)
{
    return com::guardedMember(CLSID_IndexFld, [&] {
        if (field_) field_->PutName(ansiOf(value));
        return win::S_OK;
    });
}

// What the interface calls the level is the record's frequency text.
HRESULT CIndexFld::get_Level(BSTR* value)
{
    return getterMember(CLSID_IndexFld, value, [&] {
        return newString(value, field_ ? field_->GetFrequency() : std::string(" "));
    });
}

HRESULT CIndexFld::put_Level(BSTR value)
{
    return com::guardedMember(CLSID_IndexFld, [&] {
        if (field_) field_->PutFrequency(ansiOf(value));
        return win::S_OK;
    });
}

} // namespace qvlink
