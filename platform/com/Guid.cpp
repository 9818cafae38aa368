/*
 * Converts GUIDs to and from their braced text, with parsing left to detail::parseGuid for both
 * character widths.
 */
#include "platform/com/Guid.h"

#include <cstdio>

namespace com {

std::string guidToString(const GUID& g)
{
    // The text takes 32 digits, 4 dashes and 2 braces, 38 characters, plus the ending null: 39 of
    // the 40 bytes.
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                  static_cast<unsigned>(g.Data1), static_cast<unsigned>(g.Data2),
                  static_cast<unsigned>(g.Data3), g.Data4[0], g.Data4[1], g.Data4[2], g.Data4[3],
                  g.Data4[4], g.Data4[5], g.Data4[6], g.Data4[7]);
    return buffer;
}

std::u16string guidToOleString(const GUID& guid)
{
    const std::string text = guidToString(guid);
    // Widening character by character is enough because the text is pure ASCII.
    return std::u16string(text.begin(), text.end());
}

bool guidFromString(std::string_view text, GUID& out)
{
    return detail::parseGuid(text, out);
}

bool guidFromString(std::u16string_view text, GUID& out)
{
    return detail::parseGuid(text, out);
}

HRESULT CLSIDFromString(LPCOLESTR text, CLSID* out)
{
    if (!out) return win::E_INVALIDARG;
    // parseGuid leaves its output alone on failure, so it is zeroed here.
    if (!text || !guidFromString(std::u16string_view(text), *out)) {
        *out = GUID_NULL;
        return win::CO_E_CLASSSTRING;
    }
    return win::S_OK;
}

bool IsEqualGUID(const GUID& a, const GUID& b)
{
    return a == b;
}

} // namespace com
