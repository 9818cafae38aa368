// The report window's searches across pages through the real QvLink, QvLens and the stand-in
// server with its reply slowed: the windows' events run while the server searches the pages
// after the one shown (the window froze for as long as the search took), and a miss is said
// once the search is over.
#include "desk/reportwin/ReportFinding.h"
#include "desk/reportwin/tests/ReportWindowFixture.h"
#include "platform/ui/MessageBox.h"
#include "testserver/Fault.h"

#include <QLineEdit>
#include <QStringList>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>

namespace desk::test {
namespace {

TEST_F(DemoReportTest, ASearchAcrossSlowPagesRunsTheEventsAndSaysTheMissAfter)
{
    frmReportView* window = openDemoVersion(QStringLiteral("INVOICE"), 24);
    ASSERT_NE(window, nullptr);
    const struct {
        const char* command;
        void (ReportFinding::*run)();
    } commands[] = {{"QuickFind", &ReportFinding::QuickFind},
                    {"FindNext", &ReportFinding::FindNext}};
    for (const auto& c : commands) {
        SCOPED_TRACE(c.command);
        const std::size_t before = boxes_->boxes().size();
        boxes_->answer(ui::vbOK);
        window->edtFindText().setText(QStringLiteral("NO SUCH TEXT IN THE REPORT"));
        demo_->server().injectFault(testserver::Fault::delayedBy(std::chrono::milliseconds(300))
                                        .onPort(testserver::Port::Report));
        int ticks = 0;
        QTimer ticking;
        QObject::connect(&ticking, &QTimer::timeout, [&] { ++ticks; });
        ticking.start(0);
        (window->finding().*c.run)();
        ticking.stop();
        EXPECT_GT(ticks, 0) << "the events did not run while the server searched";
        QStringList said;
        for (std::size_t n = before; n < boxes_->boxes().size(); ++n)
            said << boxes_->boxes()[n].text;
        EXPECT_EQ(said, QStringList{QStringLiteral("Text not found.")});
    }
}

} // namespace
} // namespace desk::test
