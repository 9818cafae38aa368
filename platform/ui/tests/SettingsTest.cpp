// The per-user settings store on the registry.
#include "platform/ui/Settings.h"
#include "platform/win/Registry.h"
#include "testing/TempRegistry.h"

#include <gtest/gtest.h>

namespace ui {
namespace {

using Pairs = std::vector<std::pair<QString, QString>>;

class SettingsTest : public qvtest::TempRegistryTest {};

TEST_F(SettingsTest, ValuesRoundTripUnderTheProgramsKeyWithoutRegardToCase)
{
    EXPECT_EQ(GetSetting("Settings", "MainLeft", "1000"), QStringLiteral("1000"));
    EXPECT_TRUE(GetSetting("Settings", "MainLeft").isEmpty());
    ASSERT_TRUE(SaveSetting("Settings", "MainLeft", "1234"));
    ASSERT_TRUE(SaveSetting("Settings", "ViewFont", QStringLiteral("Courier New é")));
    EXPECT_EQ(GetSetting("SETTINGS", "mainleft", "1000"), QStringLiteral("1234"));
    EXPECT_EQ(GetSetting("settings", "VIEWFONT"), QStringLiteral("Courier New é"));
    ASSERT_TRUE(SaveSetting("settings", "MAINLEFT", "99"));
    EXPECT_EQ(GetSetting("Settings", "MainLeft"), QStringLiteral("99")) << "one key, overwritten";

    // Where the platform keeps it, as a string value.
    win::RegKey key;
    ASSERT_EQ(
        key.open(win::HKEY_CURRENT_USER, "Software\\VB and VBA Program Settings\\QvDesk\\Settings"),
        win::ERROR_SUCCESS);
    std::string stored;
    ASSERT_EQ(key.getString("MainLeft", stored), win::ERROR_SUCCESS);
    EXPECT_EQ(stored, "99");

    EXPECT_EQ(GetAllSettings("SETTINGS"),
              (Pairs{{"MainLeft", "99"}, {"ViewFont", QStringLiteral("Courier New é")}}));
    EXPECT_FALSE(SaveSetting("", "Key", "x"));
    EXPECT_FALSE(SaveSetting("Settings", "", "x"));
}

// A value in any script comes back as saved (the code page would turn Cyrillic or CJK
// letters into "?"); one an earlier version kept in the code page reads as it was.
// Only string values are read as text: a number or bytes kept under a key are not turned
// into characters, the default stands for them, and saving another key leaves them as they
// are.
TEST_F(SettingsTest, AValueOfAnotherTypeIsNotReadAsText)
{
    ASSERT_TRUE(SaveSetting("Settings", "MainTop", "1000"));
    {
        win::RegKey key;
        ASSERT_EQ(key.open(win::HKEY_CURRENT_USER,
                           "Software\\VB and VBA Program Settings\\QvDesk\\Settings",
                           win::KEY_ALL_ACCESS),
                  win::ERROR_SUCCESS);
        ASSERT_EQ(key.setDword("MainLeft", 515), win::ERROR_SUCCESS);
        ASSERT_EQ(key.setBinary("TreeWidth", std::string("\x01\x02", 2)), win::ERROR_SUCCESS);
    }
    EXPECT_EQ(GetSetting("Settings", "MainLeft", "1000"), QStringLiteral("1000"));
    EXPECT_EQ(GetSetting("Settings", "TreeWidth", "2500"), QStringLiteral("2500"));
    EXPECT_EQ(GetAllSettings("Settings"), (Pairs{{"MainTop", "1000"}}));

    ASSERT_TRUE(SaveSettings("Settings", {{"MainTop", "1200"}, {"MainHeight", "6000"}}));
    win::RegKey key;
    ASSERT_EQ(
        key.open(win::HKEY_CURRENT_USER, "Software\\VB and VBA Program Settings\\QvDesk\\Settings"),
        win::ERROR_SUCCESS);
    win::DWORD left = 0;
    EXPECT_EQ(key.getDword("MainLeft", left), win::ERROR_SUCCESS);
    EXPECT_EQ(left, 515u);
    win::RegValue tree;
    ASSERT_EQ(key.getValue("TreeWidth", tree), win::ERROR_SUCCESS);
    EXPECT_EQ(tree.type, win::REG_BINARY);
    EXPECT_EQ(GetSetting("Settings", "MainTop"), QStringLiteral("1200"));
    EXPECT_FALSE(SaveSettings("Settings", {{"MainTop", "1"}, {"", "2"}}));
    EXPECT_EQ(GetSetting("Settings", "MainTop"), QStringLiteral("1200")) << "half a refused save";
}

TEST_F(SettingsTest, ValuesInAnyScriptComeBackAsSavedAndCodePageValuesStillRead)
{
    for (const QString& value :
         {QStringLiteral("/home/u/\u041e\u0442\u0447\u0451\u0442/\u5831\u544a_\u0627.csv"),
          QStringLiteral("C:\\Exports\\r\u00e9sum\u00e9\u20ac.txt"), QStringLiteral("plain"),
          // The code page's spelling of the bytes that mark a UTF-8 value.
          QStringLiteral("\u00ef\u00bb\u00bfname"), QString()}) {
        SCOPED_TRACE(value.toStdString());
        ASSERT_TRUE(SaveSetting("SERVER1\\Reports\\PAYROLL", "ExportDirectory", value));
        EXPECT_EQ(GetSetting("SERVER1\\Reports\\PAYROLL", "ExportDirectory", "Empty"), value);
        EXPECT_EQ(GetAllSettings("SERVER1\\Reports\\PAYROLL"), (Pairs{{"ExportDirectory", value}}));
    }
    win::RegKey key;
    ASSERT_EQ(key.create(win::HKEY_CURRENT_USER,
                         "Software\\VB and VBA Program Settings\\QvDesk\\Settings"),
              win::ERROR_SUCCESS);
    ASSERT_EQ(key.setString("ViewFont", "Courier New \xe9\x80"), win::ERROR_SUCCESS);
    EXPECT_EQ(GetSetting("Settings", "ViewFont"), QStringLiteral("Courier New \u00e9\u20ac"));
}

// The store keeps text up to its first NUL: a value holding one is refused whole, alone or
// with others, rather than kept cut short and told as saved; what was there stays.
TEST_F(SettingsTest, AValueHoldingANulIsRefusedNotCut)
{
    ASSERT_TRUE(SaveSettings("Settings", {{"ExportDirectory", "/before"}, {"ViewFont", "Arial"}}));
    for (const QString& value : {QStringLiteral("/exports") + QChar(0) + QStringLiteral("/more"),
                                 QString(QChar(0)) + QStringLiteral("tail")}) {
        EXPECT_FALSE(SaveSetting("Settings", "ExportDirectory", value));
        EXPECT_FALSE(
            SaveSettings("Settings", {{"ViewFont", "Courier"}, {"ExportDirectory", value}}));
        EXPECT_EQ(GetSetting("Settings", "ExportDirectory"), "/before");
        EXPECT_EQ(GetSetting("Settings", "ViewFont"), "Arial") << "part of a refused save was kept";
    }
    EXPECT_TRUE(SaveSettings("Settings", {{"ViewFont", "Courier"}, {"ExportDirectory", "/after"}}));
    EXPECT_EQ(GetSetting("Settings", "ExportDirectory"), "/after");
}

// A text value whose stored bytes hold a NUL inside the text (put there by another program,
// or by hand in the settings file) is not read as the part before it: it reads as not set,
// and a listing of the section leaves it out. The terminating NULs, or none, read as before.
TEST_F(SettingsTest, AStoredTextHoldingANulIsNotReadCut)
{
    win::RegKey key;
    ASSERT_EQ(
        key.create(win::HKEY_CURRENT_USER, "Software\\VB and VBA Program Settings\\QvDesk\\Import"),
        win::ERROR_SUCCESS);
    const struct {
        std::string stored;
        QString read; // empty: not read
    } cases[] = {
        {std::string("/imp\0/etc\0", 10), QString()},
        {std::string("\0/etc\0", 6), QString()},
        {std::string("/imp\0", 5), QStringLiteral("/imp")},
        {std::string("/imp\0\0", 6), QStringLiteral("/imp")},
        {std::string("/imp"), QStringLiteral("/imp")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.read.toStdString());
        ASSERT_EQ(win::RegSetValueEx(key.get(), "Import Dir", win::REG_SZ,
                                     reinterpret_cast<const win::BYTE*>(c.stored.data()),
                                     static_cast<win::DWORD>(c.stored.size())),
                  win::ERROR_SUCCESS);
        EXPECT_EQ(GetSetting("Import", "Import Dir", QStringLiteral("(not set)")),
                  c.read.isEmpty() ? QStringLiteral("(not set)") : c.read);
        const Pairs listed =
            c.read.isEmpty() ? Pairs{} : Pairs{{QStringLiteral("Import Dir"), c.read}};
        EXPECT_EQ(GetAllSettings("Import"), listed);
    }
}

// A value an earlier version kept in the code page reads as it was, also where its bytes
// happen to spell valid UTF-8 ("\xc3\xa9" is "\u00c3\u00a9" there, not "\u00e9"); a value the
// code page holds is still kept in it, so that an earlier version reads it too.
TEST_F(SettingsTest, CodePageValuesThatLookLikeUtf8ReadAsTheCodePageAndStayInIt)
{
    win::RegKey key;
    ASSERT_EQ(key.create(win::HKEY_CURRENT_USER,
                         "Software\\VB and VBA Program Settings\\QvDesk\\Settings"),
              win::ERROR_SUCCESS);
    const struct {
        const char* stored; // as an earlier version kept it
        QString read;
    } earlier[] = {
        {"C:\\Daten\\Ma\xc3\xa9", QStringLiteral("C:\\Daten\\Ma\u00c3\u00a9")},
        {"\xc2\xa3 Preise \xc3\x89t\xc3\xa9",
         QStringLiteral("\u00c2\u00a3 Preise \u00c3\u2030t\u00c3\u00a9")},
        {"\xe2\x82\xac", QStringLiteral("\u00e2\u201a\u00ac")},
    };
    for (const auto& c : earlier) {
        SCOPED_TRACE(c.stored);
        ASSERT_EQ(key.setString("ExportDirectory", c.stored), win::ERROR_SUCCESS);
        EXPECT_EQ(GetSetting("Settings", "ExportDirectory"), c.read);
        EXPECT_EQ(GetAllSettings("Settings"), (Pairs{{"ExportDirectory", c.read}}));
        // Saved again by this version, it is the same bytes an earlier version reads.
        ASSERT_TRUE(SaveSetting("Settings", "ExportDirectory", c.read));
        std::string stored;
        ASSERT_EQ(key.getString("ExportDirectory", stored), win::ERROR_SUCCESS);
        EXPECT_EQ(stored, c.stored);
        EXPECT_EQ(GetSetting("Settings", "ExportDirectory"), c.read);
    }
}

TEST_F(SettingsTest, NestedSectionsAndDeletion)
{
    ASSERT_TRUE(SaveSetting("SERVER1", "Userid", "JDOE"));
    ASSERT_TRUE(SaveSetting("SERVER1\\PAYROLL", "RetrievalLimit", "500"));
    ASSERT_TRUE(SaveSetting("Settings", "AutoLogon", "SERVER1"));
    EXPECT_EQ(GetSetting("server1\\payroll", "retrievallimit"), QStringLiteral("500"));

    EXPECT_TRUE(DeleteSetting("Settings", "autologon"));
    EXPECT_EQ(GetSetting("Settings", "AutoLogon", "Empty"), QStringLiteral("Empty"));
    EXPECT_FALSE(DeleteSetting("Settings", "AutoLogon")) << "already gone";

    EXPECT_TRUE(DeleteSetting("Server1"));
    EXPECT_EQ(GetSetting("SERVER1", "Userid", "none"), QStringLiteral("none"));
    EXPECT_EQ(GetSetting("SERVER1\\PAYROLL", "RetrievalLimit", "none"), QStringLiteral("none"))
        << "the nested section went with it";
    EXPECT_TRUE(GetAllSettings("SERVER1").empty());
    EXPECT_FALSE(DeleteSetting("SERVER1"));
    EXPECT_TRUE(GetAllSettings("Settings").empty()) << "the section stays, empty";
}

} // namespace
} // namespace ui
