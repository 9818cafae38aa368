/*
 * Maps a LOGFONT to a QFont sized in pixels, then derives from it the integer metrics and the
 * glyph positions. toQFont() settles face, style, em size and stretch; the constructor builds the
 * raw font from the result and fills the TEXTMETRIC. extent() and glyphRun() both step by
 * advance(), which keeps measured widths and drawn positions in agreement for text with one glyph
 * per unit. Widths of characters below 256 are cached on first use, so even const calls can write
 * to the object.
 */
#include "platform/gdi/RealizedFont.h"

#include "platform/gdi/AnsiText.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace gdi {

namespace {

// A height of 0 asks for "a reasonable default": a 16-pixel cell, the platform's
// system font size at 96 DPI.
constexpr int kDefaultCellHeight = 16;
constexpr int kReferenceEm = 1000;

QString faceName(const LOGFONT& lf)
{
    // Cuts the name to at most 31 bytes; shorter names, including an empty one, pass through
    // whole.
    return fromAnsi(std::string_view(lf.lfFaceName).substr(0, 31));
}

QFont baseFont(const LOGFONT& lf)
{
    QFont font(faceName(lf));
    // The low two bits hold the pitch and the high four the family, so each is masked out before
    // comparing.
    const int pitch = lf.lfPitchAndFamily & 0x03;
    const int family = lf.lfPitchAndFamily & 0xF0;
    if (pitch == FIXED_PITCH || family == FF_MODERN) {
        font.setStyleHint(QFont::TypeWriter);
        font.setFixedPitch(true);
    } else if (family == FF_ROMAN) {
        font.setStyleHint(QFont::Serif);
    } else if (family == FF_SWISS) {
        font.setStyleHint(QFont::SansSerif);
    }
    // FW_DONTCARE is 0, so it is handled before the clamp, which would otherwise turn it into the
    // thinnest weight, 1.
    const int weight =
        lf.lfWeight == FW_DONTCARE ? FW_NORMAL : std::clamp<int>(lf.lfWeight, 1, 1000);
    font.setWeight(static_cast<QFont::Weight>(weight));
    font.setItalic(lf.lfItalic != 0);
    font.setUnderline(lf.lfUnderline != 0);
    font.setStrikeOut(lf.lfStrikeOut != 0);
    // Characters are placed by their individual advances, so pair adjustments would make Qt's own
    // text widths differ from those sums.
    font.setKerning(false);
    return font;
}

// Em height for a positive (cell) height: scale the font's ascent + descent.
int emForCellHeight(QFont font, int cell)
{
    // The font is taken by value, so this large measuring size, which keeps rounding error small,
    // never reaches the caller's font.
    font.setPixelSize(kReferenceEm);
    const QFontMetricsF fm(font);
    const double cellAtReference = fm.ascent() + fm.descent();
    if (cellAtReference <= 0) return cell;
    // If ascent plus descent is 1172 at the reference size, a 16-pixel cell gives 16 * 1000 / 1172
    // = 13.65, rounded to an em of 14.
    return std::max(1, static_cast<int>(std::lround(cell * kReferenceEm / cellAtReference)));
}

} // namespace

QFont toQFont(const LOGFONT& lf)
{
    QFont font = baseFont(lf);
    int em = 0;
    // A negative height already names the em: -13 gives 13 pixels. Zero and positive heights are
    // cell heights and need converting.
    if (lf.lfHeight < 0)
        em = -lf.lfHeight;
    else
        em = emForCellHeight(font, lf.lfHeight == 0 ? kDefaultCellHeight : lf.lfHeight);
    font.setPixelSize(std::max(1, em));
    if (lf.lfWidth > 0) {
        // A requested character width narrows or widens the face to that average width.
        const QFontMetricsF fm(font);
        // Measured after the pixel size is set, because the stretch is a percentage of the width
        // at that size. A requested width of 6 against a natural 8 gives 75.
        const double natural = fm.horizontalAdvance(QLatin1Char('x'));
        if (natural > 0)
            font.setStretch(
                std::clamp(static_cast<int>(std::lround(lf.lfWidth * 100.0 / natural)), 1, 4000));
    }
    return font;
}

