#pragma once
// The scalar types that automation interfaces are written in. Text crossing an
// interface is UTF-16 (`char16_t`); the system's `long` is 32 bits wide.
#include "platform/win/HResult.h"
#include "platform/win/Types.h"

#include <cstdint>

namespace com {

using win::BOOL;
using win::BYTE;
using win::DWORD;
using win::HRESULT;
using win::LONG;
using win::SHORT;
using win::UINT;
using win::ULONG;
using win::USHORT;
using win::WORD;

using OLECHAR = char16_t;
using LPOLESTR = OLECHAR*;
using LPCOLESTR = const OLECHAR*;
using BSTR = OLECHAR*;

using DISPID = std::int32_t;
using LCID = DWORD;
using VARTYPE = std::uint16_t;
using SCODE = std::int32_t;

// A distinct type, so that templates tell a boolean from a 16-bit integer.
enum VARIANT_BOOL : std::int16_t { VARIANT_FALSE = 0, VARIANT_TRUE = -1 };

constexpr VARIANT_BOOL toVariantBool(bool value)
{
    return value ? VARIANT_TRUE : VARIANT_FALSE;
}

// The locale automation calls pass; member names and number formats do not depend on it.
constexpr LCID LOCALE_NEUTRAL = 0x0409;

} // namespace com
