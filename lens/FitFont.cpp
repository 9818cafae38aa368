#include "lens/FitFont.h"

#include "platform/gdi/MulDiv.h"

#include <algorithm>

namespace lens {

namespace {

struct Search {
    bool italic = false;
    bool bold = false;
    int maxWidth = 0;
    int maxHeight = 0; // 0: no limit
    int bestHeight = 0;
    int bestWidth = 0;
    int fallbackHeight = 0;
    int fallbackWidth = 0;
    bool styleSeen = false;
    bool regularSeen = false;

    bool wanted(const gdi::TEXTMETRIC& tm) const
    {
        return (tm.tmWeight > gdi::FW_NORMAL) == bold && (tm.tmItalic != 0) == italic;
    }
    int limited(int height) const { return maxHeight > 0 ? std::min(height, maxHeight) : height; }

    // Returns 0 to end the enumeration.
    int consider(const gdi::TEXTMETRIC& tm, gdi::DWORD type)
    {
        if (type & gdi::TRUETYPE_FONTTYPE) {
            const bool matched = wanted(tm);
            if (matched) styleSeen = true;
            if (!regularSeen || matched) {
                // A face without a usable average width says nothing about its size.
                if (tm.tmAveCharWidth > 0) {
                    const int wide = gdi::MulDiv(tm.tmHeight, maxWidth, tm.tmAveCharWidth);
                    const int h = limited(wide);
                    // The leading shrinks with the cell: when the lines limit the cell,
                    // it is the leading of that smaller cell that comes off.
                    const int leading =
                        h == wide ? gdi::MulDiv(tm.tmInternalLeading, maxWidth, tm.tmAveCharWidth)
                                  : gdi::MulDiv(tm.tmInternalLeading, h, tm.tmHeight);
                    bestHeight = leading - h;
                    // Never less than a pixel: a height of 0 would ask for the default size.
                    if (bestHeight > -1) bestHeight = -1;
                    bestWidth = 0;
                }
            }
            if (tm.tmWeight == gdi::FW_NORMAL && tm.tmItalic == 0) regularSeen = true;
            return matched ? 0 : 1;
        }
        if (!wanted(tm)) return 1;
        styleSeen = true;
        if (type & gdi::DEVICE_FONTTYPE) {
            if (tm.tmMaxCharWidth > 0) {
                bestHeight = limited(
                    gdi::MulDiv(tm.tmHeight - tm.tmInternalLeading, maxWidth, tm.tmMaxCharWidth));
                bestWidth = 0;
            }
            return 0;
        }
        // A raster font: the widest size that fits, else remember the narrowest.
        if (tm.tmMaxCharWidth <= maxWidth && (maxHeight == 0 || tm.tmHeight <= maxHeight)) {
            if (tm.tmMaxCharWidth > bestWidth ||
                (tm.tmMaxCharWidth == bestWidth && tm.tmHeight > bestHeight)) {
                bestWidth = tm.tmMaxCharWidth;
                bestHeight = tm.tmHeight;
                fallbackWidth = 0;
            }
        }
        if (bestWidth == 0 &&
            (fallbackWidth == 0 || tm.tmMaxCharWidth < fallbackWidth ||
             (tm.tmMaxCharWidth == fallbackWidth && tm.tmHeight < fallbackHeight))) {
            fallbackWidth = tm.tmMaxCharWidth;
            fallbackHeight = tm.tmHeight;
        }
        return 1;
    }
};

} // namespace

int FitFont(gdi::HDC dc, gdi::LOGFONT& font, const gdi::RECT& rect, int columns, int lines,
            const FontEnumerator& enumerate)
{
    const int height = rect.bottom - rect.top;
    // Without a page extent there is no size per character to fit.
    if (columns <= 0 || (height > 0 && lines <= 0)) return 1;
    Search search;
    search.maxWidth = (rect.right - rect.left - 5) / columns;
    // More lines than the rectangle has pixels still limits the height: to a pixel a line,
    // the least there is. A quotient of 0 would read as no limit, and a long narrow page
    // would be fitted to its width alone, a sheet or more a line.
    search.maxHeight = height > 0 ? std::max(1, height / lines) : 0;
    search.italic = font.lfItalic != 0;
    search.bold = font.lfWeight > gdi::FW_NORMAL;
    enumerate(dc, font.lfFaceName,
              [&search](const gdi::LOGFONT&, const gdi::TEXTMETRIC& tm, gdi::DWORD type) {
                  return search.consider(tm, type);
              });
    if (search.bestHeight != 0) {
        font.lfHeight = search.bestHeight;
        font.lfWidth = search.bestWidth;
    } else if (search.fallbackHeight != 0) {
        font.lfHeight = search.fallbackHeight;
        font.lfWidth = search.fallbackWidth;
    } else {
        return 1;
    }
    if (!search.styleSeen) font.lfWeight = gdi::FW_NORMAL;
    return 0;
}

} // namespace lens
