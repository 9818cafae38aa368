#include "lens/PageText.h"

#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>

namespace lens {

// The next CR or LF from `from`, looked for four units at a time: a page is measured each
// time it is shown, and export shows every page of a version.
std::size_t nextLineEnd(std::u16string_view text, std::size_t from)
{
    constexpr std::uint64_t kLineFeeds = 0x000A000A000A000Au;
    constexpr std::uint64_t kReturns = 0x000D000D000D000Du;
    constexpr std::uint64_t kOnes = 0x0001000100010001u;
    constexpr std::uint64_t kHighs = 0x8000800080008000u;
    const auto anyZero = [](std::uint64_t x) { return ((x - kOnes) & ~x & kHighs) != 0; };
    // A start at or past the end (npos among them) finds the end, never reads past it.
    if (from >= text.size()) return text.size();
    std::size_t i = from;
    for (; i + 4 <= text.size(); i += 4) {
        std::uint64_t units;
        std::memcpy(&units, text.data() + i, sizeof units);
        // Some unit of the four is a CR or an LF (the exact one is found below).
        if (anyZero(units ^ kLineFeeds) || anyZero(units ^ kReturns)) break;
    }
    for (; i < text.size(); ++i)
        if (text[i] == u'\n' || text[i] == u'\r') return i;
    return text.size();
}

LineMeasure measureLines(std::u16string_view text)
{
    LineMeasure measure;
    forEachRow(text, [&](int, std::u16string_view line) {
        ++measure.lineCount;
        while (!line.empty() && line.back() == u' ')
            line.remove_suffix(1);
        const int columns = columnCount(line);
        if (columns > measure.longestLine) measure.longestLine = columns;
    });
    return measure;
}

std::u16string textBetween(std::u16string_view text, int startColumn, int startRow, int endColumn,
                           int endRow)
{
    if (text.empty()) return {};
    if (startRow > endRow || (startRow == endRow && startColumn > endColumn)) {
        std::swap(startRow, endRow);
        std::swap(startColumn, endColumn);
    }
    const std::optional<std::size_t> from = positionAt(text, startRow, startColumn);
    // A start past its row's end reads nothing.
    if (!from) return {};
    const std::size_t to = positionAt(text, endRow, endColumn, true).value_or(text.size());
    if (*from >= to) return {};
    return std::u16string(text.substr(*from, to - *from));
}

std::optional<std::size_t> positionAt(std::u16string_view text, int row, int column,
                                      bool clampToRowEnd)
{
    if (row < 0 || column < 0) return std::nullopt;
    std::size_t start = 0;
    for (int current = 0; current < row; ++current) {
        start = nextLineStart(text, start);
        if (start == std::u16string_view::npos) {
            // Past the last line: the end of the text, for an end.
            if (clampToRowEnd) return text.size();
            return std::nullopt;
        }
    }
    const std::size_t end = nextLineEnd(text, start);
    std::size_t at = start;
    for (int c = 0; c < column; ++c) {
        if (at >= end) return clampToRowEnd ? std::optional<std::size_t>(end) : std::nullopt;
        at += unitsAt(text, at);
    }
    // A column at the row's end is its end; one past it, for a start, reads nothing.
    if (at > end) return clampToRowEnd ? std::optional<std::size_t>(end) : std::nullopt;
    return at;
}

int columnCount(std::u16string_view text)
{
    int columns = 0;
    for (std::size_t at = 0; at < text.size(); at += unitsAt(text, at))
        ++columns;
    return columns;
}

} // namespace lens
