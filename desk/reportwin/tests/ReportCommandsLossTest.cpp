// Every command of a report window once a connection it goes over is lost, through the real
// QvLink and the stand-in server: the logon's, the version's, or both. A click is one action:
// it shows at most one box, and a box it shows reports the loss once, in the words every window
// uses, after what could not be done, and never as a number.
// A command that failed so stops offering itself.
#include "desk/app/Wiring.h"
#include "desk/common/tests/DefaultAnsweredBoxes.h"
#include "desk/common/tests/DemoServer.h"
#include "desk/reportwin/CommandConnections.h"
#include "desk/reportwin/ReportNotes.h"
#include "desk/reportwin/Viewer.h"
#include "desk/reportwin/frmAnnotation.h"
#include "desk/reportwin/frmGotoPage.h"
#include "desk/reportwin/frmTextSearch.h"
#include "desk/reportwin/tests/ReportWindowFixture.h"
#include "desk/server/ConnectionLost.h"
#include "desk/server/FailureBox.h"
#include "desk/server/HandleAccess.h"
#include "desk/server/ReportRoute.h"
#include "desk/server/ServerCall.h"
#include "platform/com/Variant.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalDialog.h"
#include "platform/ui/StatusBar.h"
#include "testserver/Fault.h"
#include "testserver/ServerState.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLineEdit>

#include <gtest/gtest.h>

#include "qvlink/automation/QvLinkLib.h"
#include <cctype>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace desk::test {
namespace {

enum class Lost { Logon, Version, Both };

struct Command {
    const char* name;
    // The menu item clicked; its enabled state after the loss was reported.
    const char* menu;
    // Before the click: the window made ready.
    std::function<void(frmReportView&)> ready = {};
};

// Every dialog a command shows, worked as a user presses on: a page or a text given where
// it asks for one, then OK.
class PressingOk : public ui::ModalDialogRunner {
public:
    int run(QDialog& shown) override
    {
        if (auto* goTo = dynamic_cast<frmGotoPage*>(&shown)) {
            goTo->edtPageNumber().setText(QStringLiteral("5"));
            goTo->btnOK_Click();
        } else if (auto* search = dynamic_cast<frmTextSearch*>(&shown)) {
            search->edtSearchText().setText(QStringLiteral("INVOICE"));
            search->btnFind_Click();
        } else if (++nested_ <= 2) {
            // A new export template is named, so that its OK goes to the server.
            if (auto* name = shown.findChild<QLineEdit*>(QStringLiteral("edtExportTemplate"));
                name && name->text().isEmpty())
                name->setText(QStringLiteral("LOSTTEST"));
            for (const char* name : {"btnOK", "cmdOK", "OKButton", "btnOk"})
                if (auto* ok = shown.findChild<QAbstractButton*>(QString::fromLatin1(name));
                    ok && ok->isEnabled()) {
                    ok->click();
                    break;
                }
            --nested_;
        }
        return shown.result();
    }

private:
    int nested_ = 0;
};

const Command kCommands[] = {
    {"Go To First", "mnuEditGotoFirst", [](frmReportView& w) { (void)w.QvLens1().goToPage(3); }},
    {"Go To Next", "mnuEditGotoNext"},
    {"Go To Prev", "mnuEditGotoPrev", [](frmReportView& w) { (void)w.QvLens1().goToPage(3); }},
    {"Go To Last", "mnuEditGotoLast"},
    {"Go To Page", "mnuEditGotoPage"},
    {"Go To Annotation", "mnuEditGotoAnnotation"},
    {"Edit Annotation", "mnuEditAnnotation"},
    {"Delete Annotation", "mnuEditDeleteAnnotation"},
    {"Find", "mnuEditFind"},
    {"Browse Index Filter", "mnuEditBrowse"},
    {"Edit Index Filters", "mnuEditIndexFilter"},
    {"Annotations", "mnuViewAnnotations"},
    {"Form Overlay", "mnuViewOverlay"},
    {"Properties", "mnuFileProperties"},
    {"Export Data", "mnuExportExportData"},
    {"Export UserList", "mnuExportMaintainUserList"},
    {"Export Templates", "mnuExportMaintainTemplates"},
    {"New Template", "mnuExportNewTemplate"},
};

// Commands whose box another family builds, with why. A command listed here that reports
// the loss once fails the test, so the list only shrinks.
const std::map<std::string_view, const char*> kShownElsewhere = {};

// Commands that ask nothing of the server: a loss leaves them offered.
constexpr const char* kLocal[] = {"mnuFileClose", "mnuFilePrintSetup", "mnuEditCopy",
                                  "mnuViewStatusBar", "mnuHelpAbout"};

struct Case {
    Lost lost;
    const Command* command;
};

void PrintTo(Lost lost, std::ostream* out)
{
    *out << (lost == Lost::Logon ? "the logon" : lost == Lost::Version ? "the version" : "both");
}

void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.command->name;
}

