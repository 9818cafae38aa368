// Reading a demo version through the real QvLink and the stand-in server: a text found on a
// later page, an index value typed into the browse toolbar and applied, and back to pages.
#include "desk/common/ReportWindows.h"
#include "desk/common/tests/DemoServer.h"
#include "desk/reportwin/ReportFilters.h"
#include "desk/reportwin/ReportNotes.h"
#include "desk/reportwin/ReportOpening.h"
#include "desk/reportwin/ReportPrinting.h"
#include "desk/reportwin/Viewer.h"
#include "desk/reportwin/frmAnnotation.h"
#include "desk/reportwin/frmGotoPage.h"
#include "desk/reportwin/frmReportView.h"
#include "desk/reportwin/frmSendEmailLogic.h"
#include "desk/reportwin/tests/ReportWindowFixture.h"
#include "desk/server/AutomationText.h"
#include "desk/server/HandleAccess.h"
#include "desk/server/ReportOpeners.h"
#include "platform/ui/Menu.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <vector>

namespace desk::test {
namespace {

const QString kConnectionLostSentence =
    QStringLiteral("\r\n\r\nThe connection to the server is lost. Close "
                   "this window and open the report again.");

class ReadingEndToEndTest : public DemoReportTest {
protected:
    // The demo's invoice version in its ACCOUNT index mode, and an account its page 5 shows;
    // null when either is missing.
    frmReportView* openInAccountMode(QString& account)
    {
        frmReportView* window = openDemoVersion(QStringLiteral("INVOICE"), 24);
        if (!window) return nullptr;
        account = firstAccountOn(*objectIn(window->reportVersion()), 5);
        QComboBox& modes = window->cbIndexMode();
        modes.setCurrentIndex(modes.findText(QStringLiteral("ACCOUNT")));
        window->cbIndexMode_Click();
        EXPECT_FALSE(account.isEmpty());
        EXPECT_TRUE(window->state().InIndexMode);
        return account.isEmpty() || !window->state().InIndexMode ? nullptr : window;
    }
};

// The four step buttons of the standard toolbar: each one's initial when enabled, else "-".
std::string stepButtons(frmReportView& window)
{
    std::string state;
    for (const char* key : {"First", "Previous", "Next", "Last"})
        state += window.commandEnabled(QStringLiteral("Standard.") + key) ? key[0] : '-';
    return state;
}

TEST_F(ReadingEndToEndTest, FindAcrossPagesThenAnIndexValueAppliedThenBackToPages)
{
    frmReportView* window = openDemoVersion(QStringLiteral("INVOICE"), 24);
    ASSERT_NE(window, nullptr);
    Viewer& viewer = window->QvLens1();
    ASSERT_EQ(viewer.pageNumber(), 1);

    // F3 with a text that first stands on page 5.
    const QString account = firstAccountOn(*objectIn(window->reportVersion()), 5);
    ASSERT_FALSE(account.isEmpty());
    window->edtFindText().setText(account);
    window->menu(QStringLiteral("mnuEditFindNext")).click();
    EXPECT_EQ(viewer.pageNumber(), 5);
    EXPECT_EQ(window->state().CurrentIndexMode, "Page Number");

    // The account index, the value typed and applied: the request carries it.
    QComboBox& modes = window->cbIndexMode();
    modes.setCurrentIndex(modes.findText(QStringLiteral("ACCOUNT")));
    window->cbIndexMode_Click();
    ASSERT_TRUE(window->state().InIndexMode);
    EXPECT_EQ(window->lblIndexField(0).text(), "ACCOUNT:");
    demo_->server().clearRequestLog();
    window->edtIndexField(0).setText(account);
    window->filters().tbBrowseToolbar_ButtonClick(QStringLiteral("Apply"));
    EXPECT_TRUE(boxes_->boxes().empty());
    ASSERT_TRUE(window->state().IndexCriteria);
    bool sent = false;
    for (const auto& request : demo_->server().requestLog())
        sent = sent || request.packet.find(account.toStdString()) != std::string::npos;
    EXPECT_TRUE(sent) << "no request carried the criterion's value";
    const std::int32_t indexPage = viewer.pageNumber();
    EXPECT_EQ(indexPage, 5);

    // Back to pages: the report page of the index page shown.
    modes.setCurrentIndex(0);
    window->cbIndexMode_Click();
    EXPECT_FALSE(window->state().InIndexMode);
    EXPECT_EQ(viewer.pageNumber(), indexPage);
    EXPECT_TRUE(boxes_->boxes().empty());
    ASSERT_TRUE(window->close());
}

// CLERK's page access group admits the payroll pages of its own department only (1 to 5):
// the window shows those, Last stops at the last of them, a step past it does not move, and
// neither Go To Page (which says the page is withheld) nor Find shows a page of another
// department.
TEST_F(ReadingEndToEndTest, PayrollShowsOnlyThePagesTheClerksCriteriaAdmit)
{
    frmReportView* window = openDemoVersion(QStringLiteral("PAYROLL"), 36);
    ASSERT_NE(window, nullptr);
    Viewer& viewer = window->QvLens1();
    ASSERT_EQ(viewer.pageNumber(), 1);
    EXPECT_TRUE(boxes_->boxes().empty());

    window->mnuEditGotoLast_Click();
    EXPECT_EQ(viewer.pageNumber(), 5);
    // Page 5 is the end of what the user may see: no step on, and no box.
    window->mnuEditGotoNext_Click();
    EXPECT_EQ(viewer.pageNumber(), 5);
    EXPECT_TRUE(boxes_->boxes().empty());
    EXPECT_FALSE(window->commandEnabled(
        frmReportView::buttonName(toolbars::Standard, QStringLiteral("Next"))));

    dialogs_->respond([](QDialog& shown) {
        auto& d = dynamic_cast<frmGotoPage&>(shown);
        d.edtPageNumber().setText(QStringLiteral("6"));
        d.btnOK_Click();
        return d.result();
    });
    // A page withheld from the user is said so.
    boxes_->answer(ui::vbOK);
    window->mnuEditGotoPage_Click();
    EXPECT_EQ(viewer.pageNumber(), 5);
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes().back().text,
              QStringLiteral("Unable to go to page 6: page level security lets you see no page "
                             "after page 5."));

