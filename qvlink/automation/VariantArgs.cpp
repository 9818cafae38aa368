/*
 * Converts between the VARIANTs and BSTRs of automation callers and the library's ANSI text, and
 * stores new objects in out VARIANTs. Readers take the expected type directly, then the missing
 * cases, and convert only what is left; writers choose by the type found on entry or clear first.
 */
#include "qvlink/automation/VariantArgs.h"

#include "platform/win/CodePage.h"

namespace qvlink {

using namespace com;

std::string ansiOf(BSTR text)
{
    return win::utf16ToAnsi(bstrView(text));
}

HRESULT optionalString(const VARIANT& argument, std::string& out, std::string_view fallback)
{
    if (argument.vt == VT_BSTR) {
        out = ansiOf(argument.bstrVal);
        return win::S_OK;
    }
    // Automation passes an omitted optional argument as VT_ERROR; the error code is not looked at,
    // so any VT_ERROR counts as missing.
    if (argument.vt == VT_ERROR || argument.vt == VT_EMPTY) {
        out = fallback;
        return win::S_OK;
    }
    // Converted into a local VARIANT, so the caller's argument stays as it was.
    Variant converted;
    if (win::FAILED(VariantChangeType(&converted, &argument, 0, VT_BSTR))) return win::E_INVALIDARG;
    out = ansiOf(converted.bstrVal);
    return win::S_OK;
}

HRESULT optionalBool(const VARIANT& argument, bool& out)
{
    if (argument.vt == VT_BOOL) {
        // Only the exact VARIANT_TRUE (-1) is true: a VT_BOOL holding 1 reads as false.
        out = argument.boolVal == VARIANT_TRUE;
        return win::S_OK;
    }
    if (argument.vt == VT_ERROR || argument.vt == VT_EMPTY) {
        out = false;
        return win::S_OK;
    }
    Variant converted;
    if (win::FAILED(VariantChangeType(&converted, &argument, 0, VT_BOOL))) return win::E_INVALIDARG;
    out = converted.boolVal == VARIANT_TRUE;
    return win::S_OK;
}

void putString(VARIANT* out, std::string_view ansi)
{
    VariantClear(out);
    out->vt = VT_BSTR;
    out->bstrVal = Bstr::fromAnsi(ansi).detach();
}

HRESULT newString(BSTR* result, std::string_view ansi)
{
    if (!result) return win::E_POINTER;
    *result = Bstr::fromAnsi(ansi).detach();
    return win::S_OK;
}

HRESULT storeObject(VARIANT* out, IDispatch* object, StoreRule rule)
{
    if (!out) return win::E_POINTER;
    // Holds the new reference until detach hands it over, so a refusal below releases it.
    ComPtr<IDispatch> reference(object);
    if (rule != StoreRule::Clear) {
        switch (out->vt) {
        case VT_EMPTY:
        case VT_DISPATCH: break;
        case VT_BYREF | VT_DISPATCH:
            if (!out->ppdispVal) return win::E_INVALIDARG;
            if (*out->ppdispVal) (*out->ppdispVal)->Release();
            *out->ppdispVal = reference.detach();
            return win::S_OK;
        default:
            if (rule == StoreRule::ByEntryType) return win::E_INVALIDARG;
            break;
        }
    }
    // VariantClear does not touch what a by-reference VARIANT points to: under Clear, the caller's
    // slot keeps its old pointer.
    VariantClear(out);
    out->vt = VT_DISPATCH;
    out->pdispVal = reference.detach();
    return win::S_OK;
}

bool putByEntryType(VARIANT* out, std::string_view ansi)
{
    if (out->vt == com::VT_EMPTY || out->vt == com::VT_BSTR) {
        putString(out, ansi);
        return true;
    }
    // A by-reference VARIANT with a null pointer falls through to false.
    if (out->vt == (com::VT_BYREF | com::VT_BSTR) && out->pbstrVal) {
        com::SysReplaceString(out->pbstrVal, com::Bstr::fromAnsi(ansi).detach());
        return true;
    }
    return false;
}

} // namespace qvlink
