// The field value checks: numbers, dates in each layout, times with and without AM/PM,
// values read at and past a line's end, and the index, test and export tests over them.
#include "lens/FieldChecks.h"
#include "lens/PageText.h"

#include <gtest/gtest.h>

#include <string>

namespace lens {
namespace {

// Pins what IsNumeric accepts. A sign may stand before or after the digits, and parentheses, a
// dollar sign and one decimal point pass too, but a value without a digit fails. A comma needs a
// digit before it and at least three after it: 1,2345 passes while 1,23 and 1,,234 fail. A closing
// CR LF is tolerated, a form feed is not.
TEST(FieldChecks, Numbers)
{
    const struct {
        std::u16string text;
        bool numeric;
    } cases[] = {
        {u"1,234.50", true}, {u"(1,234)", true},   {u"-12", true},   {u"$ 12.00", true},
        {u"12-", true},      {u"1,234,567", true}, {u"1,23", false}, {u",123", false},
        {u"12 34", false},   {u"", false},         {u"  ", false},   {u"-", false},
        {u"12a", false},     {u"1,2345", true},    {u"12\f", false}, {u".", false},
        {u"(12)\r\n", true}, {u"1,,234", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsNumeric(c.text), c.numeric) << std::string(c.text.begin(), c.text.end());
}

// The text must fit the layout's length exactly, with the given separator at both places, a month
// of 1 to 12 and a day of 1 to 31. 12/31/99 fails as DDMMYY because 31 then stands in the month's
// place.
TEST(FieldChecks, DatesInEachLayout)
{
    using L = DateLayout;
    const struct {
        std::u16string text;
        L layout;
        char16_t separator;
        bool valid;
    } cases[] = {
        {u"12/31/99", L::MMDDYY, u'/', true},
        {u"02/30/99", L::MMDDYY, u'/', true}, // the day is not checked against the month
        {u"13/31/99", L::MMDDYY, u'/', false},
        {u"12/00/99", L::MMDDYY, u'/', false},
        {u"12/32/99", L::MMDDYY, u'/', false},
        {u"12/31/1999", L::MMDDYYYY, u'/', true},
        {u"12/31/99", L::MMDDYYYY, u'/', false},
        {u"31/12/1999", L::DDMMYYYY, u'/', true},
        {u"31/12/99", L::DDMMYY, u'/', true},
        {u"12/31/99", L::DDMMYY, u'/', false},
        {u"99/12/31", L::YYMMDD, u'/', true},
        {u"1999/12/31", L::YYYYMMDD, u'/', true},
        {u"1999-12/31", L::YYYYMMDD, u'/', false},
        {u"12-31-99", L::MMDDYY, u'/', false},
        {u"12-31-99", L::MMDDYY, u'-', true},
        {u"12/31-99", L::MMDDYY, u'/', false},
        {u"1a/31/99", L::MMDDYY, u'/', false},
        {u"12/31/9x", L::MMDDYY, u'/', false},
    };
    // The layout is printed as well because the same text, such as 12/31/99, appears under several
    // layouts and would not tell which row failed.
    for (const auto& c : cases)
        EXPECT_EQ(IsDate(c.text, c.layout, c.separator), c.valid)
            << std::string(c.text.begin(), c.text.end()) << " layout "
            << static_cast<int>(c.layout);
}

// The flag of IsTime demands seconds rather than allowing them: 12:30 fails when it is true.
TEST(FieldChecks, TimesAndAmPm)
{
    EXPECT_TRUE(IsTime(u"23:59", false));
    EXPECT_FALSE(IsTime(u"24:00", false));
    EXPECT_FALSE(IsTime(u"12:60", false));
    EXPECT_FALSE(IsTime(u"1230", false));
    EXPECT_TRUE(IsTime(u"12:30:59", true));
    EXPECT_FALSE(IsTime(u"12:30:60", true));
    EXPECT_FALSE(IsTime(u"12:30", true));
    // One blank before AM or PM is allowed, two are not, and case does not matter.
    EXPECT_TRUE(IsAmPm(u" PM"));
    EXPECT_TRUE(IsAmPm(u"am"));
    EXPECT_FALSE(IsAmPm(u"  PM"));
    EXPECT_FALSE(IsAmPm(u"PX"));
    EXPECT_FALSE(IsAmPm(u"P"));

    // HH:MM (19) and HH:MM:SS (20) as export tests.
    const struct {
        // The hour takes two places, so a blank may stand for its first digit (" 9:30") but may
        // not be left out ("9:30"). Trailing blanks and an AM/PM mark are accepted, anything after
        // the mark is not.
        std::u16string value;
        int type;
        bool valid;
    } cases[] = {
        {u"09:30", 19, true},     {u" 9:30", 19, true},       {u"09:30 PM", 19, true},
        {u"09:30pm", 19, true},   {u"09:30   ", 19, true},    {u"9:30", 19, false},
        {u"24:00", 19, false},    {u"09:30 XM", 19, false},   {u"09:30 PM X", 19, false},
        {u"09:30:15", 20, true},  {u"09:30:15 am", 20, true}, {u"09:30", 20, false},
        {u"09:30:75", 20, false},
    };
    // Valid rows must pass with an empty literal and length 0, so the time types may depend on
    // neither.
    for (const auto& c : cases)
        EXPECT_EQ(ExportTestResult(c.type, c.value, u"", 0), c.valid)
            << std::string(c.value.begin(), c.value.end());
}

// The two readers name a line differently: ValueAtLine takes its 1-based number, ValueInLine the
// offset of its first character.
TEST(FieldChecks, ValuesAtAndPastTheLineEnd)
{
    // The lines start at offsets 0, 7 (five letters and CR LF) and 11 (two letters and CR LF
    // more); the offsets passed below rest on this.
    const std::u16string page = u"ABCDE\r\nXY\r\nLAST";
    // Column 5, counted from 1, and length 3.
    const FieldPlace atColumn5{0, 5, 3};
    // The line's last character stands in the field's column: read both ways.
    EXPECT_EQ(ValueAtLine(page, 1, atColumn5), u"E");
    EXPECT_EQ(ValueInLine(page, 0, atColumn5), u"E");
    // The column lies beyond the line's end.
    EXPECT_EQ(ValueAtLine(page, 2, atColumn5), u"");
    // Only ValueInLine fills a field that starts past the line's end with blanks up to its length.
    // A field that starts inside the line is cut short instead, as the lone "E" above shows.
    EXPECT_EQ(ValueInLine(page, 7, atColumn5), u"   ");
    // Inside the line, cut at its end.
    EXPECT_EQ(ValueAtLine(page, 1, FieldPlace{0, 2, 10}), u"BCDE");
    EXPECT_EQ(ValueInLine(page, 0, FieldPlace{0, 2, 10}), u"BCDE");
    // The last line counts although no line end closes it.
    EXPECT_EQ(ValueAtLine(page, 3, FieldPlace{0, 1, 2}), u"LA");
    // No such line, no length, no column.
    EXPECT_EQ(ValueAtLine(page, 4, FieldPlace{0, 1, 2}), u"");
    EXPECT_EQ(ValueAtLine(page, 1, FieldPlace{0, 1, 0}), u"");
    // Column 0 lies before the first column, so even ValueInLine gives nothing here rather than
    // blanks.
    EXPECT_EQ(ValueInLine(page, 0, FieldPlace{0, 0, 3}), u"");
    // An LF ends a line with or without CRs before it; a CR inside a line (an overprint)
    // starts a line of its own, as it is drawn.
    EXPECT_EQ(ValueAtLine(u"A\nB\rC", 1, FieldPlace{0, 1, 5}), u"A");
    EXPECT_EQ(ValueAtLine(u"A\nB\r__\nC", 2, FieldPlace{0, 1, 5}), u"B");
    EXPECT_EQ(ValueAtLine(u"A\nB\r__\nC", 3, FieldPlace{0, 1, 5}), u"__");
    EXPECT_EQ(ValueAtLine(u"A\nB\r__\nC", 4, FieldPlace{0, 1, 5}), u"C");
    // Several CRs directly before an LF make one line end with it; otherwise B would be on a later
    // line.
    EXPECT_EQ(ValueAtLine(u"A\r\r\nB", 2, FieldPlace{0, 1, 5}), u"B");
    EXPECT_EQ(ValueInLine(u"AB\nCD", 0, FieldPlace{0, 1, 5}), u"AB");
    EXPECT_EQ(nextLineStart(page, 0), 7u);
    EXPECT_EQ(nextLineStart(page, 11), std::u16string_view::npos);
    // The closing CR LF opens no empty line, so the result is npos and not offset 3.
    EXPECT_EQ(nextLineStart(u"A\r\n", 0), std::u16string_view::npos) << "no line after it";
}

// Lengths and columns at the 32-bit maximum must neither size a buffer nor overflow when added
// together.
TEST(FieldChecks, ServerLengthsNeverSizeAHugeValue)
{
    const FieldPlace huge{0, 1, 0x7FFFFFFF};
    // The blanks for a missing value stop at kMaxFieldLength; uncapped, they would take about 4 GB
    // of 16-bit characters.
    EXPECT_EQ(ValueInLine(u"", 0, huge).size(), static_cast<std::size_t>(kMaxFieldLength));
    EXPECT_EQ(ValueAtLine(u"AB", 1, huge), u"AB");
    EXPECT_EQ(ValueInLine(u"AB", 0, FieldPlace{0, 0x7FFFFFFF, 2}), u"  ");
    // False although value and literal are equal: the value is padded before the comparison and
    // the literal is not. The call must also return without building a string of the full length.
    EXPECT_FALSE(IndexTestResult(4, u"A", u"A", 0x7FFFFFFF));
}

// Type 1 ignores trailing blanks but needs a digit, while type 2 takes even an empty value. For
// type 9 the trailing blank counts: "AB " passes and "AB" fails. Types 0 and 10 lie outside the
// known range and fail.
TEST(FieldChecks, IndexFieldTypes)
{
    const struct {
        int type;
        std::u16string value;
        bool valid;
    } cases[] = {
        {1, u"123  ", true},      {1, u"   ", false},       {1, u"12a", false},
        {2, u"", true},           {3, u"12/31/99", true},   {4, u"12/31/1999", true},
        {5, u"99/12/31", true},   {6, u"1999/12/31", true}, {7, u"31/12/99", true},
        {8, u"31/12/1999", true}, {7, u"12/31/99", false},  {9, u"AB ", true},
        {9, u"AB", false},        {0, u"X", false},         {10, u"X", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IndexFieldValid(c.type, c.value), c.valid) << "type " << c.type;
}

// Test types are numbered apart from field types: 12/31/99 is type 3 as an index field but type 7
// here, where type 3 accepts any text.
TEST(FieldChecks, IndexTests)
{
    const struct {
        int type;
        std::u16string value;
        std::u16string literal;
        // For the literal type the length decides the result: "AB" at length 5 becomes "AB" and
        // three blanks, which equals only a literal that already carries those blanks.
        int length;
        bool result;
    } cases[] = {
        {1, u"1,234", u"", 5, true},
        {2, u"  \t", u"", 3, true},
        {2, u" x ", u"", 3, false},
        {3, u"anything", u"", 8, true},
        {4, u"AB", u"AB   ", 5, true},
        {4, u"AB", u"AB", 5, false}, // the value is padded to the length first
        {5, u"ABC", u"", 3, true},
        {5, u"AB1", u"", 3, false},
        {5, u"", u"", 3, false},
        {6, u"*-/", u"", 3, true},
        {6, u"*A", u"", 2, false},
        {6, u"* ", u"", 2, false},
        {7, u"12/31/99", u"", 8, true},
        {9, u"99/12/31", u"", 8, true},
        {10, u"1999/12/31", u"", 10, true},
        {11, u"31/12/99", u"", 8, true},
        {12, u"31/12/1999", u"", 10, true},
        {13, u"A B", u"", 3, true},
        {14, u"A", u"", 1, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IndexTestResult(c.type, c.value, c.literal, c.length), c.result)
            << "test type " << c.type;
}

// Export tests have a third numbering: 7 is the year-first date here. Type 9 wants dashes and
// rejects slashes, and the unknown type 22 fails.
TEST(FieldChecks, ExportTests)
{
    const struct {
        int type;
        std::u16string value;
        bool result;
    } cases[] = {
        {0, u"", true},
        {1, u"   ", true},
        {2, u"12.50\f", true},   // Currency looks at the value without its trailing white space
        {17, u"12.50\f", false}, // Numeric at the whole value
        {17, u"12.50  ", true},
        {21, u"0", true},
        {21, u"", false},
        {3, u"12/31/99", true},
        {5, u"31/12/99", true},
        {7, u"99/12/31", true},
        {9, u"12-31-99", true},
        {9, u"12/31/99", false},
        {14, u"1999-12-31", true},
        {15, u"A B", true},
        {18, u"!?", true},
        {18, u"", false},
        {22, u"x", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExportTestResult(c.type, c.value, u"", 0), c.result) << "type " << c.type;
    // Type 16 compares a literal: "OK" is padded to length 4 and matches "OK" with two blanks, but
    // not the bare "OK" of the next check.
    EXPECT_TRUE(ExportTestResult(16, u"OK", u"OK  ", 4));
    EXPECT_FALSE(ExportTestResult(16, u"OK", u"OK", 4));
}

} // namespace
} // namespace lens