    window->mnuEditGotoFirst_Click();
    window->edtFindText().setText(QStringLiteral("HEAD OFFICE"));
    boxes_->answer(ui::vbOK);
    window->menu(QStringLiteral("mnuEditFindNext")).click();
    EXPECT_EQ(viewer.pageNumber(), 1);
    ASSERT_EQ(boxes_->boxes().size(), 2u);
    EXPECT_EQ(boxes_->boxes().back().text, "Text not found.");
    ASSERT_TRUE(window->close());
}

// An Apply whose criteria match nothing is reported and leaves the walk where the user was: Next
// goes on to the entry after the one shown, under the criteria in force before; an Apply that
// matches and Clear then work as ever.
TEST_F(ReadingEndToEndTest, AnApplyThatMatchesNothingKeepsThePlaceInTheIndex)
{
    QString account;
    frmReportView* window = openInAccountMode(account);
    ASSERT_NE(window, nullptr);
    Viewer& viewer = window->QvLens1();
    const auto apply = [&](const QString& value) {
        window->edtIndexField(0).setText(value);
        window->filters().tbBrowseToolbar_ButtonClick(QStringLiteral("Apply"));
    };
    const QString nowhere = QStringLiteral("ZZZZZZZZZZ");
    // The one box an Apply gave since `seen` boxes, is the no-match box.
    const auto noMatchShown = [&](std::size_t seen) {
        return boxes_->boxes().size() == seen + 1 &&
               boxes_->boxes().back().text == QStringLiteral("No matching index values found.") &&
               boxes_->boxes().back().style == ui::vbOKOnly + ui::vbInformation;
    };

    // The entries of the whole index, from its first.
    std::vector<std::int32_t> entries{viewer.indexIdNumber()};
    for (int step = 0; step < 3; ++step) {
        window->mnuEditGotoNext_Click();
        entries.push_back(viewer.indexIdNumber());
    }
    ASSERT_EQ(std::set<std::int32_t>(entries.begin(), entries.end()).size(), entries.size());
    window->mnuEditGotoFirst_Click();
    window->mnuEditGotoNext_Click();
    window->mnuEditGotoNext_Click();
    ASSERT_EQ(viewer.indexIdNumber(), entries[2]);
    const std::int32_t page = viewer.pageNumber();

    ASSERT_TRUE(boxes_->boxes().empty());
    boxes_->answer(ui::vbOK);
    apply(nowhere);
    EXPECT_TRUE(noMatchShown(0));
    EXPECT_EQ(objectIn(window->state().IndexCriteria), nullptr);
    EXPECT_EQ(viewer.indexIdNumber(), entries[2]);
    EXPECT_EQ(viewer.pageNumber(), page);
    window->mnuEditGotoNext_Click();
    EXPECT_EQ(viewer.indexIdNumber(), entries[3]) << "Next goes on from the entry shown";

    // Criteria that match: their first entry is shown; one step on under them is noted.
    apply(account);
    EXPECT_EQ(boxes_->boxes().size(), 1u);
    ASSERT_TRUE(window->state().IndexCriteria);
    const auto criteria = window->state().IndexCriteria;
    EXPECT_EQ(viewer.pageNumber(), 5);
    const std::int32_t matched = viewer.indexIdNumber();
    window->mnuEditGotoNext_Click();
    const std::int32_t afterMatched = viewer.indexIdNumber();
    window->mnuEditGotoFirst_Click();
    ASSERT_EQ(viewer.indexIdNumber(), matched);

    // Nothing matched under those criteria: they stay in force in the viewer too.
    boxes_->answer(ui::vbOK);
    apply(nowhere);
    EXPECT_TRUE(noMatchShown(1));
    EXPECT_EQ(window->state().IndexCriteria, criteria);
    EXPECT_EQ(viewer.indexIdNumber(), matched);
    window->mnuEditGotoNext_Click();
    EXPECT_EQ(viewer.indexIdNumber(), afterMatched) << "the step stays within the criteria";

    // Clear: the whole index again, from its first entry.
    window->filters().tbBrowseToolbar_ButtonClick(QStringLiteral("Clear"));
    EXPECT_EQ(boxes_->boxes().size(), 2u);
    EXPECT_EQ(objectIn(window->state().IndexCriteria), nullptr);
    EXPECT_EQ(viewer.indexIdNumber(), entries[0]);
    window->mnuEditGotoNext_Click();
    EXPECT_EQ(viewer.indexIdNumber(), entries[1]);
    ASSERT_TRUE(window->close());
}

// The check that criteria match nothing is answered only by a list the server sent: when the
// server refuses it the Apply goes on and the criteria are searched; when the connection
// drops on it the Apply says the connection is lost. Neither is reported as "no match".
TEST_F(ReadingEndToEndTest, AnApplyWhoseMatchCheckFailsIsNotReportedAsNoMatch)
{
    // The report-server request of an index's value list, as the protocol numbers it.
    constexpr std::uint8_t kIndexValues = 30;
    const QString lost = QStringLiteral("\r\n\r\nThe connection to the server is lost. Close "
                                        "this window and open the report again.");
    const struct {
        const char* name;
        testserver::Fault fault;
        bool applied;
        QString box;
    } cases[] = {
        {"refused", testserver::Fault::answering(5), true, QString()},
        {"dropped", testserver::Fault::of(testserver::FaultKind::Drop), false,
         QStringLiteral("Error opening index") + lost},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString account;
        frmReportView* window = openInAccountMode(account);
        ASSERT_NE(window, nullptr);
        Viewer& viewer = window->QvLens1();
        const std::size_t seen = boxes_->boxes().size();
        demo_->server().injectFault(
            testserver::Fault(c.fault).onPort(testserver::Port::Report).onOpcode(kIndexValues));
        if (!c.applied) boxes_->answer(ui::vbOK);
        window->edtIndexField(0).setText(account);
        window->filters().tbBrowseToolbar_ButtonClick(QStringLiteral("Apply"));
        for (std::size_t k = seen; k < boxes_->boxes().size(); ++k)
            EXPECT_NE(boxes_->boxes()[k].text, QStringLiteral("No matching index values found."));
        if (c.applied) {
            EXPECT_EQ(boxes_->boxes().size(), seen);
            EXPECT_TRUE(window->state().IndexCriteria);
            EXPECT_EQ(viewer.pageNumber(), 5);
        } else {
            ASSERT_EQ(boxes_->boxes().size(), seen + 1);
            EXPECT_EQ(boxes_->boxes().back().text, c.box);
        }
        ASSERT_TRUE(window->close());
    }
}

// Once the window's connection has dropped, each command that needs the server says so,
// besides what failed: a step, a print, the pages mailed, a search.
TEST_F(ReadingEndToEndTest, AfterTheConnectionDroppedEachCommandSaysItIsLost)
{
    frmReportView* window = openDemoVersion(QStringLiteral("INVOICE"), 24);
    ASSERT_NE(window, nullptr);
    std::int32_t connected = 0;
    ASSERT_TRUE(win::SUCCEEDED(objectIn(window->reportVersion())->IsConnected(&connected)));
    EXPECT_EQ(connected, 1);
    const QString lost = kConnectionLostSentence;
    demo_->server().injectFault(
        testserver::Fault::of(testserver::FaultKind::Drop).onPort(testserver::Port::Report));
    boxes_->answer(ui::vbOK);
    window->mnuEditGotoNext_Click();
    ASSERT_EQ(boxes_->boxes().size(), 1u) << "the failed step says so";
    EXPECT_TRUE(boxes_->boxes().back().text.endsWith(lost))
        << boxes_->boxes().back().text.toStdString();
    ASSERT_TRUE(win::SUCCEEDED(objectIn(window->reportVersion())->IsConnected(&connected)));
    EXPECT_EQ(connected, 0);

    const QString printed = QDir(QString::fromStdString(cache_.path())).filePath("pages.pdf");
    commonDialogs_->chooseFile(ui::CommonDialogKind::Save, printed);
    boxes_->answer(ui::vbOK);
    window->printing().print({false, true, false, QStringLiteral("1-2"), false, true});
    ASSERT_EQ(boxes_->boxes().size(), 2u);
    EXPECT_EQ(boxes_->boxes().back().text, QStringLiteral("Error printing report") + lost);
    EXPECT_EQ(boxes_->boxes().back().style, ui::vbCritical);

    frmSendEmailLogic send;
    send.version = window->reportVersion();
    send.CurrentPage = 1;
    const std::optional<ActionBox> mailed =
        send.Send({EmailChoices::Pages::Current, "", true, true, true});
    ASSERT_TRUE(mailed);
    EXPECT_EQ(mailed->kind(), ActionBox::Kind::Failure);
    // A text attachment was asked for: the box names it.
    EXPECT_EQ(mailed->request().text,
              QStringLiteral("Unable to create text email attachment") + lost);

    // A text the page shown does not hold, so that the search asks the server.
    window->edtFindText().setText(QStringLiteral("NOWHERE IN THE VERSION"));
    boxes_->answer(ui::vbOK);
    window->menu(QStringLiteral("mnuEditFindNext")).click();
    ASSERT_EQ(boxes_->boxes().size(), 3u);
    EXPECT_EQ(boxes_->boxes().back().text,
              QStringLiteral("The server did not answer the text search") + lost);
    ASSERT_TRUE(window->close());
}

// The report-server request of the pages that carry a note, which every activation makes.
constexpr std::uint8_t kAnnotatedPages = 113;

// The connection drops while the report window and its note window are open: the next
// activation says so once, and no later activation of either window, which would bring
// the box back after every OK, says it again; an entry added then is dropped at its first
// save, which says so once; the window then closes.
TEST_F(ReadingEndToEndTest, ALostConnectionIsReportedOnceAndTheWindowCloses)
{
    frmReportView* window = openDemoVersion(QStringLiteral("INVOICE"), 24);
    ASSERT_NE(window, nullptr);
    window->menu(QStringLiteral("mnuEditAnnotation")).click();
    QPointer<frmAnnotation> notes = window->notes().NoteWindow();
    ASSERT_NE(notes, nullptr);
    ASSERT_TRUE(boxes_->boxes().empty());
    demo_->server().injectFault(testserver::Fault::of(testserver::FaultKind::Drop)
                                    .onPort(testserver::Port::Report)
                                    .onOpcode(kAnnotatedPages));
    boxes_->answer(ui::vbOK);
    const auto activate = [](QWidget& shown) {
        QEvent activation(QEvent::WindowActivate);
        QCoreApplication::sendEvent(&shown, &activation);
    };
    activate(*window);
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes().back().text,
              QStringLiteral("The pages that hold notes could not be read from the server.") +
                  kConnectionLostSentence);
    for (int again = 0; again < 3; ++again) {
        activate(*notes);
        activate(*window);
    }
    EXPECT_EQ(boxes_->boxes().size(), 1u) << "reported once";
    // An entry added now cannot be kept: its first save says so and drops it, and no later
    // trigger reports it again.
    typeNote(QStringLiteral("Paid in full"));
    notes->btnAddAnnotation_Click();
    boxes_->answer(ui::vbOK);
    window->notes().SaveAnnotation();
    ASSERT_EQ(boxes_->boxes().size(), 2u);
    EXPECT_TRUE(boxes_->boxes().back().text.endsWith(QStringLiteral(" are discarded.") +
                                                     kConnectionLostSentence))
        << boxes_->boxes().back().text.toStdString();
    EXPECT_FALSE(notes->Changed());
    window->notes().SaveAnnotation();
    activate(*notes);
    activate(*window);
    EXPECT_EQ(boxes_->boxes().size(), 2u);
    const QString key = windowKey(*window);
    EXPECT_TRUE(window->close());
    EXPECT_FALSE(ReportWindows::Program().contains(key));
    // The report opened again, as the box says, has a connection of its own: its
    // activations ask without a box, and an entry added is saved.
    frmReportView* again = openDemoVersion(QStringLiteral("INVOICE"), 24);
    ASSERT_NE(again, nullptr);
    std::int32_t connected = 0;
    ASSERT_TRUE(win::SUCCEEDED(objectIn(again->reportVersion())->IsConnected(&connected)));
    EXPECT_EQ(connected, 1);
    activate(*again);
    again->menu(QStringLiteral("mnuEditAnnotation")).click();
    ASSERT_NE(again->notes().NoteWindow(), nullptr);
    typeNote(QStringLiteral("Paid in full"));
    again->notes().NoteWindow()->btnAddAnnotation_Click();
    again->notes().SaveAnnotation();
    EXPECT_EQ(boxes_->boxes().size(), 2u) << "nothing more is reported";
    EXPECT_FALSE(again->notes().NoteWindow()->Changed());
    EXPECT_TRUE(again->QvLens1().annotation().contains(QStringLiteral("Paid in full")));
    EXPECT_TRUE(again->close());
}

