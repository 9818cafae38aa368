#pragma once
// The handle, colour and geometry types of the drawing layer. Handles are 32-bit integers
// from one process-wide table (HandleTable.h), so that a device context can cross an
// automation boundary as a `long`, as the viewer control's print members take it.
#include "platform/win/Types.h"

#include <cstdint>

namespace gdi {

using win::BOOL;
using win::DWORD;
using win::INT;
using win::LONG;
using win::UINT;

using HANDLE = std::int32_t;
using HDC = HANDLE;
using HGDIOBJ = HANDLE;
using HFONT = HGDIOBJ;
using HPEN = HGDIOBJ;
using HBRUSH = HGDIOBJ;
using HBITMAP = HGDIOBJ;

// 0x00BBGGRR, as the platform stores colours.
using COLORREF = std::uint32_t;
constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

constexpr COLORREF RGB(int r, int g, int b)
{
    return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int GetRValue(COLORREF c)
{
    return static_cast<int>(c & 0xFF);
}
constexpr int GetGValue(COLORREF c)
{
    return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int GetBValue(COLORREF c)
{
    return static_cast<int>((c >> 16) & 0xFF);
}

struct POINT {
    LONG x = 0;
    LONG y = 0;
};

struct SIZE {
    LONG cx = 0;
    LONG cy = 0;
};

// Right and bottom are exclusive, as everywhere on the platform.
struct RECT {
    LONG left = 0;
    LONG top = 0;
    LONG right = 0;
    LONG bottom = 0;
};

constexpr bool operator==(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

} // namespace gdi
