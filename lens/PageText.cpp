#include "lens/PageText.h"

#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>

namespace lens {

namespace {

// Whether any of the four 16-bit units packed in `x` is zero.
constexpr bool anyZeroUnit(std::uint64_t x)
{
    constexpr std::uint64_t kOnes = 0x0001000100010001u;
    constexpr std::uint64_t kHighs = 0x8000800080008000u;
    return ((x - kOnes) & ~x & kHighs) != 0;
}

} // namespace

// The next CR or LF from `from`, looked for eight units at a time (a vector of the
// compiler's, which both of our compilers make one compare of a register each): a page is
// measured each time it is shown, and export shows every page of a version.
std::size_t nextLineEnd(std::u16string_view text, std::size_t from)
{
    using Units = std::uint16_t __attribute__((vector_size(16)));
    // A start at or past the end (npos among them) finds the end, never reads past it.
    if (from >= text.size()) return text.size();
    std::size_t i = from;
    for (; i + 8 <= text.size(); i += 8) {
        Units units;
        std::memcpy(&units, text.data() + i, sizeof units);
        const auto ends = (units == u'\n') | (units == u'\r');
        std::uint64_t halves[2];
        std::memcpy(halves, &ends, sizeof halves);
        // Each unit that ends a line is 16 set bits; the first of them is the one.
        if (halves[0] != 0) return i + static_cast<std::size_t>(__builtin_ctzll(halves[0])) / 16;
        if (halves[1] != 0)
            return i + 4 + static_cast<std::size_t>(__builtin_ctzll(halves[1])) / 16;
    }
    for (; i < text.size(); ++i)
        if (text[i] == u'\n' || text[i] == u'\r') return i;
    return text.size();
}

// Every page shown is measured, and export and print show every page of a version: only a
// line that could be longer than the longest so far is looked at closely. A line has no more
// columns than units, so its blanks are taken off only down to the longest so far, and its
// columns counted only when more units than that are left.
LineMeasure measureLines(std::u16string_view text)
{
    constexpr std::uint64_t kBlanks = 0x0020002000200020u;
    LineMeasure measure;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = nextLineEnd(text, start);
        ++measure.lineCount;
        const std::size_t floor = start + static_cast<std::size_t>(measure.longestLine);
        std::size_t last = end;
        for (; last >= floor + 4; last -= 4) {
            std::uint64_t units;
            std::memcpy(&units, text.data() + last - 4, sizeof units);
            if (units != kBlanks) break;
        }
        while (last > floor && text[last - 1] == u' ')
            --last;
        if (last > floor) {
            const int columns = columnCount(text.substr(start, last - start));
            if (columns > measure.longestLine) measure.longestLine = columns;
        }
        if (end >= text.size()) break;
        start = end + lineEndLength(text, end);
    }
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

// Counted four units at a time: every line of every shown page is measured, and export and
// print show every page of a version. Only a text that holds a surrogate (rare in report
// pages) is counted character by character.
int columnCount(std::u16string_view text)
{
    constexpr std::uint64_t kSurrogateBits = 0xF800F800F800F800u;
    constexpr std::uint64_t kSurrogates = 0xD800D800D800D800u;
    std::size_t i = 0;
    for (; i + 4 <= text.size(); i += 4) {
        std::uint64_t units;
        std::memcpy(&units, text.data() + i, sizeof units);
        if (anyZeroUnit((units & kSurrogateBits) ^ kSurrogates)) break;
    }
    for (; i < text.size(); ++i)
        if ((text[i] & 0xF800) == 0xD800) break;
    if (i == text.size()) return static_cast<int>(text.size());
    int columns = 0;
    for (std::size_t at = 0; at < text.size(); at += unitsAt(text, at))
        ++columns;
    return columns;
}

} // namespace lens