// The report-server request of an index page, as the protocol numbers it.
constexpr std::uint8_t kIndexPage = 26;
constexpr std::uint8_t kGetPage = 4;
// The stand-in's answer for a page it does not have.
constexpr std::uint16_t kNoPage = 65;

// The first page refused as the window opens: the box says so, rather than a window that
// shows no page without a word; First then shows it.
TEST_F(ReadingEndToEndTest, AFirstPageTheServerDoesNotSendAsTheWindowOpensIsReported)
{
    demo_->server().injectFault(
        testserver::Fault::answering(kNoPage).onPort(testserver::Port::Report).onOpcode(kGetPage));
    boxes_->answer(ui::vbOK);
    frmReportView* window = openDemoVersion(QStringLiteral("INVOICE"), 24);
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes().back().text,
              QStringLiteral("Unable to go to page 1: the server refused it."));
    window->mnuEditGotoFirst_Click();
    EXPECT_EQ(window->QvLens1().pageNumber(), 1);
    EXPECT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(stepButtons(*window), "--NL");
    ASSERT_TRUE(window->close());
}

// The first index page refused as the window switches to an index, and the last one refused
// at Last: each says so and leaves the page and the steps as they were, rather than steps
// set for a page that is not shown; First and Last then show them.
TEST_F(ReadingEndToEndTest, AnIndexEndTheServerDoesNotSendIsReported)
{
    frmReportView* window = openDemoVersion(QStringLiteral("INVOICE"), 24);
    ASSERT_NE(window, nullptr);
    Viewer& viewer = window->QvLens1();
    window->mnuEditGotoNext_Click();
    ASSERT_EQ(viewer.pageNumber(), 2);
    const auto buttons = [window] { return stepButtons(*window); };
    ASSERT_EQ(buttons(), "FPNL");

    demo_->server().injectFault(testserver::Fault::answering(kNoPage)
                                    .onPort(testserver::Port::Report)
                                    .onOpcode(kIndexPage));
    boxes_->answer(ui::vbOK);
    QComboBox& modes = window->cbIndexMode();
    modes.setCurrentIndex(modes.findText(QStringLiteral("ACCOUNT")));
    window->cbIndexMode_Click();
    ASSERT_TRUE(window->state().InIndexMode);
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes().back().text,
              QStringLiteral("Unable to go to the first index page: the server refused it."));
    EXPECT_EQ(viewer.pageNumber(), 2);
    EXPECT_EQ(buttons(), "FPNL");
    window->mnuEditGotoFirst_Click();
    EXPECT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(buttons(), "--NL");
    const std::int32_t first = viewer.indexIdNumber();

    demo_->server().injectFault(testserver::Fault::answering(kNoPage)
                                    .onPort(testserver::Port::Report)
                                    .onOpcode(kIndexPage));
    boxes_->answer(ui::vbOK);
    window->mnuEditGotoLast_Click();
    ASSERT_EQ(boxes_->boxes().size(), 2u);
    EXPECT_EQ(boxes_->boxes().back().text,
              QStringLiteral("Unable to go to the last index page: the server refused it."));
    EXPECT_EQ(viewer.indexIdNumber(), first);
    EXPECT_EQ(buttons(), "--NL");
    window->mnuEditGotoLast_Click();
    EXPECT_EQ(boxes_->boxes().size(), 2u);
    EXPECT_NE(viewer.indexIdNumber(), first);
    EXPECT_EQ(buttons(), "FP--");
    ASSERT_TRUE(window->close());
}

