/*
 * Checks how INI profiles are read, as text into a caller's buffer, as a std::string, as an
 * integer and as a list of keys. The lookups run against one file of irregular lines that is
 * written afresh for each test. The other tests try a missing file, buffers that are too small, a
 * pipe, a device and values with a NUL inside. There the caller gets the default or a cut text,
 * and GetLastError, read straight after the call, tells why.
 */
#include "platform/win/IniFile.h"

#include "platform/win/Errors.h"
#include "platform/win/LastError.h"
#include "testing/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace win;

namespace {

// Mixes CRLF and LF ends, stray blanks, comments, repeated keys and a repeated section. The tests
// below expect values from these very lines, so the two change together.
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
    // dir is a member of the base class, so it is already built when this initialiser writes the
    // file.
    std::string ini = dir.write("servers.ini", kServers);

    // Reads one string through a 128-byte buffer and checks on the way that the returned count is
    // the text's length without its NUL; a longer value would come back cut.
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
    // A size of 4 holds three characters and the NUL; host1 needs 6. The default is cut by the
    // same rule, and a size of 0 writes nothing at all, not even the NUL.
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
    // The leading number counts: 0x10 is read as hexadecimal, 12abc gives 12 and abc gives 0, not
    // the default. An empty value does give the default 42, although the string call returns it as
    // present and empty.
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
    // server1 repeats SERVER1 in another case, so only the first spelling is listed; the comment
    // and the line without an equals sign are no keys.
    EXPECT_EQ(readProfileKeys(ini, "servers"), (std::vector<std::string>{"SERVER1", "Server2"}));
    EXPECT_TRUE(readProfileKeys(ini, "Missing").empty());
}

// A pipe or a device named as the profile is refused at once, where the read waited for a
// writer (holding the program at start with no window); each gives the
// defaults, as a missing file does, and says why.
TEST_F(IniFileTest, APipeOrADeviceIsNotWaitedOnAndGivesTheDefaults)
{
    const std::string pipe = dir.file("servers-pipe.ini");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    for (const std::string& path : {pipe, std::string("/dev/null")}) {
        SCOPED_TRACE(path);
        auto reading = std::async(std::launch::async, [&] {
            char buf[16];
            const DWORD n =
                GetPrivateProfileString("SERVERS", "SERVER1", "none", buf, sizeof buf, path);
            // The error is taken on the thread that made the call, before another call can replace
            // it.
            return std::make_pair(std::string(buf, n), GetLastError());
        });
        // Generous, for a loaded machine: a refused open takes no time at all.
        const bool came = reading.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
        // A writer that closes lets a read still waiting on the pipe end, so the test ends.
        if (!came) ::close(::open(path.c_str(), O_WRONLY | O_NONBLOCK));
        // Comes after the pipe has been released: leaving the test destroys the future, which
        // waits for its thread and would hang on a read still blocked.
        ASSERT_TRUE(came) << "the read waited on the file";
        const auto [text, error] = reading.get();
        EXPECT_EQ(text, "none");
        EXPECT_NE(error, ERROR_SUCCESS);
        EXPECT_EQ(GetPrivateProfileInt("SERVERS", "SERVER1", 7, path), 7u);
        EXPECT_TRUE(readProfileKeys(path, "SERVERS").empty());
    }
}

// A value or key name holding a NUL is not read as the part before it: "/imp\0/etc" is no
// "/imp", and "12\0 34" no 12.
TEST_F(IniFileTest, AValueOrKeyHoldingANulIsNotReadCut)
{
    // The length is given because the first NUL would otherwise end the text: the lines take 4,
    // 14, 12, 7 and 9 bytes, 46 in all. It must follow a change to the text.
    const std::string path = dir.write(
        "nul.ini", std::string("[S]\nDir=/imp\0/etc\nPort=12\0 34\nKe\0y=x\nGood=yes\n", 46));
    char buf[32];
    EXPECT_EQ(GetPrivateProfileString("S", "Dir", "unset", buf, sizeof buf, path), 5u);
    EXPECT_STREQ(buf, "unset");
    EXPECT_EQ(GetLastError(), ERROR_INVALID_DATA);
    EXPECT_EQ(readProfileString(path, "S", "Dir", "unset"), "unset");
    EXPECT_EQ(GetPrivateProfileInt("S", "Port", 9, path), 9u);
    // Dir and Port are still listed, since only their values are refused; the key with the NUL in
    // its name is left out, and the line after it is still read.
    EXPECT_EQ(readProfileKeys(path, "S"), (std::vector<std::string>{"Dir", "Port", "Good"}));
    EXPECT_EQ(readProfileString(path, "S", "Good"), "yes");
}
