#include "lens/PageText.h"

#include <cstdint>
#include <cstring>
#include <utility>

namespace lens {

namespace {

// The next LF from `from`, looked for four units at a time: a page is measured each time it
// is shown, and export shows every page of a version.
std::size_t nextLineFeed(std::u16string_view text, std::size_t from)
{
    constexpr std::uint64_t kLineFeeds = 0x000A000A000A000Au;
    constexpr std::uint64_t kOnes = 0x0001000100010001u;
    constexpr std::uint64_t kHighs = 0x8000800080008000u;
    std::size_t i = from;
    for (; i + 4 <= text.size(); i += 4) {
        std::uint64_t units;
        std::memcpy(&units, text.data() + i, sizeof units);
        const std::uint64_t x = units ^ kLineFeeds;
        // Some unit of the four is an LF (the lowest one found is exact).
        if (((x - kOnes) & ~x & kHighs) != 0) break;
    }
    for (; i < text.size(); ++i)
        if (text[i] == u'\n') return i;
    return text.size();
}

} // namespace

LineMeasure measureLines(std::u16string_view text)
{
    LineMeasure measure;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = nextLineFeed(text, start);
        std::u16string_view line = text.substr(start, end - start);
        start = end + 1;
        ++measure.lineCount;
        if (!line.empty() && line.back() == u'\r') line.remove_suffix(1);
        while (!line.empty() && line.back() == u' ')
            line.remove_suffix(1);
        if (static_cast<int>(line.size()) > measure.longestLine)
            measure.longestLine = static_cast<int>(line.size());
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
    std::size_t from = std::u16string_view::npos;
    std::size_t to = text.size();
    int row = 0;
    int column = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (from == std::u16string_view::npos && row == startRow && column == startColumn) from = i;
        if (row == endRow && column == endColumn) {
            to = i;
            break;
        }
        if (text[i] == u'\r' || text[i] == u'\n') {
            ++row;
            column = 0;
            if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        } else {
            ++column;
        }
    }
    if (from == std::u16string_view::npos || from >= to) return {};
    return std::u16string(text.substr(from, to - from));
}

} // namespace lens
