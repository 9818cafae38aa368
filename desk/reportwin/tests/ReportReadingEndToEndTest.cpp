// Reading a demo version through the real QvLink and the stand-in server: a text found on a
// later page, an index value typed into the browse toolbar and applied, and back to pages.
#include "desk/common/AutomationText.h"
#include "desk/common/ReportOpeners.h"
#include "desk/common/ReportWindows.h"
#include "desk/common/tests/DemoServer.h"
#include "desk/reportwin/ReportFilters.h"
#include "desk/reportwin/ReportOpening.h"
#include "desk/reportwin/Viewer.h"
#include "desk/reportwin/frmGotoPage.h"
#include "desk/reportwin/tests/ReportWindowFixture.h"
#include "platform/ui/Menu.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <optional>

namespace desk::test {
namespace {

using ReadingEndToEndTest = DemoReportTest;

TEST_F(ReadingEndToEndTest, FindAcrossPagesThenAnIndexValueAppliedThenBackToPages)
{
    frmReportView* window = openDemoVersion(QStringLiteral("INVOICE"), 24);
    ASSERT_NE(window, nullptr);
    Viewer& viewer = window->QvLens1();
    ASSERT_EQ(viewer.pageNumber(), 1);

    // F3 with a text that first stands on page 5.
    const QString account = firstAccountOn(*window->Report(), 5);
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
// neither Go To Page nor Find shows a page of another department.
TEST_F(ReadingEndToEndTest, PayrollShowsOnlyThePagesTheClerksCriteriaAdmit)
{
    frmReportView* window = openDemoVersion(QStringLiteral("PAYROLL"), 36);
    ASSERT_NE(window, nullptr);
    Viewer& viewer = window->QvLens1();
    ASSERT_EQ(viewer.pageNumber(), 1);
    EXPECT_TRUE(boxes_->boxes().empty());

    window->mnuEditGotoLast_Click();
    EXPECT_EQ(viewer.pageNumber(), 5);
    window->mnuEditGotoNext_Click();
    EXPECT_EQ(viewer.pageNumber(), 5);

    dialogs_->respond([](QDialog& shown) {
        auto& d = dynamic_cast<frmGotoPage&>(shown);
        d.edtPageNumber().setText(QStringLiteral("6"));
        d.btnOK_Click();
        return d.result();
    });
    window->mnuEditGotoPage_Click();
    EXPECT_EQ(viewer.pageNumber(), 5);

    window->mnuEditGotoFirst_Click();
    window->edtFindText().setText(QStringLiteral("HEAD OFFICE"));
    boxes_->answer(ui::vbOK);
    window->menu(QStringLiteral("mnuEditFindNext")).click();
    EXPECT_EQ(viewer.pageNumber(), 1);
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes().back().text, "Text not found.");
    ASSERT_TRUE(window->close());
}

} // namespace
} // namespace desk::test
