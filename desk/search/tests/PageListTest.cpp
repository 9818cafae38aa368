// Page lists as a search result hands them to the server: runs compressed, items read as
// whole numbers, the first page of a list.
#include "desk/search/PageList.h"

#include <gtest/gtest.h>

namespace desk {
namespace {

TEST(PageListTest, RunsOfThreeOrMoreAreCompressed)
{
    const struct {
        const char* pages;
        const char* compressed;
    } cases[] = {
        {"1,2,3,5,6,7", "1-3,5-7"},
        {"1,2,3,5", "1-3,5"},
        {"3,4", "3,4"},
        {"5,6", "5,6"},
        {"4,9", "4,9"},
        {"7", "7"},
        {"8,7,6", "8,7,6"},
        {"5,5", "5,5"},
        {"007", "7"},
        {" 1 , 2,3", "1-3"},
        {"9,10,11,12,14,15,16,20", "9-12,14-16,20"},
        // Runs cross no gap, however large the numbers.
        {"2147483646,2147483647", "2147483646,2147483647"},
        {"40000,40001,40002", "40000-40002"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pages);
        EXPECT_EQ(CompressPageList(QString::fromLatin1(c.pages)),
                  std::optional<QString>(QString::fromLatin1(c.compressed)));
    }
}

TEST(PageListTest, AListWithAnItemThatIsNoNumberIsRefused)
{
    for (const char* pages : {"", "1,,2", "1,x", "1.5", "1-3", "2147483648"})
        EXPECT_EQ(CompressPageList(QString::fromLatin1(pages)), std::nullopt) << pages;
}

TEST(PageListTest, TheFirstPageIsBeforeTheFirstCommaAndDash)
{
    const struct {
        const char* pages;
        const char* first;
    } cases[] = {{"1-3,5-7", "1"}, {"12", "12"}, {"3,4", "3"}, {"14-16,20", "14"}, {"", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(FirstPageOfList(QString::fromLatin1(c.pages)), QString::fromLatin1(c.first))
            << c.pages;
}

} // namespace
} // namespace desk
