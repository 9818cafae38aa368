#pragma once
// A logical font made real: the QFont it maps to and the integer metrics every caller
// measures with. Each character advances by a whole number of pixels (its rounded
// advance), and text is drawn glyph by glyph at those positions, so glyph k of a
// fixed-pitch line starts exactly at x + k * tmAveCharWidth, on every device.
#include "platform/gdi/LogFont.h"

#include <QFont>
#include <QGlyphRun>
#include <QRawFont>

#include <array>
#include <string_view>

namespace gdi {

QFont toQFont(const LOGFONT& logFont);

class RealizedFont {
public:
    explicit RealizedFont(const LOGFONT& logFont);

    const LOGFONT& logFont() const { return logFont_; }
    const QFont& font() const { return font_; }
    const TEXTMETRIC& metrics() const { return metrics_; }
    // The family the font system chose for the face name.
    QString family() const;

    int advance(char16_t ch) const;
    int extent(std::u16string_view text) const;
    // Glyphs of `text` with their top-left cell at (x, top); positions are baselines.
    QGlyphRun glyphRun(std::u16string_view text, int x, int top) const;

private:
    LOGFONT logFont_;
    QFont font_;
    QRawFont raw_;
    TEXTMETRIC metrics_;
    mutable std::array<int, 256> latinAdvance_{};
};

} // namespace gdi