// A search hit opens the window in an index at the hit's page, a page of the report: the
// server not sending it is reported as the window opens, not a window whose step buttons are
// set for a page it does not show.
TEST_F(ReadingEndToEndTest, AHitPageTheServerDoesNotSendAsTheWindowOpensInAnIndexIsReported)
{
    const std::shared_ptr<clsServer> server =
        demo_->logOn(QStringLiteral("CLERK"), QStringLiteral("CLERK1"));
    ASSERT_TRUE(server);
    installReportOpeners();
    demo_->server().injectFault(
        testserver::Fault::answering(kNoPage).onPort(testserver::Port::Report).onOpcode(kGetPage));
    boxes_->answer(ui::vbOK);
    OpenVersionRequest request;
    request.server = server;
    request.reportName = QStringLiteral("INVOICE");
    request.version = 24;
    request.indexNumber = 1;
    request.pageNumber = 3;
    openReportWindow()(request);
    ASSERT_EQ(ReportWindows::Program().count(), 1);
    auto* window =
        dynamic_cast<frmReportView*>(ReportWindows::Program().entries()[0].window.data());
    ASSERT_NE(window, nullptr);
    windows_.emplace_back(window);
    window->Activate();
    ASSERT_TRUE(window->state().InIndexMode);
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes().back().text,
              QStringLiteral("Unable to go to page 3: the server refused it."));
    EXPECT_NE(window->QvLens1().pageNumber(), 3);
    ASSERT_TRUE(window->close());
}

