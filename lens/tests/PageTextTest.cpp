// Counting a page's lines (at LF), walking its rows (at CR or a lone LF), reading text between two
// positions, and the position number the host compares.
#include "lens/PageText.h"
#include "lens/IndexIdNumber.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace lens {
namespace {

struct Counting {
    std::u16string text;
    int lines;
    int longest;
};

TEST(PageText, CountsLinesAtLineFeedsAndMeasuresWithoutTrailingBlanks)
{
    const std::vector<Counting> cases = {
        {u"A\r\nBB\r\n\r\nC", 4, 2},
        {u"ABCDEFGHIJ" + std::u16string(30, u' ') + u"\r\nX", 2, 10},
        {u"", 0, 0},
        // Every LF ends a line, an empty one too: the lines counted are the rows drawn.
        {u"one\n\n\ntwo\nthree", 5, 5},
        {u"\n\n", 2, 0},
        // An overprint (a CR inside a line) is no line end.
        {u"TOTAL\r_____\r\nNEXT\r\n", 2, 11},
        {u"AB   \r", 1, 2},
    };
    for (const Counting& c : cases) {
        const LineMeasure measure = measureLines(c.text);
        EXPECT_EQ(measure.lineCount, c.lines) << std::string(c.text.begin(), c.text.end());
        EXPECT_EQ(measure.longestLine, c.longest) << std::string(c.text.begin(), c.text.end());
    }
}

std::vector<std::u16string> rowsOf(std::u16string_view text)
{
    std::vector<std::u16string> rows;
    forEachRow(text, [&rows](int index, std::u16string_view row) {
        EXPECT_EQ(index, static_cast<int>(rows.size()));
        rows.emplace_back(row);
    });
    return rows;
}

TEST(PageText, DrawsARowAtEachCarriageReturnAndEachLoneLineFeed)
{
    EXPECT_EQ(rowsOf(u"A\r\nBB\r\n\r\nC"), (std::vector<std::u16string>{u"A", u"BB", u"", u"C"}));
    // An LF-only page draws a row for each of its lines.
    EXPECT_EQ(rowsOf(u"one\ntwo\n\nthree\n"),
              (std::vector<std::u16string>{u"one", u"two", u"", u"three"}));
    EXPECT_EQ(rowsOf(u"A\rB"), (std::vector<std::u16string>{u"A", u"B"}));
    EXPECT_EQ(rowsOf(u"A\r\n\nB"), (std::vector<std::u16string>{u"A", u"", u"B"}));
}

TEST(PageText, TextBetweenKeepsLineEndsAndOrdersThePositions)
{
    EXPECT_EQ(textBetween(u"AB\r\nCD", 1, 0, 1, 1), u"B\r\nC");
    EXPECT_EQ(textBetween(u"AB\r\nCD", 1, 1, 1, 0), u"B\r\nC");
    EXPECT_EQ(textBetween(u"ABCDEF", 1, 0, 4, 0), u"BCD");
    EXPECT_EQ(textBetween(u"AB\r\nCD", 0, 5, 1, 6), u"");
    EXPECT_EQ(textBetween(u"", 0, 0, 1, 0), u"");
    // An end past the text reads to its end.
    EXPECT_EQ(textBetween(u"AB\r\nCD", 0, 1, 9, 9), u"CD");
    // Rows of an LF-only page are those drawn.
    EXPECT_EQ(textBetween(u"AB\nCD\nEF", 1, 1, 1, 2), u"D\nE");
}

TEST(IndexIdNumber, JoinsTheDigitsWhileTheyFitAndNeverWrapsToZero)
{
    EXPECT_EQ(joinIdNumber(12, 345), 12345);
    EXPECT_EQ(joinIdNumber(7, 0), 70);
    EXPECT_EQ(reportPageIdNumber(7), 8);
    EXPECT_EQ(joinIdNumber(214748, 3647), 2147483647);
    // Past 32 bits: the same digits give the same number, never 0 and never a value a
    // fitting join can give.
    const std::int32_t big = joinIdNumber(99999, 123456789);
    EXPECT_EQ(big, joinIdNumber(99999, 123456789));
    EXPECT_NE(big, 0);
    EXPECT_LT(big, 0);
    EXPECT_NE(joinIdNumber(99999, 123456788), big);
    EXPECT_NE(reportPageIdNumber(std::numeric_limits<std::int32_t>::max()), 0);
}

} // namespace
} // namespace lens
