// Find's text side: places in a page count alike on every line, case folding, the column
// band and the backward search.
#include "lens/FindText.h"

#include <gtest/gtest.h>

namespace lens {
namespace {

constexpr std::u16string_view kFindPage = u"TOTAL 10 total\r\nsub Total  9\r\n   TOTAL\r\n";

TEST(FindText, PlacesCountTheSameOnTheFirstLineAsOnOthers)
{
    EXPECT_EQ(placeOf(kFindPage, 0), (TextPlace{1, 1}));
    EXPECT_EQ(placeOf(kFindPage, 9), (TextPlace{1, 10}));
    EXPECT_EQ(placeOf(kFindPage, 16), (TextPlace{2, 1}));
    EXPECT_EQ(placeOf(kFindPage, 20), (TextPlace{2, 5}));
    EXPECT_EQ(caretPosition(kFindPage, {1, 1}), 0u);
    EXPECT_EQ(caretPosition(kFindPage, {2, 1}), 16u);
    EXPECT_EQ(caretPosition(kFindPage, {2, 5}), 20u);
    // Past the end of a row: the start of the next.
    EXPECT_EQ(caretPosition(kFindPage, {1, 40}), 16u);
    EXPECT_FALSE(caretPosition(kFindPage, {9, 1}).has_value());
}

TEST(FindText, FindsOnThePageFromTheCaret)
{
    struct Case {
        const char* what;
        TextPlace caret;
        FindSettings settings;
        bool forward;
        std::optional<std::size_t> expected;
    };
    const Case cases[] = {
        {"case folded, from the start", {1, 1}, {u"total", false, 0, 0}, true, 0},
        {"exact case", {1, 1}, {u"total", true, 0, 0}, true, 9},
        {"after the caret", {1, 2}, {u"total", false, 0, 0}, true, 9},
        {"on the next line", {1, 11}, {u"total", false, 0, 0}, true, 20},
        {"backward ends before the caret", {2, 5}, {u"total", false, 0, 0}, false, 9},
        // A caret past the text stands at its start: nothing lies before it.
        {"backward, caret past the text", {9, 1}, {u"total", false, 0, 0}, false, std::nullopt},
        {"backward, caret past the text, in the band",
         {9, 1},
         {u"total", false, 10, 5},
         false,
         std::nullopt},
        {"forward, caret past the text", {9, 1}, {u"total", false, 0, 0}, true, 0},
        {"backward, nothing before", {1, 1}, {u"total", false, 0, 0}, false, std::nullopt},
        // A band of columns 10 to 14: "total" at column 10 of line 1 lies inside it.
        {"in the band", {1, 1}, {u"total", false, 10, 5}, true, 9},
        // Line 2's "Total" starts at column 5: outside a band from column 10.
        {"band from the second line", {2, 1}, {u"total", false, 10, 5}, true, std::nullopt},
        {"band at column 4", {2, 1}, {u"TOTAL", true, 4, 5}, true, 33},
        {"empty text", {1, 1}, {u"", false, 0, 0}, true, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(findOnPage(kFindPage, c.caret, c.settings, c.forward), c.expected) << c.what;
}

TEST(FindText, AnOccurrenceStartingBeforeTheBandIsNotFound)
{
    // "TOTAL" starts in column 8; the band is columns 10 to 14.
    const std::u16string page = u"1234567TOTAL\r\n";
    EXPECT_FALSE(findOnPage(page, {1, 1}, {u"TOTAL", true, 10, 5}, true));
    EXPECT_EQ(findOnPage(page, {1, 1}, {u"TOTAL", true, 8, 5}, true), 7u);
}

// The server finds an occurrence that starts in the band: so does the page's own search,
// else one word would be missed on the shown page and found on the next.
TEST(FindText, AnOccurrenceStartingInTheBandIsFoundAsTheServerFindsIt)
{
    const std::u16string page = u"1234567TOTAL\r\n12TOTAL\r\n";
    EXPECT_EQ(findOnPage(page, {1, 1}, {u"TOTAL", true, 8, 2}, true), 7u);
    EXPECT_EQ(findOnPage(page, {2, 8}, {u"TOTAL", true, 3, 1}, false), 16u);
    EXPECT_FALSE(findOnPage(page, {1, 1}, {u"TOTAL", true, 9, 3}, true));
    // An occurrence does not run over a line end.
    EXPECT_FALSE(findOnPage(u"ABC\r\nDEF", {1, 1}, {u"C\r\nD", true, 3, 5}, true));
}

// Every occurrence's column is read from one walk over the page: the search in a band finds
// what a search that works each column out from the page's start finds, at every position,
// both ways, over lines of every ending and characters of two units.
TEST(FindText, TheSearchInABandFindsWhatEachOccurrencesOwnColumnSays)
{
    const std::u16string page = u"ab AB ab\r\n\U0001F600ab  AB\nab\rAB ab ab\r\n  \r\nAB";
    const auto expected = [&](std::size_t from, const FindSettings& settings, bool forward) {
        std::optional<std::size_t> found;
        for (std::size_t at = 0; at + settings.text.size() <= page.size(); ++at) {
            if (upperAscii(page.substr(at, settings.text.size())) != upperAscii(settings.text))
                continue;
            const int column = placeOf(page, at).column;
            if (column < settings.startColumn ||
                column >= settings.startColumn + settings.columnLength)
                continue;
            if (forward && at >= from) return std::optional<std::size_t>(at);
            if (!forward && at + settings.text.size() <= from) found = at;
        }
        return forward ? std::nullopt : found;
    };
    for (const FindSettings& settings :
         {FindSettings{u"ab", false, 1, 2}, FindSettings{u"ab", false, 4, 3},
          FindSettings{u"AB", false, 2, 6}, FindSettings{u"b", false, 3, 1}}) {
        for (std::size_t from = 0; from <= page.size(); ++from) {
            for (const bool forward : {true, false}) {
                SCOPED_TRACE(std::to_string(settings.startColumn) + " from " +
                             std::to_string(from) + (forward ? " forward" : " backward"));
                EXPECT_EQ(findOnPageFrom(page, from, settings, forward),
                          expected(from, settings, forward));
            }
        }
    }
}

} // namespace
} // namespace lens
