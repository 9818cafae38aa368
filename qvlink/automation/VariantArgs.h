#pragma once
// Arguments in and results out as every automation member handles them: BSTRs to ANSI
// text, optional VARIANT strings and booleans, strings out as new BSTRs converted from
// ANSI, and new objects stored in the caller's out VARIANT.
#include "platform/com/Dispatch.h"
#include "platform/com/Variant.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace qvlink {

// The ANSI text of a BSTR argument; a null BSTR is the empty string.
std::string ansiOf(com::BSTR text);

// An optional string: VT_BSTR as it is, missing (VT_ERROR) or VT_EMPTY the default, any
// other type converted; E_INVALIDARG when it cannot be.
[[nodiscard]] com::HRESULT optionalString(const com::VARIANT& argument, std::string& out,
                                          std::string_view fallback = {});
// An optional boolean the same way: VARIANT_TRUE is true, missing or empty false.
[[nodiscard]] com::HRESULT optionalBool(const com::VARIANT& argument, bool& out);

// A name or text into an out VARIANT: cleared first, then a new VT_BSTR.
void putString(com::VARIANT* out, std::string_view ansi);
// A name into an out VARIANT by its type on entry: VT_EMPTY and VT_BSTR (cleared) become
// VT_BSTR, VT_BYREF | VT_BSTR has the new BSTR written where it points; any other type
// receives nothing, and false says so.
bool putByEntryType(com::VARIANT* out, std::string_view ansi);
// A new BSTR for a property get's result, owned by the caller.
[[nodiscard]] com::HRESULT newString(com::BSTR* result, std::string_view ansi);

// A number for a property get's result.
[[nodiscard]] inline com::HRESULT giveNumber(std::int32_t* result, std::int32_t value)
{
    if (!result) return win::E_POINTER;
    *result = value;
    return win::S_OK;
}

// A property put of a 16-bit item keeps the low 16 bits of the value.
inline std::uint16_t low16(std::int32_t value)
{
    return static_cast<std::uint16_t>(static_cast<std::uint32_t>(value) & 0xFFFFu);
}

// How a factory member stores the object it made in the caller's out VARIANT.
enum class StoreRule {
    // By the VARIANT's type on entry: VT_EMPTY and VT_DISPATCH (released first) become
    // VT_DISPATCH, VT_BYREF | VT_DISPATCH has the reference written where it points (a
    // reference already there is released, as the slot is in and out); any
    // other type is refused with E_INVALIDARG and the new object released, so that no
    // reference is left that nobody could release.
    ByEntryType,
    // As ByEntryType, except that any other type is cleared and becomes VT_DISPATCH.
    ByEntryTypeElseClear,
    // Cleared first and VT_DISPATCH whatever the entry type.
    Clear,
};

// Stores one new reference to `object` (its IDispatch) in `out`; the caller owns it.
[[nodiscard]] com::HRESULT storeObject(com::VARIANT* out, com::IDispatch* object,
                                       StoreRule rule = StoreRule::ByEntryType);

} // namespace qvlink
