#pragma once
// Enumeration of installed fonts, as fitting a page to a width needs it: the styles of
// one face with their metrics, or one entry per family. Every font here is scalable, so
// each is reported as TrueType, with metrics at a large reference size for precise
// ratios.
#include "platform/gdi/LogFont.h"
#include "platform/gdi/Types.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace gdi {

constexpr DWORD RASTER_FONTTYPE = 0x0001;
constexpr DWORD DEVICE_FONTTYPE = 0x0002;
constexpr DWORD TRUETYPE_FONTTYPE = 0x0004;

// Returns non-zero to go on, 0 to stop.
using FontEnumProc = std::function<int(const LOGFONT&, const TEXTMETRIC&, DWORD fontType)>;

// `face` empty: one call per family. Otherwise one call per style of the family the face
// name stands for (a metric-compatible substitute counts: "Courier New"); the LOGFONT
// carries the face name as asked. Returns the last value the callback gave, 1 when it
// was never called.
int EnumFontFamilies(HDC dc, std::string_view face, const FontEnumProc& proc);

// The families whose every glyph has the same width, sorted.
std::vector<std::string> fixedPitchFamilies();

} // namespace gdi
