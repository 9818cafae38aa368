#pragma once
// Memory device contexts and bitmaps: drawing into an image at the screen's logical DPI.
#include "platform/gdi/Types.h"

namespace gdi {

// A memory context compatible with `dc` (any context, or 0 for the screen), holding a
// 1 x 1 bitmap until one is selected.
HDC CreateCompatibleDC(HDC dc);
// A bitmap of width x height pixels, black, that a memory context can draw into.
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);

} // namespace gdi