// The connection dropped as the window opens: each step of the opening after it fails for
// that one reason, and one box says so, not one box a step; a command after the opening
// says it again.
TEST_F(ReadingEndToEndTest, AConnectionLostAsTheWindowOpensIsReportedOnce)
{
    constexpr std::uint8_t kRightsLan = 168;
    demo_->server().injectFault(testserver::Fault::of(testserver::FaultKind::Drop)
                                    .onPort(testserver::Port::Report)
                                    .onOpcode(kRightsLan));
    boxes_->answer(ui::vbOK);
    frmReportView* window = openDemoVersion(QStringLiteral("INVOICE"), 24);
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_TRUE(boxes_->boxes().back().text.endsWith(kConnectionLostSentence))
        << boxes_->boxes().back().text.toStdString();
    boxes_->answer(ui::vbOK);
    window->mnuEditGotoNext_Click();
    ASSERT_EQ(boxes_->boxes().size(), 2u);
    EXPECT_TRUE(boxes_->boxes().back().text.endsWith(kConnectionLostSentence));
    ASSERT_TRUE(window->close());
}

// The version's own connection lost under the request that opens it, with no reply or only
// part of one: no window opens, and the one box says the connection is lost, not why the
// library thinks the open failed.
TEST_F(ReadingEndToEndTest, AConnectionLostUnderTheOpenIsReportedAndNoWindowOpens)
{
    const std::shared_ptr<clsServer> server =
        demo_->logOn(QStringLiteral("CLERK"), QStringLiteral("CLERK1"));
    ASSERT_TRUE(server);
    installReportOpeners();
    for (const testserver::FaultKind fault :
         {testserver::FaultKind::Drop, testserver::FaultKind::ShortFrame}) {
        SCOPED_TRACE(fault == testserver::FaultKind::Drop ? "no reply" : "part of a reply");
        demo_->server().injectFault(testserver::Fault::of(fault).onPort(testserver::Port::Report));
        boxes_->answer(ui::vbOK);
        const std::size_t before = boxes_->boxes().size();
        OpenVersionRequest request;
        request.server = server;
        request.reportName = QStringLiteral("INVOICE");
        request.version = 24;
        openReportWindow()(request);
        EXPECT_EQ(ReportWindows::Program().count(), 0);
        ASSERT_EQ(boxes_->boxes().size(), before + 1);
        EXPECT_EQ(boxes_->boxes().back().text,
                  QStringLiteral("Error opening Report\r\n\r\nThe connection to the server is "
                                 "lost. Open the report again."));
        EXPECT_EQ(boxes_->boxes().back().style, ui::vbOKOnly);
    }
}

