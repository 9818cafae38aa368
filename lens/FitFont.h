#pragma once
// Choosing the size of the page font so that the widest line fits a rectangle and, when
// the rectangle has a height, all lines too. The face name is kept; a font of the same
// weight class and slant is preferred.
#include "platform/gdi/FontEnum.h"
#include "platform/gdi/LogFont.h"
#include "platform/gdi/Types.h"

#include <functional>
#include <string_view>

namespace lens {

// The fonts of one face, as gdi::EnumFontFamilies reports them; tests hand in a list.
using FontEnumerator =
    std::function<int(gdi::HDC, std::string_view face, const gdi::FontEnumProc& proc)>;

// 0 when a size was found and written into `font`; 1 when nothing usable was found or the
// page has no extent to fit (`font` unchanged). `columns` and `lines` are the page's
// extent in characters; a rectangle of height 0 sets no limit on the lines.
[[nodiscard]] int FitFont(gdi::HDC dc, gdi::LOGFONT& font, const gdi::RECT& rect, int columns,
                          int lines, const FontEnumerator& enumerate = gdi::EnumFontFamilies);

} // namespace lens
