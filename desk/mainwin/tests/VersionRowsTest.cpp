// The texts of a version row and what is read back from them, and the retrieval limit.
#include "desk/mainwin/VersionRows.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/ListView.h"

#include <gtest/gtest.h>

namespace desk::versions {
namespace {

TEST(VersionRowsTest, TheColumnsOfAVersionRow)
{
    // Only the first four characters of the time are shown, so 08300012 becomes 0830.
    EXPECT_EQ(CatalogDateTime(QStringLiteral("20240105"), QStringLiteral("08300012")),
              QStringLiteral("20240105 0830"));
    // A time of three characters is dropped whole, yet the separating space after the date stays.
    EXPECT_EQ(CatalogDateTime(QStringLiteral("20240105"), QStringLiteral("123")),
              QStringLiteral("20240105 "));

    // Numbers are padded on the left to ten characters: 7 gets nine spaces.
    EXPECT_EQ(VersionText(7), QStringLiteral("         7"));
    EXPECT_EQ(VersionText(1234567890), QStringLiteral("1234567890"));
    // With its sign this number has eleven characters; the text keeps the first ten, so the final
    // 0 is lost.
    EXPECT_EQ(VersionText(-1234567890), QStringLiteral("-123456789"));
    // A space sorts before a digit, so the padded 99 comes before 100; unpadded, "99" would sort
    // after "100".
    EXPECT_LT(VersionText(99).compare(VersionText(100)), 0) << "the text order is the numeric one";
}

TEST(VersionRowsTest, ARowShowsItsValuesAndHoldsThemTyped)
{
    // Declared before the list, which is given its address, so the images are destroyed after it.
    const ui::ImageList images = ui::ImageList::stock({"Version"});
    ui::ListView list;
    list.setSmallIcons(&images);
    for (int i = 0; i < 5; ++i)
        list.addColumn(QString::number(i), 1000);
    EXPECT_EQ(versionValuesOf(*list.add(QString(), QStringLiteral("20240105 0830"))), std::nullopt)
        << "a row that was given none";

    // The size 3221225472 exceeds 2147483647, the signed 32-bit maximum, so narrowing it to that
    // type would fail the checks below.
    ui::ListItem& row = *addVersionRow(
        list, {QStringLiteral("20240105 0830"), QStringLiteral("20240104"), QStringLiteral("1200")},
        {123456789, 3221225472}, {QStringLiteral("20240105"), QStringLiteral("08300012")});
    EXPECT_EQ(row.text(), QStringLiteral("20240105 0830"));
    EXPECT_EQ(row.subItem(2), QStringLiteral("1200"));
    EXPECT_EQ(row.subItem(kSizeColumn), versionSizeText(3221225472u));
    EXPECT_EQ(row.subItem(kVersionColumn), QStringLiteral(" 123456789"));
    // What is read back is what was kept, not the texts.
    row.setSubItem(kSizeColumn, QStringLiteral("1"));
    row.setSubItem(kVersionColumn, QStringLiteral("2"));
    const std::optional<VersionValues> values = versionValuesOf(row);
    ASSERT_TRUE(values.has_value());
    EXPECT_EQ(values->number, 123456789);
    EXPECT_EQ(values->size, 3221225472);
    // The stamp keeps all eight characters of the time, though the first column shows only 0830.
    EXPECT_EQ(versionStampOf(row),
              (VersionStamp{QStringLiteral("20240105"), QStringLiteral("08300012")}));
}

TEST(VersionRowsTest, TheRetrievalLimit)
{
    struct Case {
        const char* text;
        std::int32_t limit;
    };
    // A leading number is enough, halves round to the even neighbour (2.5 to 2, 3.5 to 4),
    // negative or unreadable text gives 0, and a number too large for 32 bits means all versions.
    for (const Case& c :
         {Case{"50", 50}, Case{"all", kAllVersions}, Case{"ALL", kAllVersions}, Case{"0", 0},
          Case{"abc", 0}, Case{"", 0}, Case{" 12 versions", 12}, Case{"2.5", 2}, Case{"3.5", 4},
          Case{"-4", 0}, Case{"99999999999", kAllVersions}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(RetrievalLimit(QString::fromLatin1(c.text)), c.limit);
    }
}

} // namespace
} // namespace desk::versions
