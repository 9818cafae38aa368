// The start procedure's order and program-wide values, and the PDF cache cleanup.
#include "desk/app/SubMain.h"
#include "desk/common/tests/DeskTest.h"
#include "desk/mainwin/frmReportSelMain.h"
#include "platform/ui/MessageBox.h"
#include "platform/win/HiveFile.h"
#include "testing/OtherCacheProgram.h"
#include "testing/TempDir.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace desk::test {
namespace {

class SubMainTest : public DeskTest {
protected:
    ~SubMainTest() override { delete SubMain::Program().MainWindow; }
};

TEST_F(SubMainTest, BothDirectorySettingsMissingShowTheCacheBoxThenTheSetupBoxBeforeTheWindow)
{
    // Without QvLink registered the window's server list reports that too.
    boxes_->answer(ui::vbOK).answer(ui::vbOK).answer(ui::vbOK);
    SubMain::Main();

    ASSERT_EQ(boxes_->boxes().size(), 3u);
    EXPECT_EQ(boxes_->boxes()[0].text,
              QStringLiteral("Cannot retrieve Cache Resource Dir from Registry"));
    EXPECT_EQ(boxes_->boxes()[1].text,
              QStringLiteral("Cannot retrieve Client Executable Dir from Registry"));
    EXPECT_TRUE(boxes_->boxes()[2].text.startsWith(
        QStringLiteral("Error creating QVBASE object: 429\r\n")));
    const SubMain::ProgramValues& program = SubMain::Program();
    EXPECT_EQ(program.HelpFilePath, QStringLiteral("quiv.hlp"));
    EXPECT_EQ(program.SecondHelpFilePath, QStringLiteral("quiv.hlp>Second"));
    EXPECT_EQ(program.PdfViewerPath, QString());
    ASSERT_NE(program.MainWindow, nullptr);
    EXPECT_TRUE(program.MainWindow->isVisible());
}

// A damaged settings file is named, with what is wrong, before anything else is said; the
// program still starts. Repaired, it is not named again.
TEST_F(SubMainTest, AnUnreadableSettingsFileIsNamedOnceAndTheProgramGoesOn)
{
    const std::string path = win::hiveFilePath(win::HiveId::CurrentUser);
    {
        std::ofstream damaged(path, std::ios::binary);
        damaged << "[Software\\Quivra\r\nnot a setting at all\r\n";
    }
    boxes_->answer(ui::vbOK).answer(ui::vbOK).answer(ui::vbOK).answer(ui::vbOK);
    SubMain::Main();
    ASSERT_EQ(boxes_->boxes().size(), 4u);
    EXPECT_EQ(boxes_->boxes()[0].text,
              QStringLiteral("The settings file ") + QString::fromStdString(path) +
                  QStringLiteral(" is damaged: line 1 cannot be read.\r\n\r\nThe settings it "
                                 "holds cannot be read, and no setting is saved to it until it "
                                 "is repaired."));
    EXPECT_EQ(boxes_->boxes()[0].style, ui::vbOKOnly | ui::vbExclamation);
    ASSERT_NE(SubMain::Program().MainWindow, nullptr);
    EXPECT_TRUE(SubMain::Program().MainWindow->isVisible());
    delete SubMain::Program().MainWindow;

    std::filesystem::remove(path);
    boxes_->answer(ui::vbOK).answer(ui::vbOK).answer(ui::vbOK);
    SubMain::Main();
    ASSERT_EQ(boxes_->boxes().size(), 7u);
    EXPECT_FALSE(boxes_->boxes()[4].text.startsWith(QStringLiteral("The settings file ")));
}

// The machine settings file damaged: it is named, and nothing that fails for want of its
// settings (the cache and setup directories, QvLink's registration, the server list) adds a
// box of its own.
TEST_F(SubMainTest, ADamagedMachineSettingsFileIsNamedAndNothingMore)
{
    const std::string path = win::hiveFilePath(win::HiveId::LocalMachine);
    {
        std::ofstream damaged(path, std::ios::binary);
        damaged << "[Software\\Velmora\r\nnot a setting at all\r\n";
    }
    boxes_->answer(ui::vbOK);
    SubMain::Main();
    ASSERT_EQ(boxes_->boxes().size(), 1u) << boxTexts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(boxes_->boxes()[0].text,
              QStringLiteral("The settings file ") + QString::fromStdString(path) +
                  QStringLiteral(" is damaged: line 1 cannot be read.\r\n\r\nThe settings it "
                                 "holds cannot be read, and no setting is saved to it until it "
                                 "is repaired."));
    ASSERT_NE(SubMain::Program().MainWindow, nullptr);
    EXPECT_TRUE(SubMain::Program().MainWindow->isVisible());
}

// The machine settings file, its lock file or the settings folder a pipe: the program
// starts, where it waited for a writer the pipe never gets, with no window and no box, and
// the one box names the file or the folder and says what it is (a folder that is a pipe was
// told as a missing cache folder setting).
TEST_F(SubMainTest, ASettingsFileLockOrFolderThatIsAPipeIsNamedAndTheProgramStarts)
{
    const std::string path = win::hiveFilePath(win::HiveId::LocalMachine);
    const std::string folder = std::filesystem::path(path).parent_path().string();
    const struct {
        std::string pipe;
        std::string reported;
    } cases[] = {
        {path, " is no ordinary file (a pipe or a device)"},
        {path + ".lock", " cannot be locked: its lock file " + path + ".lock is no ordinary file"},
        {folder, " cannot be opened: its folder " + folder + " is no folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pipe);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(
            c.pipe == folder ? std::filesystem::path(folder).parent_path().string() : folder);
        ASSERT_EQ(::mkfifo(c.pipe.c_str(), 0600), 0);
        const std::size_t before = boxes_->boxes().size();
        boxes_->answer(ui::vbOK);
        SubMain::Main();
        ASSERT_EQ(boxes_->boxes().size(), before + 1)
            << boxTexts().join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(boxes_->boxes()[before].text,
                  QStringLiteral("The settings file ") + QString::fromStdString(path) +
                      QString::fromStdString(c.reported) +
                      QStringLiteral(".\r\n\r\nThe settings it holds cannot be read, and no "
                                     "setting is saved to it until it is repaired."));
        ASSERT_NE(SubMain::Program().MainWindow, nullptr);
        EXPECT_TRUE(SubMain::Program().MainWindow->isVisible());
        delete SubMain::Program().MainWindow;
        std::filesystem::remove(c.pipe);
    }
}

TEST_F(SubMainTest, SettingsGiveTheHelpPathsAndTheViewerAndTheCacheIsCleared)
{
    qvtest::TempDir setup;
    qvtest::TempDir cache;
    cache.write("old.pdf", "%PDF"); // the user's own, in a folder the setting names
    // An earlier run, killed: its folder is still there.
    qvtest::OtherCacheProgram killed(cache.path());
    killed.finish();
    ASSERT_FALSE(killed.folder().empty());
    // What an earlier run handed the mail composer, in a folder of this process's number.
    const std::string mailFolder = "mail-attachments/" + std::to_string(::getpid()) + ".a1b2c3";
    cache.write(mailFolder + "/r1.pdf", "%PDF");
    setSetting("Setup Files Path", setup.path());
    setSetting("CacheRes", cache.path());
    setSetting("PdfViewer", "/opt/viewer/bin/viewer");
    boxes_->answer(ui::vbOK); // no QvLink
    SubMain::Main();

    const SubMain::ProgramValues& program = SubMain::Program();
    EXPECT_EQ(program.HelpFilePath, QString::fromStdString(setup.path() + "/quiv.hlp"));
    EXPECT_EQ(program.SecondHelpFilePath,
              QString::fromStdString(setup.path() + "/quiv.hlp>Second"));
    EXPECT_EQ(program.PdfViewerPath, QStringLiteral("/opt/viewer/bin/viewer"));
    EXPECT_TRUE(cache.exists("old.pdf"));
    EXPECT_FALSE(std::filesystem::exists(killed.folder()));
    EXPECT_FALSE(cache.exists(mailFolder));
}

TEST_F(SubMainTest, AnEmptyViewerSettingStartsTheAdobeSearch)
{
    qvtest::TempDir install;
    install.write("AcrobatReader/acrord32.exe", "program");
    setMachineString("Software\\Adobe\\Acrobat Reader\\10.0\\InstallPath", "",
                     install.file("AcrobatReader"));
    setSetting("PdfViewer", "");
    boxes_->answer(ui::vbOK).answer(ui::vbOK).answer(ui::vbOK);
    SubMain::Main();
    EXPECT_EQ(SubMain::Program().PdfViewerPath,
              QString::fromStdString(install.file("AcrobatReader") + "/acrord32.exe"));
}

// Two programs on one cache directory that also holds the user's own PDF files: the second
// one's start and end take neither the first one's files (a PDF it shows, an e-mail file
// its compose dialog is about to read) nor the user's. Only its own go, and those of a
// program that has ended.
TEST_F(SubMainTest, ClearPdfCacheTakesOnlyThisProgramsFilesAndThoseOfEndedOnes)
{
    namespace fs = std::filesystem;
    qvtest::TempDir cache;
    qvtest::TempDir elsewhere;
    const char* const users[] = {"a.pdf", "B.PDF", "c.Pdf", "notes.txt", "sub.pdf/x"};
    for (const char* name : users)
        cache.write(name, "%PDF");
    const std::string target = elsewhere.write("target.pdf", "%PDF");
    fs::create_symlink(target, cache.file("link.pdf"));
    setSetting("CacheRes", cache.path());
    qvtest::OtherCacheProgram first(cache.path());
    ASSERT_FALSE(first.folder().empty());
    const std::string attachment = first.folder() + "/r1.pdf";

    SubMain::ClearPdfCache(); // the second program starts
    const QString own = SubMain::ProgramCacheDir();
    ASSERT_FALSE(own.isEmpty());
    EXPECT_EQ(fs::path(own.toStdString()).parent_path(), fs::path(cache.path()));
    EXPECT_EQ(SubMain::ProgramCacheDir(), own) << "one folder for the program's run";
    cache.write(fs::path(own.toStdString()).filename().string() + "/v12.pdf", "%PDF");
    SubMain::ClearPdfCache(); // and ends

    EXPECT_FALSE(fs::exists(own.toStdString()));
    EXPECT_TRUE(fs::is_regular_file(attachment)) << "the first program's file is still readable";
    for (const char* kept : users)
        EXPECT_TRUE(cache.exists(kept)) << kept;
    EXPECT_TRUE(fs::is_symlink(cache.file("link.pdf")));
    EXPECT_TRUE(fs::exists(target));
    EXPECT_TRUE(boxes_->boxes().empty());

    // Once the first has ended, the next start takes its folder.
    const std::string firstFolder = first.folder();
    first.finish();
    SubMain::ClearPdfCache();
    EXPECT_FALSE(fs::exists(firstFolder));
    EXPECT_TRUE(cache.exists("a.pdf"));
}

TEST_F(SubMainTest, ClearPdfCacheWithoutTheSettingShowsTheBoxAndDeletesNothing)
{
    boxes_->answer(ui::vbOK);
    SubMain::ClearPdfCache();
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].text,
              QStringLiteral("Cannot retrieve Cache Resource Dir from Registry"));
}

} // namespace
} // namespace desk::test
