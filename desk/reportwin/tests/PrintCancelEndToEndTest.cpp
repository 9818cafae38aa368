// The report window's print under the runner, through the real QvLink, QvLens and the
// stand-in server with its replies slowed: the windows' events run while the print waits (the
// window froze for as long as the pages took), and a Cancel part-way abandons the document,
// the file it would have replaced left byte for byte, with one box saying it was cancelled.
#include "desk/common/tests/CancelWhileWaiting.h"
#include "desk/reportwin/ReportPrinting.h"
#include "desk/reportwin/tests/ReportWindowFixture.h"
#include "desk/server/RunResult.h"
#include "platform/ui/Printer.h"
#include "testing/TempDir.h"

#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

#include <chrono>

namespace desk::test {
namespace {

TEST_F(DemoReportTest, APrintWaitingOnSlowPagesRunsTheEventsAndItsCancelKeepsTheFile)
{
    frmReportView* window = openDemoVersion(QStringLiteral("INVOICE"), 24);
    ASSERT_NE(window, nullptr);
    const qvtest::TempDir out;
    const QString file = QString::fromStdString(out.path()) + QStringLiteral("/printed.pdf");
    const QByteArray users("the user's own\0bytes\r\n", 22);
    {
        QFile kept(file);
        ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
        ASSERT_EQ(kept.write(users), users.size());
    }
    ui::currentPrinter().setOutputFile(file);
    for (int n = 0; n < 8; ++n)
        demo_->server().injectFault(testserver::Fault::delayedBy(std::chrono::milliseconds(100))
                                        .onPort(testserver::Port::Report));
    boxes_->answer(ui::vbOK);
    const CancelWhileWaiting waiting;
    window->printing().print({false, true, false, QStringLiteral("1-4"), false, false});
    ui::currentPrinter().setOutputFile(QString());
    EXPECT_TRUE(waiting.pressed()) << "the runner's Cancel was not offered";
    EXPECT_GT(waiting.ticks(), 0) << "the events did not run while the print waited";
    QStringList said;
    for (const auto& box : boxes_->boxes())
        said << box.text;
    EXPECT_EQ(said, QStringList{runCancelledText(RunKind::Print)});
    QFile kept(file);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), users);
}

} // namespace
} // namespace desk::test
