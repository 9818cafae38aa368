// What becomes of an error a report window's command lets out: its text in a box, and the
// window goes on.
#include "desk/reportwin/Viewer.h"
#include "desk/reportwin/tests/ReportWindowFixture.h"
#include "desk/server/SearchOpeners.h"
#include "platform/ui/Menu.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/ToolBar.h"

#include <QLineEdit>
#include <QPushButton>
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

// A version whose copy and note-viewing rights cannot be read once `fails` is set: the
// error leaves the call.
class FaultyRightsVersion : public FakeVersion {
public:
    using FakeVersion::FakeVersion;
    HRESULT IsCopyToClipboardAllowed(std::int32_t* allowed) override
    {
        if (fails) throw CommandFault();
        return FakeVersion::IsCopyToClipboardAllowed(allowed);
    }
    HRESULT IsViewAnnotationsAllowed(std::int32_t* allowed) override
    {
        if (fails) throw CommandFault();
        return FakeVersion::IsViewAnnotationsAllowed(allowed);
    }
    bool fails = false;
};

TEST_F(ReportWindowTest, AnErrorACommandLetsOutIsShownAndTheWindowGoesOn)
{
    const auto version = com::makeObject<FaultyRightsVersion>(10);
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

// The viewer reports the page change to a noted page, whose note the window then cannot
// show: the event's error is shown once, and the step that moved the page ends as usual.
TEST_F(ReportWindowTest, AnErrorOfAViewerEventIsShownOnceAndTheWindowGoesOn)
{
    const auto version = com::makeObject<FaultyRightsVersion>(10);
    version->notes[2] = u"CHECKED";
    frmReportView* window = open(version.get());
    window->Activate();
    window->menu(QStringLiteral("mnuViewAnnotations")).setChecked(true);
    version->fails = true;
    expectErrorShown(
        [&] { window->tbStandardToolbar().button(QStringLiteral("Next")).action()->trigger(); },
        QStringLiteral("The command could not be carried out"));
    EXPECT_EQ(window->QvLens1().pageNumber(), 2);
    EXPECT_EQ(window->sbStatusBar().panel(QStringLiteral("Page")).text(),
              QStringLiteral("Page 2 of 10 "));
    // The window goes on: once the rights can be read, the next noted page shows its note.
    version->fails = false;
    version->notes[3] = u"ALSO CHECKED";
    const auto shown = boxes_->boxes().size();
    window->tbStandardToolbar().button(QStringLiteral("Next")).action()->trigger();
    EXPECT_EQ(boxes_->boxes().size(), shown);
    EXPECT_EQ(window->sbStatusBar().panel(QStringLiteral("Annotation")).text(),
              QStringLiteral("Annotation"));
}

// Find, Go To and Index Filters from the standard toolbar show an error of theirs as the
// same command from the menu does.
TEST_F(ReportWindowTest, TheStandardToolbarShowsACommandsErrorAsTheMenuDoes)
{
    const auto version = com::makeObject<FakeVersion>(10);
    version->indexes = {{u"ACCOUNT", 1}};
    version->indexFields[1] = {{u"ACCOUNT", 1, 6}}; // numeric
    frmReportView* window = open(version.get());
    window->Activate();
    const auto dialogFails = [this] {
        dialogs_->respond([](QDialog&) -> int { throw CommandFault(); });
    };
    indexFilterDialog().install(
        [](const IndexFilterRequest&) -> IndexFilterResult { throw CommandFault(); });
    const auto menu = [window](const char* item) {
        return [window, item] { window->menu(QString::fromLatin1(item)).action()->trigger(); };
    };
    const auto toolbar = [window](const char* key) {
        return [window, key] {
            window->tbStandardToolbar().button(QString::fromLatin1(key)).action()->trigger();
        };
    };
    const struct {
        const char* way;
        std::function<void()> run;
        bool opensDialog;
    } ways[] = {
        {"Edit > Find", menu("mnuEditFind"), true},
        {"toolbar Find", toolbar("Find"), true},
        {"Edit > Go To Page", menu("mnuEditGotoPage"), true},
        {"toolbar GoTo", [window] { window->btnGoTo().click(); }, true},
        {"Edit > Index Filter", menu("mnuEditIndexFilter"), false},
        {"toolbar Index Filters", toolbar("Index Filters"), false},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        if (way.opensDialog) dialogFails();
        expectErrorShown(way.run, QStringLiteral("The command could not be carried out"));
    }
}

} // namespace
} // namespace desk::test
