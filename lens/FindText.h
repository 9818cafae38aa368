#pragma once
// The text side of Find: positions in a page text and the search of one page. Rows and
// columns are 1-based and count the same on every line of the page, the first one too; a
// position is a character offset into the text. A caret at (row, column) stands before
// the character of that column.
#include <optional>
#include <string>
#include <string_view>

namespace lens {

struct TextPlace {
    int row = 1;
    int column = 1;
    bool operator==(const TextPlace&) const = default;
};

// The offset of the character the caret stands before; none when the text ends first.
[[nodiscard]] std::optional<std::size_t> caretPosition(std::u16string_view text, TextPlace caret);
// Row and column of the character at `position` (or of the end of a shorter text).
[[nodiscard]] TextPlace placeOf(std::u16string_view text, std::size_t position);
struct FindSettings {
    std::u16string text;
    bool matchCase = false;
    int startColumn = 0; // 0 or less: whole lines; above 0: the band's first column
    int columnLength = 0;
};

// Searches `page` from the caret forward (or backward, ending before the caret) for the
// settings' text; with a column band set, only occurrences that start in the band (and
// stay on their line), as the server's search has them. The answer is the offset in `page`
// of the occurrence's first character.
[[nodiscard]] std::optional<std::size_t> findOnPage(std::u16string_view page, TextPlace caret,
                                                    const FindSettings& settings, bool forward);

// The same from a position in `page`: forward from `from` on, backward ending before it.
[[nodiscard]] std::optional<std::size_t> findOnPageFrom(std::u16string_view page, std::size_t from,
                                                        const FindSettings& settings, bool forward);

// Letters a to z upper-cased, nothing else changed.
[[nodiscard]] std::u16string upperAscii(std::u16string_view text);

} // namespace lens
