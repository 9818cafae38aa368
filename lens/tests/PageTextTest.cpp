// The one line rule (an LF, a run of CRs with an LF after it, or a CR before anything else
// ends a line) for counting, drawing, line starts and reading text between two positions,
// on pages of every kind of line end; and the position number the host compares.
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

TEST(PageText, CountsLinesByTheLineRuleAndMeasuresWithoutTrailingBlanks)
{
    const std::vector<Counting> cases = {
        {u"A\r\nBB\r\n\r\nC", 4, 2},
        {u"ABCDEFGHIJ" + std::u16string(30, u' ') + u"\r\nX", 2, 10},
        {u"", 0, 0},
        // Every LF ends a line, an empty one too: the lines counted are the rows drawn.
        {u"one\n\n\ntwo\nthree", 5, 5},
        {u"\n\n", 2, 0},
        // An overprint (a CR inside a line) starts a line of its own, as it is drawn.
        {u"TOTAL\r_____\r\nNEXT\r\n", 3, 5},
        {u"A 1\rB 2\rC 3\r", 3, 3},
        {u"A 1\r\r\nB 2\r\r\nC 3\r\r\n", 3, 3},
        // A character of two UTF-16 units is one column.
        {u"A\U0001F600B\r\n", 1, 3},
        {u"AB   \r", 1, 2},
        // Lines after a long one: more units than the longest, not more columns; blanks
        // inside a line count, blanks after it do not, however many.
        {u"ABCD\r\n\U0001F600\U0001F600\U0001F600\r\n", 2, 4},
        {u"AB\r\n\U0001F600\U0001F600\U0001F600  \r\n", 2, 3},
        {u"ABCDEFGH\r\nABCDEFG" + std::u16string(12, u' ') + u"X\r\nABCDEFGHI" +
             std::u16string(20, u' '),
         3, 20},
        {u"AB\r\n" + std::u16string(40, u' ') + u"\r\nABC", 3, 3},
        {u"ABCDEFGH\r\nABCDEFGH" + std::u16string(9, u' ') + u"\r\n", 2, 8},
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

// One page, written with each kind of line end: every reader of lines sees the same lines
// at the same places.
TEST(PageText, EveryKindOfLineEndGivesTheSameLinesToEveryReader)
{
    const std::vector<std::u16string> lines{u"A 1", u"B 2", u"", u"C 3"};
    const struct {
        const char* what;
        std::u16string end;
    } kinds[] = {{"CR LF", u"\r\n"},
                 {"LF only", u"\n"},
                 {"CR only", u"\r"},
                 {"CR CR LF", u"\r\r\n"},
                 {"CR CR CR LF", u"\r\r\r\n"}};
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.what);
        for (const bool endedLast : {true, false}) {
            std::u16string page;
            for (std::size_t i = 0; i < lines.size(); ++i)
                page += lines[i] + (i + 1 < lines.size() || endedLast ? kind.end : u"");
            EXPECT_EQ(rowsOf(page), lines);
            EXPECT_EQ(measureLines(page).lineCount, static_cast<int>(lines.size()));
            // Line starts, as frames and export records walk them.
            std::vector<std::u16string> walked;
            for (std::size_t start = 0; start != std::u16string::npos;
                 start = nextLineStart(page, start))
                walked.emplace_back(page.substr(start, nextLineEnd(page, start) - start));
            EXPECT_EQ(walked, lines);
            // A selection over the lines.
            EXPECT_EQ(textBetween(page, 2, 1, 1, 3), u"2" + kind.end + kind.end + u"C");
        }
    }
    // An overprint is a line of its own to every reader.
    const std::u16string overprint = u"TOTAL\r_____\r\nNEXT";
    EXPECT_EQ(rowsOf(overprint), (std::vector<std::u16string>{u"TOTAL", u"_____", u"NEXT"}));
    EXPECT_EQ(nextLineStart(overprint, 0), 6u);
    EXPECT_EQ(textBetween(overprint, 0, 1, 5, 1), u"_____");
}

// A column past its row's end is that row's end: an end there reads to the line's end and
// no further, a start there reads nothing. A character of two units is one column.
TEST(PageText, ColumnsPastTheRowsEndStopAtItAndACharacterIsOneColumn)
{
    const std::u16string page = u"TITLE\r\nACME LIMITED\r\nthird line\r\n";
    const struct {
        int startColumn, startRow, endColumn, endRow;
        std::u16string read;
    } cases[] = {
        {0, 0, 40, 0, u"TITLE"},
        {2, 0, 5, 0, u"TLE"},
        {40, 0, 0, 0, u"TITLE"},
        {0, 1, 40, 1, u"ACME LIMITED"},
        // An end past its row's end, on a later row: the start's rows whole, the end's to
        // its end.
        {3, 0, 40, 1, u"LE\r\nACME LIMITED"},
        // A start past its row's end reads nothing.
        {6, 0, 9, 0, u""},
        {7, 0, 3, 1, u""},
        // A start at its row's end reads the line end on.
        {5, 0, 4, 1, u"\r\nACME"},
        // Rows past the page.
        {0, 9, 4, 9, u""},
        {0, 2, 4, 9, u"third line\r\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(textBetween(page, c.startColumn, c.startRow, c.endColumn, c.endRow), c.read)
            << c.startColumn << "," << c.startRow << " to " << c.endColumn << "," << c.endRow;

    const std::u16string wide = u"A\U0001F600B CDE\r\n";
    EXPECT_EQ(textBetween(wide, 1, 0, 2, 0), u"\U0001F600");
    EXPECT_EQ(textBetween(wide, 2, 0, 3, 0), u"B");
    EXPECT_EQ(textBetween(wide, 0, 0, 40, 0), u"A\U0001F600B CDE");
    EXPECT_EQ(columnCount(u"A\U0001F600B"), 3);
}

// Columns are counted a block of units at a time: a surrogate pair in any place of a block,
// or astride two, is one column; a lone surrogate is one column of its own.
TEST(PageText, ColumnCountTakesAPairAsOneColumnWhereverItStands)
{
    const std::u16string pair = u"\U0001F600";
    for (std::size_t at = 0; at <= 9; ++at) {
        std::u16string text(9, u'x');
        text.insert(at, pair);
        EXPECT_EQ(columnCount(text), 10) << "a pair at " << at;
    }
    struct Case {
        std::u16string text;
        int columns;
    };
    const Case cases[] = {
        {u"", 0},
        {u"abc", 3},
        {u"abcdefgh", 8},
        {std::u16string(u"abcdefg") + char16_t(0xD83D), 8},
        {std::u16string(1, char16_t(0xDE00)) + u"abcdefg", 8},
        {std::u16string(u"abcd") + char16_t(0xDE00) + char16_t(0xD83D) + u"ef", 8},
        {u"\U0001F600\U0001F600\U0001F600\U0001F600", 4},
        {std::u16string(u"ab") + char16_t(0xD7FF) + char16_t(0xE000) + u"cdef", 8},
    };
    for (const Case& c : cases)
        EXPECT_EQ(columnCount(c.text), c.columns) << c.text.size() << " units";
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
