// Closing a report window: the settings it keeps, its questions, the register it leaves,
// and a close that arrives while one of its own waits runs.
#include "desk/common/ReportWindows.h"
#include "desk/common/tests/DefaultAnsweredBoxes.h"
#include "desk/reportwin/CloseQuestions.h"
#include "desk/reportwin/ReportExport.h"
#include "desk/reportwin/Viewer.h"
#include "desk/reportwin/frmGotoPage.h"
#include "desk/reportwin/tests/ReportWindowFixture.h"
#include "desk/server/HandleAccess.h"
#include "platform/com/Bstr.h"
#include "platform/ui/Service.h"
#include "platform/ui/Twips.h"
#include "qvlink/automation/QvLinkLib.h"

#include <QCoreApplication>
#include <QLineEdit>

#include <cmath>

#include <gtest/gtest.h>

namespace desk::test {
namespace {

TEST(CloseQuestions, TheAnswersDecideWhetherTheWindowCloses)
{
    const std::string profile = "The report profile \"PAYROLL\" in the report window \"PAYROLL "
                                "36\" has changes that are not saved.\r\n\r\nSave changes?";
    const std::string changed = "The export template \"WAGES\" in the report window \"PAYROLL "
                                "36\" has changes that are not saved.\r\n\r\nSave Changes?";
    struct Case {
        bool profileChanged, templatePending;
        std::vector<int> answers;
        bool profileSaves, templateSaves;
        bool closes;
        std::vector<std::string> asked;
    };
    const Case cases[] = {
        {false, false, {}, true, true, true, {}},
        {true, false, {ui::vbCancel}, true, true, false, {profile}},
        {true, false, {ui::vbNo}, false, true, true, {profile}},
        {true, false, {ui::vbYes}, true, true, true, {profile}},
        {true, false, {ui::vbYes}, false, true, false, {profile}},
        {false, true, {ui::vbCancel}, true, true, false, {changed}},
        {false, true, {ui::vbNo}, true, false, true, {changed}},
        {false, true, {ui::vbYes}, true, true, true, {changed}},
        // A template that could not be saved keeps the window open.
        {false, true, {ui::vbYes}, true, false, false, {changed}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> asked;
        std::size_t next = 0;
        int profileSaves = 0, templateSaves = 0;
        const bool closes = closeGoesAhead({
            .profileChanged = c.profileChanged,
            .templatePending = c.templatePending,
            .saveProfile =
                [&] {
                    ++profileSaves;
                    return c.profileSaves;
                },
            .saveTemplate =
                [&] {
                    ++templateSaves;
                    return c.templateSaves;
                },
            .ask =
                [&](const QString& text, int style, const QString& title) {
                    asked.push_back(text.toStdString());
                    EXPECT_EQ(style, ui::vbYesNoCancel + ui::vbExclamation);
                    EXPECT_EQ(title, text.toStdString() == profile
                                         ? "Warning"
                                         : "New or Changed Export Template");
                    return c.answers.at(next++);
                },
            .window = QStringLiteral("PAYROLL 36"),
            .profileName = QStringLiteral("PAYROLL"),
            .templateName = QStringLiteral("WAGES"),
        });
        EXPECT_EQ(closes, c.closes);
        EXPECT_EQ(asked, c.asked);
        const bool yes = !c.answers.empty() && c.answers[0] == ui::vbYes;
        EXPECT_EQ(profileSaves, yes && c.profileChanged ? 1 : 0);
        EXPECT_EQ(templateSaves, yes && c.templatePending ? 1 : 0);
    }
}

// Each question names the work and the window it is about, new work as new.
TEST(CloseQuestions, EachQuestionNamesTheWorkAndTheWindow)
{
    const struct {
        QString text;
        const char* expected;
    } cases[] = {
        {profileQuestion(QStringLiteral("Definition"), QString()),
         "The new report profile in the report window \"Definition\" has not been saved.\r\n\r\n"
         "Save changes?"},
        {templateQuestion(QStringLiteral("INVOICE 24"), QString(), true),
         "A new export template in the report window \"INVOICE 24\" has not been saved.\r\n\r\n"
         "Save Changes?"},
        {templateQuestion(QStringLiteral("INVOICE 24"), QStringLiteral("TOTALS"), true),
         "The new export template \"TOTALS\" in the report window \"INVOICE 24\" has not been "
         "saved.\r\n\r\nSave Changes?"},
        {templateQuestion(QString(), QStringLiteral("TOTALS"), false),
         "The export template \"TOTALS\" in this report window has changes that are not "
         "saved.\r\n\r\nSave Changes?"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.text.toStdString(), c.expected);
}

TEST_F(ReportWindowTest, ClosingKeepsTheSizeOfANormalWindowAndOnlyTheStateOfAMaximisedOne)
{
    setting("ViewerWindowState", "0");
    setting("ViewerWidth", "6000");
    setting("ViewerHeight", "3000");
    const auto version = com::makeObject<FakeVersion>(2);
    frmReportView* normal = open(version.get());
    normal->resize(500, 250);
    int closed = 0;
    normal->onClosed = [&](frmReportView&) { ++closed; };
    EXPECT_TRUE(normal->close());
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(setting("ViewerWindowState"), "0");
    const QString width = QString::number(std::lround(ui::pixelsToDesignTwipsX(500)));
    EXPECT_EQ(setting("ViewerWidth"), width);
    EXPECT_EQ(setting("ViewerHeight"), QString::number(std::lround(ui::pixelsToDesignTwipsY(250))));

    frmReportView* maximised = open(version.get());
    maximised->resize(800, 600);
    maximised->setWindowState(Qt::WindowMaximized);
    EXPECT_TRUE(maximised->close());
    EXPECT_EQ(setting("ViewerWindowState"), "2");
    EXPECT_EQ(setting("ViewerWidth"), width);

    frmReportView* minimised = open(version.get());
    minimised->setWindowState(Qt::WindowMinimized);
    EXPECT_TRUE(minimised->close());
    EXPECT_EQ(setting("ViewerWindowState"), "2");

    // The closed windows go with their versions.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const auto& window : windows_)
        EXPECT_TRUE(window.isNull());
}

// Whether the profile being defined holds changes is the viewer's to say. A viewer that cannot
// say (here one whose control could not be made, while the profile dialogs change the profile
// all the same) gives no answer: the question comes, Cancel keeps the window, No closes it.
TEST_F(ReportWindowTest, AProfileWhoseChangesCannotBeReadIsAskedAboutAsTheWindowCloses)
{
    ASSERT_TRUE(qvtest::unregisterLibrary(QVLENS_LIBRARY_PATH));
    const auto version = com::makeObject<FakeVersion>(2);
    const auto profile = com::makeObject<FakeProfile>(u"PAYROLL");
    frmReportView* window = nullptr;
    {
        // What the window reports as it opens without its control is not this test's.
        const ui::ScopedService<ui::MessageBoxService> opening{
            std::make_shared<DefaultAnsweredBoxes>()};
        window = open(version.get(), profile.get());
    }
    ASSERT_NE(window, nullptr);
    ASSERT_FALSE(window->QvLens1().exists());
    int closed = 0;
    window->onClosed = [&closed](frmReportView&) { ++closed; };
    const std::size_t shown = boxes_->boxes().size();

    boxes_->answer(ui::vbCancel);
    EXPECT_FALSE(window->close());
    EXPECT_FALSE(window->unloaded());
    boxes_->answer(ui::vbNo);
    EXPECT_TRUE(window->close());
    EXPECT_EQ(closed, 1);
    ASSERT_EQ(boxes_->boxes().size(), shown + 2);
    for (std::size_t i = shown; i < shown + 2; ++i) {
        EXPECT_EQ(boxes_->boxes()[i].title, "Warning");
        EXPECT_EQ(boxes_->boxes()[i].text,
                  profileQuestion(QStringLiteral("PAYROLL:12"), window->state().ProfileName));
    }
    EXPECT_TRUE(qvtest::registerLibrary(QVLENS_LIBRARY_PATH));
}

// A version offering the template WAGES, as the test's server would store it.
std::shared_ptr<FakeTemplateEntry> offerWages(FakeVersion& version)
{
    auto wages = std::make_shared<FakeTemplateEntry>();
    wages->description = QStringLiteral("WAGES");
    version.templates = {wages};
    return wages;
}

// The window has WAGES changed and not saved yet, and counts its closings.
void holdChangedWages(frmReportView& window, int& closed)
{
    window.onClosed = [&closed](frmReportView&) { ++closed; };
    window.reportExport().SelectExportTemplateName(QStringLiteral("WAGES"));
    window.state().ExportTemplateChanged = true;
    // A change the server does not have yet, which a save has to store.
    qvlink::IExportTemplate* exportTemplate = objectIn(window.QvLens1().exportTemplate());
    ASSERT_TRUE(exportTemplate);
    ASSERT_EQ(exportTemplate->put_TargetDataDir(com::Bstr(u"/changed/").get()), win::S_OK);
}

TEST_F(ReportWindowTest, AnUnsavedTemplateQuestionCanKeepTheWindowOpen)
{
    const auto version = com::makeObject<FakeVersion>(2);
    // A template the server will not store.
    offerWages(*version)->updateStatus = -1;
    frmReportView* window = open(version.get());
    int closed = 0;
    holdChangedWages(*window, closed);

    boxes_->answer(ui::vbCancel);
    EXPECT_FALSE(window->close());
    // Yes: the template cannot be saved, so the window stays with its changes.
    boxes_->answer(ui::vbYes).answer(ui::vbOK);
    EXPECT_FALSE(window->close());
    EXPECT_EQ(closed, 0);
    EXPECT_FALSE(window->unloaded());
    ASSERT_EQ(boxes_->boxes().size(), 3u);
    EXPECT_EQ(boxes_->boxes()[0].title, "New or Changed Export Template");
    EXPECT_EQ(boxes_->boxes()[2].text, "UpdateExportTemplate Failure");
    // The settings were written all the same.
    EXPECT_NE(setting("ViewerWindowState"), "<none>");

    boxes_->answer(ui::vbNo);
    EXPECT_TRUE(window->close());
    EXPECT_EQ(closed, 1);
}

// An error while the closing stores the template: shown once, the window stays open with
// its work, and closes once the template can be stored.
TEST_F(ReportWindowTest, AnErrorWhileClosingSavesIsShownAndTheWindowStaysWithItsWork)
{
    const auto version = com::makeObject<FakeVersion>(2);
    offerWages(*version)->updateThrows = true;
    frmReportView* window = open(version.get());
    int closed = 0;
    holdChangedWages(*window, closed);

    boxes_->answer(ui::vbYes).answer(ui::vbOK);
    bool closes = true;
    EXPECT_NO_THROW(closes = window->close());
    EXPECT_FALSE(closes);
    EXPECT_EQ(closed, 0);
    EXPECT_FALSE(window->unloaded());
    EXPECT_TRUE(window->state().ExportTemplateChanged);
    ASSERT_EQ(boxes_->boxes().size(), 2u);
    EXPECT_EQ(boxes_->boxes()[1].text, "The template could not be stored");
    EXPECT_EQ(boxes_->boxes()[1].style, ui::vbOKOnly | ui::vbCritical);

    // The cause is gone: the next close asks again, stores the template and closes.
    // (The window holds a copy the server gave it.)
    int updates = 0;
    for (const auto& copy : version->fetched)
        copy->updateThrows = false;
    boxes_->answer(ui::vbYes).answer(ui::vbOK);
    EXPECT_TRUE(window->close());
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(boxes_->boxes()[2].title, "New or Changed Export Template");
    for (const auto& copy : version->fetched)
        updates += copy->updates;
    EXPECT_EQ(updates, 2);
}

TEST_F(ReportWindowTest, ACloseDuringTheWindowsOwnWaitEndsThatCommandSafely)
{
    const auto version = com::makeObject<FakeVersion>(10);
    QPointer<frmReportView> window = open(version.get());
    window->Activate();
    ReportWindows::Program().add(*window);
    const QString key = windowKey(*window);
    window->onClosed = [](frmReportView& closed) {
        ReportWindows::Program().remove(windowKey(closed));
    };
    dialogs_->respond([&](QDialog& shown) {
        auto& d = dynamic_cast<frmGotoPage&>(shown);
        d.edtPageNumber().setText("6");
        // The main window closes every report window while the dialog is up.
        EXPECT_TRUE(window->close());
        d.btnOK_Click();
        return d.result();
    });
    const auto fetched = version->log.size();
    window->mnuEditGotoPage_Click();
    ASSERT_FALSE(window.isNull()) << "the window lives until its command is over";
    EXPECT_EQ(version->log.size(), fetched) << "the closed window fetched no page";
    EXPECT_FALSE(ReportWindows::Program().contains(key));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}

} // namespace
} // namespace desk::test
