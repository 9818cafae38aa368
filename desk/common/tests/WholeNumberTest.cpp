// Whole numbers as the lists show them: digits with a sign and blanks around, in 32 bits.
#include "desk/common/WholeNumber.h"

#include <gtest/gtest.h>

namespace desk {
namespace {

TEST(WholeNumberTest, DigitsWithinThirtyTwoBitsAreAWholeNumber)
{
    const struct {
        const char* text;
        std::optional<std::int32_t> number;
    } cases[] = {
        {"12", 12},
        {" 007 ", 7},
        {"-3", -3},
        {"+4", 4},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"2147483648", std::nullopt},
        {"1x", std::nullopt},
        {"12.0", std::nullopt},
        {"1 2", std::nullopt},
        {"", std::nullopt},
        {" ", std::nullopt},
        {"-", std::nullopt},
        {"0x10", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(wholeNumber(QString::fromLatin1(c.text)), c.number) << '"' << c.text << '"';
}

} // namespace
} // namespace desk