// A move the server does not answer is no end and no page: Go To Page to a page the version
// no longer has (it shrank while the window was open), and an index step whose connection
// drops, each say so and leave the page and the buttons as they were; a later move works
// again where the cause is gone.
TEST_F(ReadingEndToEndTest, AMoveTheServerDoesNotAnswerSaysSoAndKeepsThePosition)
{
    frmReportView* window = openDemoVersion(QStringLiteral("INVOICE"), 24);
    ASSERT_NE(window, nullptr);
    Viewer& viewer = window->QvLens1();
    const std::int32_t count = viewer.pageCount();
    ASSERT_GE(count, 10);
    const auto buttons = [window] { return stepButtons(*window); };
    const auto goTo = [&](std::int32_t page) {
        dialogs_->respond([page](QDialog& shown) {
            auto& d = dynamic_cast<frmGotoPage&>(shown);
            d.edtPageNumber().setText(QString::number(page));
            d.btnOK_Click();
            return d.result();
        });
        window->mnuEditGotoPage_Click();
    };
    goTo(count);
    ASSERT_EQ(viewer.pageNumber(), count);
    ASSERT_EQ(buttons(), "FP--");

    // The server no longer serves the page (the version shrank since the window read its
    // count): it refuses it.
    demo_->server().injectFault(
        testserver::Fault::answering(kNoPage).onPort(testserver::Port::Report).onOpcode(kGetPage));
    boxes_->answer(ui::vbOK);
    goTo(8);
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes().back().text,
              QStringLiteral("Unable to go to page 8: the server refused it."));
    EXPECT_EQ(viewer.pageNumber(), count);
    EXPECT_EQ(buttons(), "FP--");
    // A page the version still has is shown.
    goTo(3);
    EXPECT_EQ(viewer.pageNumber(), 3);
    EXPECT_EQ(boxes_->boxes().size(), 1u);

    // Index mode: one step taken, then the connection drops on the next.
    QComboBox& modes = window->cbIndexMode();
    modes.setCurrentIndex(modes.findText(QStringLiteral("ACCOUNT")));
    window->cbIndexMode_Click();
    ASSERT_TRUE(window->state().InIndexMode);
    window->mnuEditGotoNext_Click();
    const std::int32_t shown = viewer.pageNumber();
    const std::string before = buttons();
    ASSERT_EQ(before.substr(2), "NL");
    demo_->server().injectFault(testserver::Fault::of(testserver::FaultKind::Drop)
                                    .onPort(testserver::Port::Report)
                                    .onOpcode(kIndexPage));
    boxes_->answer(ui::vbOK);
    window->mnuEditGotoNext_Click();
    ASSERT_EQ(boxes_->boxes().size(), 2u) << "the failed step says so";
    // The drop ended the connection, which the box says too; the step names the page it
    // did not get, not a list.
    EXPECT_EQ(boxes_->boxes().back().text,
              QStringLiteral("The server did not send the page\r\n\r\nThe connection to the "
                             "server is lost. Close this window and open the report again."));
    EXPECT_EQ(viewer.pageNumber(), shown);
    EXPECT_EQ(buttons(), before) << "a failed step is not the end";
    // Every later step says it too, rather than nothing.
    boxes_->answer(ui::vbOK);
    window->mnuEditGotoNext_Click();
    EXPECT_EQ(boxes_->boxes().size(), 3u);
    EXPECT_EQ(buttons(), before);
}

