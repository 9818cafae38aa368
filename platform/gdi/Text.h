#pragma once
// Text on a device context in the selected font. Text is anchored at its top-left
// corner; each character advances by its whole-pixel width, the same width that
// GetTextExtentPoint32 adds up and tmAveCharWidth reports for a fixed-pitch font.
#include "platform/gdi/LogFont.h"
#include "platform/gdi/Types.h"

#include <string>
#include <string_view>
#include <vector>

namespace gdi {

BOOL GetTextMetrics(HDC dc, TEXTMETRIC& metrics);
// `text` is ANSI.
BOOL GetTextExtentPoint32(HDC dc, std::string_view text, SIZE& size);
BOOL GetTextExtentPoint32W(HDC dc, std::u16string_view text, SIZE& size);
BOOL TextOut(HDC dc, int x, int y, std::string_view text);
BOOL TextOutW(HDC dc, int x, int y, std::u16string_view text);
// One text of PolyTextOutW, anchored as TextOutW anchors it.
struct PolyText {
    int x = 0;
    int y = 0;
    std::u16string text;
};
// Draws each text as TextOutW draws it, in one drawing when the background is transparent
// (where many short texts cost mostly the drawing of each).
BOOL PolyTextOutW(HDC dc, const std::vector<PolyText>& texts);
// The face name of the selected font as it was asked for (the font system may draw it
// with a metric-compatible substitute: "Courier New" with Liberation Mono).
std::string GetTextFace(HDC dc);
// The LOGFONT of the selected font.
BOOL GetCurrentLogFont(HDC dc, LOGFONT& logFont);

} // namespace gdi
