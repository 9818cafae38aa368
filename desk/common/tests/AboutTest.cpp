// The About box's texts from the release file or the version block, and the system
// information button.
#include "desk/common/AboutTexts.h"
#include "desk/common/frmAbout.h"
#include "desk/common/tests/DeskTest.h"
#include "platform/ui/MessageBox.h"
#include "testing/RecordingServices.h"
#include "testing/TempDir.h"

#include <QLabel>
#include <QPushButton>

#include <chrono>
#include <filesystem>
#include <future>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace desk::test {
namespace {

// Revision, the last number, is 0 and is left out of the version text, which reads 2.1. The four
// texts differ from each other, so a label filled from the wrong one fails the test.
const VersionBlock kBlock{QStringLiteral("Quivra Client"),
                          QStringLiteral("Quivra desktop client"),
                          QStringLiteral("Legal"),
                          QStringLiteral("Comment"),
                          2,
                          1,
                          0};

QLabel* label(const frmAbout& about, const char* name)
{
    auto* found = about.findChild<QLabel*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

class AboutTest : public DeskTest {
protected:
    // Called by each test that needs it, not by the fixture, so that one test can open the box
    // with the setting missing.
    void setSetupDirectory() { setSetting("Setup Files Path", setup_.path()); }
    qvtest::TempDir setup_;
};

// The item ends at the first comma (2.1 Build 7, final gives 2.1 Build 7) unless quotes enclose
// it, and blanks around it are dropped. An empty release file still counts as one: the version
// text is then "Version " with nothing after it, not the version block's.
TEST_F(AboutTest, TheReleaseFilesFirstItemIsTheVersion)
{
    setSetupDirectory();
    struct Case {
        const char* contents;
        const char* version;
    };
    for (const Case& c :
         {Case{"2.1 Build 7, final\r\nsecond line\r\n", "Version 2.1 Build 7"},
          Case{"\"3.0, beta\",x\n", "Version 3.0, beta"}, Case{"  4.2  \n", "Version 4.2"},
          Case{"5.0", "Version 5.0"}, Case{"", "Version "}}) {
        SCOPED_TRACE(c.contents);
        setup_.write("release", c.contents);
        const AboutTexts texts = LoadAboutTexts(kBlock);
        EXPECT_EQ(texts.Version, QString::fromLatin1(c.version));
        EXPECT_EQ(texts.Title, QStringLiteral("Quivra Client"));
        EXPECT_EQ(texts.Disclaimer, QStringLiteral("Legal"));
        EXPECT_EQ(texts.Description, QStringLiteral("Comment"));
    }
}

// The setup folder exists but is empty. The text then starts with the block's file description,
// and a revision other than 0 is added as a third number: 2.1 becomes 2.1.3.
TEST_F(AboutTest, WithoutAReleaseFileTheVersionBlockGivesTheVersion)
{
    setSetupDirectory();
    EXPECT_EQ(LoadAboutTexts(kBlock).Version, QStringLiteral("Quivra desktop client Version 2.1"));
    VersionBlock revised = kBlock;
    revised.Revision = 3;
    EXPECT_EQ(LoadAboutTexts(revised).Version,
              QStringLiteral("Quivra desktop client Version 2.1.3"));
}

// The release file's name in the setup folder (a setting) holding a pipe or a device: the
// About box opens with the version block's version, where it waited for a writer the pipe
// never gets, or read without end.
TEST_F(AboutTest, AReleaseFileThatIsAPipeOrADeviceIsNotWaitedOn)
{
    setSetupDirectory();
    const std::string release = setup_.file("release");
    for (const bool pipe : {true, false}) {
        SCOPED_TRACE(pipe ? "pipe" : "device");
        // Clears the pipe of the first round, since create_symlink fails on a name that exists. In
        // the first round there is nothing to remove, which is no error.
        std::filesystem::remove(release);
        if (pipe)
            ASSERT_EQ(::mkfifo(release.c_str(), 0600), 0);
        else
            std::filesystem::create_symlink("/dev/zero", release);
        // Runs on a thread of its own so that a load that hangs can be timed from here.
        auto loading = std::async(std::launch::async, [] { return LoadAboutTexts(kBlock); });
        // Generous, for a loaded machine: a refused open takes no time at all.
        const bool came = loading.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
        // Opening the write end lets a reader stuck in its open go on, and the close gives it end
        // of file. Without this the future's destructor, which waits for the async task, would
        // hang the test instead of letting it fail. O_NONBLOCK keeps this open from waiting in
        // turn when no reader is there.
        if (!came && pipe) ::close(::open(release.c_str(), O_WRONLY | O_NONBLOCK));
        ASSERT_TRUE(came) << "the release file was waited on";
        EXPECT_EQ(loading.get().Version, QStringLiteral("Quivra desktop client Version 2.1"));
    }
}

TEST_F(AboutTest, TheBoxShowsItsTextsAndAMissingSetupSettingShowsItsBoxFirst)
{
    // Queued before the box is built, because the constructor itself loads the texts and so shows
    // the message about the missing setting.
    boxes_->answer(ui::vbOK);
    frmAbout about;
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].text,
              QStringLiteral("Cannot retrieve Client Executable Dir from Registry"));
    EXPECT_EQ(about.windowTitle(), QStringLiteral("About Quivra Client"));
    EXPECT_EQ(label(about, "lblTitle")->text(), ProgramVersion().ProductName);
    // Only the start is compared, as the numbers after it are the program's own. The file
    // description in front shows that the version block was used, there being no setup folder to
    // hold a release file.
    EXPECT_TRUE(label(about, "lblVersion")
                    ->text()
                    .startsWith(ProgramVersion().FileDescription + QStringLiteral(" Version ")));
    EXPECT_EQ(label(about, "lblDisclaimer")->text(), ProgramVersion().LegalCopyright);
    EXPECT_EQ(label(about, "lblDescription")->text(), ProgramVersion().Comments);
    EXPECT_FALSE(label(about, "lblDescription")->font().bold());
    EXPECT_TRUE(about.findChild<QPushButton*>(QStringLiteral("cmdOK"))->isDefault());
}

