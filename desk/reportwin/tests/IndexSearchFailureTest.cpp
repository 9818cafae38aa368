// Index mode over the real library and the stand-in server when the viewer's request is refused
// or its connection drops: each action reports the failure in one box, never as "no match",
// the lost connection as lost; the window's state then names what the viewer has, and the way
// out works once the cause is gone. A value that matches nothing is still reported as no match.
#include "desk/app/Wiring.h"
#include "desk/common/tests/DefaultAnsweredBoxes.h"
#include "desk/common/tests/DemoServer.h"
#include "desk/reportwin/ReportFilters.h"
#include "desk/reportwin/Viewer.h"
#include "desk/reportwin/tests/BrowseBarSteps.h"
#include "desk/reportwin/tests/ReportWindowFixture.h"
#include "desk/server/HandleAccess.h"
#include "desk/server/SearchOpeners.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ToolBar.h"
#include "testserver/Fault.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include "qvlink/automation/QvLinkLib.h"
#include <functional>
#include <memory>
#include <string>
#include <vector>

// A namespace of its own: the test files are compiled together.
namespace desk::test::index_search_failure {
namespace {

// The report-server requests, as the protocol numbers them.
constexpr std::uint8_t kGetPage = 4;
constexpr std::uint8_t kOpenIndex = 3;
constexpr std::uint8_t kIndexPage = 26;
constexpr std::uint8_t kIndexValues = 30;
constexpr std::uint16_t kNotAuthorised = 47;

const QString kNoMatch = QStringLiteral("No matching index values found.");
const QString kLost = QStringLiteral("The connection to the server is lost. ");
const QString kFilter = QStringLiteral("One account");

enum class Cause { Refused, Dropped };

class IndexSearchFailureTest;

struct Action {
    const char* name;
    // The request the fault hits.
    std::uint8_t opcode;
    // The window made ready, the action, and the state it must leave.
    std::function<void(IndexSearchFailureTest&, frmReportView&)> ready;
    std::function<void(IndexSearchFailureTest&, frmReportView&)> act;
    std::function<void(IndexSearchFailureTest&, frmReportView&)> leaves;
    // Once the refusal is gone: the way out works without a box.
    std::function<void(IndexSearchFailureTest&, frmReportView&)> wayOut;
};

struct Case {
    const Action* action;
    Cause cause;
};

void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.action->name;
}

class IndexSearchFailureTest : public DemoReportTest, public ::testing::WithParamInterface<Case> {
public:
    static void SetUpTestSuite() { installOpeners(); }
    void TearDown() override { installOpeners(); }

    testserver::TestServer& server() { return demo_->server(); }
    // ACCOUNT's criteria for the account applied and in force.
    void applied(frmReportView& w)
    {
        chooseIndexMode(w, QStringLiteral("ACCOUNT"));
        w.edtIndexField(0).setText(account);
        pressBrowse(w, "Apply");
        ASSERT_TRUE(w.state().IndexCriteria);
    }
    // The window shows ACCOUNT with no criteria in force, as the viewer holds it. Apply
    // offers values typed again, unless it failed on the lost connection, when it stops
    // offering itself as every such command does.
    void withoutCriteria(frmReportView& w, bool typed) const
    {
        EXPECT_EQ(w.state().CurrentIndexMode, "ACCOUNT");
        EXPECT_EQ(w.cbIndexMode().currentText(), "ACCOUNT");
        EXPECT_TRUE(w.state().InIndexMode);
        EXPECT_EQ(objectIn(w.state().IndexCriteria), nullptr);
        EXPECT_TRUE(w.edtIndexField(0).isEnabled());
        EXPECT_EQ(browseEnabled(w, "Apply"), typed && !appliedOverLoss) << "Apply, values typed";
        EXPECT_FALSE(browseEnabled(w, "Clear")) << "no criteria are in force to clear";
        EXPECT_FALSE(w.tbBrowseToolbar().isHidden());
    }

