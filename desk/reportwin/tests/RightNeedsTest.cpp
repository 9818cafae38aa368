// The report window against command security, row by row of the table of what each right is
// needed for: with the right denied on the profile the window offers none of the row's
// commands and buttons and makes none of its own reads (the server would refuse each, and
// the user would meet a box at every page); with it granted every one is offered. Through the
// real QvLink and the stand-in server, whose rule decides what it accepts.
#include "desk/reportwin/ReportNotes.h"
#include "desk/reportwin/RightCommands.h"
#include "desk/reportwin/Viewer.h"
#include "desk/reportwin/frmAnnotation.h"
#include "desk/reportwin/tests/ReportWindowFixture.h"
#include "platform/ui/StatusBar.h"
#include "testserver/CommandRights.h"
#include "testserver/ServerState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace desk::test {
namespace {

// Where the server keeps each right among a level's values.
const std::map<VersionRight, testserver::Command> kServerCommand = {
    {VersionRight::CopyToClipboard, testserver::Command::CopyToClipboard},
    {VersionRight::Email, testserver::Command::Email},
    {VersionRight::Print, testserver::Command::Print},
    {VersionRight::Export, testserver::Command::Export},
    {VersionRight::ExportTemplate, testserver::Command::ExportTemplates},
    {VersionRight::ViewAnnotations, testserver::Command::ViewNotes},
    {VersionRight::UpdateAnnotations, testserver::Command::UpdateNotes},
    {VersionRight::DeleteAnnotations, testserver::Command::DeleteNotes},
    {VersionRight::Overlay, testserver::Command::Overlay},
};

// The report port's requests of the window's own reads.
const std::map<OwnRead, std::uint8_t> kReadOpcode = {
    {OwnRead::PageNote, 103},
    {OwnRead::NotedPages, 113},
};

class RightNeedsTest : public DemoReportTest {
protected:
    // CLERK's own level on INVOICE: every command allowed but `denied`.
    void keepLevel(std::optional<testserver::Command> denied)
    {
        demo_->server().inspect([&](testserver::ServerState& state) {
            auto& levels = state.catalogue.security.commandSecurity;
            std::erase_if(levels, [](const auto& l) { return l.user == "CLERK"; });
            testserver::CommandSecurity level{"CLERK", "INVOICE", {}, {}};
            level.local.fill(1);
            level.remote.fill(1);
            if (denied) {
                level.local[static_cast<std::size_t>(*denied)] = 0;
                level.remote[static_cast<std::size_t>(*denied)] = 0;
            }
            levels.push_back(level);
            auto& notes = state.catalogue.reportContent.of("INVOICE", 24).notes;
            notes[1] = "\r\n\r\nADMIN\r\nOne";
            notes[2] = "\r\n\r\nADMIN\r\nTwo";
        });
    }
};

TEST_F(RightNeedsTest, ARightDeniedTakesWhatItIsNeededForAndNoBoxComes)
{
    for (const RightNeeds& needs : rightNeeds()) {
        for (const bool granted : {false, true}) {
            SCOPED_TRACE(static_cast<int>(needs.right));
            SCOPED_TRACE(granted ? "granted" : "denied");
            ASSERT_TRUE(kServerCommand.contains(needs.right)) << "a right the test does not know";
            keepLevel(granted ? std::nullopt : std::optional(kServerCommand.at(needs.right)));
            const std::size_t boxes = boxes_->boxes().size();
            const std::size_t sent = demo_->server().requestLog().size();
            frmReportView* window = openDemoVersion(QStringLiteral("INVOICE"), 24);
            ASSERT_NE(window, nullptr);
            window->mnuEditGotoNext_Click();
            window->mnuEditGotoNext_Click();
            EXPECT_EQ(window->QvLens1().pageNumber(), 3);
            EXPECT_EQ(boxes_->boxes().size(), boxes) << boxes_->boxes().back().text.toStdString();
            for (const char* command : needs.commands)
                EXPECT_EQ(window->commandEnabled(QString::fromLatin1(command)), granted) << command;
            for (const DeniedButton& button : needs.buttons)
                EXPECT_EQ(
                    window->commandEnabled(frmReportView::buttonName(
                        QString::fromLatin1(button.toolbar), QString::fromLatin1(button.key))),
                    granted)
                    << button.key;
            const std::vector<testserver::Request> log = demo_->server().requestLog();
            for (const OwnRead read : needs.reads) {
                const bool made = std::any_of(log.begin() + static_cast<std::ptrdiff_t>(sent),
                                              log.end(), [&](const testserver::Request& r) {
                                                  return r.port == testserver::Port::Report &&
                                                         r.opcode == kReadOpcode.at(read);
                                              });
                EXPECT_EQ(made, granted) << "read " << static_cast<int>(read);
            }
            if (!granted) {
                const frmAnnotation* notes = window->notes().NoteWindow();
                EXPECT_TRUE(notes == nullptr || notes->isHidden());
            }
            ASSERT_TRUE(window->close());
        }
    }
}

// CLERK may see pages 1 to 5 of PAYROLL's 25: Next on page 5 finds the end of what the server
// gives this user, says nothing and offers no step on; the status bar counts the pages the
// user may see. Last goes to page 5 and offers no step on either.
TEST_F(RightNeedsTest, StepsEndAtTheLastPageTheUserMaySee)
{
    frmReportView* window = openDemoVersion(QStringLiteral("PAYROLL"), 36);
    ASSERT_NE(window, nullptr);
    Viewer& viewer = window->QvLens1();
    const std::size_t boxes = boxes_->boxes().size();
    const QString next = frmReportView::buttonName(toolbars::Standard, QStringLiteral("Next"));
    for (const bool byLast : {false, true}) {
        SCOPED_TRACE(byLast ? "Last" : "Next");
        if (byLast) {
            window->mnuEditGotoFirst_Click();
            window->mnuEditGotoLast_Click();
        } else {
            for (int step = 0; step < 5; ++step)
                window->mnuEditGotoNext_Click();
        }
        EXPECT_EQ(viewer.pageNumber(), 5);
        EXPECT_EQ(boxes_->boxes().size(), boxes)
            << (boxes_->boxes().empty() ? std::string()
                                        : boxes_->boxes().back().text.toStdString());
        EXPECT_FALSE(window->commandEnabled(next));
        EXPECT_EQ(window->sbStatusBar().panel(QStringLiteral("Page")).text(),
                  QStringLiteral("Page 5 of 5 "));
    }
    ASSERT_TRUE(window->close());
}

} // namespace
} // namespace desk::test
