#pragma once
// Reading a page's text the two ways the viewer needs. Lines are the server's: a line ends
// at an LF, a CR right before it belongs to the line end, and text after the last LF is one
// more line. Rows are what is drawn: a row ends at a CR or at a lone LF (an LF right after a
// CR belongs to that row end), so a CR inside a line (an overprint) starts a row of its own.
// Positions are 0-based inside the text.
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
        const std::size_t end = text.find_first_of(u"\r\n", start);
        if (end == std::u16string_view::npos) {
            row(index, text.substr(start));
            return;
        }
        row(index++, text.substr(start, end - start));
        start = end + 1;
        if (text[end] == u'\r' && start < text.size() && text[start] == u'\n') ++start;
    }
}

// The text from (startRow, startColumn) up to, not including, (endRow, endColumn); the two
// are swapped when the start lies after the end. Line ends inside stay as they are.
[[nodiscard]] std::u16string textBetween(std::u16string_view text, int startColumn, int startRow,
                                         int endColumn, int endRow);

} // namespace lens
