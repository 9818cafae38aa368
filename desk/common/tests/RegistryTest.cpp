// The machine-setting readers: exact value sizes, types, the Adobe search order and the
// directory settings with their boxes.
#include "desk/common/Registry.h"
#include "desk/common/tests/DeskTest.h"
#include "platform/ui/MessageBox.h"
#include "testing/TempDir.h"

#include <QDir>
#include <QFile>

#include <string>

namespace desk::test {
namespace {

using Registry::ReadRegString;
constexpr std::string_view kKey = "Software\\Test";

class RegistryTest : public DeskTest {};

// Walks the size limit from both sides, one byte below, at and above it.
TEST_F(RegistryTest, AStringIsReadWholeUpToTheBufferAndALongerOneCountsAsMissing)
{
    // Sizes include the terminator: 1024 bytes is the most the reader takes.
    for (const auto& [bytes, found] : {std::pair{1023u, true}, {1024u, true}, {1025u, false}}) {
        SCOPED_TRACE(bytes);
        // The terminator takes one of the bytes, so the 1024-byte case stores 1023 characters and
        // the 1025-byte case stores 1024.
        const std::string value(bytes - 1, 'x');
        setMachineString(kKey, "Value", value);
        // Starting from a non-empty string shows that a failed read clears the caller's text
        // instead of leaving the old value there.
        QString text = QStringLiteral("left over");
        EXPECT_EQ(ReadRegString(win::HKEY_LOCAL_MACHINE, kKey, "Value", text), found);
        EXPECT_EQ(text, found ? QString::fromStdString(value) : QString());
    }
}

TEST_F(RegistryTest, TerminatorsTypesAndMissingValues)
{
    win::RegTransaction t(win::HKEY_LOCAL_MACHINE);
    t.setValue(kKey, "NoTerminator", win::REG_SZ, "abc");
    // The length is given because a string_view built from the literal alone would stop at the NUL
    // and hold no bytes, not even the terminator.
    t.setValue(kKey, "Empty", win::REG_SZ, std::string_view("\0", 1));
    // A number is read as text, "&h" and eight upper-case hex digits padded with zeros: 0x1a
    // becomes &h0000001A.
    t.setDword(kKey, "Number", 0x1a);
    t.setValue(kKey, "Binary", win::REG_BINARY, "\x01\x02");
    t.setValue(kKey, "", win::REG_SZ, std::string_view("default\0", 8));
    // Byte E9 is the single-byte code of e with an acute accent and is not valid UTF-8 here, so
    // this case fails if the reader decodes the value as UTF-8.
    t.setValue(kKey, "Ansi", win::REG_SZ, std::string_view("caf\xe9\0", 5));
    ASSERT_EQ(t.commit(), win::ERROR_SUCCESS);

    struct Case {
        std::string_view name;
        bool found;
        QString text;
    };
    // The result and the text are checked apart because an empty text does not mean a missing
    // value: Empty and Binary are found with no text, while Missing is not found. The empty name
    // reads the key's default value.
    for (const Case& c :
         {Case{"NoTerminator", true, QStringLiteral("abc")}, Case{"Empty", true, QString()},
          Case{"Number", true, QStringLiteral("&h0000001A")}, Case{"Binary", true, QString()},
          Case{"", true, QStringLiteral("default")},
          Case{"Ansi", true, QStringLiteral("caf\u00e9")}, Case{"Missing", false, QString()}}) {
        SCOPED_TRACE(std::string(c.name));
        QString text;
        EXPECT_EQ(ReadRegString(win::HKEY_LOCAL_MACHINE, kKey, c.name, text), c.found);
        EXPECT_EQ(text, c.text);
    }
    QString text;
    // An absent key gives the same answer as an absent value, and neither shows a box.
    EXPECT_FALSE(ReadRegString(win::HKEY_LOCAL_MACHINE, "Software\\Nowhere", "Value", text));
    EXPECT_TRUE(boxes_->boxes().empty());
}

// The search stops at the first key that holds a value, not at the first one whose program exists.
TEST_F(RegistryTest, TheFirstAdobeKeyWithAValueDecidesWhetherItsProgramIsThereOrNot)
{
    qvtest::TempDir install;
    // The placeholder makes the reader9 directory exist without a program in it, so the later
    // empty result comes from the absent program and not from an absent directory.
    install.write("reader9/placeholder", "");
    install.write("acrobat8/acrobat.exe", "program");
    setMachineString("Software\\Adobe\\Adobe Acrobat\\8.0\\InstallPath", "",
                     install.file("acrobat8"));
    EXPECT_EQ(Registry::FindAcrobatPath(),
              QString::fromStdString(install.file("acrobat8") + "/acrobat.exe"));

    // The Acrobat 8.0 value and its program are still in place, so the empty path below shows that
    // the search does not fall back to them.
    setMachineString("Software\\Adobe\\Acrobat Reader\\9.0\\InstallPath", "",
                     install.file("reader9"));
    EXPECT_EQ(Registry::FindAcrobatPath(), QString()) << "Reader 9.0 decides, without its program";
    EXPECT_TRUE(boxes_->boxes().empty());
}

// Unlike the directory settings, these values are not checked against the disk: a viewer path that
// does not exist comes back unchanged, and an unset value gives an empty string without a box.
TEST_F(RegistryTest, PdfViewerAndMailClientAreReadAsTheyStand)
{
    EXPECT_EQ(Registry::GetPdfViewerPath(), QString());
    setSetting("PdfViewer", "/nowhere/viewer");
    EXPECT_EQ(Registry::GetPdfViewerPath(), QStringLiteral("/nowhere/viewer"));
    EXPECT_EQ(Registry::GetDefaultMailClient(), QString());
    setMachineString("Software\\Clients\\Mail", "", "Desktop Mail");
    EXPECT_EQ(Registry::GetDefaultMailClient(), QStringLiteral("Desktop Mail"));
    EXPECT_TRUE(boxes_->boxes().empty());
}

TEST_F(RegistryTest, DirectorySettingsMustNameSomethingThatExists)
{
    qvtest::TempDir dir;
    const QString cacheBox = QStringLiteral("Cannot retrieve Cache Resource Dir from Registry");
    const QString setupBox = QStringLiteral("Cannot retrieve Client Executable Dir from Registry");

    // The answers are queued before the calls that show the boxes, one for each of the two unset
    // settings.
    boxes_->answer(ui::vbOK).answer(ui::vbOK);
    EXPECT_EQ(Registry::GetCacheResDir(), QString());
    EXPECT_EQ(Registry::GetSetupFilesPath(), QString());

    // Found with or without a trailing separator, and returned unchanged.
    for (const std::string& stored : {dir.path(), dir.path() + "/"}) {
        setSetting("CacheRes", stored);
        setSetting("Setup Files Path", stored);
        EXPECT_EQ(Registry::GetCacheResDir(), QString::fromStdString(stored));
        EXPECT_EQ(Registry::GetSetupFilesPath(), QString::fromStdString(stored));
    }

    // A missing directory shows the box at every call.
    setSetting("CacheRes", dir.file("gone"));
    boxes_->answer(ui::vbOK).answer(ui::vbOK);
    EXPECT_EQ(Registry::GetCacheResDir(), QString());
    EXPECT_EQ(Registry::GetCacheResDir(), QString());

    // Two boxes come from the unset settings and two from the repeated call; the successful reads
    // in the loop add none. ASSERT stops the test here on a wrong count, before the indexing below
    // could run past the end.
    ASSERT_EQ(boxes_->boxes().size(), 4u);
    EXPECT_EQ(boxes_->boxes()[0].text, cacheBox);
    EXPECT_EQ(boxes_->boxes()[1].text, setupBox);
    EXPECT_EQ(boxes_->boxes()[2].text, cacheBox);
    EXPECT_EQ(boxes_->boxes()[3].text, cacheBox);
    for (const auto& box : boxes_->boxes()) {
        EXPECT_EQ(box.style, ui::vbOKOnly);
        EXPECT_EQ(box.title, QStringLiteral("QvDesk"));
    }
}

} // namespace
} // namespace desk::test
