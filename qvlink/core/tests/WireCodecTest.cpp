#include "qvlink/core/wire/TextLength.h"
#include "qvlink/core/wire/WireReader.h"
#include "qvlink/core/wire/WireWriter.h"

#include "testing/HexBytes.h"

#include <gtest/gtest.h>

using namespace qvlink;
using qvtest::fromHex;

TEST(WireCodec, IntegersAreLittleEndianAtTheirOffsets)
{
    WireWriter w(12);
    w.u8(0, 0xAB);
    w.i16(1, -2);
    w.u32(3, 0x01020304);
    w.i32(7, -1);
    EXPECT_BYTES_EQ(fromHex("ab feff 04030201 ffffffff 00"), w.data());

    WireReader r(w.data());
    EXPECT_EQ(r.u8(0), 0xAB);
    EXPECT_EQ(r.i16(1), -2);
    EXPECT_EQ(r.u16(1), 0xFFFE);
    EXPECT_EQ(r.u32(3), 0x01020304u);
    EXPECT_EQ(r.i32(7), -1);
    EXPECT_TRUE(r.ok());
}

TEST(WireCodec, TextIsCutToWidthLessOneAndZeroFilled)
{
    struct Case {
        const char* in;
        const char* bytes; // the 5-byte field
        const char* back;
    } cases[] = {
        {"", "00 00 00 00 00", ""},
        {"AB", "41 42 00 00 00", "AB"},
        {"ABCD", "41 42 43 44 00", "ABCD"},
        {"ABCDEFG", "41 42 43 44 00", "ABCD"},
    };
    for (const auto& c : cases) {
        WireWriter w(7);
        w.u8(0, 0xEE);
        w.text(1, 5, c.in);
        w.u8(6, 0xEE);
        EXPECT_BYTES_EQ("\xEE" + fromHex(c.bytes) + "\xEE", w.data()) << c.in;
        WireReader r(w.data());
        EXPECT_EQ(r.text(1, 5), c.back);
    }
    // A text with a NUL inside ends there: the rest of the field is zeros.
    WireWriter nul(5);
    nul.text(0, 5, std::string("A\0BC", 4));
    EXPECT_BYTES_EQ(fromHex("41 00 00 00 00"), nul.data());

    // A field with no terminator is read to its end; bytes after a NUL are ignored.
    const std::string unterminated = fromHex("41 42 43 00 45 46 47 48");
    WireReader r(unterminated);
    EXPECT_EQ(r.text(0, 8), "ABC");
    EXPECT_EQ(r.text(4, 4), "EFGH");
}

TEST(WireCodec, ReadsPastTheEndFailWithoutTouchingMemory)
{
    const std::string bytes = fromHex("01 02 03");
    WireReader r(bytes);
    EXPECT_EQ(r.u16(1), 0x0302);
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(r.u32(0), 0u);
    EXPECT_FALSE(r.ok());

    WireReader t(bytes);
    EXPECT_EQ(t.text(2, 5), "");
    EXPECT_FALSE(t.ok());

    WireReader huge(bytes);
    EXPECT_EQ(huge.bytes(2, SIZE_MAX), "");
    EXPECT_FALSE(huge.ok());

    WireReader s(bytes);
    WireReader slice = s.sub(1, 2);
    EXPECT_TRUE(s.ok());
    EXPECT_EQ(slice.u8(1), 3);
    EXPECT_EQ(slice.u8(2), 0);
    EXPECT_FALSE(slice.ok());
    s.sub(2, 2);
    EXPECT_FALSE(s.ok());
}

TEST(WireCodec, WriterGrowsForVariableBodies)
{
    WireWriter w(2);
    w.bytes(4, "xy");
    EXPECT_BYTES_EQ(fromHex("00 00 00 00 78 79"), w.data());
}

TEST(WireCodec, CharFieldsHaveNoTerminator)
{
    struct Case {
        const char* in;
        const char* bytes; // the 4-byte field
    } cases[] = {
        {"", "00 00 00 00"},
        {"AB", "41 42 00 00"},
        {"ABCD", "41 42 43 44"},
        {"ABCDEF", "41 42 43 44"},
    };
    for (const auto& c : cases) {
        WireWriter w(6);
        w.u8(5, 0xEE);
        w.chars(1, 4, c.in);
        EXPECT_BYTES_EQ(fromHex("00") + fromHex(c.bytes) + "\xEE", w.data()) << c.in;
    }
}

// The word-at-a-time length against a plain scan: every width a record field has and
// more, a NUL at every place or none, bytes above 0x7F and 0x01/0x80 around the NUL
// (a borrow out of a NUL byte marks the byte after it too).
TEST(WireCodec, TextLengthStopsAtTheFirstNulOfTheField)
{
    for (std::size_t width = 0; width <= 40; ++width) {
        for (std::size_t nul = 0; nul <= width + 1; ++nul) {
            for (const char fill : {'A', '\x01', '\x80', '\xff'}) {
                std::string field(width + 8, fill); // bytes past the field are never looked at
                if (nul < field.size()) field[nul] = '\0';
                std::size_t expected = 0;
                while (expected < width && field[expected] != '\0')
                    ++expected;
                EXPECT_EQ(textLength(field.data(), width), expected)
                    << "width " << width << ", NUL at " << nul << ", fill " << int(fill);
            }
        }
    }
}
