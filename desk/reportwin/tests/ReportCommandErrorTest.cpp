// What becomes of an error a report window's command lets out: its text in a box, and the
// window goes on.
#include "desk/reportwin/Viewer.h"
#include "desk/reportwin/tests/ReportWindowFixture.h"
#include "platform/ui/Menu.h"
#include "platform/ui/ToolBar.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <utility>

namespace desk::test {
namespace {

struct CommandFault : std::runtime_error {
    CommandFault() : std::runtime_error("The command could not be carried out") {}
};

// A version whose copy right cannot be read once `fails` is set: the error leaves the call.
class FaultyCopyRightVersion : public FakeVersion {
public:
    using FakeVersion::FakeVersion;
    HRESULT IsCopyToClipboardAllowed(std::int32_t* allowed) override
    {
        if (fails) throw CommandFault();
        return FakeVersion::IsCopyToClipboardAllowed(allowed);
    }
    bool fails = false;
};

TEST_F(ReportWindowTest, AnErrorACommandLetsOutIsShownAndTheWindowGoesOn)
{
    const auto version = com::makeObject<FaultyCopyRightVersion>(10);
    frmReportView* window = open(version.get());
    window->Activate();
    version->fails = true;
    // The Text Search dialog cannot be shown.
    const auto findFails = [this] {
        dialogs_->respond([](QDialog&) -> int { throw CommandFault(); });
    };
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"Edit menu",
         [&] {
             findFails();
             window->menu(QStringLiteral("mnuEditFind")).action()->trigger();
         }},
        {"Find toolbar",
         [&] {
             findFails();
             window->tbFindToolbar().button(QStringLiteral("Find")).action()->trigger();
         }},
        {"Enter in the empty find box",
         [&] {
             findFails();
             QTest::keyClick(&window->edtFindText(), Qt::Key_Return);
         }},
        {"Ctrl+C", [&] { QTest::keyClick(window, Qt::Key_C, Qt::ControlModifier); }},
    };
    for (const auto& [way, run] : ways) {
        SCOPED_TRACE(way);
        expectErrorShown(run, QStringLiteral("The command could not be carried out"));
    }
    // The window goes on: the next command runs.
    version->fails = false;
    window->tbStandardToolbar().button(QStringLiteral("Next")).action()->trigger();
    EXPECT_EQ(window->QvLens1().pageNumber(), 2);
}

} // namespace
} // namespace desk::test
