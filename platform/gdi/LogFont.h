#pragma once
// Fonts described the platform's way: a logical-font record (a negative height is the
// em height in pixels, a positive one the cell height) and the integer text metrics
// that text drawing, frames, selections and hit tests all measure with.
#include "platform/gdi/Types.h"

#include <string>

namespace gdi {

constexpr LONG FW_DONTCARE = 0;
constexpr LONG FW_THIN = 100;
constexpr LONG FW_LIGHT = 300;
constexpr LONG FW_NORMAL = 400;
constexpr LONG FW_MEDIUM = 500;
constexpr LONG FW_SEMIBOLD = 600;
constexpr LONG FW_BOLD = 700;
constexpr LONG FW_HEAVY = 900;

constexpr win::BYTE DEFAULT_PITCH = 0;
constexpr win::BYTE FIXED_PITCH = 1;
constexpr win::BYTE VARIABLE_PITCH = 2;
constexpr win::BYTE FF_DONTCARE = 0x00;
constexpr win::BYTE FF_ROMAN = 0x10;
constexpr win::BYTE FF_SWISS = 0x20;
constexpr win::BYTE FF_MODERN = 0x30;

constexpr win::BYTE ANSI_CHARSET = 0;
// tmPitchAndFamily bits: note the platform's inverted sense of the first bit
// (set means *variable* pitch).
constexpr win::BYTE TMPF_FIXED_PITCH = 0x01;
constexpr win::BYTE TMPF_VECTOR = 0x02;
constexpr win::BYTE TMPF_TRUETYPE = 0x04;

struct LOGFONT {
    LONG lfHeight = 0;
    LONG lfWidth = 0;
    LONG lfEscapement = 0;
    LONG lfOrientation = 0;
    LONG lfWeight = FW_DONTCARE;
    win::BYTE lfItalic = 0;
    win::BYTE lfUnderline = 0;
    win::BYTE lfStrikeOut = 0;
    win::BYTE lfCharSet = ANSI_CHARSET;
    win::BYTE lfOutPrecision = 0;
    win::BYTE lfClipPrecision = 0;
    win::BYTE lfQuality = 0;
    win::BYTE lfPitchAndFamily = DEFAULT_PITCH;
    std::string lfFaceName; // ANSI; at most 31 characters are significant

    bool operator==(const LOGFONT&) const = default;
};

struct TEXTMETRIC {
    LONG tmHeight = 0; // ascent + descent
    LONG tmAscent = 0;
    LONG tmDescent = 0;
    LONG tmInternalLeading = 0; // cell height minus em height
    LONG tmExternalLeading = 0; // extra line gap the font asks for
    LONG tmAveCharWidth = 0;    // for a fixed-pitch font the width of every cell
    LONG tmMaxCharWidth = 0;
    LONG tmWeight = FW_NORMAL;
    LONG tmOverhang = 0;
    LONG tmDigitizedAspectX = 0;
    LONG tmDigitizedAspectY = 0;
    char tmFirstChar = 0x20;
    char tmLastChar = static_cast<char>(0xFF);
    char tmDefaultChar = '?';
    char tmBreakChar = ' ';
    win::BYTE tmItalic = 0;
    win::BYTE tmUnderlined = 0;
    win::BYTE tmStruckOut = 0;
    win::BYTE tmPitchAndFamily = 0;
    win::BYTE tmCharSet = ANSI_CHARSET;
};

// The LOGFONT of a font of `points` at `dpi`: height -MulDiv(points, dpi, 72) (tenths
// of a point kept), weight 700 or 400.
LOGFONT logFontForPoints(const std::string& face, double points, int dpi, bool bold = false,
                         bool italic = false);

} // namespace gdi
