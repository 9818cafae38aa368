// The texts of a version row and what is read back from them, and the retrieval limit.
#include "desk/mainwin/VersionRows.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace desk::versions {
namespace {

TEST(VersionRowsTest, TheColumnsOfAVersionRow)
{
    EXPECT_EQ(CatalogDateTime(QStringLiteral("20240105"), QStringLiteral("08300012")),
              QStringLiteral("20240105 0830"));
    EXPECT_EQ(CatalogDateTime(QStringLiteral("20240105"), QStringLiteral("123")),
              QStringLiteral("20240105 "));

    const QString sep = QLocale::system().groupSeparator();
    EXPECT_EQ(SizeText(0), QString());
    EXPECT_EQ(SizeText(999), QStringLiteral("999"));
    EXPECT_EQ(SizeText(1000), QStringLiteral("1") + sep + QStringLiteral("000"));
    EXPECT_EQ(SizeText(3000000000u), QStringLiteral("3") + sep + QStringLiteral("000") + sep +
                                         QStringLiteral("000") + sep + QStringLiteral("000"))
        << "sizes from 2 GiB on are not negative";

    EXPECT_EQ(VersionText(7), QStringLiteral("         7"));
    EXPECT_EQ(VersionText(1234567890), QStringLiteral("1234567890"));
    EXPECT_EQ(VersionText(-1234567890), QStringLiteral("-123456789"));
    EXPECT_LT(VersionText(99).compare(VersionText(100)), 0) << "the text order is the numeric one";
}

TEST(VersionRowsTest, WhatTheEventsReadBack)
{
    EXPECT_EQ(VersionOfText(QStringLiteral("        42")), 42);
    EXPECT_EQ(VersionOfText(QString()), 0);
    EXPECT_EQ(SizeOfText(SizeText(1234567)), 1234567);
    EXPECT_EQ(SizeOfText(QString()), 0) << "the empty text of a size of 0";
    EXPECT_EQ(static_cast<std::uint32_t>(SizeOfText(SizeText(4294967295u))), 4294967295u);
}

TEST(VersionRowsTest, TheRetrievalLimit)
{
    struct Case {
        const char* text;
        std::int32_t limit;
    };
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
