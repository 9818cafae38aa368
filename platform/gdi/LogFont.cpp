/*
 * Turns a point size into a LOGFONT with a negative, em-based height: 10.5 points at 96 dpi give
 * -14.
 */
#include "platform/gdi/LogFont.h"

#include <cmath>

namespace gdi {

LOGFONT logFontForPoints(const std::string& face, double points, int dpi, bool bold, bool italic)
{
    LOGFONT lf;
    lf.lfFaceName = face;
    lf.lfHeight = -static_cast<LONG>(std::lround(points * dpi / 72.0));
    lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = italic ? 1 : 0;
    return lf;
}

} // namespace gdi
