// Resident memory of 30 report windows of the INVOICE profile, whose versions show one form
// overlay, opened as the main window opens them through the real QvLink and the stand-in
// server in this process. Prints the resident memory after the first window, after the
// thirtieth, and what each further window took. A measurement, not a test: run it by hand.
#include "desk/common/ReportWindows.h"
#include "desk/reportwin/ReportOpening.h"
#include "desk/reportwin/tests/ReportWindowFixture.h"
#include "desk/server/ReportOpeners.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace desk::test {
namespace {

constexpr int kWindows = 30;
constexpr int kVersions = 24; // the INVOICE versions the demo catalogue holds

// The process's resident memory in KiB, from the kernel's account of it.
long residentKib()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

using OverlayMemory = DemoReportTest;

TEST_F(OverlayMemory, ThirtyInvoiceWindows)
{
    const std::shared_ptr<clsServer> server =
        demo_->logOn(QStringLiteral("CLERK"), QStringLiteral("CLERK1"));
    ASSERT_TRUE(server);
    installReportOpeners();
    long first = 0;
    for (int i = 0; i < kWindows; ++i) {
        openReportWindow()({server, QStringLiteral("INVOICE"), 1 + i % kVersions});
        QCoreApplication::processEvents();
        if (i == 0) first = residentKib();
    }
    const long last = residentKib();
    const int open = ReportWindows::Program().count();
    for (const auto& entry : ReportWindows::Program().entries())
        windows_.emplace_back(dynamic_cast<frmReportView*>(entry.window.data()));
    ASSERT_EQ(open, kWindows);
    std::printf("resident after 1 window: %ld KiB\n", first);
    std::printf("resident after %d windows: %ld KiB\n", open, last);
    std::printf("each further window: %ld KiB\n", (last - first) / (open - 1));
}

} // namespace
} // namespace desk::test
