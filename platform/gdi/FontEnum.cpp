/*
 * Walks Qt's font database and hands a callback either one entry per family or one per style of a
 * single family, with metrics measured on the spot. Both paths describe the font in a LOGFONT, and
 * report adds the pitch, realizes the font and makes the call. A callback result of 0 ends the
 * walk.
 */
#include "platform/gdi/FontEnum.h"

#include "platform/gdi/AnsiText.h"
#include "platform/gdi/FontFamily.h"
#include "platform/gdi/RealizedFont.h"

#include <QFont>
#include <QFontDatabase>

#include <algorithm>

namespace gdi {

namespace {

// Metrics of enumerated fonts are taken at this em height, large enough that the
// ratios a caller scales by (height to width) keep three significant digits.
constexpr LONG kReferenceEm = 256;

LOGFONT logFontOf(const std::string& face, const QFont& style)
{
    LOGFONT lf;
    lf.lfFaceName = face;
    lf.lfHeight = -kReferenceEm;
    lf.lfWeight = style.weight();
    lf.lfItalic = style.italic() ? 1 : 0;
    return lf;
}

int report(const FontEnumProc& proc, LOGFONT lf, bool fixed)
{
    lf.lfPitchAndFamily = fixed ? (FIXED_PITCH | FF_MODERN) : (VARIABLE_PITCH | FF_DONTCARE);
    // The pitch is set before this, so the font is realized from the same record the callback
    // sees.
    const RealizedFont realized(lf);
    return proc(lf, realized.metrics(), TRUETYPE_FONTTYPE);
}

} // namespace

int EnumFontFamilies(HDC, std::string_view face, const FontEnumProc& proc)
{
    int result = 1;
    if (face.empty()) {
        for (const QString& family : QFontDatabase::families()) {
            if (QFontDatabase::isPrivateFamily(family)) continue;
            const QFont regular(family);
            result = report(proc, logFontOf(toAnsi(family), regular),
                            QFontDatabase::isFixedPitch(family));
            if (result == 0) break;
        }
        return result;
    }
    const QString family = familyFor(fromAnsi(face));
    // A face that stands for no family makes no call, which leaves the result at 1.
    if (family.isEmpty()) return result;
    const bool fixed = QFontDatabase::isFixedPitch(family);
    for (const QString& style : QFontDatabase::styles(family)) {
        // The 12 points do not reach the callback: logFontOf takes only weight and slant from this
        // font and sets the height from kReferenceEm.
        const QFont font = QFontDatabase::font(family, style, 12);
        result = report(proc, logFontOf(std::string(face), font), fixed);
        if (result == 0) break;
    }
    return result;
}

std::vector<std::string> fixedPitchFamilies()
{
    std::vector<std::string> families;
    for (const QString& family : QFontDatabase::families())
        if (!QFontDatabase::isPrivateFamily(family) && QFontDatabase::isFixedPitch(family))
            families.push_back(toAnsi(family));
    std::sort(families.begin(), families.end());
    return families;
}

} // namespace gdi
