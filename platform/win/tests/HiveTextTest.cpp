/*
 * Checks the text form of a registry hive in both directions, with one text and one HiveKey tree
 * that stand for the same content. serialiseHive must turn the tree into exactly that text and
 * parseHive must turn the text back into the tree, so a change to the format has to be made in
 * both fixtures together. The other tests give parseHive hand-edited, malformed and truncated
 * text: it either fills the caller's tree or returns ERROR_REGISTRY_CORRUPT with the line at
 * fault, counted from 1. Strings are UTF-8 in the text but one byte per character in the tree.
 */
#include "platform/win/HiveText.h"

#include "platform/win/Errors.h"
#include "platform/win/Registry.h"
#include "testing/HexBytes.h"

#include <gtest/gtest.h>

using namespace win;
using qvtest::fromHex;

namespace {

// The literal's bytes with its terminating NUL, as string values are stored.
template <std::size_t N> std::string withNul(const char (&text)[N])
{
    // N counts the closing NUL, and passing it keeps the NULs inside: one\0two\0 becomes 9 bytes,
    // each item with its NUL and one more to end the list.
    return std::string(text, N);
}

// One key of each kind of content, in the exact text the registry writes.
const std::string kHiveText = "[]\n"
                              "\"AtRoot\"=dword:00000001\n"
                              "\n"
                              "[Software]\n"
                              "\n"
                              "[Software\\Velmora]\n"
                              "@=\"default\"\n"
                              "\"Path\"=\"C:\\\\Quivra \\\"cache\\\"\\n\\tend\\x01\"\n"
                              "\"Caf\xC3\xA9 \xE2\x82\xAC\"=\"\xC3\xA9\xE2\x82\xAC\"\n"
                              "\"Home\"=expand:\"%HOME%\\\\quivra\"\n"
                              "\"List\"=multi:\"one\",\"two\"\n"
                              "\"NoItems\"=multi:\n"
                              "\"Port\"=dword:0000001a\n"
                              "\"Blob\"=hex:01,02,ff\n"
                              "\"NoBytes\"=hex:\n"
                              "\"Nothing\"=hex(0):\n"
                              "\"Qword\"=hex(b):01,00,00,00,00,00,00,00\n"
                              "\"ShortDword\"=hex(4):01,02,03\n"
                              "\"EmptyInList\"=hex(7):61,00,00,00\n"
                              "\"Unterminated\"=hex(1):61,62\n"
                              "\n"
                              "[Software\\Velmora\\Empty]\n"
                              "\n"
                              "[Software\\Classes]\n";

// Builds the tree that kHiveText spells out. Values and subkeys are added in the order the text
// lists them, which is not alphabetical, because the writer's output is compared byte for byte.
HiveKey expectedHive()
{
    HiveKey root;
    root.values.push_back({"AtRoot", REG_DWORD, fromHex("01 00 00 00")});
    HiveKey& velmora = root.subKey("Software").subKey("Velmora");
    // The bytes decide the form as much as the type does: a REG_DWORD of three bytes does not fit
    // dword: and falls back to hex(4):, a REG_SZ without its NUL to hex(1):, and a list with an
    // empty item to hex(7):. Reading those raw forms must give back the same type and bytes. The
    // euro sign is the single byte 80 here and E2 82 AC in the text.
    velmora.values = {
        {"", REG_SZ, withNul("default")},
        {"Path", REG_SZ, withNul("C:\\Quivra \"cache\"\n\tend\x01")},
        {"Caf\xE9 \x80", REG_SZ, withNul("\xE9\x80")},
        {"Home", REG_EXPAND_SZ, withNul("%HOME%\\quivra")},
        {"List", REG_MULTI_SZ, withNul("one\0two\0")},
        {"NoItems", REG_MULTI_SZ, withNul("")},
        {"Port", REG_DWORD, fromHex("1a 00 00 00")},
        {"Blob", REG_BINARY, fromHex("01 02 ff")},
        {"NoBytes", REG_BINARY, ""},
        {"Nothing", REG_NONE, ""},
        {"Qword", 11, fromHex("01 00 00 00 00 00 00 00")},
        {"ShortDword", REG_DWORD, fromHex("01 02 03")},
        {"EmptyInList", REG_MULTI_SZ, withNul("a\0\0")},
        {"Unterminated", REG_SZ, "ab"},
    };
    velmora.subKey("Empty");
    root.subKey("Software").subKey("Classes");
    return root;
}

} // namespace

TEST(HiveText, WritesEachKindOfValueInItsReadableForm)
{
    EXPECT_EQ(serialiseHive(expectedHive()), kHiveText);
}

TEST(HiveText, ReadsWhatItWrites)
{
    HiveKey parsed;
    ASSERT_EQ(parseHive(kHiveText, parsed), ERROR_SUCCESS);
    EXPECT_EQ(parsed, expectedHive());
}

TEST(HiveText, EmptyHiveIsEmptyText)
{
    EXPECT_EQ(serialiseHive(HiveKey{}), "");
    HiveKey parsed;
    // parseHive must replace what the tree held before, so this key has to be gone even though the
    // text is empty.
    parsed.subKey("stale");
    EXPECT_EQ(parseHive("", parsed), ERROR_SUCCESS);
    EXPECT_EQ(parsed, HiveKey{});
}