// An index step the server refuses gets the same answer as the end of the index: the window
// confirms the end by the index's last page before it disables Next and Last, and otherwise
// says the step failed and keeps the page and the buttons; once the server answers again the
// step is taken. Among report pages, a step whose connection dropped says the page was not
// sent and that the connection is lost, not the library's sentence for a list.
TEST_F(ReadingEndToEndTest, AnIndexStepRefusedIsNoEndAndAPageStepDroppedNamesThePage)
{
    frmReportView* window = openDemoVersion(QStringLiteral("INVOICE"), 24);
    ASSERT_NE(window, nullptr);
    Viewer& viewer = window->QvLens1();
    const auto buttons = [window] { return stepButtons(*window); };
    QComboBox& modes = window->cbIndexMode();
    modes.setCurrentIndex(modes.findText(QStringLiteral("ACCOUNT")));
    window->cbIndexMode_Click();
    ASSERT_TRUE(window->state().InIndexMode);
    window->mnuEditGotoNext_Click();
    ASSERT_EQ(buttons().substr(2), "NL");
    window->mnuEditGotoLast_Click();
    const std::int32_t last = viewer.indexIdNumber();
    window->mnuEditGotoFirst_Click();
    window->mnuEditGotoNext_Click();
    const std::int32_t second = viewer.indexIdNumber();
    ASSERT_NE(second, last);

    demo_->server().injectFault(testserver::Fault::answering(kNoPage)
                                    .onPort(testserver::Port::Report)
                                    .onOpcode(kIndexPage));
    boxes_->answer(ui::vbOK);
    window->mnuEditGotoNext_Click();
    ASSERT_EQ(boxes_->boxes().size(), 1u) << "the refused step says so";
    EXPECT_EQ(boxes_->boxes().back().text,
              QStringLiteral("Unable to go to the next index page: the server refused it. "
                             "The last page of the index is shown instead."));
    EXPECT_EQ(viewer.indexIdNumber(), last);
    EXPECT_EQ(buttons(), "FP--");
    window->mnuEditGotoPrev_Click();
    EXPECT_NE(viewer.indexIdNumber(), last) << "the steps go on once the server answers";
    EXPECT_EQ(buttons().substr(2), "NL");

    // The end itself, confirmed, disables Next and Last without a box.
    window->mnuEditGotoNext_Click();
    ASSERT_EQ(viewer.indexIdNumber(), last);
    window->mnuEditGotoNext_Click();
    EXPECT_EQ(viewer.indexIdNumber(), last);
    EXPECT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(buttons().substr(2), "--");

    // Back to report pages; the connection drops on the next page.
    modes.setCurrentIndex(0);
    window->cbIndexMode_Click();
    ASSERT_FALSE(window->state().InIndexMode);
    window->mnuEditGotoFirst_Click();
    demo_->server().injectFault(
        testserver::Fault::of(testserver::FaultKind::Drop).onPort(testserver::Port::Report));
    boxes_->answer(ui::vbOK);
    window->mnuEditGotoNext_Click();
    ASSERT_EQ(boxes_->boxes().size(), 2u);
    EXPECT_EQ(boxes_->boxes().back().text,
              QStringLiteral("Unable to go to page 2: the server did not send it.\r\n\r\nThe "
                             "connection to the server is lost. Close this window and open the "
                             "report again."));
    EXPECT_EQ(viewer.pageNumber(), 1);

    // The keys on the viewer's page pane with no control focused, as a closed box leaves the
    // window: each press is one step and at most one box. A key's box over the lost version
    // withholds the steps, and the keys that run them, as the menu's does. Page 1 has no page
    // before it.
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    QWidget* const pane = viewer.widget()->findChild<QWidget*>(QStringLiteral("10006"));
    ASSERT_NE(pane, nullptr);
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::size_t boxes;
    } presses[] = {
        {Qt::Key_PageDown, Qt::NoModifier, 1},
        {Qt::Key_PageDown, Qt::ControlModifier, 0},
        {Qt::Key_PageUp, Qt::NoModifier, 0},
    };
    for (const auto& press : presses) {
        SCOPED_TRACE(press.key);
        if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();
        const std::size_t before = boxes_->boxes().size();
        for (std::size_t i = 0; i < press.boxes; ++i)
            boxes_->answer(ui::vbOK);
        QTest::keyClick(pane, press.key, press.modifiers);
        EXPECT_EQ(boxes_->boxes().size(), before + press.boxes);
        EXPECT_EQ(viewer.pageNumber(), 1);
    }
}

// The report-server request of a text search.
constexpr std::uint8_t kTextSearch = 9;

// F3 whose search request gets no answer (the connection drops on it) says that the search
// failed, not "Text not found.", and leaves the page; so does every later search, while a
// search the server refuses stays its "no hit".
TEST_F(ReadingEndToEndTest, ASearchTheServerDoesNotAnswerSaysSoRatherThanNotFound)
{
    frmReportView* window = openDemoVersion(QStringLiteral("INVOICE"), 24);
    ASSERT_NE(window, nullptr);
    Viewer& viewer = window->QvLens1();
    const QString account = firstAccountOn(*objectIn(window->reportVersion()), 5);
    ASSERT_FALSE(account.isEmpty());
    window->edtFindText().setText(account);
    // Reading page 5 above moved the version's walk there; the window starts it again.
    window->mnuEditGotoFirst_Click();

    demo_->server().injectFault(testserver::Fault::answering(kNoPage)
                                    .onPort(testserver::Port::Report)
                                    .onOpcode(kTextSearch));
    boxes_->answer(ui::vbOK);
    window->menu(QStringLiteral("mnuEditFindNext")).click();
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes().back().text, QStringLiteral("Text not found."));
    EXPECT_EQ(viewer.pageNumber(), 1);

    // From page 3, so that both directions ask the server.
    window->mnuEditGotoNext_Click();
    window->mnuEditGotoNext_Click();
    ASSERT_EQ(viewer.pageNumber(), 3);
    demo_->server().injectFault(testserver::Fault::of(testserver::FaultKind::Drop)
                                    .onPort(testserver::Port::Report)
                                    .onOpcode(kTextSearch));
    for (const char* command : {"mnuEditFindNext", "mnuEditFindNext", "mnuEditFindPrevious"}) {
        SCOPED_TRACE(command);
        const std::size_t before = boxes_->boxes().size();
        boxes_->answer(ui::vbOK);
        window->menu(QString::fromLatin1(command)).click();
        ASSERT_EQ(boxes_->boxes().size(), before + 1);
        // The search's request dropped the connection: the box says both.
        EXPECT_EQ(boxes_->boxes().back().text,
                  QStringLiteral("The server did not answer the text search") +
                      kConnectionLostSentence);
        EXPECT_EQ(viewer.pageNumber(), 3);
    }
    ASSERT_TRUE(window->close());
}