    QString account;
    std::vector<QString>* boxes = nullptr;
    bool appliedOverLoss = false;
};

const Action kActions[] = {
    {"ApplyCriteriaAgain", kIndexPage,
     [](IndexSearchFailureTest& t, frmReportView& w) {
         t.applied(w);
         // Typed again, which offers Apply.
         w.edtIndexField(0).clear();
         w.edtIndexField(0).setText(t.account);
     },
     [](IndexSearchFailureTest&, frmReportView& w) { pressBrowse(w, "Apply"); },
     [](IndexSearchFailureTest& t, frmReportView& w) { t.withoutCriteria(w, true); },
     [](IndexSearchFailureTest&, frmReportView& w) {
         pressBrowse(w, "Apply");
         EXPECT_TRUE(w.state().IndexCriteria);
         EXPECT_TRUE(browseEnabled(w, "Clear"));
         EXPECT_EQ(w.QvLens1().pageNumber(), 5);
         pressBrowse(w, "Clear");
         EXPECT_EQ(objectIn(w.state().IndexCriteria), nullptr);
         EXPECT_EQ(w.edtIndexField(0).text(), "");
     }},
    {"ChooseAFilter", kIndexPage,
     [](IndexSearchFailureTest& t, frmReportView& w) {
         t.applied(w);
         w.state().IndexFilters.push_back({.IndexSearchColl = w.state().IndexCriteria,
                                           .FilterName = kFilter,
                                           .IndexName = QStringLiteral("ACCOUNT"),
                                           .IndexNumber = 1});
         w.filters().FillIndexModeList();
         chooseIndexMode(w, QStringLiteral("Page Number"));
     },
     [](IndexSearchFailureTest&, frmReportView& w) { chooseIndexMode(w, kFilter); },
     [](IndexSearchFailureTest& t, frmReportView& w) {
         // The filter's index is open without the filter.
         t.withoutCriteria(w, false);
         EXPECT_NE(w.cbIndexMode().findText(kFilter), -1) << "the filter is still offered";
     },
     [](IndexSearchFailureTest&, frmReportView& w) {
         chooseIndexMode(w, QStringLiteral("Page Number"));
         chooseIndexMode(w, kFilter);
         EXPECT_EQ(w.state().CurrentIndexMode, kFilter);
         EXPECT_EQ(w.QvLens1().pageNumber(), 5);
     }},
    // The switch to another index is refused by the control's own status; putting the
    // criteria in force back then fails too.
    {"RestoreAfterAFailedSwitch", kIndexPage,
     [](IndexSearchFailureTest& t, frmReportView& w) {
         t.applied(w);
         t.server().injectFault(testserver::Fault::answering(kNotAuthorised)
                                    .onPort(testserver::Port::Report)
                                    .onOpcode(kOpenIndex));
     },
     [](IndexSearchFailureTest&, frmReportView& w) {
         chooseIndexMode(w, QStringLiteral("CUSTOMER"));
     },
     [](IndexSearchFailureTest& t, frmReportView& w) {
         ASSERT_FALSE(t.boxes->empty());
         EXPECT_TRUE(t.boxes->back().startsWith(QStringLiteral("Error opening index")));
         EXPECT_EQ(w.edtIndexField(0).text(), t.account);
         t.withoutCriteria(w, true);
     },
     [](IndexSearchFailureTest&, frmReportView& w) {
         pressBrowse(w, "Apply");
         EXPECT_TRUE(w.state().IndexCriteria);
         EXPECT_EQ(w.QvLens1().pageNumber(), 5);
     }},
    {"ListAnIndexPage", kIndexPage,
     [](IndexSearchFailureTest&, frmReportView& w) {
         chooseIndexMode(w, QStringLiteral("ACCOUNT"));
         // The index's third entry, picked between others.
         indexBrowseDialog().install([](const IndexBrowseRequest&) {
             return IndexBrowseResult{.Ok = true, .IndexOffset = 350 + 2 * 64, .Location = "M"};
         });
     },
     [](IndexSearchFailureTest&, frmReportView& w) { w.btnGoTo().click(); },
     [](IndexSearchFailureTest& t, frmReportView& w) {
         ASSERT_FALSE(t.boxes->empty());
         EXPECT_TRUE(t.boxes->back().startsWith(QStringLiteral("Error opening browse page")));
         EXPECT_EQ(w.state().CurrentIndexMode, "ACCOUNT");
         EXPECT_TRUE(w.state().InIndexMode);
     },
     [](IndexSearchFailureTest&, frmReportView& w) {
         const std::int32_t before = w.QvLens1().indexIdNumber();
         w.btnGoTo().click();
         EXPECT_NE(w.QvLens1().indexIdNumber(), before);
     }},
    {"BackToPageNumber", kGetPage,
     [](IndexSearchFailureTest& t, frmReportView& w) { t.applied(w); },
     [](IndexSearchFailureTest&, frmReportView& w) {
         chooseIndexMode(w, QStringLiteral("Page Number"));
     },
     [](IndexSearchFailureTest& t, frmReportView& w) {
         // The page that could not be shown comes first.
         ASSERT_FALSE(t.boxes->empty());
         EXPECT_TRUE(t.boxes->back().startsWith(QStringLiteral("Unable to go to page 5: ")));
         EXPECT_EQ(w.state().CurrentIndexMode, "Page Number");
         EXPECT_EQ(w.cbIndexMode().currentText(), "Page Number");
         EXPECT_FALSE(w.state().InIndexMode);
         EXPECT_EQ(objectIn(w.state().IndexCriteria), nullptr);
         EXPECT_TRUE(w.tbBrowseToolbar().isHidden());
     },
     [](IndexSearchFailureTest&, frmReportView& w) {
         w.menu(QStringLiteral("mnuEditGotoNext")).click();
         EXPECT_GT(w.QvLens1().pageNumber(), 1);
     }},
};

TEST_P(IndexSearchFailureTest, OneBoxReportsTheFailureAndTheStateNamesWhatTheViewerHas)
{
    const Case& c = GetParam();
    frmReportView* window = openDemoVersion(QStringLiteral("INVOICE"), 24);
    ASSERT_NE(window, nullptr);
    frmReportView& w = *window;
    account = firstAccountOn(*objectIn(w.reportVersion()), 5);
    ASSERT_FALSE(account.isEmpty());
    const auto seen = std::make_shared<DefaultAnsweredBoxes>();
    const ui::ScopedService<ui::MessageBoxService> service{seen};
    boxes = &seen->texts;
    appliedOverLoss = c.cause == Cause::Dropped && c.action == &kActions[0];
    c.action->ready(*this, w);
    ASSERT_TRUE(seen->texts.empty()) << seen->texts.front().toStdString();

    const testserver::Fault fault = c.cause == Cause::Refused
                                        ? testserver::Fault::answering(kNotAuthorised)
                                        : testserver::Fault::of(testserver::FaultKind::Drop);
    demo_->server().injectFault(
        testserver::Fault(fault).onPort(testserver::Port::Report).onOpcode(c.action->opcode));
    c.action->act(*this, w);
    std::string reported;
    for (const QString& box : seen->texts)
        reported += "\n  box: " + box.toStdString();
    ASSERT_EQ(seen->texts.size(), 1u) << reported;
    const QString& box = seen->texts.front();
    EXPECT_FALSE(box.contains(QStringLiteral("No matching"))) << reported;
    EXPECT_FALSE(box.contains(QStringLiteral("-2147"))) << reported;
    EXPECT_EQ(box.count(kLost), c.cause == Cause::Dropped ? 1 : 0) << reported;
    c.action->leaves(*this, w);
    EXPECT_EQ(demo_->server().clearFaults(), 0u) << "the fault met the action's request";

    if (c.cause == Cause::Refused) {
        c.action->wayOut(*this, w);
        EXPECT_EQ(seen->texts.size(), 1u) << reported;
    } else {
        // Over the lost connection the window still goes back to report pages, and closes.
        chooseIndexMode(w, QStringLiteral("Page Number"));
        EXPECT_FALSE(w.state().InIndexMode);
        EXPECT_EQ(w.cbIndexMode().currentText(), "Page Number");
        for (const QString& later : seen->texts)
            EXPECT_FALSE(later.contains(QStringLiteral("No matching")));
    }
    EXPECT_TRUE(w.close());
}

std::vector<Case> cases()
{
    std::vector<Case> all;
    for (const Action& action : kActions)
        for (const Cause cause : {Cause::Refused, Cause::Dropped})
            all.push_back({&action, cause});
    return all;
}

std::string caseName(const ::testing::TestParamInfo<Case>& info)
{
    return std::string(info.param.action->name) +
           (info.param.cause == Cause::Refused ? "_Refused" : "_Dropped");
}

INSTANTIATE_TEST_SUITE_P(EveryAction, IndexSearchFailureTest, ::testing::ValuesIn(cases()),
                         caseName);

// A value no entry holds is reported as no match, both when the version's list says so before the
// index is reopened and when only the search finds nothing (the list refused before it): the
// window then has no criteria, as the viewer does.
TEST_F(IndexSearchFailureTest, AValueNoEntryHoldsIsReportedAsNoMatch)
{
    for (const bool listRefusedFirst : {false, true}) {
        SCOPED_TRACE(listRefusedFirst);
        frmReportView* window = openDemoVersion(QStringLiteral("INVOICE"), 24);
        ASSERT_NE(window, nullptr);
        frmReportView& w = *window;
        const auto seen = std::make_shared<DefaultAnsweredBoxes>();
        const ui::ScopedService<ui::MessageBoxService> service{seen};
        chooseIndexMode(w, QStringLiteral("ACCOUNT"));
        if (listRefusedFirst)
            demo_->server().injectFault(testserver::Fault::answering(5)
                                            .onPort(testserver::Port::Report)
                                            .onOpcode(kIndexValues));
        w.edtIndexField(0).setText(QStringLiteral("ZZZZZZZZZZ"));
        pressBrowse(w, "Apply");
        ASSERT_EQ(seen->texts.size(), 1u);
        EXPECT_EQ(seen->texts.front(), kNoMatch);
        EXPECT_EQ(objectIn(w.state().IndexCriteria), nullptr);
        EXPECT_EQ(w.state().CurrentIndexMode, "ACCOUNT");
        EXPECT_TRUE(w.close());
    }
}

} // namespace
} // namespace desk::test::index_search_failure
