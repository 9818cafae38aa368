// The export line layout: separators, quote modes, number normalising, collapse, repeat
// fields, page-level fields, header and footer rows, and the output order with gaps.
#include "lens/ExportLayout.h"

#include <gtest/gtest.h>

namespace lens {
namespace {

// A detail field at `column` of `width`, with a type test of `type` unless -1.
ExportFieldSpec field(std::u16string name, std::int64_t number, std::int64_t column,
                      std::int64_t width, int type = 0, int level = kLevelDetail)
{
    ExportFieldSpec f;
    f.name = std::move(name);
    f.number = number;
    f.level = level;
    f.place = {1, column, width};
    if (type >= 0) {
        ExportTest t;
        t.name = u"(none)";
        t.place = f.place;
        t.level = level;
        t.type = type;
        f.typeTest = t;
    }
    return f;
}

ExportSettings settings(std::u16string separator, std::int32_t quoteMode = 0,
                        std::u16string quote = u"\"")
{
    ExportSettings s;
    s.separator = std::move(separator);
    s.quoteMode = quoteMode;
    s.quote = std::move(quote);
    return s;
}

std::u16string records(const ExportSettings& s, const std::vector<ExportFieldSpec>& fields,
                       std::u16string_view page)
{
    return BuildPageRecords(s, fields, page, CountPageLines(page));
}

// The records of one page are the same whatever its line ends, with header and footer
// rows counted by the same lines: a CR-only page is three lines, not one.
TEST(ExportLayout, EveryKindOfLineEndGivesTheSameRecords)
{
    const std::vector<ExportFieldSpec> fields{field(u"WHAT", 0, 1, 1), field(u"N", 1, 3, 1)};
    const struct {
        std::int32_t header;
        std::int32_t footer;
        std::u16string records;
    } rows[] = {
        {0, 0, u"A,1\r\nB,2\r\nC,3\r\n"},
        {0, 1, u"A,1\r\nB,2\r\n"},
        {1, 0, u"B,2\r\nC,3\r\n"},
        {1, 1, u"B,2\r\n"},
    };
    for (const std::u16string_view end : {u"\r\n", u"\n", u"\r", u"\r\r\n"}) {
        std::u16string page;
        for (const std::u16string_view line : {u"A 1", u"B 2", u"C 3"})
            page += std::u16string(line) + std::u16string(end);
        EXPECT_EQ(CountPageLines(page), 3);
        for (const auto& r : rows) {
            ExportSettings s = settings(u",");
            s.headerRows = r.header;
            s.footerRows = r.footer;
            EXPECT_EQ(records(s, fields, page), r.records)
                << std::string(end.begin(), end.end()).size() << " header " << r.header
                << " footer " << r.footer;
        }
    }
}

TEST(ExportLayout, Separators)
{
    const std::vector<ExportFieldSpec> fields{field(u"A", 0, 1, 1), field(u"B", 1, 2, 1),
                                              field(u"C", 2, 3, 1)};
    EXPECT_EQ(records(settings(u"?"), fields, u"ABC \r\n"), u"ABC\r\n");
    EXPECT_EQ(records(settings(u","), fields, u"ABC \r\n"), u"A,B,C\r\n");
    EXPECT_EQ(records(settings(u"; "), fields, u"ABC \r\n"), u"A; B; C\r\n");
    // A detail value whose column holds the line's last character is read.
    EXPECT_EQ(records(settings(u","), fields, u"ABC\r\n"), u"A,B,C\r\n");
}

TEST(ExportLayout, QuoteModesAndNumbers)
{
    const std::u16string page = u"1,234-ABC0042\r\n";
    const std::vector<ExportFieldSpec> fields{field(u"N", 0, 1, 6, 17), field(u"T", 1, 7, 3, 0),
                                              field(u"Z", 2, 10, 4, 21)};
    // Mode 2: numbers are normalised and not quoted, nor is the Zero field.
    EXPECT_EQ(records(settings(u",", 2), fields, page), u" -1234,\"ABC\",0042\r\n");
    // Mode 1: the number is quoted first; the minus stays, the last character being the
    // quote, and the comma becomes a blank in front.
    EXPECT_EQ(records(settings(u",", 1), fields, page), u" \"1234-\",\"ABC\",\"0042\"\r\n");
    // Mode 0 and any other mode quote nothing.
    EXPECT_EQ(records(settings(u",", 0), fields, page), u" -1234,ABC,0042\r\n");
    EXPECT_EQ(records(settings(u",", 7), fields, page), u" -1234,ABC,0042\r\n");
    // Without a type test nothing is quoted nor normalised.
    EXPECT_EQ(records(settings(u",", 1), {field(u"N", 0, 1, 6, -1)}, page), u"1,234-\r\n");
}

// A quote inside a quoted value or heading is doubled: left single it would end the value
// there, and every reader would part the record in the wrong place.
TEST(ExportLayout, AQuoteInsideAQuotedValueIsDoubled)
{
    const std::vector<ExportFieldSpec> fields{field(u"A\"B", 0, 1, 9, 0),
                                              field(u"N", 1, 10, 6, 17)};
    const std::u16string page = u"AB\"C        123\r\n";
    EXPECT_EQ(records(settings(u",", 1), fields, page), u"\"AB\"\"C     \",\"   123\"\r\n");
    EXPECT_EQ(records(settings(u",", 2), fields, page), u"\"AB\"\"C     \",   123\r\n");
    EXPECT_EQ(BuildHeadingLine(settings(u",", 2), fields), u"\"A\"\"B\",\"N\"\r\n");
    // Another quote character is doubled alike; the double quote is then a plain character.
    EXPECT_EQ(records(settings(u",", 2, u"'"), {field(u"T", 0, 1, 6, 0)}, u"O'NE\"\r\n"),
              u"'O''NE\"'\r\n");
    // Without quoting the value is as on the page.
    EXPECT_EQ(records(settings(u",", 0), fields, page), u"AB\"C     ,   123\r\n");
}

TEST(ExportLayout, NormalisingKeepsTheWidth)
{
    EXPECT_EQ(NormaliseNumber(u"1,234-"), u" -1234");
    // Trailing blanks go before the minus is looked for.
    EXPECT_EQ(NormaliseNumber(u"1,234- "), u"  -1234");
    EXPECT_EQ(NormaliseNumber(u"12- \f"), u"  -12");
    EXPECT_EQ(NormaliseNumber(u"  12.50 "), u"   12.50");
    EXPECT_EQ(NormaliseNumber(u"1,000,000"), u"  1000000");
    EXPECT_EQ(NormaliseNumber(u"-"), u"-");
    EXPECT_EQ(NormaliseNumber(u""), u"");
}

TEST(ExportLayout, FailedTestsGiveNoValue)
{
    ExportFieldSpec amount = field(u"AMOUNT", 0, 1, 5, 17);
    ExportTest onlyTotals;
    onlyTotals.name = u"KIND";
    onlyTotals.place = {1, 7, 5};
    onlyTotals.level = kLevelDetail;
    onlyTotals.type = 16;
    onlyTotals.value = u"TOTAL";
    amount.tests.push_back(onlyTotals);
    const std::u16string page = u"   12 TOTAL\r\n   13 ITEM \r\nABCDE TOTAL\r\n";
    EXPECT_EQ(records(settings(u","), {amount}, page), u"   12\r\n");
    // Turned round, the test passes where the literal is not.
    amount.tests.front().forTrue = false;
    EXPECT_EQ(records(settings(u","), {amount}, page), u"   13\r\n");
}

TEST(ExportLayout, RepeatFieldsWithoutCollapse)
{
    ExportFieldSpec group = field(u"GROUP", 0, 1, 2);
    group.repeat = true;
    ExportFieldSpec item = field(u"ITEM", 1, 4, 3);
    ExportTest blank;
    blank.name = u"(none)";
    blank.place = group.place;
    blank.level = kLevelDetail;
    blank.type = 1; // Blank, turned round: a value only where the group is not blank
    blank.forTrue = false;
    group.typeTest = blank;
    const std::u16string page = u"G1 AAA\r\n   BBB\r\nG2 CCC\r\n";
    EXPECT_EQ(records(settings(u","), {group, item}, page), u"G1,AAA\r\nG1,BBB\r\nG2,CCC\r\n");
}

TEST(ExportLayout, CollapseGathersValuesIntoOneRecord)
{
    ExportSettings s = settings(u",");
    s.collapse = true;
    std::vector<ExportFieldSpec> fields{field(u"ONE", 0, 1, 3, 18), field(u"TWO", 1, 5, 3, 18),
                                        field(u"THREE", 2, 9, 3, 18)};
    // Punctuation tests: a field has a value only where its place holds punctuation.
    const std::u16string page = u"*** ***    \r\n        ###\r\n!!!\r\n";
    EXPECT_EQ(records(s, fields, page), u"***,***,###\r\n");
}

TEST(ExportLayout, PageFieldsGiveOneRecordFromTheFirstLine)
{
    ExportSettings s = settings(u",");
    s.headerRows = 1;
    // The page field reads its own line 1; only the line after the header is examined.
    EXPECT_EQ(records(s, {field(u"P", 0, 1, 3, 0, kLevelPage)}, u"HDR\r\nAAA\r\nBBB\r\n"),
              u"HDR\r\n");
    ExportFieldSpec second = field(u"Q", 0, 1, 3, 0, kLevelNone);
    EXPECT_EQ(records(s, {second}, u"HDR\r\nAAA\r\nBBB\r\n"), u"AAA\r\n");
}

TEST(ExportLayout, HeaderAndFooterRows)
{
    ExportSettings s = settings(u",");
    s.headerRows = 1;
    s.footerRows = 1;
    const std::vector<ExportFieldSpec> fields{field(u"A", 0, 1, 3)};
    EXPECT_EQ(records(s, fields, u"HDR\r\nAAA\r\nBBB\r\nFTR\r\n"), u"AAA\r\nBBB\r\n");
    // A page with fewer lines than header and footer rows gives nothing.
    EXPECT_EQ(records(s, fields, u"HDR\r\n"), u"");
    // A page field that fails its type test gives no record.
    EXPECT_EQ(records(s, {field(u"N", 0, 1, 3, 17, kLevelPage)}, u"HDR\r\nAAA\r\n"), u"");
}

// The one line rule (PageText.h): the count, the header and footer rows and the walk over
// the lines all go by it.
TEST(ExportLayout, OneLineRuleForCountHeaderFooterAndWalk)
{
    ExportSettings s = settings(u",");
    s.headerRows = 1;
    s.footerRows = 1;
    const std::vector<ExportFieldSpec> fields{field(u"A", 0, 1, 5)};
    const struct {
        const char16_t* page;
        const char16_t* records;
    } cases[] = {
        // An LF-only page gives a record per detail line.
        {u"HEAD\nONE\nTWO\nFOOT\n", u"ONE\r\nTWO\r\n"},
        // An overprint starts a line of its own, as it is drawn: the next is not lost, the
        // footer not exported.
        {u"HEAD\r\nONE\r___\r\nTWO\r\nFOOT\r\n", u"ONE\r\n___\r\nTWO\r\n"},
        // A stray LF inside a line ends it.
        {u"HEAD\r\nONE\nTWO\r\nTHREE\r\nFOOT\r\n", u"ONE\r\nTWO\r\nTHREE\r\n"},
        // An LF in the header ends a header line of its own.
        {u"HEAD\nONE\r\nTWO\r\nFOOT\r\n", u"ONE\r\nTWO\r\n"},
    };
    for (const auto& c : cases) {
        const std::u16string page(c.page);
        EXPECT_EQ(records(s, fields, page), c.records) << std::string(page.begin(), page.end());
    }
}

TEST(ExportLayout, AOneCharacterValueAtTheEndOfATrimmedLineIsRead)
{
    const std::vector<ExportFieldSpec> fields{field(u"NAME", 0, 1, 4), field(u"FLAG", 1, 6, 1)};
    EXPECT_EQ(records(settings(u","), fields, u"ANNA Y\r\nBERT\r\n"), u"ANNA,Y\r\nBERT, \r\n");
}

TEST(ExportLayout, HeadingLine)
{
    const std::vector<ExportFieldSpec> fields{field(u"NAME", 0, 1, 3), field(u"AMOUNT", 1, 5, 3)};
    EXPECT_EQ(BuildHeadingLine(settings(u","), fields), u"NAME,AMOUNT\r\n");
    EXPECT_EQ(BuildHeadingLine(settings(u"?", 1), fields), u"\"NAME\"\"AMOUNT\"\r\n");
    // Empty names quoted are no headings.
    EXPECT_EQ(BuildHeadingLine(settings(u",", 1), {field(u"", 0, 1, 3)}), u"");
    EXPECT_EQ(BuildHeadingLine(settings(u","), {field(u"", 0, 1, 3)}), u"");
    EXPECT_EQ(BuildHeadingLine(settings(u","), {}), u"");
}

TEST(ExportLayout, TwoQuotesAreNoValue)
{
    ExportSettings s = settings(u",", 1);
    s.collapse = true;
    // The second field has no width: quoted, its empty value is two quotes, which fill
    // nothing, so the collapsed record never completes.
    const std::vector<ExportFieldSpec> fields{field(u"A", 0, 1, 1), field(u"B", 1, 3, 0)};
    EXPECT_EQ(records(s, fields, u"X\r\n"), u"");
}

TEST(ExportLayout, OutputOrder)
{
    const auto numbers = [](std::initializer_list<std::int64_t> list) {
        std::vector<ExportFieldSpec> fields;
        for (const std::int64_t n : list)
            fields.push_back(field(u"F", n, 1, 1));
        return OutputOrder(fields);
    };
    EXPECT_EQ(numbers({0, 1, 2}), (std::vector<int>{0, 1, 2}));
    // Fields that come as 1, 0: field 0 goes first, the second place stays empty.
    EXPECT_EQ(numbers({1, 0}), (std::vector<int>{1, -1}));
    EXPECT_EQ(numbers({2, 0, 1}), (std::vector<int>{1, 2, -1}));
    EXPECT_EQ(numbers({0, 0}), (std::vector<int>{1, 0}));
    // Numbers far past the end, or negative, never size anything.
    EXPECT_EQ(numbers({0x7FFFFFFF, -5, 1}), (std::vector<int>{-1, 2, -1}));
    // A place no field fills gives an empty column.
    const std::vector<ExportFieldSpec> gapped{field(u"A", 1, 1, 1), field(u"B", 0, 2, 1)};
    EXPECT_EQ(records(settings(u","), gapped, u"AB \r\n"), u"B,\r\n");
}

TEST(ExportLayout, DecimalsAndLineCounts)
{
    EXPECT_EQ(ReadDecimal(u"  -12x"), -12);
    EXPECT_EQ(ReadDecimal(u"+7"), 7);
    EXPECT_EQ(ReadDecimal(u"x"), 0);
    EXPECT_EQ(ReadDecimal(u"99999999999"), 0x7FFFFFFF);
    EXPECT_EQ(CountPageLines(u"A\r\n\n\nB\r\n"), 4);
    EXPECT_EQ(CountPageLines(u""), 0);
}

} // namespace
} // namespace lens