// Among report pages the page count says where the version ends: a step inside it that the
// server refuses is no end and no page. Each step says which page the server did not send and
// leaves the page and the buttons; the step works again once the server sends the page.
TEST_F(ReadingEndToEndTest, AReportPageStepTheServerRefusesSaysWhichPage)
{
    frmReportView* window = openDemoVersion(QStringLiteral("INVOICE"), 24);
    ASSERT_NE(window, nullptr);
    Viewer& viewer = window->QvLens1();
    window->mnuEditGotoNext_Click();
    ASSERT_EQ(viewer.pageNumber(), 2);
    const std::int32_t count = viewer.pageCount();
    ASSERT_GE(count, 4);
    const auto buttons = [window] { return stepButtons(*window); };
    ASSERT_EQ(buttons(), "FPNL");

    // The report-server requests of the steps: a page by number (First), next, previous, last.
    struct Step {
        const char* name;
        std::uint8_t opcode;
        void (frmReportView::*command)();
        std::int32_t page;
    };
    const Step steps[] = {
        {"First", kGetPage, &frmReportView::mnuEditGotoFirst_Click, 1},
        {"Next", 5, &frmReportView::mnuEditGotoNext_Click, 3},
        {"Previous", 6, &frmReportView::mnuEditGotoPrev_Click, 1},
        {"Last", 7, &frmReportView::mnuEditGotoLast_Click, count},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        demo_->server().injectFault(testserver::Fault::answering(kNoPage)
                                        .onPort(testserver::Port::Report)
                                        .onOpcode(step.opcode));
        const std::size_t before = boxes_->boxes().size();
        boxes_->answer(ui::vbOK);
        (window->*step.command)();
        ASSERT_EQ(boxes_->boxes().size(), before + 1);
        EXPECT_EQ(boxes_->boxes().back().text,
                  QStringLiteral("Unable to go to page %1: the server refused it.").arg(step.page));
        EXPECT_EQ(viewer.pageNumber(), 2);
        EXPECT_EQ(buttons(), "FPNL");
    }
    // Asked again, the server sends the page.
    window->mnuEditGotoNext_Click();
    EXPECT_EQ(viewer.pageNumber(), 3);
    window->mnuEditGotoLast_Click();
    EXPECT_EQ(viewer.pageNumber(), count);
    EXPECT_EQ(buttons(), "FP--");
    ASSERT_TRUE(window->close());
}

// The rights request the version's open sends, refused by the server: the window opens, says
// the rights could not be read, and offers none of the commands they govern; the version
// opened again has them.
TEST_F(ReadingEndToEndTest, RightsTheServerRefusedAtOpenAreReportedAndGrantNothing)
{
    constexpr std::uint8_t kRightsLan = 168;
    demo_->server().injectFault(
        testserver::Fault::answering(44).onPort(testserver::Port::Report).onOpcode(kRightsLan));
    boxes_->answer(ui::vbOK);
    frmReportView* window = openDemoVersion(QStringLiteral("INVOICE"), 24);
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].text,
              "Your rights on this report version could not be read.\r\n\r\nThe server did not "
              "send your rights on this report version");
    for (const char* command : {"mnuFilePrint", "Standard.Email", "mnuEditAnnotation",
                                "mnuExportExportData", "mnuEditCopy"})
        EXPECT_FALSE(window->commandEnabled(QString::fromLatin1(command))) << command;
    EXPECT_EQ(window->QvLens1().pageNumber(), 1) << "the version is shown";
    ASSERT_TRUE(window->close());
    ReportWindows::Program().clear();

    frmReportView* again = openDemoVersion(QStringLiteral("INVOICE"), 24);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_TRUE(again->commandEnabled(QStringLiteral("mnuFilePrint")));
    ASSERT_TRUE(again->close());
}

// The version's form overlay refused, or its download dropped, as the window opens: the box
// says it was refused once, with no status number, or that the connection is lost, once.
TEST_F(ReadingEndToEndTest, AFormOverlayRefusedOrDroppedAsTheWindowOpensIsSaidOnce)
{
    constexpr std::uint8_t kDownloadOverlay = 106;
    const struct {
        const char* what;
        testserver::Fault fault;
        const char* said;
    } cases[] = {
        {"dropped", testserver::Fault::of(testserver::FaultKind::Drop),
         "The connection to the server is lost. "},
        {"refused", testserver::Fault::answering(44), "The server refused the file"},
    };
    // The drop first: a refused overlay leaves nothing in the cache, so both cases download.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        demo_->server().injectFault(
            testserver::Fault(c.fault).onPort(testserver::Port::Report).onOpcode(kDownloadOverlay));
        const std::size_t before = boxes_->boxes().size();
        boxes_->answer(ui::vbOK);
        frmReportView* window = openDemoVersion(QStringLiteral("INVOICE"), 24);
        EXPECT_EQ(demo_->server().clearFaults(), 0u) << "the fault met the overlay's download";
        std::string shown;
        for (std::size_t i = before; i < boxes_->boxes().size(); ++i)
            shown += "\n  box: " + boxes_->boxes()[i].text.toStdString();
        ASSERT_EQ(boxes_->boxes().size(), before + 1) << shown;
        const QString& box = boxes_->boxes().back().text;
        EXPECT_EQ(box.count(QString::fromLatin1(c.said)), 1) << shown;
        EXPECT_FALSE(box.contains(QStringLiteral("44"))) << shown;
        if (window) window->close();
    }
}

} // namespace
} // namespace desk::test
