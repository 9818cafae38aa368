#pragma once
// GUIDs: class, interface and library identifiers. They are written and read in the
// registry form "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" with upper-case hex digits.
#include "platform/com/Types.h"

#include <compare>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace com {

struct GUID {
    std::uint32_t Data1 = 0;
    std::uint16_t Data2 = 0;
    std::uint16_t Data3 = 0;
    std::uint8_t Data4[8] = {};

    friend constexpr bool operator==(const GUID&, const GUID&) = default;
    friend constexpr auto operator<=>(const GUID&, const GUID&) = default;
};

using IID = GUID;
using CLSID = GUID;
using REFGUID = const GUID&;
using REFIID = const IID&;
using REFCLSID = const CLSID&;

inline constexpr GUID GUID_NULL{};
inline constexpr IID IID_NULL{};

namespace detail {

constexpr int hexDigit(char16_t c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Parses the 38-character braced form; false for anything else.
template <class Char> constexpr bool parseGuid(std::basic_string_view<Char> text, GUID& out)
{
    if (text.size() != 38 || text.front() != '{' || text.back() != '}') return false;
    constexpr std::size_t dashes[] = {9, 14, 19, 24};
    for (std::size_t d : dashes)
        if (text[d] != '-') return false;
    std::uint8_t bytes[16] = {};
    std::size_t pos = 1;
    for (std::size_t i = 0; i < 16; ++i) {
        if (text[pos] == '-') ++pos;
        const int hi = hexDigit(static_cast<char16_t>(text[pos]));
        const int lo = hexDigit(static_cast<char16_t>(text[pos + 1]));
        if (hi < 0 || lo < 0) return false;
        bytes[i] = static_cast<std::uint8_t>(hi * 16 + lo);
        pos += 2;
    }
    GUID g;
    g.Data1 = (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
              (std::uint32_t{bytes[2]} << 8) | bytes[3];
    g.Data2 = static_cast<std::uint16_t>((bytes[4] << 8) | bytes[5]);
    g.Data3 = static_cast<std::uint16_t>((bytes[6] << 8) | bytes[7]);
    for (int i = 0; i < 8; ++i)
        g.Data4[i] = bytes[8 + i];
    out = g;
    return true;
}

} // namespace detail

// A GUID constant from its braced text; a malformed text does not compile.
consteval GUID makeGuid(std::string_view text)
{
    GUID g;
    if (!detail::parseGuid(text, g)) throw "malformed GUID literal";
    return g;
}

// Registry form: "{6B29FC40-CA47-1067-B31D-00DD010662DA}".
std::string guidToString(const GUID& guid);
std::u16string guidToOleString(const GUID& guid);
bool guidFromString(std::string_view text, GUID& out);
bool guidFromString(std::u16string_view text, GUID& out);

// The platform's names for the same conversions. CLSIDFromString answers
// CO_E_CLASSSTRING for a malformed text.
HRESULT CLSIDFromString(LPCOLESTR text, CLSID* out);
bool IsEqualGUID(const GUID& a, const GUID& b);

} // namespace com

template <> struct std::hash<com::GUID> {
    std::size_t operator()(const com::GUID& g) const noexcept
    {
        std::size_t h = g.Data1;
        h = h * 31 + g.Data2;
        h = h * 31 + g.Data3;
        for (auto b : g.Data4)
            h = h * 31 + b;
        return h;
    }
};