TEST(HiveText, ToleratesWhatAnEditorLeaves)
{
    const std::string text = "\xEF\xBB\xBF; edited by hand\r\n"
                             "\r\n"
                             "  [Software\\Velmora]  \r\n"
                             "  \"a\" = dword:0000001a \r\n"
                             "\"b\"=multi: \"x\" , \"y\"\r\n"
                             "\"c\"=hex: 0a , 0B\r\n"
                             "[software]\n"
                             "\"d\"=\"in the key above, merged\"\n";
    HiveKey parsed;
    ASSERT_EQ(parseHive(text, parsed), ERROR_SUCCESS);
    const HiveKey* software = parsed.findSubKey("Software");
    ASSERT_NE(software, nullptr);
    // [software] found the key that [Software\Velmora] had created, and the first spelling stays.
    EXPECT_EQ(software->name, "Software");
    ASSERT_NE(software->findValue("d"), nullptr);
    const HiveKey* velmora = software->findSubKey("VELMORA");
    ASSERT_NE(velmora, nullptr);
    EXPECT_EQ(velmora->findValue("a")->data, fromHex("1a 00 00 00"));
    EXPECT_EQ(velmora->findValue("b")->data, std::string("x\0y\0\0", 5));
    EXPECT_EQ(velmora->findValue("c")->data, fromHex("0a 0b"));
}

TEST(HiveText, MalformedTextIsRefusedWithItsLine)
{
    const struct {
        const char* text;
        std::size_t line;
    } cases[] = {
        {"\"a\"=\"value before any key\"\n", 1},
        {"[Key\n", 1},
        {"[Key]\n\"a\"=\"unterminated\n", 2},
        {"[Key]\n\"a\"=\"bad escape \\q\"\n", 2},
        {"[Key]\n\"a\"=\"bad hex escape \\x4\"\n", 2},
        {"[Key]\n\"a\"=dword:123456789\n", 2},
        {"[Key]\n\"a\"=dword:\n", 2},
        {"[Key]\n\"a\"=hex:1,2\n", 2},
        {"[Key]\n\"a\"=hex:01,\n", 2},
        {"[Key]\n\"a\"=hex(zz):01\n", 2},
        {"[Key]\n\"a\"=multi:\"x\",\n", 2},
        {"[Key]\n\"a\"=\"x\" trailing\n", 2},
        {"[Key]\n\"a\"=number:5\n", 2},
        {"[Key]\nno equals sign\n", 2},
        {"[Key]\n\"a\"=\"1\"\n\"A\"=\"2\"\n", 3}, // the same name twice
        {"[A\\\\B]\n", 1},                        // empty key name
        {"[A\\]\n", 1},                           // trailing separator
        {"[Key]\n\"\xE6\x97\xA5\"=\"not in the code page\"\n", 2},
        {"[Key]\n\"a\"=\"\xC3\"\n", 2}, // malformed UTF-8
        {"[Key]\n\"a\\x00b\"=\"NUL in a name\"\n", 2},
        {"[Key]\n@=\"1\"\n\"\"=\"2\"\n", 3}, // the default value twice
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        HiveKey parsed;
        std::size_t line = 0;
        EXPECT_EQ(parseHive(c.text, parsed, &line), ERROR_REGISTRY_CORRUPT);
        EXPECT_EQ(line, c.line);
        EXPECT_EQ(parsed, HiveKey{});
    }
}

// A file cut inside a number (a disk that filled, a copy stopped part way) is damaged, at
// every digit: read as a smaller number it would be written back for good by the next save.
TEST(HiveText, ANumberCutShortIsDamagedAtEveryDigit)
{
    const std::string whole = "[Software\\Velmora]\n\"Retrieval Limit\"=dword:000003e8";
    HiveKey parsed;
    ASSERT_EQ(parseHive(whole + "\n", parsed), ERROR_SUCCESS);
    ASSERT_EQ(parseHive(whole, parsed), ERROR_SUCCESS) << "whole, without its line end";
    // Keeps 0 to 7 of the 8 digits. With 7 the text ends in 0000003e, which would read as 62
    // instead of 1000 if short numbers were accepted.
    for (std::size_t digits = 0; digits < 8; ++digits) {
        const std::string cut = whole.substr(0, whole.size() - 8 + digits);
        SCOPED_TRACE(cut);
        std::size_t line = 0;
        EXPECT_EQ(parseHive(cut, parsed, &line), ERROR_REGISTRY_CORRUPT);
        EXPECT_EQ(line, 2u);
    }
}

TEST(HiveText, EveryAnsiByteSurvivesInNamesAndStrings)
{
    std::string all, printable;
    // NUL is left out because it ends a string. Key names also lose the control bytes, 7F and the
    // backslash, which separates keys in a path; brackets and quotes stay in, so the key line must
    // survive a ] inside the name.
    for (int b = 1; b < 256; ++b) {
        all.push_back(static_cast<char>(b));
        if (b >= 0x20 && b != 0x7F && b != '\\') printable.push_back(static_cast<char>(b));
    }
    ASSERT_TRUE(isValidKeyName(printable));
    HiveKey root;
    HiveKey& key = root.subKey(printable);
    key.values.push_back({all, REG_SZ, all + '\0'});
    key.values.push_back({"multi", REG_MULTI_SZ, all + '\0' + all + '\0' + '\0'});
    HiveKey parsed;
    ASSERT_EQ(parseHive(serialiseHive(root), parsed), ERROR_SUCCESS);
    EXPECT_EQ(parsed, root);
}