class ReportCommandsLossTest : public DemoReportTest, public ::testing::WithParamInterface<Case> {
protected:
    static void SetUpTestSuite() { installOpeners(); }

    // Drops the connection: the next request over it is not answered.
    void drop(testserver::Port port)
    {
        demo_->server().injectFault(
            testserver::Fault::of(testserver::FaultKind::Drop).onPort(port));
    }
};

TEST_P(ReportCommandsLossTest, OneBoxReportsTheLossOnce)
{
    const Case& c = GetParam();
    setting("ViewAnnotations", "0");
    demo_->server().inspect([](testserver::ServerState& state) {
        state.catalogue.reportContent.of("INVOICE", 24).notes[2] = "\r\n\r\nADMIN\r\nChecked";
    });
    frmReportView* window = openDemoVersion(QStringLiteral("INVOICE"), 24);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(boxes_->boxes().empty());
    if (c.command->ready) c.command->ready(*window);
    const ui::ScopedService<ui::ModalDialogRunner> dialogs{std::make_shared<PressingOk>()};
    const auto seenBoxes = std::make_shared<DefaultAnsweredBoxes>();
    const ui::ScopedService<ui::MessageBoxService> service{seenBoxes};
    const std::vector<QString>& boxes = seenBoxes->texts;
    // Each connection is lost by a request of its own before the click.
    if (c.lost != Lost::Version) {
        drop(testserver::Port::Logon);
        com::Variant index;
        EXPECT_TRUE(serverCall(window->Server()->ServerConnection(),
                               &qvlink::IClient::GetFirstMasterIndex, &index)
                        .failed());
    }
    if (c.lost != Lost::Logon) {
        drop(testserver::Port::Report);
        com::Variant page;
        EXPECT_TRUE(serverCall(objectIn(window->reportVersion()), &qvlink::IReportVersion::GetPage,
                               4, &page)
                        .failed());
    }
    window->menu(QString::fromLatin1(c.command->menu)).click();
    std::string seen;
    for (const QString& box : boxes)
        seen += "\n  box: " + box.toStdString();
    EXPECT_LE(boxes.size(), 1u) << seen;
    if (const auto elsewhere = kShownElsewhere.find(c.command->name);
        elsewhere != kShownElsewhere.end()) {
        const bool reported =
            boxes.size() == 1 &&
            boxes[0].count(QStringLiteral("The connection to the server is lost. ")) == 1;
        EXPECT_FALSE(reported) << c.command->name << " reports the loss: take it off the list ("
                               << elsewhere->second << ")";
        ASSERT_TRUE(window->close());
        return;
    }
    for (const QString& text : boxes) {
        EXPECT_EQ(text.count(QStringLiteral("The connection to the server is lost. ")), 1) << seen;
        EXPECT_FALSE(text.contains(QStringLiteral("-2147"))) << seen;
        // What could not be done comes first, the loss after it.
        EXPECT_FALSE(text.startsWith(QStringLiteral("The connection to the server is lost. ")))
            << seen;
    }
    // A command that goes over the logon alone goes on working over a lost version. After a
    // failure the box reported, every command that needs a lost connection is withheld.
    const QString menu = QString::fromLatin1(c.command->menu);
    if (c.lost == Lost::Version && commandNeeds(menu) == CommandNeeds::Logon) {
        EXPECT_TRUE(boxes.empty()) << seen;
        EXPECT_TRUE(window->commandEnabled(menu)) << seen;
    }
    const CallRoute over = window->route();
    for (const QString& name : window->commandNames()) {
        if (!boxes.empty() &&
            !offeredOver(name, connectionLost(over.logon), connectionLost(over.version))) {
            EXPECT_FALSE(window->commandEnabled(name)) << name.toStdString() << seen;
        }
    }
    if (!boxes.empty()) {
        EXPECT_FALSE(window->commandEnabled(QString::fromLatin1(c.command->menu))) << seen;
        // Those that ask nothing of the server stay.
        if (routeLost(window->route())) {
            for (const char* local : kLocal)
                EXPECT_TRUE(window->commandEnabled(QString::fromLatin1(local))) << local << seen;
        }
    }
    ASSERT_TRUE(window->close());
}

class ReportLossKeysTest : public DemoReportTest {
protected:
    static void SetUpTestSuite() { installOpeners(); }
};

class ReportLossWithholdsTest : public DemoReportTest, public ::testing::WithParamInterface<Lost> {
protected:
    static void SetUpTestSuite() { installOpeners(); }
};

