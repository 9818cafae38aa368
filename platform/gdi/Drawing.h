#pragma once
// Lines, rectangles and block transfers in device pixels. As on the platform, a line
// leaves out its end point and a rectangle's right and bottom edges are exclusive.
#include "platform/gdi/Types.h"

namespace gdi {

constexpr DWORD SRCCOPY = 0x00CC0020;
constexpr DWORD SRCINVERT = 0x00660046;
constexpr DWORD DSTINVERT = 0x00550009;
constexpr DWORD PATCOPY = 0x00F00021;
constexpr DWORD PATINVERT = 0x005A0049;
constexpr DWORD BLACKNESS = 0x00000042;
constexpr DWORD WHITENESS = 0x00FF0062;

BOOL MoveToEx(HDC dc, int x, int y, POINT* previous);
BOOL LineTo(HDC dc, int x, int y);
// Outline with the selected pen, inside with the selected brush.
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
BOOL FillRect(HDC dc, const RECT& rect, HBRUSH brush);
// A one-pixel border in the brush's colour.
BOOL FrameRect(HDC dc, const RECT& rect, HBRUSH brush);
BOOL InvertRect(HDC dc, const RECT& rect);
// rop: PATCOPY, PATINVERT (with the selected brush), DSTINVERT, BLACKNESS, WHITENESS.
BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop);
// rop: SRCCOPY or SRCINVERT. The source is a memory context (its bitmap).
BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int xSrc, int ySrc,
            DWORD rop);
BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC source, int xSrc, int ySrc,
                int widthSrc, int heightSrc, DWORD rop);

} // namespace gdi
