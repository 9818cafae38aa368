#include "lens/FindText.h"

#include <algorithm>

namespace lens {

// One walk for every conversion: the place of each character in turn. A CR ends a row
// and the LF after it belongs to that line end, so the next character is column 1 of the
// next row; a lone LF also starts a new row.
namespace {

template <class F> std::optional<std::size_t> walk(std::u16string_view text, F&& stopAt)
{
    TextPlace place;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (stopAt(place)) return i;
        const char16_t c = text[i];
        if (c == u'\r') {
            place.column = 1;
            if (i + 1 < text.size() && text[i + 1] == u'\n') {
                ++i;
            }
            ++place.row;
        } else if (c == u'\n') {
            place.column = 1;
            ++place.row;
        } else {
            ++place.column;
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<std::size_t> caretPosition(std::u16string_view text, TextPlace caret)
{
    return walk(text, [&](const TextPlace& at) {
        return at.row > caret.row || (at.row == caret.row && at.column >= caret.column);
    });
}

TextPlace placeOf(std::u16string_view text, std::size_t position)
{
    const std::size_t end = std::min(position, text.size());
    TextPlace place;
    for (std::size_t i = 0; i < end; ++i) {
        const char16_t c = text[i];
        if (c == u'\r') {
            place.column = 1;
            ++place.row;
            if (i + 1 < end && text[i + 1] == u'\n') ++i;
        } else if (c == u'\n') {
            place.column = 1;
            ++place.row;
        } else {
            ++place.column;
        }
    }
    return place;
}

std::optional<std::size_t> rowColumnPosition(std::u16string_view text, int rowIndex, int column)
{
    return walk(text, [&](const TextPlace& at) {
        const int row = at.row - 1;
        return row > rowIndex || (row == rowIndex && at.column - 1 >= column);
    });
}

std::u16string upperAscii(std::u16string_view text)
{
    std::u16string upper(text);
    for (char16_t& c : upper)
        if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
    return upper;
}

namespace {

// The band of columns [start, start + length) of every row; line ends are kept, so rows
// stay rows.
std::u16string bandOf(std::u16string_view text, int start, int length)
{
    std::u16string band;
    int column = 1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == u'\r' || c == u'\n') {
            band += c;
            column = 1;
            continue;
        }
        if (column >= start && column < start + length) band += c;
        ++column;
    }
    return band;
}

} // namespace

std::optional<std::size_t> findOnPage(std::u16string_view page, TextPlace caret,
                                      const FindSettings& settings, bool forward)
{
    if (page.empty() || settings.text.empty()) return std::nullopt;
    const bool banded = settings.startColumn > 0;
    std::u16string buf(page);
    // A caret past the text stands at its start, either way: a backward search from there
    // finds nothing on the page and goes on to the earlier pages.
    std::size_t from = caretPosition(buf, caret).value_or(0);
    if (banded) {
        buf = bandOf(page, settings.startColumn, settings.columnLength);
        const int last = settings.startColumn + settings.columnLength;
        const int bandColumn = caret.column < settings.startColumn ? 0
                               : caret.column > last               ? settings.columnLength
                                                     : caret.column - settings.startColumn;
        from = rowColumnPosition(buf, caret.row - 1, bandColumn).value_or(0);
    }
    std::u16string pattern = settings.matchCase ? settings.text : upperAscii(settings.text);
    std::u16string haystack = settings.matchCase ? buf : upperAscii(buf);
    std::optional<std::size_t> pos;
    if (forward) {
        const std::size_t hit = haystack.find(pattern, from);
        if (hit != std::u16string::npos) pos = hit;
    } else {
        haystack.resize(std::min(from, haystack.size()));
        const std::size_t hit = haystack.rfind(pattern);
        if (hit != std::u16string::npos) pos = hit;
    }
    if (!pos) return std::nullopt;
    if (!banded) return pos;
    const TextPlace inBand = placeOf(buf, *pos);
    return rowColumnPosition(page, inBand.row - 1, settings.startColumn + inBand.column - 2);
}

} // namespace lens