TEST_F(AboutTest, SystemInformationStartsTheConfiguredProgramOrSaysItIsUnavailable)
{
    setSetupDirectory();
    auto launcher = std::make_shared<qvtest::RecordingLauncher>();
    // Puts the recording launcher in place for this test, so starts are noted and no real program
    // runs.
    ui::ScopedService<ui::ProcessLauncher> launch(launcher);
    frmAbout about;

    // First round: neither registry value is set, so the message appears and the launcher is not
    // asked at all.
    boxes_->answer(ui::vbOK);
    about.StartSysInfo();
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].text,
              QStringLiteral("System Information Is Unavailable At This Time"));
    EXPECT_TRUE(launcher->starts().empty());

    qvtest::TempDir tools;
    tools.write("MSINFO32.EXE", "program");
    // Second round: this value names a folder, and MSINFO32.EXE in it is started.
    setMachineString("SOFTWARE\\Microsoft\\Shared Tools Location", "MSINFO", tools.path());
    about.StartSysInfo();
    // Third round: this value names the program itself and wins over the folder, which is still
    // set. It is started as written, without arguments.
    setMachineString("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", "PATH", "/usr/bin/sysinfo");
    about.StartSysInfo();
    ASSERT_EQ(launcher->starts().size(), 2u);
    EXPECT_EQ(launcher->starts()[0].program,
              QString::fromStdString(tools.path() + "/MSINFO32.EXE"));
    EXPECT_EQ(launcher->starts()[1].program, QStringLiteral("/usr/bin/sysinfo"));
    EXPECT_TRUE(launcher->starts()[1].arguments.isEmpty());

    // Last round: a program is configured, but the launcher reports failure. The count of 2 below
    // is the first round's box and this one, so the two starts that worked showed none.
    launcher->setResult(false);
    boxes_->answer(ui::vbOK);
    about.StartSysInfo();
    EXPECT_EQ(boxes_->boxes().size(), 2u) << "a start that fails says so too";
}

} // namespace
} // namespace desk::test
