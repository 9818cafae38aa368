/*
 * Checks the conversions between CIndexLevel and its text, number and export forms. Unknown input
 * is not an error in any of them but becomes Other.
 */
#include "qvlink/core/records/IndexLevel.h"

#include <gtest/gtest.h>

using namespace qvlink;

TEST(IndexLevel, TextIsReadByItsFirstCharacterAndShownAsPDU)
{
    struct Case {
        const char* text;
        CIndexLevel level;
        const char* shown;
    } cases[] = {
        {"P", CIndexLevel::Page, "P"},   {"page", CIndexLevel::Page, "P"},
        {"D", CIndexLevel::Detail, "D"}, {"detail", CIndexLevel::Detail, "D"},
        {"U", CIndexLevel::Other, "U"},  {"x", CIndexLevel::Other, "U"},
        {"", CIndexLevel::Other, "U"},   {" P", CIndexLevel::Other, "U"},
        {"1", CIndexLevel::Other, "U"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(indexLevelFromText(c.text), c.level) << c.text;
        EXPECT_STREQ(indexLevelText(indexLevelFromText(c.text)), c.shown) << c.text;
    }
}

TEST(IndexLevel, NumbersOtherThanOneAndTwoAreOther)
{
    EXPECT_EQ(indexLevelFromInt(1), CIndexLevel::Page);
    EXPECT_EQ(indexLevelFromInt(2), CIndexLevel::Detail);
    for (int n : {0, 3, -1, 80}) {
        EXPECT_EQ(indexLevelFromInt(n), CIndexLevel::Other) << n;
        // The cast makes values that may match no enumerator, so the text function needs a
        // fallback.
        EXPECT_STREQ(indexLevelText(static_cast<CIndexLevel>(n)), "U") << n;
    }
}

TEST(IndexLevel, ExportFieldsStoreZeroForPageAndOneForDetail)
{
    EXPECT_STREQ(exportLevelText(CIndexLevel::Page), "0");
    EXPECT_STREQ(exportLevelText(CIndexLevel::Detail), "1");
    // Other shares "0" with Page, so it comes back as Page after an export and a read.
    EXPECT_STREQ(exportLevelText(CIndexLevel::Other), "0");
    EXPECT_EQ(indexLevelFromExportText("0"), CIndexLevel::Page);
    EXPECT_EQ(indexLevelFromExportText("1"), CIndexLevel::Detail);
    // The whole text has to match: "10" is Other although it starts with 1, unlike
    // indexLevelFromText, which looks at the first character.
    for (const char* t : {"", "2", "P", "10", "01"})
        EXPECT_EQ(indexLevelFromExportText(t), CIndexLevel::Other) << t;
}
