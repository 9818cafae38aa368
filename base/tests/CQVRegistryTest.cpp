#include "base/CQVRegistry.h"
#include "testing/TempRegistry.h"

#include <gtest/gtest.h>

namespace {

constexpr const char* kProduct = "SOFTWARE\\Velmora\\VOXMERE\\Quivra";
constexpr const char* kLpd = "SOFTWARE\\Velmora\\VOXMERE\\Quivra\\QVLPD";
constexpr const char* kLogger = "SOFTWARE\\Velmora\\VOXMERE\\Quivra\\MessageServer\\Logger";
constexpr const char* kLogon = "SOFTWARE\\Velmora\\VOXMERE\\Quivra\\Logon Process";

class CQVRegistryTest : public qvtest::TempRegistryTest {
protected:
    win::RegKey key(const char* path)
    {
        win::RegKey k;
        EXPECT_EQ(k.create(win::HKEY_LOCAL_MACHINE, path), win::ERROR_SUCCESS);
        return k;
    }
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
    EXPECT_EQ(settings.ArchiveWorkDir(), "");
}

TEST_F(CQVRegistryTest, LpdTextsConvertAsDecimalNumbers)
{
    struct Case {
        const char* text;
        int number;
    } cases[] = {{"515", 515}, {"0515", 515}, {"abc", 0}, {"12ab", 12}, {"  -7", -7}, {"", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        key(kLpd).setString("LPD Timeout", c.text);
        EXPECT_EQ(qvbase::CQVRegistry().LpdTimeout(), c.number);
    }
}

TEST_F(CQVRegistryTest, SaveWritesTheTextsBackUnchangedUnlessSet)
{
    {
        auto lpd = key(kLpd);
        lpd.setString("LPD Port", "0515");
        lpd.setString("LPD Max Log", "100");
        lpd.setString("LPD Trunc Log", "50");
    }
    qvbase::CQVRegistry settings;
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
    settings.SetLpdTimeout(-1);
    settings.SetLpdMaxLogSize(2048);
    settings.SetLpdTruncLogSize(0);
    settings.SaveRegistry();
    EXPECT_EQ(lpdText("LPD Port"), "515");
    EXPECT_EQ(lpdText("LPD Timeout"), "-1");
    EXPECT_EQ(lpdText("LPD Max Log"), "2048");
    EXPECT_EQ(lpdText("LPD Trunc Log"), "0");
}

TEST_F(CQVRegistryTest, ShowLogonOnlyForTheNumberOne)
{
    qvbase::CQVRegistry settings(0);
    key(kLogon); // the key without the value
    EXPECT_EQ(settings.GetShowLogon(), 0);
    for (win::DWORD value : {1u, 0u, 2u}) {
        key(kLogon).setDword("DisplayLogon", value);
        EXPECT_EQ(settings.GetShowLogon(), value == 1 ? 1 : 0) << value;
    }
    key(kLogon).setString("DisplayLogon", "1");
    EXPECT_EQ(settings.GetShowLogon(), 0);
}

} // namespace
