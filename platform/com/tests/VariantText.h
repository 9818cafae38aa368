/*
 * Labels a VARIANT by its type tag and, for numbers and booleans, appends the value as
 * VariantChangeType renders it in a BSTR, while strings are read straight from the variant and
 * object pointers are only tested for null.
 */
#pragma once
// A readable form of a VARIANT for test expectations: "I4 5", "BSTR abc", "EMPTY",
// "ERROR missing", "DISPATCH", "BOOL -1".
#include "platform/com/Dispatch.h"

#include <string>

namespace qvtest {

inline std::u16string variantText(const com::VARIANT& v)
{
    using namespace com;
    const auto valueText = [&]() {
        Variant text;
        // A failed conversion leaves the type readable, as in "I4 ?".
        if (win::FAILED(VariantChangeType(&text, &v, VARIANT_NOVALUEPROP, VT_BSTR)))
            return std::u16string(u"?");
        // Copied, because the view points into text, which ends with this lambda.
        return std::u16string(bstrView(text.bstrVal));
    };
    switch (v.vt) {
    case VT_EMPTY: return u"EMPTY";
    case VT_NULL: return u"NULL";
    case VT_I2: return u"I2 " + valueText();
    case VT_I4: return u"I4 " + valueText();
    case VT_INT: return u"INT " + valueText();
    case VT_R8: return u"R8 " + valueText();
    case VT_BOOL: return u"BOOL " + valueText();
    case VT_BSTR: return v.bstrVal ? u"BSTR " + std::u16string(bstrView(v.bstrVal)) : u"BSTR null";
    case VT_ERROR: return isMissing(v) ? u"ERROR missing" : u"ERROR " + std::u16string(u"other");
    case VT_DISPATCH: return v.pdispVal ? u"DISPATCH" : u"DISPATCH null";
    case VT_UNKNOWN: return v.punkVal ? u"UNKNOWN" : u"UNKNOWN null";
    default: return u"vt " + std::u16string(u"other");
    }
}

} // namespace qvtest
