// Clear in index mode over the real library and the stand-in server when the index's reopening
// is refused or its connection drops: one box, never "no match"; the window then holds no
// criteria, as the viewer does, with empty boxes and nothing to clear; Page Number and Apply
// work again once the cause is gone.
#include "desk/common/tests/DefaultAnsweredBoxes.h"
#include "desk/reportwin/Viewer.h"
#include "desk/reportwin/tests/BrowseBarSteps.h"
#include "desk/reportwin/tests/ReportWindowFixture.h"
#include "desk/server/HandleAccess.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ToolBar.h"
#include "testserver/Fault.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <memory>
#include <string>

// A namespace of its own: the test files are compiled together.
namespace desk::test::index_clear_failure {
namespace {

constexpr std::uint8_t kOpenIndex = 3;
constexpr std::uint16_t kNotAuthorised = 47;
const QString kLost = QStringLiteral("The connection to the server is lost. ");

class IndexClearFailureTest : public DemoReportTest {
protected:
};

TEST_F(IndexClearFailureTest, AFailedClearLeavesNoCriteriaInForceAndTheWayOutWorks)
{
    for (const bool dropped : {false, true}) {
        SCOPED_TRACE(dropped ? "dropped" : "refused");
        frmReportView* window = openDemoVersion(QStringLiteral("INVOICE"), 24);
        ASSERT_NE(window, nullptr);
        frmReportView& w = *window;
        const QString account = firstAccountOn(*objectIn(w.reportVersion()), 5);
        ASSERT_FALSE(account.isEmpty());
        const auto seen = std::make_shared<DefaultAnsweredBoxes>();
        const ui::ScopedService<ui::MessageBoxService> service{seen};
        chooseIndexMode(w, QStringLiteral("ACCOUNT"));
        w.edtIndexField(0).setText(account);
        pressBrowse(w, "Apply");
        ASSERT_TRUE(w.state().IndexCriteria);
        ASSERT_TRUE(seen->texts.empty());

        const testserver::Fault fault = dropped ? testserver::Fault::of(testserver::FaultKind::Drop)
                                                : testserver::Fault::answering(kNotAuthorised);
        demo_->server().injectFault(
            testserver::Fault(fault).onPort(testserver::Port::Report).onOpcode(kOpenIndex));
        pressBrowse(w, "Clear");
        std::string reported;
        for (const QString& box : seen->texts)
            reported += "\n  box: " + box.toStdString();
        ASSERT_EQ(seen->texts.size(), 1u) << reported;
        EXPECT_FALSE(seen->texts.front().contains(QStringLiteral("No matching"))) << reported;
        EXPECT_EQ(seen->texts.front().count(kLost), dropped ? 1 : 0) << reported;
        EXPECT_EQ(demo_->server().clearFaults(), 0u) << "the fault met the reopening";
        EXPECT_EQ(w.state().CurrentIndexMode, "ACCOUNT");
        EXPECT_EQ(objectIn(w.state().IndexCriteria), nullptr);
        EXPECT_EQ(w.edtIndexField(0).text(), "");
        EXPECT_FALSE(browseEnabled(w, "Clear")) << "no criteria are in force to clear";
        EXPECT_FALSE(browseEnabled(w, "Apply")) << "no value is typed";

        chooseIndexMode(w, QStringLiteral("Page Number"));
        EXPECT_FALSE(w.state().InIndexMode);
        EXPECT_EQ(w.cbIndexMode().currentText(), "Page Number");
        if (!dropped) {
            chooseIndexMode(w, QStringLiteral("ACCOUNT"));
            w.edtIndexField(0).setText(account);
            pressBrowse(w, "Apply");
            EXPECT_TRUE(w.state().IndexCriteria);
            EXPECT_TRUE(browseEnabled(w, "Clear"));
            EXPECT_EQ(w.QvLens1().pageNumber(), 5);
            EXPECT_EQ(seen->texts.size(), 1u) << reported;
        }
        for (const QString& later : seen->texts)
            EXPECT_FALSE(later.contains(QStringLiteral("No matching")));
        EXPECT_TRUE(w.close());
    }
}

} // namespace
} // namespace desk::test::index_clear_failure
