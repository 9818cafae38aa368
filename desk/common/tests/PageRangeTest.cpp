// The page range that printing, export and mail take, and the page numbers and columns typed
// into a box: each fault's message, found in the order the check walks the items and their
// fields. Nothing is read in part: a text either names its pages whole or is refused.
#include "desk/common/PageRange.h"
#include "desk/common/TypedNumber.h"

#include <gtest/gtest.h>

namespace desk::test {
namespace {

TEST(TypedNumber, ReadsDigitsAloneAndNamesWhatElseItHolds)
{
    using F = TypedNumberFault;
    const struct {
        const char* text;
        std::int32_t value;
        std::optional<F> fault;
    } cases[] = {
        {"12", 12, std::nullopt},
        {" 7\t", 7, std::nullopt},
        {"0", 0, std::nullopt},
        {"2147483647", 2147483647, std::nullopt},
        {"2147483648", 0, F::TooLarge},
        {"99999999999999999999", 0, F::TooLarge},
        {"", 0, F::Empty},
        {"  ", 0, F::Empty},
        {"2.5", 0, F::Fraction},
        {"10.5", 0, F::Fraction},
        {".5", 0, F::Fraction},
        {"5.", 0, F::Fraction},
        {"-1", 0, F::Negative},
        {"-2.5", 0, F::Negative},
        {"1-", 0, F::NotANumber},
        {"3-1", 0, F::NotANumber},
        {"1 2", 0, F::NotANumber},
        {"12abc", 0, F::NotANumber},
        {"+3", 0, F::NotANumber},
        {"1e1", 0, F::NotANumber},
        {"1.2.3", 0, F::NotANumber},
        {".", 0, F::NotANumber},
        {"-", 0, F::NotANumber},
    };
    for (const auto& c : cases) {
        const TypedNumber read = readTypedNumber(QString::fromLatin1(c.text));
        EXPECT_EQ(read.value, c.value) << '"' << c.text << '"';
        EXPECT_EQ(read.fault, c.fault) << '"' << c.text << '"';
    }
    EXPECT_EQ(typedNumberFaultText(QStringLiteral(" 2.5 "), F::Fraction),
              "\"2.5\" is not a whole number");
    EXPECT_EQ(typedNumberFaultText(QStringLiteral("2147483648"), F::TooLarge),
              "\"2147483648\" is larger than any number taken (2147483647)");
}

TEST(PageRange, NamesTheFirstFault)
{
    const QString ok;
    const QString outOfOrder = QStringLiteral("Range expressions are out of order.");
    const QString invalid = QStringLiteral("Invalid range expression.");
    const QString emptyItem = QStringLiteral("Empty expression in range.");
    const QString emptyField = QStringLiteral("Empty field in range expression.");
    const QString nonNumeric = QStringLiteral("Non-numeric field in range expression.");
    const QString tooHigh = QStringLiteral("Range field is greater than number of pages.");
    const QString zero = QStringLiteral("\"0\" names no page; page numbers start at 1.");
    const auto negative = [](const char* n) {
        return u'"' + QString::fromLatin1(n) +
               QStringLiteral("\" is a negative number; page numbers start at 1.");
    };
    const auto fraction = [](const char* n) {
        return u'"' + QString::fromLatin1(n) +
               QStringLiteral("\" is not a whole number; page numbers start at 1.");
    };
    const struct {
        const char* range;
        std::int32_t pages;
        QString fault;
    } cases[] = {
        {"1, 3-5 ,7", 7, ok},
        {"1, 3-5 ,7", 6, tooHigh},
        {"  2 - 2  ", 3, ok},
        {"40", 40, ok},
        // A page below 1 is named as such, never as an order or an empty field.
        {"0", 7, zero},
        {"0-2", 7, zero},
        {"-1", 7, negative("-1")},
        {" -5 ", 7, negative("-5")},
        {"3,2", 7, outOfOrder},
        {"1,1", 7, outOfOrder},
        {"2-4,4", 7, outOfOrder},
        {"2-1", 7, invalid},
        {"3-1", 40, invalid},
        {"1-2-3", 7, invalid},
        {"-1-3", 7, negative("-1")},
        {"a-2-3", 7, nonNumeric},
        {"1,,2", 7, emptyItem},
        {"1,", 7, emptyItem},
        {",1", 7, emptyItem},
        {"5-", 7, emptyField},
        {"1-", 40, emptyField},
        {"- 5", 7, negative("-5")},
        {"-", 7, emptyField},
        {"-x", 7, emptyField},
        {"a-2", 7, nonNumeric},
        {"1 2", 40, nonNumeric},
        {"+2", 7, nonNumeric},
        // A decimal point is no separator of two pages, nor a page rounded.
        {"2.5", 40, fraction("2.5")},
        {"1-10.5", 40, fraction("10.5")},
        {"2147483648", 40, tooHigh},
        {"99999999999", 7, tooHigh},
        {"1-99999999999", 7, tooHigh},
    };
    for (const auto& c : cases) {
        const std::optional<QString> fault = pageRangeFault(QString::fromLatin1(c.range), c.pages);
        EXPECT_EQ(fault.value_or(QString()), c.fault) << '"' << c.range << "\" on " << c.pages;
    }
    EXPECT_EQ(rangeBoxFault(QStringLiteral("  "), 7), QStringLiteral("Range is required"));
    EXPECT_EQ(rangeBoxFault(QStringLiteral(" 2-3 "), 7), std::nullopt);
}

// The user may see no page after page 5: a range is refused only when every item starts past
// it, for it would print or export nothing; one that reaches a page before it is the user's.
TEST(PageRange, ARangeOfWithheldPagesAloneIsRefused)
{
    const QString refused = QStringLiteral(" names only pages withheld from you: page level "
                                           "security lets you see no page after page 5.");
    const struct {
        const char* range;
        bool refused;
    } cases[] = {
        {"1-25", false}, {"3-8", false}, {"5", false},    {"2,7-9", false},
        {"6-10", true},  {"7", true},    {"6,8-9", true}, {" 7 ", true},
    };
    for (const auto& c : cases) {
        const QString range = QString::fromLatin1(c.range);
        EXPECT_EQ(withheldRangeFault(range, 5),
                  c.refused
                      ? std::optional(QStringLiteral("The range ") + range.trimmed() + refused)
                      : std::nullopt)
            << c.range;
    }
}

} // namespace
} // namespace desk::test
