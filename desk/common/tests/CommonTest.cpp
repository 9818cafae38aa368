// The Common module's tables: dates, operator and connector codes, key filters, dashed
// numbers.
#include "desk/common/Common.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <utility>

namespace desk::Common {
namespace {

// Month and day need two digits each and the year four. The separators may be mixed in one order
// only: 01/05-2009 passes and 01-05/2009 does not. The all-zero date passes as a whole, though a
// zero month or a zero day alone is refused.
TEST(CommonTest, Dates)
{
    for (const char* valid : {"02/29/2008", "02/29/2000", "01-05-2009", "00/00/0000", "00-00-0000",
                              "12/31/9999", "04/30/2009", "01/05-2009", "01/01/0000"})
        EXPECT_TRUE(IsValidDate(QString::fromLatin1(valid))) << valid;
    for (const char* invalid :
         {"02/29/2009", "02/30/2008", "02/31/2008", "02/29/1900", "04/31/2009", "13/01/2009",
          "00/01/2009", "01/00/2009", "01/5/2009", "1/05/2009", "01-05/2009", "01/05/09",
          "01/05/20091", "ab/cd/efgh", "", "01.05.2009"})
        EXPECT_FALSE(IsValidDate(QString::fromLatin1(invalid))) << invalid;
}

// The date is sent as year, month and day without separators, so 03/07/2001 becomes 20010307. A
// blank may stand for a leading zero and is sent as one, but the place must be filled: "
// 3/07/2001" is read, while "3/07/2001" is one character short and gives an empty text, as does a
// day the month lacks.
TEST(CommonTest, CriteriaDatesComeFromTheMonthDayAndYearTheCheckRead)
{
    const std::pair<const char*, const char*> cases[] = {
        {"03/07/2001", "20010307"}, {"03-07-2001", "20010307"}, {" 3/07/2001", "20010307"},
        {"03/ 7-2001", "20010307"}, {"00/00/0000", "00000000"}, {"12/31/9999", "99991231"},
        {"02/30/2008", ""},         {"3/07/2001", ""},          {"", ""}};
    for (const auto& [typed, sent] : cases)
        EXPECT_EQ(CriteriaDate(QString::fromLatin1(typed)), QString::fromLatin1(sent)) << typed;
}

// A century year is a leap year only when 400 divides it, hence 2000 and not 1900. Year 0 counts
// as one by the same rule.
TEST(CommonTest, LeapYears)
{
    EXPECT_TRUE(IsLeapYear(2008));
    EXPECT_TRUE(IsLeapYear(2000));
    EXPECT_TRUE(IsLeapYear(0));
    EXPECT_FALSE(IsLeapYear(1900));
    EXPECT_FALSE(IsLeapYear(2009));
}

TEST(CommonTest, OperatorsAndConnectorsBothWays)
{
    // The order matters: an operator's place in this list, counted from 1, is its code, so ">=" in
    // fifth place must give 5.
    const char* operators[] = {"=", "!=", ">", "<", ">=", "<=", "BW"};
    for (int code = 1; code <= 7; ++code) {
        const QString text = QString::fromLatin1(operators[code - 1]);
        EXPECT_EQ(OperatorCode(text), code);
        EXPECT_EQ(OperatorText(code), text);
    }
    // The match is exact in case and blanks, and an unknown operator gives -1, whereas an unknown
    // connector below gives 0.
    for (const char* other : {"bw", "Bw", " =", "= ", "=>", "", "AND"})
        EXPECT_EQ(OperatorCode(QString::fromLatin1(other)), -1) << other;
    for (int code : {0, 8, -1, 100})
        EXPECT_EQ(OperatorText(code), QString()) << code;

    EXPECT_EQ(ConnectorCode(QStringLiteral("AND")), 1);
    EXPECT_EQ(ConnectorCode(QStringLiteral("OR")), 2);
    EXPECT_EQ(ConnectorCode(QStringLiteral("END")), 3);
    for (const char* other : {"And", "and", "or", " OR", "", "="})
        EXPECT_EQ(ConnectorCode(QString::fromLatin1(other)), 0) << other;
    EXPECT_EQ(ConnectorText(1), QStringLiteral("AND"));
    EXPECT_EQ(ConnectorText(2), QStringLiteral("OR"));
    // Any code but 1 and 2 reads as END, so the two directions are not exact inverses: an unknown
    // text gives 0, 0 gives END, and END gives 3.
    for (int code : {0, 3, 4, -1})
        EXPECT_EQ(ConnectorText(code), QStringLiteral("END")) << code;
}

TEST(CommonTest, KeyFilters)
{
    struct Row {
        std::int16_t key;
        bool upper, digit, name, decimal, code;
    };
    // Key 8 is Backspace, which the name, decimal and code filters must let through so that typing
    // can be corrected, though it is neither letter nor digit. Small letters pass for names but
    // not for codes. 0xc4 is a capital letter in Latin-1 and is still refused, so only the plain
    // letters A to Z count.
    const Row rows[] = {
        // key        Upper  Digit  Name   Decimal Code
        {8, false, false, true, true, true},      {'A', true, false, true, false, true},
        {'Z', true, false, true, false, true},    {'a', false, false, true, false, false},
        {'z', false, false, true, false, false},  {'0', false, true, true, true, true},
        {'9', false, true, true, true, true},     {'_', false, false, true, false, false},
        {'.', false, false, false, true, false},  {'-', false, false, false, false, false},
        {' ', false, false, false, false, false}, {'@', false, false, false, false, false},
        {'[', false, false, false, false, false}, {0xc4, false, false, false, false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.key);
        EXPECT_EQ(IsUpperLetter(r.key), r.upper);
        EXPECT_EQ(IsDigitChar(r.key), r.digit);
        EXPECT_EQ(IsNameKey(r.key), r.name);
        EXPECT_EQ(IsDecimalKey(r.key), r.decimal);
        EXPECT_EQ(IsCodeKey(r.key), r.code);
    }
}

TEST(CommonTest, DashedNumbers)
{
    // Pins the default locale, so that a point as decimal sign and a comma between thousands do
    // not depend on the machine's settings. It holds for the whole process and is not put back, so
    // tests run later see it too.
    QLocale::setDefault(QLocale::c());
    for (const char* number : {"12-34-56", "123", "1-2", "-5", "1.5", "+7", "1,234"})
        EXPECT_TRUE(IsDashedNumber(QString::fromLatin1(number))) << number;
    // Dashes alone do not make a number; at least one digit must be there, and blanks or letters
    // between the digits spoil it.
    for (const char* other : {"-", "", "--", "12-ab", "1 2-3", "x"})
        EXPECT_FALSE(IsDashedNumber(QString::fromLatin1(other))) << other;
}

// Only blanks are trimmed. A tab stays and ends the trimming, so "A", tab, blank loses just the
// blank.
TEST(CommonTest, TrailingBlanksGoLeadingBlanksStay)
{
    const std::pair<const char*, const char*> cases[] = {
        {"  A B  ", "  A B"}, {"   ", ""}, {"", ""}, {"AB", "AB"}, {"A\t ", "A\t"}};
    for (const auto& [text, kept] : cases)
        EXPECT_EQ(WithoutTrailingBlanks(QString::fromLatin1(text)), QString::fromLatin1(kept))
            << text;
}

} // namespace
} // namespace desk::Common
