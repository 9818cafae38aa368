#pragma once
// Reading a page's text the two ways the viewer needs: lines are counted at LF (as the
// server separates them) while rows are drawn at CR (a row ends at a CR, and the LF
// right after it belongs to that line end). Positions are 0-based inside the text.
#include <cstddef>
#include <string>
#include <string_view>

namespace lens {

struct LineMeasure {
    int lineCount = 0;
    int longestLine = 0; // characters, without a final CR and the blanks before it
};

[[nodiscard]] LineMeasure measureLines(std::u16string_view text);

// Calls row(index, text of the row) for every row, from row 0.
template <class F> void forEachRow(std::u16string_view text, F&& row)
{
    int index = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t cr = text.find(u'\r', start);
        if (cr == std::u16string_view::npos) {
            row(index, text.substr(start));
            return;
        }
        row(index++, text.substr(start, cr - start));
        start = cr + 1;
        if (start < text.size() && text[start] == u'\n') ++start;
    }
}

// The text from (startRow, startColumn) up to, not including, (endRow, endColumn); the two
// are swapped when the start lies after the end. Line ends inside stay as they are.
[[nodiscard]] std::u16string textBetween(std::u16string_view text, int startColumn, int startRow,
                                         int endColumn, int endRow);

} // namespace lens
