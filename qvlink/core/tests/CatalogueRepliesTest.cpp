#include "qvlink/core/session/CatalogueReplies.h"
#include "testing/HexBytes.h"

#include <gtest/gtest.h>

#include <functional>

#include <optional>

using qvtest::field;
using qvtest::fromHex;
using qvtest::le16;
using qvtest::le32;

namespace {

const std::string kHeader = fromHex("02 46 00 00");

std::string nameListReply(std::uint16_t count, std::initializer_list<std::string_view> names,
                          std::size_t width)
{
    std::string r = kHeader + le16(count);
    for (std::string_view n : names)
        r += field(n, width);
    return r;
}

std::string textBlock(std::string_view bytes)
{
    return kHeader + le32(static_cast<std::uint32_t>(bytes.size())) + std::string(bytes);
}

} // namespace

TEST(CatalogueReplies, NameListTrimmedOrAsSent)
{
    const std::string reply = nameListReply(2, {"SALES   ", "HR"}, 9);
    EXPECT_EQ(qvlink::readNameList(reply, 9, 999, true), (std::vector<std::string>{"SALES", "HR"}));
    EXPECT_EQ(qvlink::readNameList(reply, 9, 999, false),
              (std::vector<std::string>{"SALES   ", "HR"}));
    // A name that fills its record has no terminator and ends with the record.
    EXPECT_EQ(qvlink::readNameList(kHeader + le16(1) + "ABCDEFGHI", 9, 1, false),
              (std::vector<std::string>{"ABCDEFGHI"}));
}

TEST(CatalogueReplies, CountsThatDoNotFitAreFailedReplies)
{
    // Three records announced, two sent.
    EXPECT_FALSE(qvlink::readNameList(nameListReply(3, {"A", "B"}, 9), 9, 999, true));
    // More records than the request asked for: every record the bytes hold is taken.
    EXPECT_EQ(qvlink::readNameList(nameListReply(2, {"A", "B"}, 9), 9, 1, true),
              (std::vector<std::string>{"A", "B"}));
    // No count at all.
    EXPECT_FALSE(qvlink::readNameList(kHeader, 9, 999, true));
    // An empty list is a list.
    EXPECT_EQ(qvlink::readNameList(nameListReply(0, {}, 9), 9, 999, true),
              std::vector<std::string>{});
}

// A later page of a walk goes onto the list already held, its repeated first entry left out
// and any other first entry kept; the count returned is the page's own, the left-out record
// included.
TEST(CatalogueReplies, PagesAppendOntoTheListHeld)
{
    std::string held = "A";
    const std::function<bool(const std::string&)> repeatsHeld = [&](const std::string& name) {
        return name == held;
    };
    std::vector<std::string> list{"A"};
    EXPECT_EQ(
        qvlink::appendNameList(nameListReply(3, {"A", "B  ", "C"}, 9), 9, true, &repeatsHeld, list),
        std::optional<std::size_t>{3});
    EXPECT_EQ(list, (std::vector<std::string>{"A", "B", "C"}));
    // A page of the repeat alone adds nothing.
    held = "C";
    EXPECT_EQ(qvlink::appendNameList(nameListReply(1, {"C"}, 9), 9, true, &repeatsHeld, list),
              std::optional<std::size_t>{1});
    EXPECT_EQ(list.size(), 3u);
    // The held entry was deleted meanwhile: the page's first entry is new and stays.
    EXPECT_EQ(qvlink::appendNameList(nameListReply(2, {"D", "E"}, 9), 9, true, &repeatsHeld, list),
              std::optional<std::size_t>{2});
    EXPECT_EQ(list, (std::vector<std::string>{"A", "B", "C", "D", "E"}));
    // No reply, or one cut short, is a failed page.
    EXPECT_FALSE(qvlink::appendNameList(std::nullopt, 9, true, nullptr, list));
    EXPECT_FALSE(qvlink::appendNameList(nameListReply(2, {"D"}, 9), 9, true, nullptr, list));
}

TEST(CatalogueReplies, TextBlocks)
{
    // As sent: empty texts kept, a last text without terminator runs to the block's end.
    EXPECT_EQ(qvlink::readTextBlock(textBlock(std::string("a.TXT\0\0b .TXT\0c", 15))),
              (std::vector<std::string>{"a.TXT", "", "b .TXT", "c"}));
    // Trimmed with the blank ones left out: a block of blanks is an empty list.
    EXPECT_EQ(qvlink::readTrimmedTexts(textBlock(std::string("ARCH01  \0   \0ARCH02\0", 20)), 999),
              (std::vector<std::string>{"ARCH01", "ARCH02"}));
    EXPECT_EQ(qvlink::readTrimmedTexts(textBlock(std::string("  \0 \0", 5)), 999),
              std::vector<std::string>{});
    // A byte count beyond the reply.
    EXPECT_FALSE(qvlink::readTextBlock(kHeader + le32(10) + "abc"));
    // More texts than asked: all of them.
    EXPECT_EQ(qvlink::readTrimmedTexts(textBlock(std::string("A\0B\0", 4)), 1),
              (std::vector<std::string>{"A", "B"}));
}

TEST(CatalogueReplies, CustomIndexInformation)
{
    // 4 id; 8 description (128); 136 table (128); 264 field definitions (192); 456 order by.
    const std::string reply = kHeader + le32(static_cast<std::uint32_t>(-7)) +
                              field("Invoices by customer", 128) + field("INVOICES", 128) +
                              field("CUSTNO,AMOUNT", 192) + field("CUSTNO", 128);
    const auto info = qvlink::readCustomIndexInfo(reply);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->id, "-7");
    EXPECT_EQ(info->description, "Invoices by customer");
    EXPECT_EQ(info->tableName, "INVOICES");
    EXPECT_EQ(info->fieldDefinitions, "CUSTNO,AMOUNT");
    EXPECT_EQ(info->orderBy, "CUSTNO");

    // The order-by text is cut to the 255 characters a caller's buffer holds.
    const std::string longOrder = reply.substr(0, 456) + std::string(300, 'o');
    EXPECT_EQ(qvlink::readCustomIndexInfo(longOrder)->orderBy, std::string(255, 'o'));
    EXPECT_FALSE(qvlink::readCustomIndexInfo(reply.substr(0, 400)));
}
