/*
 * Measures and draws text with the font selected in a device context. Each call resolves the
 * handle first and returns 0 if there is no such context, leaving output parameters untouched. The
 * ANSI variants convert to UTF-16 and call the wide ones, so both share one measuring and drawing
 * path. Drawing builds a positioned glyph run, passes it to the context's draw with a bounding
 * rectangle, and reports the text through noteText only once the drawing succeeded.
 */
#include "platform/gdi/Text.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/RealizedFont.h"
#include "platform/win/CodePage.h"

#include <QGlyphRun>
#include <QPainter>

#include <optional>

namespace gdi {

BOOL GetTextMetrics(HDC dc, TEXTMETRIC& metrics)
{
    const auto context = deviceContext(dc);
    if (!context) return 0;
    metrics = context->font().metrics();
    return 1;
}

BOOL GetTextExtentPoint32W(HDC dc, std::u16string_view text, SIZE& size)
{
    const auto context = deviceContext(dc);
    if (!context) return 0;
    const RealizedFont& font = context->font();
    size.cx = font.extent(text);
    size.cy = font.metrics().tmHeight;
    return 1;
}

BOOL GetTextExtentPoint32(HDC dc, std::string_view text, SIZE& size)
{
    return GetTextExtentPoint32W(dc, win::ansiToUtf16(text), size);
}

BOOL TextOutW(HDC dc, int x, int y, std::u16string_view text)
{
    const auto context = deviceContext(dc);
    if (!context) return 0;
    const RealizedFont& font = context->font();
    // The cell is the advance width by the font height. It is the area an opaque background fills
    // and the base of the bounds below.
    const QRect cell(x, y, font.extent(text), font.metrics().tmHeight);
    // Empty in transparent mode, which makes the painter skip the fill and keep what lies behind
    // the glyphs.
    const std::optional<QColor> background = context->bkMode == OPAQUE
                                                 ? std::optional<QColor>(toQColor(context->bkColor))
                                                 : std::nullopt;
    const QColor color = toQColor(context->textColor);
    // The run already holds x and y in its glyph positions, so it is drawn at the origin; passing
    // x and y again would shift the text twice.
    const QGlyphRun glyphs = font.glyphRun(text, x, y);
    // Glyphs may reach a little beyond their cells (italics, accents).
    const QRect bounds =
        cell.adjusted(-cell.height(), -cell.height(), cell.height(), cell.height());
    const bool drawn = context->draw(
        bounds,
        [=](QPainter& painter) {
            if (background) painter.fillRect(cell, *background);
            painter.setPen(color);
            painter.drawGlyphRun(QPointF(0, 0), glyphs);
            return true;
        },
        false);
    // A refused text is not noted, so a log shows only what reached the surface.
    if (!drawn) return 0;
    context->noteText(x, y, text);
    return 1;
}

BOOL PolyTextOutW(HDC dc, const std::vector<PolyText>& texts)
{
    const auto context = deviceContext(dc);
    if (!context) return 0;
    const RealizedFont& font = context->font();
    const LOGFONT& style = font.logFont();
    // An opaque background is filled for each text just before its glyphs, and an underline
    // or a strike-out line runs along each text, as TextOutW draws them: such texts are
    // drawn one by one.
    if (context->bkMode == OPAQUE || style.lfUnderline || style.lfStrikeOut || texts.size() < 2) {
        // Stops at the first text that fails; those before it stay drawn. An empty list also comes
        // this way and returns 1 without drawing.
        for (const PolyText& t : texts)
            if (!TextOutW(dc, t.x, t.y, t.text)) return 0;
        return 1;
    }
    const int height = font.metrics().tmHeight;
    QList<quint32> indexes;
    QList<QPointF> positions;
    QRect bounds;
    QGlyphRun glyphs;
    for (const PolyText& t : texts) {
        const QGlyphRun run = font.glyphRun(t.text, t.x, t.y);
        // The first run that has glyphs lends its font to the merged run; its own indexes and
        // positions are replaced after the loop.
        if (glyphs.glyphIndexes().isEmpty() && !run.glyphIndexes().isEmpty()) glyphs = run;
        indexes += run.glyphIndexes();
        positions += run.positions();
        const QRect cell(t.x, t.y, font.extent(t.text), height);
        // Each cell is padded by one text height on every side. With height 16, a 40 wide cell at
        // 10,20 adds the area from -6,4 to 66,52.
        bounds |= cell.adjusted(-height, -height, height, height);
    }
    // Both lists were extended run by run, so entry i of one belongs to entry i of the other; they
    // must keep equal length and order.
    glyphs.setGlyphIndexes(indexes);
    glyphs.setPositions(positions);
    const QColor color = toQColor(context->textColor);
    const bool drawn = context->draw(
        bounds,
        [=](QPainter& painter) {
            painter.setPen(color);
            painter.drawGlyphRun(QPointF(0, 0), glyphs);
            return true;
        },
        false);
    if (!drawn) return 0;
    // One note per text, in list order, so the log reads as if TextOutW had drawn them singly.
    for (const PolyText& t : texts)
        context->noteText(t.x, t.y, t.text);
    return 1;
}

BOOL TextOut(HDC dc, int x, int y, std::string_view text)
{
    return TextOutW(dc, x, y, win::ansiToUtf16(text));
}

std::string GetTextFace(HDC dc)
{
    LOGFONT logFont;
    return GetCurrentLogFont(dc, logFont) ? logFont.lfFaceName : std::string();
}

BOOL GetCurrentLogFont(HDC dc, LOGFONT& logFont)
{
    const auto context = deviceContext(dc);
    if (!context) return 0;
    logFont = context->font().logFont();
    return 1;
}

} // namespace gdi
