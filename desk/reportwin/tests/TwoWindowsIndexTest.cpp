// Two report windows on the same version, over the real library and the stand-in server: the
// criteria one applies, clears or fails to apply are its own; the other's walk of the index
// keeps to its criteria, and closing one leaves the other's search in force.
#include "desk/common/ReportWindows.h"
#include "desk/common/tests/DefaultAnsweredBoxes.h"
#include "desk/reportwin/Viewer.h"
#include "desk/reportwin/tests/BrowseBarSteps.h"
#include "desk/reportwin/tests/ReportWindowFixture.h"
#include "desk/server/HandleAccess.h"
#include "desk/server/ReportOpeners.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ToolBar.h"
#include "testserver/Fault.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// A namespace of its own: the test files are compiled together.
namespace desk::test::two_windows_index {
namespace {

constexpr std::uint8_t kIndexPage = 26;
constexpr std::uint16_t kNotAuthorised = 47;

class TwoWindowsIndexTest : public DemoReportTest {
public:
    testserver::TestServer& server() { return demo_->server(); }
    static void apply(frmReportView& w, const QString& account)
    {
        chooseIndexMode(w, QStringLiteral("ACCOUNT"));
        w.edtIndexField(0).setText(account);
        pressBrowse(w, "Apply");
    }
};

TEST_F(TwoWindowsIndexTest, EachWindowsCriteriaAreItsOwn)
{
    struct Case {
        const char* name;
        // What the second window does once the first has its criteria in force.
        std::function<void(TwoWindowsIndexTest&, frmReportView&, const QString&)> other;
        std::size_t boxes;
    };
    const Case cases[] = {
        {"applies other criteria",
         [](TwoWindowsIndexTest&, frmReportView& w, const QString& account) { apply(w, account); },
         0},
        {"applies and clears",
         [](TwoWindowsIndexTest&, frmReportView& w, const QString& account) {
             apply(w, account);
             pressBrowse(w, "Clear");
         },
         0},
        {"fails to apply",
         [](TwoWindowsIndexTest& t, frmReportView& w, const QString& account) {
             t.server().injectFault(testserver::Fault::answering(kNotAuthorised)
                                        .onPort(testserver::Port::Report)
                                        .onOpcode(kIndexPage));
             apply(w, account);
         },
         1},
        {"closes with its criteria in force",
         [](TwoWindowsIndexTest&, frmReportView& w, const QString& account) {
             apply(w, account);
             EXPECT_TRUE(w.close());
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frmReportView* first = openDemoVersion(QStringLiteral("INVOICE"), 24);
        ASSERT_NE(first, nullptr);
        const QString mine = firstAccountOn(*objectIn(first->reportVersion()), 5);
        const QString theirs = firstAccountOn(*objectIn(first->reportVersion()), 2);
        ASSERT_FALSE(mine.isEmpty());
        ASSERT_NE(mine, theirs);
        const auto seen = std::make_shared<DefaultAnsweredBoxes>();
        const ui::ScopedService<ui::MessageBoxService> service{seen};
        apply(*first, mine);
        ASSERT_TRUE(first->state().IndexCriteria);
        ASSERT_EQ(first->QvLens1().pageNumber(), 5);

        openReportWindow()({first->Server(), QStringLiteral("INVOICE"), 24});
        ASSERT_EQ(ReportWindows::Program().count(), 2);
        auto* second =
            dynamic_cast<frmReportView*>(ReportWindows::Program().entries()[1].window.data());
        ASSERT_NE(second, nullptr);
        second->Activate();
        c.other(*this, *second, theirs);
        EXPECT_EQ(seen->texts.size(), c.boxes);
        EXPECT_EQ(demo_->server().clearFaults(), 0u);

        // The first window's walk keeps to its own account.
        first->Activate();
        first->menu(QStringLiteral("mnuEditGotoLast")).click();
        first->menu(QStringLiteral("mnuEditGotoFirst")).click();
        EXPECT_EQ(first->QvLens1().pageNumber(), 5);
        EXPECT_TRUE(first->state().IndexCriteria);
        EXPECT_EQ(seen->texts.size(), c.boxes);
        for (const ReportWindows::Entry& open : ReportWindows::Program().entries())
            if (open.window) {
                EXPECT_TRUE(open.window->close());
            }
        ASSERT_EQ(ReportWindows::Program().count(), 0);
    }
}

} // namespace
} // namespace desk::test::two_windows_index
