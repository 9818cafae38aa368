#include "lens/FindText.h"
#include "lens/PageText.h"

#include <algorithm>

namespace lens {

// One walk for every conversion: the place of each character in turn, lines ended by the
// page's one line rule (PageText.h), a surrogate pair one column.
namespace {

template <class F>
std::optional<std::size_t> walk(std::u16string_view text, std::size_t end, F&& stopAt,
                                TextPlace& place)
{
    std::size_t i = 0;
    while (i < end) {
        if (stopAt(place)) return i;
        if (const std::size_t lineEnd = lineEndLength(text, i)) {
            place.column = 1;
            ++place.row;
            i += lineEnd;
        } else {
            ++place.column;
            i += unitsAt(text, i);
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<std::size_t> caretPosition(std::u16string_view text, TextPlace caret)
{
    TextPlace place;
    return walk(
        text, text.size(),
        [&](const TextPlace& at) {
            return at.row > caret.row || (at.row == caret.row && at.column >= caret.column);
        },
        place);
}

TextPlace placeOf(std::u16string_view text, std::size_t position)
{
    TextPlace place;
    (void)walk(
        text, std::min(position, text.size()), [](const TextPlace&) { return false; }, place);
    return place;
}

std::u16string upperAscii(std::u16string_view text)
{
    std::u16string upper(text);
    for (char16_t& c : upper)
        if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
    return upper;
}

namespace {

// The search from `from` in `page`: forward the first occurrence at or after it, backward
// the last that ends at or before it. In a band of columns an occurrence counts when it
// starts in the band and stays on its line: the rule of the server's text search, which
// goes on over the following pages, so that one word is found alike on every page.
std::optional<std::size_t> search(std::u16string_view page, std::size_t from,
                                  const FindSettings& settings, bool forward)
{
    if (page.empty() || settings.text.empty()) return std::nullopt;
    const std::u16string pattern = settings.matchCase ? settings.text : upperAscii(settings.text);
    const std::u16string haystack = settings.matchCase ? std::u16string(page) : upperAscii(page);
    const auto inBand = [&](std::size_t at) {
        if (settings.startColumn <= 0) return true;
        const int column = placeOf(page, at).column;
        return column >= settings.startColumn &&
               column < settings.startColumn + settings.columnLength &&
               page.substr(at, pattern.size()).find_first_of(u"\r\n") == std::u16string_view::npos;
    };
    if (forward) {
        for (std::size_t at = haystack.find(pattern, from); at != std::u16string::npos;
             at = haystack.find(pattern, at + 1))
            if (inBand(at)) return at;
        return std::nullopt;
    }
    from = std::min(from, haystack.size());
    if (from < pattern.size()) return std::nullopt;
    for (std::size_t at = haystack.rfind(pattern, from - pattern.size());
         at != std::u16string::npos;
         at = at == 0 ? std::u16string::npos : haystack.rfind(pattern, at - 1))
        if (inBand(at)) return at;
    return std::nullopt;
}

} // namespace

std::optional<std::size_t> findOnPage(std::u16string_view page, TextPlace caret,
                                      const FindSettings& settings, bool forward)
{
    // A caret past the text stands at its start, either way: a backward search from there
    // finds nothing on the page and goes on to the earlier pages.
    return search(page, caretPosition(page, caret).value_or(0), settings, forward);
}

std::optional<std::size_t> findOnPageFrom(std::u16string_view page, std::size_t from,
                                          const FindSettings& settings, bool forward)
{
    return search(page, std::min(from, page.size()), settings, forward);
}

} // namespace lens
