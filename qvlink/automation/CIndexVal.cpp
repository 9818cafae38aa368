/*
 * Exposes an index value, a text with an offset, held either as the object's own or as a shared
 * list element. Writes go straight to that record.
 */
#include "qvlink/automation/CIndexVal.h"

#include "qvlink/automation/MemberErrors.h"
#include "qvlink/automation/MemberSkeleton.h"
#include "qvlink/automation/VariantArgs.h"

namespace qvlink {

namespace {

constexpr ObjectIdentity kIndexVal{CLSID_IndexVal, IID_IIndexVal};
constexpr MemberError kIndexValNotInitialized{"Index value object not initialized", 0, false,
                                              ErrorCode::Checked};

} // namespace

bool CIndexVal::Bind(std::unique_ptr<CIndexValue> value)
{
    if (!value) return false;
    value_.bindOwned(std::move(value));
    return true;
}

bool CIndexVal::BindElement(std::shared_ptr<CIndexValue> element)
{
    if (!element) return false;
    value_.bindElement(std::move(element));
    return true;
}

HRESULT CIndexVal::get_Offset(std::int32_t* offset)
{
    // The record's offset is unsigned. A put of -1 is stored as 4294967295 and reads back as -1,
    // the same answer an unbound object gives.
    return giveNumber(offset, value_.bound() ? static_cast<std::int32_t>(value_->Offset()) : -1);
}

HRESULT CIndexVal::put_Offset(std::int32_t offset)
{
    if (value_.bound()) value_->Offset(static_cast<std::uint32_t>(offset));
    return win::S_OK;
}

HRESULT CIndexVal::get_IndexValue(BSTR* value)
{
    return getterMember(CLSID_IndexVal, value, [&] {
        return newString(value, value_.bound() ? value_->Value() : std::string(" "));
    });
}

// Unlike put_Offset, which ignores an unbound object, this raises an error, so a caller can tell
// that the text was not kept.
HRESULT CIndexVal::put_IndexValue(BSTR value)
{
    return com::guardedMember(CLSID_IndexVal, [&] {
        if (!value_.bound()) return raise(kIndexVal, kIndexValNotInitialized);
        // The value holds 50 characters; a longer text keeps its first 50.
        value_->Value(ansiOf(value));
        return win::S_OK;
    });
}

} // namespace qvlink
