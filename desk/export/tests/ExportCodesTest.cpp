// The export codes: type letters and positions with their three texts, and the reading of
// the row, column and length boxes.
#include "desk/export/ExportCodes.h"

#include <gtest/gtest.h>

namespace desk {
namespace {

using namespace ExportCodes;

// Positions count on from the letter b, so e is 3 and w is 21. Eleven of the 22 letters are
// sampled, each checked from letter to position and back.
TEST(ExportCodes, LettersBToWArePositions0To21WithTheirTexts)
{
    struct Case {
        const char* letter;
        int position;
        const char* list;
        const char* test;
        const char* field;
    };
    // The three texts of a type can differ: e has the word Date in the list text only, and q has
    // its own wording in the test text.
    const Case cases[] = {
        {"b", 0, "Alphanumeric", "Alphanumeric", "Alphanumeric"},
        {"c", 1, "Blank", "Blank", "Blank"},
        {"e", 3, "Date (MM/DD/YY)", "MM/DD/YY", "MM/DD/YY"},
        {"j", 8, "Date (YYYY/MM/DD)", "YYYY/MM/DD", "YYYY/MM/DD"},
        {"k", 9, "Date (MM-DD-YY)", "MM-DD-YY", "MM-DD-YY"},
        {"p", 14, "Date (YYYY-MM-DD)", "YYYY-MM-DD", "YYYY-MM-DD"},
        {"q", 15, "Alphanumeric w/spaces", "Embeded Spaces", "Alphanumeric w/spaces"},
        {"r", 16, "Literal", "Literal", "Literal"},
        {"s", 17, "Numeric", "Numeric", "Numeric"},
        {"v", 20, "HH:MM:SS", "HH:MM:SS", "HH:MM:SS"},
        {"w", 21, "Zero", "Zero", "Zero"},
    };
    // An ASSERT, since a shorter list would make the at() calls below read past its end.
    ASSERT_EQ(TypeListTexts().size(), kTypeCount);
    for (const Case& c : cases) {
        const QString letter = QString::fromLatin1(c.letter);
        EXPECT_EQ(ColumnTypePosition(letter), c.position) << c.letter;
        EXPECT_EQ(ColumnTypeLetter(c.position), letter);
        EXPECT_EQ(TypeListTexts().at(c.position), QString::fromLatin1(c.list));
        EXPECT_EQ(TestListText(c.position), QString::fromLatin1(c.test));
        EXPECT_EQ(FieldListText(letter), QString::fromLatin1(c.field));
    }
}

TEST(ExportCodes, CodesOutsideTheTableHaveNoPosition)
{
    // The letters a and x lie just outside the two ends, B shows that case counts, and bb that the
    // whole text must match.
    for (const char* code : {"", "a", "x", "B", "bb", "0"}) {
        EXPECT_FALSE(ColumnTypePosition(QString::fromLatin1(code))) << code;
        EXPECT_FALSE(FieldListText(QString::fromLatin1(code))) << code;
    }
    EXPECT_EQ(TestListText(22), QString());
    EXPECT_EQ(TestListText(-1), QString());
    // Out of range falls back to position 0, which is also the position of Alphanumeric, so the
    // result alone does not tell the two apart.
    EXPECT_EQ(TestTypePosition(22), 0);
    EXPECT_EQ(TestTypePosition(-3), 0);
    EXPECT_EQ(TestTypePosition(16), 16);
}

TEST(ExportCodes, BoxesShowOneBasedAndStoreWholeNumbersOnly)
{
    struct Case {
        const char* text;
        bool missing;
        std::int32_t position; // stored row or column
        std::int32_t length;
    };
    // An empty box and "1" both store position 0, so only IsMissing separates them. The last row
    // stops at the largest 32-bit value for the position too, not one below it: the limit applies
    // after the 1 is taken off.
    const Case cases[] = {
        {"", true, 0, 0},
        {"0", true, 0, 0},
        {"0.5", true, 0, 0},
        {"1", false, 0, 1},
        {" 7 ", false, 6, 7},
        // What is no whole number stores nothing: the dialogs refuse it first, saying why.
        {"0.6", true, 0, 0},
        {"2.5", true, 0, 0},
        {"12abc", true, 0, 0},
        {"4.5.6", true, 0, 0},
        {".", true, 0, 0},
        {"abc", true, 0, 0},
        {"99999999999", false, 2147483647, 2147483647},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(IsMissing(text), c.missing) << c.text;
        EXPECT_EQ(StoredPosition(text), c.position) << c.text;
        EXPECT_EQ(StoredLength(text), c.length) << c.text;
    }
}

// Small letters are raised, while the dash, colon, tab and accented letter are dropped: of the
// white space tried here, only the plain space stays.
TEST(ExportCodes, PastedNamesKeepCapitalsDigitsUnderscoreAndSpace)
{
    EXPECT_EQ(NameBoxText(QStringLiteral("total amount_1")), QStringLiteral("TOTAL AMOUNT_1"));
    EXPECT_EQ(NameBoxText(QStringLiteral("a-b:c\td\u00e9")), QStringLiteral("ABCD"));
}

} // namespace
} // namespace desk
