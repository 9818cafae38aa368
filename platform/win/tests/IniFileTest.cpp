#include "platform/win/IniFile.h"

#include "platform/win/Errors.h"
#include "platform/win/LastError.h"
#include "testing/TempDir.h"

#include <gtest/gtest.h>

using namespace win;

namespace {

constexpr const char* kServers = "; servers of the test site\r\n"
                                 "[SERVERS]\r\n"
                                 "SERVER1 = Alpha\r\n"
                                 "  Server2=Beta  \r\n"
                                 "server1=Ignored, the first one wins\r\n"
                                 "no equals sign here\r\n"
                                 "; SERVER3=Commented\r\n"
                                 "[ Alpha ]\n"
                                 "VXSrvNode = host1\n"
                                 "VXLgnPort=5001\n"
                                 "VXRSPort = 0x10\n"
                                 "Negative=-5\n"
                                 "Trailing=12abc\n"
                                 "Words=abc\n"
                                 "Quoted = \"  padded  \"\n"
                                 "Single='x'\n"
                                 "Empty=\n"
                                 "[alpha]\n"
                                 "Extra=never read: only the first section of a name counts\n";

class IniFileTest : public qvtest::TempDirTest {
protected:
    std::string ini = dir.write("servers.ini", kServers);

    std::string get(std::string_view section, std::string_view key,
                    std::string_view defaultValue = "default")
    {
        char buf[128];
        const DWORD n = GetPrivateProfileString(section, key, defaultValue, buf, sizeof buf, ini);
        EXPECT_EQ(n, std::string(buf).size());
        return buf;
    }
};

} // namespace

TEST_F(IniFileTest, FindsKeysWithoutRegardToCase)
{
    const struct {
        const char* section;
        const char* key;
        const char* expected;
    } cases[] = {
        {"SERVERS", "SERVER1", "Alpha"},
        {"servers", "server2", "Beta"},
        {"SERVERS", "SERVER3", "default"}, // commented out
        {"SERVERS", "no equals sign here", "default"},
        {"ALPHA", "vxsrvnode", "host1"},
        {"Alpha", "Quoted", "  padded  "},
        {"Alpha", "Single", "x"},
        {"Alpha", "Empty", ""}, // present, so not the default
        {"Alpha", "Extra", "default"},
        {"Missing", "SERVER1", "default"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        EXPECT_EQ(get(c.section, c.key), c.expected);
        EXPECT_EQ(readProfileString(ini, c.section, c.key, "default"), c.expected);
    }
}

TEST_F(IniFileTest, MissingFileGivesTheDefault)
{
    const std::string none = dir.file("none.ini");
    char buf[16];
    const DWORD n =
        GetPrivateProfileString("SERVERS", "SERVER1", "fallback  ", buf, sizeof buf, none);
    EXPECT_EQ(n, 8u); // trailing blanks of the default are dropped
    EXPECT_STREQ(buf, "fallback");
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(GetPrivateProfileInt("SERVERS", "SERVER1", -7, none), UINT(-7));
    EXPECT_TRUE(readProfileKeys(none, "SERVERS").empty());
}

TEST_F(IniFileTest, CopiesAtMostSizeLessOneCharacters)
{
    char buf[8] = "xxxxxxx";
    EXPECT_EQ(GetPrivateProfileString("Alpha", "VXSrvNode", "", buf, 4, ini), 3u);
    EXPECT_STREQ(buf, "hos");
    EXPECT_EQ(GetLastError(), ERROR_MORE_DATA);
    EXPECT_EQ(GetPrivateProfileString("Alpha", "VXSrvNode", "", buf, 6, ini), 5u);
    EXPECT_STREQ(buf, "host1");
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
    EXPECT_EQ(GetPrivateProfileString("Alpha", "Missing", "longdefault", buf, 5, ini), 4u);
    EXPECT_STREQ(buf, "long");
    buf[0] = 'z';
    EXPECT_EQ(GetPrivateProfileString("Alpha", "VXSrvNode", "", buf, 0, ini), 0u);
    EXPECT_EQ(buf[0], 'z');
}

TEST_F(IniFileTest, ReadsIntegers)
{
    const struct {
        const char* key;
        UINT expected;
    } cases[] = {
        {"VXLgnPort", 5001}, {"VXRSPort", 16}, {"Negative", UINT(-5)}, {"Trailing", 12},
        {"Words", 0},        {"Empty", 42},    {"Missing", 42},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(GetPrivateProfileInt("Alpha", c.key, 42, ini), c.expected);
    }
}

TEST_F(IniFileTest, ListsTheKeysOfASectionOnce)
{
    EXPECT_EQ(readProfileKeys(ini, "servers"), (std::vector<std::string>{"SERVER1", "Server2"}));
    EXPECT_TRUE(readProfileKeys(ini, "Missing").empty());
}
