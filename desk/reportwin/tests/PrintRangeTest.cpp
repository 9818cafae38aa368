// The page range of the Print dialog: each fault's message, found in the order the check
// walks the items and their fields.
#include "desk/reportwin/PageRange.h"

#include <gtest/gtest.h>

namespace desk::test {
namespace {

// Runs pageRangeFault over typed ranges and page counts, one expected message for each. Items must
// rise strictly, each starting above the end of the one before: "2-4,4" is out of order because 4
// is not above 4, and "0" fails the same way even as the first item. A backward item such as "2-1"
// is invalid instead.
TEST(PageRange, NamesTheFirstFault)
{
    const QString ok;
    const QString outOfOrder = QStringLiteral("Range expressions are out of order.");
    const QString invalid = QStringLiteral("Invalid range expression.");
    const QString emptyItem = QStringLiteral("Empty expression in range.");
    const QString emptyField = QStringLiteral("Empty field in range expression.");
    const QString nonNumeric = QStringLiteral("Non-numeric field in range expression.");
    const QString tooHigh = QStringLiteral("Range field is greater than number of pages.");
    const struct {
        const char* range;
        std::int32_t pages;
        QString fault;
    } cases[] = {
        {"1, 3-5 ,7", 7, ok},        {"1, 3-5 ,7", 6, tooHigh},     {"  2 - 2  ", 3, ok},
        {"0", 7, outOfOrder},        {"3,2", 7, outOfOrder},        {"1,1", 7, outOfOrder},
        {"2-4,4", 7, outOfOrder},    {"2-1", 7, invalid},           {"1-2-3", 7, invalid},
        {"a-2-3", 7, nonNumeric},    {"1,,2", 7, emptyItem},        {"1,", 7, emptyItem},
        {",1", 7, emptyItem},        {"-5", 7, emptyField},         {"5-", 7, emptyField},
        {"a-2", 7, nonNumeric},      {"1.5", 7, nonNumeric},        {"+2", 7, nonNumeric},
        {"99999999999", 7, tooHigh}, {"1-99999999999", 7, tooHigh},
    };
    for (const auto& c : cases) {
        // An accepted range gives no value, which value_or turns into the empty text of ok.
        // "a-2-3" answers non-numeric although it also has a field too many; "1-2-3" has only that
        // second fault.
        const std::optional<QString> fault = pageRangeFault(QString::fromLatin1(c.range), c.pages);
        EXPECT_EQ(fault.value_or(QString()), c.fault) << '"' << c.range << "\" on " << c.pages;
    }
}

} // namespace
} // namespace desk::test
