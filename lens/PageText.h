#pragma once
// Reading a page's text. One rule says what a line is, for drawing, printing, frames,
// export records, header and footer rows, selections and find alike: a line ends at an LF,
// at a run of CRs followed by an LF (CR LF, CR CR LF: one line end), or at a CR followed by
// anything else; text after the last line end is one more line. So a page of CR LF, of LF
// only, of CR only, or of CR CR LF lines shows one row per line, and a CR inside a line (an
// overprint) starts a row of its own, where its text can be read. Positions are 0-based
// inside the text.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace lens {

struct LineMeasure {
    int lineCount = 0;
    int longestLine = 0; // characters, without a final CR and the blanks before it
};

[[nodiscard]] LineMeasure measureLines(std::u16string_view text);

// The UTF-16 units of the character at `at`: 2 for a surrogate pair, which is one character
// and one column of the grid, else 1.
[[nodiscard]] inline std::size_t unitsAt(std::u16string_view text, std::size_t at)
{
    return at + 1 < text.size() && text[at] >= 0xD800 && text[at] <= 0xDBFF &&
                   text[at + 1] >= 0xDC00 && text[at + 1] <= 0xDFFF
               ? 2
               : 1;
}

// Characters (columns) in a text without line ends.
[[nodiscard]] int columnCount(std::u16string_view text);

// The length of the line end that starts at `at` (0 when none does there).
[[nodiscard]] inline std::size_t lineEndLength(std::u16string_view text, std::size_t at)
{
    if (at >= text.size()) return 0;
    if (text[at] == u'\n') return 1;
    if (text[at] != u'\r') return 0;
    std::size_t after = at;
    while (after < text.size() && text[after] == u'\r')
        ++after;
    return after < text.size() && text[after] == u'\n' ? after + 1 - at : 1;
}

// Where the first line end at or after `from` starts; the text's size when none does.
[[nodiscard]] std::size_t nextLineEnd(std::u16string_view text, std::size_t from);

// Where the line after the one that starts at `lineStart` starts; npos when it is the
// last line (nothing follows its line end).
[[nodiscard]] inline std::size_t nextLineStart(std::u16string_view text, std::size_t lineStart)
{
    const std::size_t end = nextLineEnd(text, lineStart);
    if (end >= text.size()) return std::u16string_view::npos;
    const std::size_t next = end + lineEndLength(text, end);
    return next >= text.size() ? std::u16string_view::npos : next;
}

// Calls row(index, text of the row) for every line, from row 0.
template <class F> void forEachRow(std::u16string_view text, F&& row)
{
    int index = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = nextLineEnd(text, start);
        row(index++, text.substr(start, end - start));
        if (end >= text.size()) return;
        start = end + lineEndLength(text, end);
    }
}

// The position of (row, column), both from 0. A start must lie on its row (its end
// included); with `clampToRowEnd`, as for an end, a column past its row's end is that end,
// and a row past the last line the text's end.
[[nodiscard]] std::optional<std::size_t> positionAt(std::u16string_view text, int row, int column,
                                                    bool clampToRowEnd = false);

// The text from (startRow, startColumn) up to, not including, (endRow, endColumn); the two
// are swapped when the start lies after the end. Line ends inside stay as they are.
[[nodiscard]] std::u16string textBetween(std::u16string_view text, int startColumn, int startRow,
                                         int endColumn, int endRow);

} // namespace lens
