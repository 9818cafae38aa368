// The report window's page navigation: the four steps, Go To Page, the marks that say
// where the sequence starts and ends, the standard toolbar's buttons and the viewer's page
// and caret events.
#include "desk/reportwin/Viewer.h"
#include "desk/reportwin/frmGotoPage.h"
#include "desk/reportwin/frmReportView.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalDialog.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/ToolBar.h"

namespace desk {

void frmReportView::SetNavigationButtons(bool first, bool previous, bool next, bool last)
{
    const QString toolbar = QStringLiteral("Standard");
    setButtonEnabled(toolbar, QStringLiteral("First"), first);
    setButtonEnabled(toolbar, QStringLiteral("Previous"), previous);
    setButtonEnabled(toolbar, QStringLiteral("Next"), next);
    setButtonEnabled(toolbar, QStringLiteral("Last"), last);
    if (!first && !previous) state_.FirstPageMark = viewer_->indexIdNumber();
    if (!next && !last) state_.LastPageMark = viewer_->indexIdNumber();
}

void frmReportView::mnuEditGotoFirst_Click()
{
    reported([&] {
        viewer_->firstPage();
        viewer_->setFocus();
        SetNavigationButtons(false, false, true, true);
    });
}

void frmReportView::mnuEditGotoLast_Click()
{
    reported([&] {
        viewer_->lastPage();
        viewer_->setFocus();
        SetNavigationButtons(true, true, false, false);
    });
}

void frmReportView::mnuEditGotoNext_Click()
{
    reported([&] {
        const std::int32_t before = viewer_->indexIdNumber();
        viewer_->nextPage();
        viewer_->setFocus();
        const std::int32_t after = viewer_->indexIdNumber();
        // A step that leaves the position where it was marks the end.
        const bool more = state_.LastPageMark != 0 ? after != state_.LastPageMark : after != before;
        SetNavigationButtons(true, true, more, more);
    });
}

void frmReportView::mnuEditGotoPrev_Click()
{
    reported([&] {
        viewer_->prevPage();
        viewer_->setFocus();
        const bool more = viewer_->indexIdNumber() != state_.FirstPageMark;
        SetNavigationButtons(more, more, true, true);
    });
}

void frmReportView::mnuEditGotoPage_Click()
{
    reported([&] {
        auto* dialog = new frmGotoPage(this);
        const std::unique_ptr<frmGotoPage> owned(dialog);
        dialog->setPageCount(viewer_->pageCount());
        dialog->setCurrentPage(viewer_->pageNumber());
        bool confirmed = false;
        if (dialog->Load()) {
            const NestedWait wait(*this);
            (void)ui::runModal(*dialog);
            // The window may have closed meanwhile; nothing more is done for it.
            if (wait.windowClosed()) return;
            confirmed = dialog->Confirmed();
        }
        if (confirmed) {
            const std::int32_t page = dialog->CurrentPage();
            (void)viewer_->goToPage(page);
            if (page == 1) {
                SetNavigationButtons(false, false, true, true);
            } else {
                const bool notLast = page != viewer_->pageCount();
                SetNavigationButtons(true, true, notLast, notLast);
            }
        }
        viewer_->setFocus();
    });
}

void frmReportView::tbStandardToolbar_ButtonClick(const QString& key)
{
    // Buttons whose commands are not part of the program yet are disabled and never get
    // here.
    try {
        if (key == QLatin1String("First"))
            mnuEditGotoFirst_Click();
        else if (key == QLatin1String("Previous"))
            mnuEditGotoPrev_Click();
        else if (key == QLatin1String("Next"))
            mnuEditGotoNext_Click();
        else if (key == QLatin1String("Last"))
            mnuEditGotoLast_Click();
    } catch (const std::exception&) {
        // The toolbar's handler goes on past any error.
    }
}

void frmReportView::QvLens1_PageChanging()
{
    // The page-note window hands its text to the page it leaves here; it is not part of
    // the program yet.
}

void frmReportView::QvLens1_PageChanged(std::int32_t pageNumber)
{
    reported([&] {
        sbStatusBar_->panel(QStringLiteral("Page"))
            .setText(QStringLiteral("Page %1 of %2 ").arg(pageNumber).arg(viewer_->pageCount()));
        const bool noted = !viewer_->annotation().isEmpty();
        sbStatusBar_->panel(QStringLiteral("Annotation"))
            .setText(noted ? QStringLiteral("Annotation") : QString());
        viewer_->setFocus();
    });
}

void frmReportView::QvLens1_CursorMoved(std::int32_t row, std::int32_t column)
{
    sbStatusBar_->panel(QStringLiteral("RowColumn"))
        .setText(QStringLiteral("Row %1 Column %2").arg(row).arg(column));
}

} // namespace desk
