/*
 * Checks how CQVRegistry turns registry values into settings and writes the four LPD values back.
 * Tests put values in place through plain registry keys, build a CQVRegistry, and compare its
 * getters or, after SaveRegistry, the stored texts. Those are read past the class, so that a value
 * it rewrote or left alone can be told apart. The later tests cover a failing write and two
 * processes that save at the same moment.
 */
#include "base/CQVRegistry.h"
#include "testing/TempRegistry.h"

#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include <gtest/gtest.h>

#include <climits>

namespace {

constexpr const char* kProduct = "SOFTWARE\\Velmora\\VOXMERE\\Quivra";
constexpr const char* kLpd = "SOFTWARE\\Velmora\\VOXMERE\\Quivra\\QVLPD";
constexpr const char* kLogger = "SOFTWARE\\Velmora\\VOXMERE\\Quivra\\MessageServer\\Logger";
constexpr const char* kLogon = "SOFTWARE\\Velmora\\VOXMERE\\Quivra\\Logon Process";

class CQVRegistryTest : public qvtest::TempRegistryTest {
protected:
    // Creates the key or opens the one already there, so a test may call it repeatedly for one
    // path. EXPECT is used because gtest's ASSERT macros cannot stand in a function that returns a
    // value.
    win::RegKey key(const char* path)
    {
        win::RegKey k;
        EXPECT_EQ(k.create(win::HKEY_LOCAL_MACHINE, path), win::ERROR_SUCCESS);
        return k;
    }
    // Returns the text exactly as stored, so "0515" and "515" stay different here although both
    // convert to 515. A value of another type fails the check.
    std::string lpdText(const char* name)
    {
        win::RegKey k;
        std::string text;
        EXPECT_EQ(k.open(win::HKEY_LOCAL_MACHINE, kLpd), win::ERROR_SUCCESS);
        EXPECT_EQ(k.getString(name, text), win::ERROR_SUCCESS);
        return text;
    }
};

TEST_F(CQVRegistryTest, MachineWithoutTheKeysGivesTheDefaults)
{
    // Missing keys are no obstacle to the getters: LoadRegistry answers 0, and each getter checked
    // below still has a default, "notset" for QVHOME and empty or 0 for the others.
    qvbase::CQVRegistry settings(0);
    EXPECT_EQ(settings.LoadRegistry(), 0);
    EXPECT_EQ(settings.QVHOME(), "notset");
    EXPECT_EQ(settings.ExecuteDir(), "");
    EXPECT_EQ(settings.LpdPort(), 0);
    EXPECT_EQ(settings.LpdTruncLogSize(), 0);
    EXPECT_EQ(settings.GetShowLogon(), 0);
}

TEST_F(CQVRegistryTest, ReadsEverySettingAndLongValuesWhole)
{
    // 405 characters in all, so a read through a shorter fixed buffer would show as a cut text.
    std::string longDir = "/srv/" + std::string(400, 'd');
    {
        auto product = key(kProduct);
        product.setString("Annotate Dir", "/a");
        product.setString("Resource Dir", "/r");
        product.setString("Import Dir", "/i");
        product.setString("Execute Dir", longDir);
        product.setString("Pdf Cache Dir", "/p");
        product.setString("QVHOME", "/home/qv");
        product.setString("Pdf Converter", "conv");
        product.setString("Archive Work Dir", "/never");
        key(kLogger).setString("Path", "/log");
        key(kLpd).setString("LPD Port", "515");
    }
    qvbase::CQVRegistry settings;
    EXPECT_EQ(qvbase::CQVRegistry(0).LoadRegistry(), 1);
    EXPECT_EQ(settings.AnnotateDir(), "/a");
    EXPECT_EQ(settings.ResourceDir(), "/r");
    EXPECT_EQ(settings.ImportDir(), "/i");
    EXPECT_EQ(settings.ExecuteDir(), longDir);
    EXPECT_EQ(settings.PdfCacheDir(), "/p");
    EXPECT_EQ(settings.QVHOME(), "/home/qv");
    EXPECT_EQ(settings.PdfConverter(), "conv");
    EXPECT_EQ(settings.LogDir(), "/log");
    EXPECT_EQ(settings.LpdPort(), 515);
    // The value was stored above, yet the getter stays empty: loading does not take this setting
    // from the registry.
    EXPECT_EQ(settings.ArchiveWorkDir(), "");
}

// A text is read whole or is no number (0), never read up to its first odd character nor
// stopped at the int's limit.
TEST_F(CQVRegistryTest, LpdTextsConvertAsWholeDecimalNumbersOnly)
{
    // Blanks around a number are accepted, blanks inside are not: "  -7" gives -7, "1 2" gives 0.
    // A leading zero does not mean octal, so "0515" is 515 and not 333. The last two rows sit at
    // the limits: INT_MAX is kept, one below INT_MIN gives 0.
    struct Case {
        const char* text;
        int number;
    } cases[] = {{"515", 515},      {"0515", 515},      {"abc", 0},
                 {"12ab", 0},       {"  -7", -7},       {"+8 ", 8},
                 {"", 0},           {"1.5", 0},         {"1 2", 0},
                 {"3-1", 0},        {"99999999999", 0}, {"2147483647", INT_MAX},
                 {"-2147483649", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        key(kLpd).setString("LPD Timeout", c.text);
        key(kLpd).setString("LPD Port", c.text);
        // A new object for each check, since it has to pick up the text stored just before.
        EXPECT_EQ(qvbase::CQVRegistry().LpdTimeout(), c.number);
        EXPECT_EQ(qvbase::CQVRegistry().LpdPort(), c.number);
    }
}

TEST_F(CQVRegistryTest, SaveWritesTheTextsBackUnchangedUnlessSet)
{
    {
        auto lpd = key(kLpd);
        // The leading zero is the probe: a save that wrote the converted number back would leave
        // "515".
        lpd.setString("LPD Port", "0515");
        lpd.setString("LPD Max Log", "100");
        lpd.setString("LPD Trunc Log", "50");
    }
    qvbase::CQVRegistry settings;
    // The timeout is the one value missing from the key, and the only one set, so the save has to
    // add it while keeping the other texts.
    settings.SetLpdTimeout(30);
    settings.SaveRegistry();
    EXPECT_EQ(lpdText("LPD Port"), "0515");
    EXPECT_EQ(lpdText("LPD Timeout"), "30");
    EXPECT_EQ(lpdText("LPD Max Log"), "100");
    EXPECT_EQ(qvbase::CQVRegistry().LpdTimeout(), 30);
}

TEST_F(CQVRegistryTest, SaveCreatesTheLpdKeyWithAllFourValues)
{
    qvbase::CQVRegistry settings;
    settings.SetLpdPort(515);
    // Negative numbers and 0 count as set values: they are stored as "-1" and "0" and not skipped.
    settings.SetLpdTimeout(-1);
    settings.SetLpdMaxLogSize(2048);
    settings.SetLpdTruncLogSize(0);
    settings.SaveRegistry();
    EXPECT_EQ(lpdText("LPD Port"), "515");
    EXPECT_EQ(lpdText("LPD Timeout"), "-1");
    EXPECT_EQ(lpdText("LPD Max Log"), "2048");
    EXPECT_EQ(lpdText("LPD Trunc Log"), "0");
}

// Only string values are read as text: a number stored as a number is neither turned into
// two characters of garbage nor written back over; the values set are written as text.
TEST_F(CQVRegistryTest, ANumberStoredAsANumberIsNotReadAsTextAndIsLeftAsItIs)
{
    {
        auto lpd = key(kLpd);
        ASSERT_EQ(lpd.setDword("LPD Port", 515), win::ERROR_SUCCESS);
        ASSERT_EQ(lpd.setString("LPD Timeout", "60"), win::ERROR_SUCCESS);
    }
    qvbase::CQVRegistry settings;
    EXPECT_EQ(settings.LpdPort(), 0) << "a number is not read as text";
    EXPECT_EQ(settings.LpdTimeout(), 60);
    // Setting another value gives the save something to write while the port stays unset.
    settings.SetLpdMaxLogSize(2048);
    settings.SaveRegistry();
    win::RegKey lpd;
    ASSERT_EQ(lpd.open(win::HKEY_LOCAL_MACHINE, kLpd), win::ERROR_SUCCESS);
    win::DWORD port = 0;
    EXPECT_EQ(lpd.getDword("LPD Port", port), win::ERROR_SUCCESS) << "the number became text";
    EXPECT_EQ(port, 515u);
    EXPECT_EQ(lpdText("LPD Timeout"), "60");
    EXPECT_EQ(lpdText("LPD Max Log"), "2048");

    // Set, the value is written as the text it now is.
    settings.SetLpdPort(516);
    settings.SaveRegistry();
    EXPECT_EQ(lpdText("LPD Port"), "516");
}

// The four values are one change of the settings file: a save whose write fails leaves all
// four as they were, and the next save writes all four.
TEST_F(CQVRegistryTest, TheFourValuesAreWrittenTogetherOrNotAtAll)
{
    {
        auto lpd = key(kLpd);
        for (const char* name : {"LPD Port", "LPD Timeout", "LPD Max Log", "LPD Trunc Log"})
            ASSERT_EQ(lpd.setString(name, "1"), win::ERROR_SUCCESS);
    }
    qvbase::CQVRegistry settings;
    settings.SetLpdPort(515);
    settings.SetLpdTimeout(30);
    settings.SetLpdMaxLogSize(2048);
    settings.SetLpdTruncLogSize(1024);
    // Only the first save meets the failure. The second one succeeds without any setter being
    // called again, so the object must keep its values after a failed save. The old "1" differs
    // from every new value, which makes a partial write visible.
    win::failNextRegistryWrites(1);
    settings.SaveRegistry();
    for (const char* name : {"LPD Port", "LPD Timeout", "LPD Max Log", "LPD Trunc Log"})
        EXPECT_EQ(lpdText(name), "1") << name;
    settings.SaveRegistry();
    EXPECT_EQ(lpdText("LPD Port"), "515");
    EXPECT_EQ(lpdText("LPD Timeout"), "30");
    EXPECT_EQ(lpdText("LPD Max Log"), "2048");
    EXPECT_EQ(lpdText("LPD Trunc Log"), "1024");
}

// Two programs saving at once: after every round the four values are all one program's.
TEST_F(CQVRegistryTest, TwoProgramsSavingAtOnceLeaveOneProgramsValues)
{
    const auto saver = [](int base) {
        const pid_t child = ::fork();
        // The parent returns here with the child's id, or with -1 if the fork failed, which the
        // caller checks. Only the child goes on, and it leaves through _exit so that the fixture's
        // teardown and the exit handlers do not run a second time in the copy.
        if (child != 0) return child;
        qvbase::CQVRegistry settings(0);
        // Each number tells both its program and its place: 1003 can only be the first program's
        // max log size.
        settings.SetLpdPort(base + 1);
        settings.SetLpdTimeout(base + 2);
        settings.SetLpdMaxLogSize(base + 3);
        settings.SetLpdTruncLogSize(base + 4);
        settings.SaveRegistry();
        ::_exit(0);
    };
    // In a single round one child might finish before the other starts, so the race is repeated.
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        const pid_t first = saver(1000);
        const pid_t second = saver(2000);
        ASSERT_GT(first, 0);
        ASSERT_GT(second, 0);
        for (const pid_t child : {first, second}) {
            int status = -1;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
        // The port tells whose save came last, and the other three must agree with it. A port of
        // "2001" gives base 2000 and demands 2002, 2003 and 2004; a timeout of "1002" beside it
        // would be a mixture.
        const int base = std::stoi(lpdText("LPD Port")) - 1;
        ASSERT_TRUE(base == 1000 || base == 2000) << base;
        EXPECT_EQ(lpdText("LPD Timeout"), std::to_string(base + 2));
        EXPECT_EQ(lpdText("LPD Max Log"), std::to_string(base + 3));
        EXPECT_EQ(lpdText("LPD Trunc Log"), std::to_string(base + 4));
    }
}

TEST_F(CQVRegistryTest, ShowLogonOnlyForTheNumberOne)
{
    // One object serves the whole test without a reload, so GetShowLogon has to look at the
    // registry on each call.
    qvbase::CQVRegistry settings(0);
    key(kLogon); // the key without the value
    EXPECT_EQ(settings.GetShowLogon(), 0);
    // The 2 shows that the value is compared with 1 and not merely tested for being nonzero.
    for (win::DWORD value : {1u, 0u, 2u}) {
        key(kLogon).setDword("DisplayLogon", value);
        EXPECT_EQ(settings.GetShowLogon(), value == 1 ? 1 : 0) << value;
    }
    // The string replaces the number under the same name; a text "1" does not count as the number
    // 1.
    key(kLogon).setString("DisplayLogon", "1");
    EXPECT_EQ(settings.GetShowLogon(), 0);
}

} // namespace
