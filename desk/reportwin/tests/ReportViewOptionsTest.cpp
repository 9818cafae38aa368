// The report window's layout, the View menu's toggles and font, and the Help menu.
#include "desk/reportwin/ReportViewOptions.h"
#include "desk/common/tests/DefaultAnsweredBoxes.h"
#include "desk/reportwin/Viewer.h"
#include "desk/reportwin/tests/ReportWindowFixture.h"
#include "platform/ui/Menu.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/ToolBar.h"
#include "testing/RecordingServices.h"
#include "testing/RegisterLibrary.h"
#include "testing/ScriptedDialogs.h"

#include <QDialog>
#include <QLineEdit>
#include <QLocale>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace desk::test {
namespace {

class ViewOptionsTest : public ReportWindowTest {
protected:
    frmReportView* shownWindow()
    {
        frmReportView* window = open(version_.get());
        window->setWindowState(Qt::WindowNoState);
        window->resize(700, 500);
        window->show();
        return window;
    }
    static void click(frmReportView& window, const char* item)
    {
        window.menu(QString::fromLatin1(item)).click();
    }

    com::ComPtr<FakeVersion> version_ = com::makeObject<FakeVersion>(4);
    std::shared_ptr<qvtest::ScriptedCommonDialogs> common_ =
        std::make_shared<qvtest::ScriptedCommonDialogs>();
    ui::ScopedService<ui::CommonDialogService> commonService_{common_};
};

TEST_F(ViewOptionsTest, WithEveryBarHiddenTheViewerFillsTheWindow)
{
    frmReportView* window = shownWindow();
    for (const char* item :
         {"mnuViewToolbar", "mnuViewBrowseToolbar", "mnuViewDefinitionToolbar", "mnuViewStatusBar"})
        click(*window, item);
    window->tbDefinitionToolbar().hide();
    window->tbExportToolbar().hide();
    EXPECT_EQ(window->viewerArea().geometry(), window->clientArea().rect());
    EXPECT_EQ(setting("ViewStandardToolbar"), "0");
    EXPECT_EQ(setting("ViewStatusbar"), "0");

    click(*window, "mnuViewToolbar");
    EXPECT_EQ(window->viewerArea().y(), window->tbStandardToolbar().height());
    EXPECT_EQ(setting("ViewStandardToolbar"), "1");
}

TEST_F(ViewOptionsTest, TheStatusBarIsCountedByItsCheckAlone)
{
    frmReportView* window = shownWindow();
    QWidget& viewer = window->viewerArea();
    const int inner = window->clientArea().height();
    const int statusHeight = window->sbStatusBar().sizeHint().height();
    EXPECT_EQ(viewer.geometry().bottom() + 1, inner - statusHeight);
    click(*window, "mnuViewStatusBar");
    EXPECT_TRUE(window->sbStatusBar().isHidden());
    EXPECT_EQ(viewer.geometry().bottom() + 1, inner);
    // Shown without its check, the bar gets no room of its own.
    window->sbStatusBar().show();
    EXPECT_EQ(viewer.geometry().bottom() + 1, inner);
}

TEST_F(ViewOptionsTest, BrowseToolbarInPageModeTogglesTheFindToolbar)
{
    frmReportView* window = shownWindow();
    ASSERT_FALSE(window->tbFindToolbar().isHidden());
    click(*window, "mnuViewBrowseToolbar");
    EXPECT_TRUE(window->tbFindToolbar().isHidden());
    EXPECT_TRUE(window->tbBrowseToolbar().isHidden());
    EXPECT_EQ(setting("ViewBrowseToolbar"), "0");
    click(*window, "mnuViewBrowseToolbar");
    EXPECT_FALSE(window->tbFindToolbar().isHidden());
    EXPECT_TRUE(window->tbBrowseToolbar().isHidden());
    EXPECT_EQ(setting("ViewBrowseToolbar"), "1");
}

TEST_F(ViewOptionsTest, TheFontIsWrittenInOneFormForEveryLocaleAndBoldIsNotRestored)
{
    frmReportView* window = shownWindow();
    const ViewerFont before = window->QvLens1().font();
    common_->cancel(ui::CommonDialogKind::Font);
    click(*window, "mnuViewFont");
    EXPECT_EQ(setting("ViewFont"), "<none>");
    EXPECT_EQ(window->QvLens1().font().size, before.size);
    ASSERT_EQ(common_->shown().size(), 1u);
    EXPECT_EQ(common_->shown()[0].data.FontName, before.name);
    EXPECT_EQ(common_->shown()[0].data.Flags, 3);

    common_->respond(ui::CommonDialogKind::Font, [](ui::CommonDialogData& data) {
        data.FontName = QStringLiteral("Liberation Mono");
        data.FontSize = 10.5;
        data.FontBold = true;
        return true;
    });
    click(*window, "mnuViewFont");
    const ViewerFont chosen = window->QvLens1().font();
    EXPECT_EQ(chosen.name, "Liberation Mono");
    EXPECT_DOUBLE_EQ(chosen.size, 10.5);
    EXPECT_TRUE(chosen.bold);
    EXPECT_EQ(setting("ViewFont"), "Liberation Mono");
    EXPECT_EQ(setting("ViewFontSize"), "10.5");

    // Read back from either decimal mark, without bold.
    setting("ViewFontSize", "10,5");
    const ViewerFont next = open(version_.get())->QvLens1().font();
    EXPECT_EQ(next.name, "Liberation Mono");
    EXPECT_DOUBLE_EQ(next.size, 10.5);
    EXPECT_FALSE(next.bold);
}

// On a version without a font of its own, a size chosen alone in the font dialog, as a user
// types it, changes the size alone: the face stays the viewer's, and so does the one kept.
TEST_F(ViewOptionsTest, ASizeChosenAloneKeepsTheViewersFace)
{
    frmReportView* window = shownWindow();
    const ViewerFont before = window->QvLens1().font();
    ASSERT_EQ(before.name, "Courier New");
    const ui::ScopedService<ui::CommonDialogService> qtDialogs{nullptr};
    dialogs_->respond([&](QDialog& shown) {
        QLineEdit* size = nullptr;
        for (QLineEdit* box : shown.findChildren<QLineEdit*>())
            if (box->text() == QString::number(before.size)) size = box;
        EXPECT_NE(size, nullptr);
        if (size) size->setText(QStringLiteral("14"));
        return int(QDialog::Accepted);
    });
    click(*window, "mnuViewFont");
    const ViewerFont chosen = window->QvLens1().font();
    EXPECT_EQ(chosen.name, "Courier New");
    EXPECT_DOUBLE_EQ(chosen.size, 14);
    EXPECT_EQ(setting("ViewFont"), "Courier New");
    EXPECT_EQ(setting("ViewFontSize"), "14");
    EXPECT_EQ(open(version_.get())->QvLens1().font().name, "Courier New");
}

// Fit To Page, from the menu or the toolbar, fits the page to the viewer's width also when
// the focus was in the find box, which leaves the viewer no pane with the focus.
TEST_F(ViewOptionsTest, FitToPageFitsThePageWhereverTheFocusWas)
{
    for (const bool toolbar : {false, true}) {
        SCOPED_TRACE(toolbar ? "toolbar" : "menu");
        frmReportView* window = shownWindow();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        const double before = window->QvLens1().font().size;
        window->edtFindText().setFocus();
        ASSERT_TRUE(window->edtFindText().hasFocus());
        if (toolbar)
            window->tbStandardToolbar_ButtonClick(QStringLiteral("FitToPage"));
        else
            click(*window, "mnuViewFitToPage");
        EXPECT_NE(window->QvLens1().font().size, before) << "the page was fitted";
        EXPECT_TRUE(boxes_->boxes().empty());
        window->close();
    }
}

// A stored size no font has is refused as text that is no number is: the window says so
// and keeps the viewer's own size.
TEST_F(ViewOptionsTest, AStoredFontSizeOutOfRangeIsRefusedAsOneThatIsNoNumber)
{
    setting("ViewFont", "Liberation Mono");
    for (const char* size : {"0", "abc", "1e6", "9999", "-3"}) {
        SCOPED_TRACE(size);
        setting("ViewFontSize", size);
        const std::size_t before = boxes_->boxes().size();
        boxes_->answer(ui::vbOK);
        frmReportView* window = open(version_.get());
        ASSERT_EQ(boxes_->boxes().size(), before + 1);
        EXPECT_TRUE(boxes_->boxes().back().text.contains(QStringLiteral("Invalid font size ") +
                                                         QString::fromLatin1(size)))
            << boxes_->boxes().back().text.toStdString();
        EXPECT_LT(window->QvLens1().font().size, 100);
    }
}

// The font is the viewer control's own and goes over no connection: it fails where the
// control does, here in a window whose control could not be made. From the menu or the
// toolbar, one box says the font was not changed and why; nothing is remembered, and the font
// is taken in the next window once the control can be made again.
TEST_F(ViewOptionsTest, AFontTheViewerCannotTakeIsReportedOnceAndNotRemembered)
{
    ASSERT_TRUE(qvtest::unregisterLibrary(QVLENS_LIBRARY_PATH));
    const auto seen = std::make_shared<DefaultAnsweredBoxes>();
    const ui::ScopedService<ui::MessageBoxService> service{seen};
    frmReportView* window = shownWindow();
    ASSERT_FALSE(window->QvLens1().exists());
    common_->respond(ui::CommonDialogKind::Font, [](ui::CommonDialogData& data) {
        data.FontName = QStringLiteral("Liberation Mono");
        data.FontSize = 12;
        return true;
    });
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"menu", [&] { click(*window, "mnuViewFont"); }},
        {"toolbar", [&] { window->tbStandardToolbar_ButtonClick(QStringLiteral("Font")); }},
    };
    for (const auto& [way, run] : ways) {
        SCOPED_TRACE(way);
        seen->texts.clear();
        run();
        ASSERT_EQ(seen->texts.size(), 1u);
        EXPECT_EQ(seen->texts[0], QStringLiteral("The font could not be changed.\r\n\r\nThe "
                                                 "viewer control is not available"));
        EXPECT_TRUE(common_->shown().empty()) << "no font is offered that the viewer lacks";
        EXPECT_EQ(setting("ViewFont"), "<none>");
        EXPECT_EQ(setting("ViewFontSize"), "<none>");
    }

    ASSERT_TRUE(qvtest::registerLibrary(QVLENS_LIBRARY_PATH));
    seen->texts.clear();
    frmReportView* next = shownWindow();
    click(*next, "mnuViewFont");
    EXPECT_TRUE(seen->texts.empty());
    EXPECT_EQ(next->QvLens1().font().name, "Liberation Mono");
    EXPECT_EQ(setting("ViewFont"), "Liberation Mono");
    EXPECT_EQ(setting("ViewFontSize"), "12");
}

TEST_F(ViewOptionsTest, HelpNamesTheBareHelpFile)
{
    const auto help = std::make_shared<qvtest::RecordingHelp>();
    const ui::ScopedService<ui::HelpService> helpService(help);
    frmReportView* window = open(version_.get());
    click(*window, "mnuHelpContents");
    click(*window, "mnuHelpSearch");
    window->tbStandardToolbar_ButtonClick(QStringLiteral("Help"));
    ASSERT_EQ(help->requests().size(), 3u);
    const std::int32_t commands[] = {ui::cdlHelpContents, ui::cdlHelpFinder, ui::cdlHelpContents};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(help->requests()[i].helpFile, "Quiv.hlp");
        EXPECT_EQ(help->requests()[i].command, commands[i]);
    }
}

} // namespace
} // namespace desk::test