// After a step failed on the lost version, the Edit menu's steps agree with each other, and
// the keys that run them run nothing: Ctrl+Page Up on page 1 no longer tries page 1 again.
TEST_F(ReportLossKeysTest, TheStepsAndTheirKeysStopTogetherAfterALoss)
{
    frmReportView* window = openDemoVersion(QStringLiteral("INVOICE"), 24);
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->QvLens1().pageNumber(), 1);
    EXPECT_FALSE(window->commandEnabled(QStringLiteral("mnuEditGotoFirst"))) << "on page 1";
    EXPECT_TRUE(window->commandEnabled(QStringLiteral("mnuEditGotoNext")));
    const auto seenBoxes = std::make_shared<DefaultAnsweredBoxes>();
    const ui::ScopedService<ui::MessageBoxService> service{seenBoxes};
    demo_->server().injectFault(
        testserver::Fault::of(testserver::FaultKind::Drop).onPort(testserver::Port::Report));
    window->menu(QStringLiteral("mnuEditGotoNext")).click();
    ASSERT_EQ(seenBoxes->texts.size(), 1u);
    for (const char* step : {"mnuEditGotoFirst", "mnuEditGotoPrev", "mnuEditGotoNext",
                             "mnuEditGotoLast", "mnuEditGotoPage", "mnuEditFindNext"})
        EXPECT_FALSE(window->commandEnabled(QString::fromLatin1(step))) << step;
    for (const ui::ShiftState shift : {ui::ShiftState(ui::vbCtrlMask), ui::ShiftState(0)})
        for (const ui::KeyCode key : {ui::vbKeyPageUp, ui::vbKeyPageDown}) {
            ui::KeyCode pressed = key;
            window->KeyDown(pressed, shift);
        }
    EXPECT_EQ(seenBoxes->texts.size(), 1u) << seenBoxes->texts.back().toStdString();
    ASSERT_TRUE(window->close());
}

// Once a connection is lost, every command of the window (found from its menus, bars and
// controls) that needs it is withheld, and the others keep the state they had. The server
// serves the version only while its logon stands: a lost logon leaves nothing that asks the
// server; a lost version leaves what goes over the logon alone.
TEST_P(ReportLossWithholdsTest, EachLossWithholdsTheCommandsThatNeedItAndNoOthers)
{
    const Lost lost = GetParam();
    frmReportView* window = openDemoVersion(QStringLiteral("INVOICE"), 24);
    ASSERT_NE(window, nullptr);
    ui::MenuItem& next = window->menu(QStringLiteral("mnuEditGotoNext"));
    for (int step = 0; step < 2; ++step)
        next.click();
    ASSERT_EQ(window->QvLens1().pageNumber(), 3);
    std::map<QString, bool> before;
    for (const QString& name : window->commandNames())
        before[name] = window->commandEnabled(name);
    const auto seenBoxes = std::make_shared<DefaultAnsweredBoxes>();
    const ui::ScopedService<ui::MessageBoxService> service{seenBoxes};
    demo_->server().injectFault(
        testserver::Fault::of(testserver::FaultKind::Drop)
            .onPort(lost == Lost::Logon ? testserver::Port::Logon : testserver::Port::Report));
    if (lost == Lost::Logon) {
        com::Variant index;
        ASSERT_TRUE(serverCall(window->Server()->ServerConnection(),
                               &qvlink::IClient::GetFirstMasterIndex, &index)
                        .failed());
    }
    next.click();
    ASSERT_EQ(seenBoxes->texts.size(), 1u);
    const bool logonLost = lost == Lost::Logon;
    int kept = 0;
    for (const auto& [name, enabled] : before) {
        const bool offered = offeredOver(name, logonLost, !logonLost);
        kept += offered && commandNeeds(name) != CommandNeeds::Nothing ? 1 : 0;
        EXPECT_EQ(window->commandEnabled(name), enabled && offered) << name.toStdString();
    }
    // A lost version leaves the definition's commands, Save and Properties; a lost logon none.
    if (logonLost) {
        EXPECT_EQ(kept, 0);
    } else {
        EXPECT_GT(kept, 20);
    }
    ASSERT_TRUE(window->close());
}

INSTANTIATE_TEST_SUITE_P(EachConnection, ReportLossWithholdsTest,
                         ::testing::Values(Lost::Logon, Lost::Version),
                         [](const ::testing::TestParamInfo<Lost>& info) {
                             return std::string(info.param == Lost::Logon ? "Logon" : "Version");
                         });

std::vector<Case> cases()
{
    std::vector<Case> all;
    for (const Lost lost : {Lost::Logon, Lost::Version, Lost::Both})
        for (const Command& command : kCommands)
            all.push_back({lost, &command});
    return all;
}

std::string caseName(const ::testing::TestParamInfo<Case>& info)
{
    std::string name = info.param.lost == Lost::Logon     ? "Logon_"
                       : info.param.lost == Lost::Version ? "Version_"
                                                          : "Both_";
    for (const char* c = info.param.command->name; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
    return name;
}

INSTANTIATE_TEST_SUITE_P(EveryCommand, ReportCommandsLossTest, ::testing::ValuesIn(cases()),
                         caseName);

} // namespace
} // namespace desk::test
