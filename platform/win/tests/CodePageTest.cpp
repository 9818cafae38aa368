/*
 * Pins down the conversions between single bytes of the Windows-1252 code page, UTF-16 and UTF-8.
 * The full byte range goes out and back first, then a fixed table checks the part where the code
 * page departs from Latin-1. The remaining tests cover what has no exact counterpart: replaced
 * characters, refused exact conversions, malformed input, case folding and the ASCII shortcut.
 */
#include "platform/win/CodePage.h"

#include <gtest/gtest.h>

using namespace win;

TEST(CodePage, EveryByteRoundTripsThroughUtf16AndUtf8)
{
    // Byte 0 is among them, so a conversion that stopped at a terminator would fail the size check
    // below.
    std::string all;
    for (int b = 0; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    const std::u16string wide = ansiToUtf16(all);
    ASSERT_EQ(wide.size(), 256u);
    for (int b = 0; b < 256; ++b)
        EXPECT_EQ(wide[b], ansiToUnicode(static_cast<unsigned char>(b))) << b;
    // A long plain text with one byte the code page maps elsewhere at its end.
    EXPECT_EQ(ansiToUtf16(std::string(40, 'a') + "\x80"), std::u16string(40, u'a') + u"\u20AC");
    EXPECT_EQ(utf16ToAnsi(wide), all);
    EXPECT_EQ(utf8ToAnsi(ansiToUtf8(all)), all);
    EXPECT_EQ(utf8ToUtf16(ansiToUtf8(all)), wide);
}

TEST(CodePage, HighControlRangeMapsToWindows1252Characters)
{
    // Indexed by byte minus 0x80, so 0x80 gives U+20AC. The code page assigns no character to
    // 0x81, 0x8D, 0x8F, 0x90 and 0x9D; they map to the control of the same number, which keeps the
    // round trip lossless.
    const char16_t expected[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                   0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                   0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                   0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    for (int b = 0x80; b <= 0x9F; ++b)
        EXPECT_EQ(ansiToUnicode(static_cast<unsigned char>(b)), expected[b - 0x80]) << b;
    EXPECT_EQ(ansiToUnicode(0xA0), 0x00A0);
    EXPECT_EQ(ansiToUnicode(0xFF), 0x00FF);
}

TEST(CodePage, CharactersOutsideTheCodePageBecomeTheReplacement)
{
    EXPECT_EQ(utf16ToAnsi(u"a\u4E2Db"), "a?b");
    EXPECT_EQ(utf16ToAnsi(u"\U0001F600", '_'), "_"); // a surrogate pair is one character
    EXPECT_EQ(utf8ToAnsi("\xE2\x82\xAC"), "\x80");   // euro sign
}

TEST(CodePage, AnExactConversionGivesNothingForACharacterOutsideTheCodePage)
{
    // The question mark in the input is a real one, so finding '?' in the result cannot serve as
    // the sign of a failed conversion.
    EXPECT_EQ(utf16ToAnsiExact(u"M\u00E4rz \u20AC?.txt"),
              std::optional<std::string>("M\xE4rz \x80?.txt"));
    EXPECT_EQ(utf16ToAnsiExact(u"\u0081"), std::optional<std::string>("\x81"));
    // Empty text converts to an engaged, empty optional, distinct from the nothing returned on
    // failure.
    EXPECT_EQ(utf16ToAnsiExact(u""), std::optional<std::string>(""));
    EXPECT_FALSE(utf16ToAnsiExact(u"\u041E\u0442\u0447\u0451\u0442.txt"));
    EXPECT_FALSE(utf16ToAnsiExact(u"a\U0001F600"));
}

TEST(CodePage, MalformedUtf8DecodesToReplacementCharacter)
{
    EXPECT_EQ(utf8ToUtf16("a\xC3"), u"a\uFFFD");          // truncated sequence
    EXPECT_EQ(utf8ToUtf16("\xC0\xAF"), u"\uFFFD\uFFFD");  // overlong form
    // Only the last unit is checked: the count of replacements is left open, but the text after
    // the bad bytes must survive.
    EXPECT_EQ(utf8ToUtf16("\xED\xA0\x80x").back(), u'x'); // encoded surrogate, then text
    EXPECT_EQ(utf16ToUtf8(u"\xD800"), "\xEF\xBF\xBD");
}

TEST(CodePage, CaseFoldingCoversAccentedLetters)
{
    // The capital of 0xFF is U+0178, which sits at 0x9F, so a fixed offset of 0x20 does not work.
    // The division sign 0xF7 has no capital and stays.
    EXPECT_EQ(ansiToUpper("abc\xE9\x9A\xFF\xF7"), "ABC\xC9\x8A\x9F\xF7");
    EXPECT_EQ(ansiToLower("ABC\xC9\xD7"), "abc\xE9\xD7");
    EXPECT_TRUE(ansiEqualNoCase("Software\\Velmora", "SOFTWARE\\velmora"));
    EXPECT_FALSE(ansiEqualNoCase("abc", "abd"));
    EXPECT_FALSE(ansiEqualNoCase("abc", "ab"));
}

// The ASCII pass tells a unit beyond ASCII wherever it stands in a text of any length (the
// widened loop takes blocks, the rest a unit at a time), and narrows plain text as it is.
TEST(CodePage, TheAsciiPassFindsAUnitBeyondAsciiWhereverItStands)
{
    // Lengths just below, at and just above 8 and 16 exercise both whole blocks and leftovers.
    for (const std::size_t length : {1u, 7u, 8u, 15u, 16u, 17u, 33u, 64u, 100u}) {
        std::u16string text(length, u'a');
        for (std::size_t i = 0; i < length; ++i)
            text[i] = static_cast<char16_t>(u'a' + i % 26);
        std::string out(length, '\0');
        ASSERT_TRUE(win::asciiToAnsi(text, out.data())) << length;
        EXPECT_EQ(out, win::utf16ToAnsi(text)) << length;
        for (const char16_t beyond : {u'\u0080', u'\u00E9', u'\u20AC', u'\xD83D'}) {
            for (std::size_t at = 0; at < length; ++at) {
                std::u16string marked = text;
                marked[at] = beyond;
                EXPECT_FALSE(win::asciiToAnsi(marked, out.data()))
                    << length << " at " << at << " unit " << static_cast<int>(beyond);
            }
        }
    }
}