RealizedFont::RealizedFont(const LOGFONT& logFont)
    : logFont_(logFont), font_(toQFont(logFont)), raw_(QRawFont::fromFont(font_))
{
    // -1 marks a width not yet measured. This must precede the advance() call below, which would
    // take the array's initial zeros for cached widths.
    latinAdvance_.fill(-1);
    const QFontMetrics fm(font_);
    const QFontInfo info(font_);
    TEXTMETRIC& tm = metrics_;
    tm.tmAscent = fm.ascent();
    tm.tmDescent = fm.descent();
    tm.tmHeight = tm.tmAscent + tm.tmDescent;
    // The part of the cell beyond the em: a height of 16 with an em of 14 leaves 2.
    tm.tmInternalLeading = std::max(0, tm.tmHeight - font_.pixelSize());
    tm.tmExternalLeading = std::max(0, fm.leading());
    const bool fixed = info.fixedPitch();
    // For a fixed-pitch face this is the same step that glyphRun() uses, so columns computed from
    // the metric match the drawn glyphs.
    tm.tmAveCharWidth = fixed ? advance(u'x') : std::max(1, fm.averageCharWidth());
    tm.tmMaxCharWidth = std::max<LONG>(tm.tmAveCharWidth, fm.maxWidth());
    tm.tmWeight = info.weight();
    tm.tmItalic = info.italic() ? 1 : 0;
    tm.tmUnderlined = logFont.lfUnderline != 0 ? 1 : 0;
    tm.tmStruckOut = logFont.lfStrikeOut != 0 ? 1 : 0;
    // TMPF_FIXED_PITCH means the opposite of its name: the bit is set for variable-pitch fonts,
    // hence its place in the non-fixed branch.
    tm.tmPitchAndFamily = static_cast<win::BYTE>(TMPF_TRUETYPE | TMPF_VECTOR |
                                                 (fixed ? FF_MODERN : TMPF_FIXED_PITCH | FF_SWISS));
    tm.tmDigitizedAspectX = 96;
    tm.tmDigitizedAspectY = 96;
}

QString RealizedFont::family() const
{
    return QFontInfo(font_).family();
}

int RealizedFont::advance(char16_t ch) const
{
    if (ch < latinAdvance_.size()) {
        int& cached = latinAdvance_[ch];
        if (cached < 0) cached = QFontMetrics(font_).horizontalAdvance(QChar(ch));
        return cached;
    }
    return QFontMetrics(font_).horizontalAdvance(QChar(ch));
}

int RealizedFont::extent(std::u16string_view text) const
{
    int width = 0;
    for (const char16_t ch : text)
        width += advance(ch);
    return width;
}

QGlyphRun RealizedFont::glyphRun(std::u16string_view text, int x, int top) const
{
    QGlyphRun run;
    if (!raw_.isValid() || text.empty()) return run;
    const QString string = QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
    const QList<quint32> glyphs = raw_.glyphIndexesForString(string);
    // glyphIndexesForString yields one glyph per UTF-16 unit for the BMP text drawn here;
    // a surrogate pair yields fewer, so positions follow the glyph list, not the text.
    QList<QPointF> positions;
    positions.reserve(glyphs.size());
    // Glyph positions lie on the baseline, so the ascent is added to the top of the cell.
    const double baseline = top + metrics_.tmAscent;
    int pen = x;
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        positions.append(QPointF(pen, baseline));
        // The check keeps the index inside the text should there be more glyphs than units; extra
        // glyphs do not move the pen.
        pen += i < static_cast<qsizetype>(text.size()) ? advance(text[static_cast<std::size_t>(i)])
                                                       : 0;
    }
    run.setRawFont(raw_);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    run.setUnderline(font_.underline());
    run.setStrikeOut(font_.strikeOut());
    return run;
}

} // namespace gdi
