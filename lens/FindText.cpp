#include "lens/FindText.h"
#include "lens/PageText.h"

#include <algorithm>

namespace lens {

// One walk for every conversion: the place of each character in turn, lines ended by the
// page's one line rule (PageText.h), a surrogate pair one column.
namespace {

// Moves `i` past the character (or line end) at it, and `place` with it.
void stepOver(std::u16string_view text, std::size_t& i, TextPlace& place)
{
    if (const std::size_t lineEnd = lineEndLength(text, i)) {
        place.column = 1;
        ++place.row;
        i += lineEnd;
    } else {
        ++place.column;
        i += unitsAt(text, i);
    }
}

template <class F>
std::optional<std::size_t> walk(std::u16string_view text, std::size_t end, F&& stopAt,
                                TextPlace& place)
{
    std::size_t i = 0;
    while (i < end) {
        if (stopAt(place)) return i;
        stepOver(text, i, place);
    }
    return std::nullopt;
}

// The places of positions asked for in rising order, from one walk over the text: a search
// that looks at every occurrence's column costs one pass over the page, not one per hit.
class RisingPlaces {
public:
    explicit RisingPlaces(std::u16string_view text) : text_(text) {}
    // As placeOf(text, position), for a position not below the one asked before.
    TextPlace at(std::size_t position)
    {
        position = std::min(position, text_.size());
        while (i_ < position)
            stepOver(text_, i_, place_);
        return place_;
    }

private:
    std::u16string_view text_;
    std::size_t i_ = 0;
    TextPlace place_;
};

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
    // Occurrences are looked at in rising order either way, so that their columns come from
    // one walk over the page.
    RisingPlaces places(page);
    const auto inBand = [&](std::size_t at) {
        if (settings.startColumn <= 0) return true;
        const int column = places.at(at).column;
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
    // Backward: the last occurrence in the band that ends at or before `from`.
    from = std::min(from, haystack.size());
    if (from < pattern.size()) return std::nullopt;
    const std::size_t lastStart = from - pattern.size();
    if (settings.startColumn <= 0) {
        const std::size_t at = haystack.rfind(pattern, lastStart);
        return at == std::u16string::npos ? std::nullopt : std::optional<std::size_t>(at);
    }
    std::optional<std::size_t> found;
    for (std::size_t at = haystack.find(pattern); at != std::u16string::npos && at <= lastStart;
         at = haystack.find(pattern, at + 1))
        if (inBand(at)) found = at;
    return found;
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
