#include "desk/reportwin/ReportNavigation.h"

#include "desk/server/FailureBox.h"

#include "desk/common/PageRange.h"
#include "desk/reportwin/ReportClosing.h"
#include "desk/reportwin/ReportEmail.h"
#include "desk/reportwin/ReportExport.h"
#include "desk/reportwin/ReportFilters.h"
#include "desk/reportwin/ReportFinding.h"
#include "desk/reportwin/ReportNotes.h"
#include "desk/reportwin/ReportPdf.h"
#include "desk/reportwin/ReportPrinting.h"
#include "desk/reportwin/ReportViewOptions.h"
#include "desk/reportwin/Viewer.h"
#include "desk/reportwin/frmGotoPage.h"
#include "desk/reportwin/frmReportView.h"
#include "desk/server/ReportNoteCalls.h"
#include "desk/server/ReportVersionCalls.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalDialog.h"
#include "platform/ui/StatusBar.h"

#include <utility>

namespace desk {

namespace {

// "Unable to go to the next index page: the server refused it.", for `which` page: said where
// the step answered with a status, the server's own answer.
QString indexPageRefusedText(const QString& which)
{
    return QStringLiteral("Unable to go to the ") + which + QStringLiteral(" index page: ") +
           notHadWords(ErrorKind::Refused);
}

} // namespace

void ReportNavigation::SetNavigationButtons(bool first, bool previous, bool next, bool last)
{
    frmReportView& w = window_;
    // Report pages have a known number and count, and the buttons follow the page shown,
    // however it was reached; the marks stand in for them only among index pages.
    if (!w.state().InIndexMode) {
        learnLastPage();
        const std::int32_t count = lastPage();
        const std::int32_t page = w.QvLens1().pageNumber();
        if (count > 0 && page > 0) {
            first = previous = page > 1;
            next = last = page < count;
        }
    }
    w.setButtonEnabled(toolbars::Standard, QStringLiteral("First"), first);
    w.setButtonEnabled(toolbars::Standard, QStringLiteral("Previous"), previous);
    w.setButtonEnabled(toolbars::Standard, QStringLiteral("Next"), next);
    w.setButtonEnabled(toolbars::Standard, QStringLiteral("Last"), last);
    // The Edit menu's steps, and the keys that run them, offer what the buttons offer.
    w.setCommandEnabled(QStringLiteral("mnuEditGotoFirst"), first);
    w.setCommandEnabled(QStringLiteral("mnuEditGotoPrev"), previous);
    w.setCommandEnabled(QStringLiteral("mnuEditGotoNext"), next);
    w.setCommandEnabled(QStringLiteral("mnuEditGotoLast"), last);
    if (!first && !previous) w.state().FirstPageMark = w.QvLens1().indexIdNumber();
    if (!next && !last) w.state().LastPageMark = w.QvLens1().indexIdNumber();
}

QString pageNotShownText(std::int32_t page, std::optional<ErrorKind> kind)
{
    return QStringLiteral("Unable to go to page ") + QString::number(page) + QStringLiteral(": ") +
           notHadWords(kind);
}

void ReportNavigation::sayPageNotShown(std::int32_t page, std::optional<ErrorKind> kind)
{
    window_.reportFailure(pageNotShownText(page, kind), ui::vbOKOnly | ui::vbExclamation);
}

std::optional<std::int32_t> ReportNavigation::pageStep(std::int32_t (Viewer::*step)(),
                                                       std::int32_t page)
{
    Viewer& viewer = window_.QvLens1();
    const auto stepped = [&] { return (viewer.*step)(); };
    if (window_.state().InIndexMode) return stepped();
    try {
        return stepped();
    } catch (const ViewerError&) {
        // The step failed as a call: its request did not come back.
        sayPageNotShown(page, ErrorKind::NotReceived);
        return std::nullopt;
    }
}

bool ReportNavigation::walkOnShown(std::int32_t shown, std::int32_t target)
{
    // An index step walks the index, which no fetch of a report page moves.
    if (window_.state().InIndexMode || walk_.standsOn(shown)) return true;
    // With no page shown there is none to step from: the first page is the one to go to.
    if (shown < 1) {
        (void)showEnd(false);
        return false;
    }
    if (const ServerResult made = makePageCurrent(window_.reportVersion(), shown); made.failed()) {
        sayPageNotShown(target, made.error());
        return false;
    }
    walk_.confirm(shown);
    return true;
}

bool ReportNavigation::confirmedIndexEnd(bool forward, std::int32_t shownId)
{
    Viewer& viewer = window_.QvLens1();
    const std::int32_t status = forward ? viewer.lastPage() : viewer.firstPage();
    const bool moved = status == 0 && viewer.indexIdNumber() != shownId;
    if (status == 0 && !moved) return true;
    // The step was refused. The confirmation showed the end of the index, and an index page
    // has no place the window could go back to: the end stays shown, and the box says so.
    QString reported =
        indexPageRefusedText(forward ? QStringLiteral("next") : QStringLiteral("previous"));
    if (moved) {
        reported += forward ? QStringLiteral(" The last page of the index is shown instead.")
                            : QStringLiteral(" The first page of the index is shown instead.");
        if (forward)
            SetNavigationButtons(true, true, false, false);
        else
            SetNavigationButtons(false, false, true, true);
    }
    window_.reportFailure(reported, ui::vbOKOnly | ui::vbExclamation);
    return false;
}

bool ReportNavigation::pageNotSent(std::int32_t status, std::int32_t page)
{
    if (status == 0 || window_.state().InIndexMode) return false;
    if (page < 1 || page > window_.QvLens1().pageCount()) return false;
    // A status is the server's answer: a step that failed as a call threw instead.
    sayPageNotShown(page, ErrorKind::Refused);
    return true;
}

bool ReportNavigation::atReportEnd(bool forward)
{
    // Among report pages the number and count say where the ends lie: there is no page to
    // step to, so nothing is asked (a lost connection would otherwise report a page 0).
    if (window_.state().InIndexMode) return false;
    Viewer& viewer = window_.QvLens1();
    const std::int32_t page = viewer.pageNumber();
    const std::int32_t count = lastPage();
    if (page < 1 || count < 1) return false;
    return forward ? page >= count : page <= 1;
}

std::int32_t ReportNavigation::lastPage() const
{
    const std::int32_t count = window_.QvLens1().pageCount();
    return lastSeen_ && *lastSeen_ > 0 && (count < 1 || *lastSeen_ < count) ? *lastSeen_ : count;
}

bool ReportNavigation::confirmedReportEnd(std::int32_t shown)
{
    auto last = stepVersionPage(window_.reportVersion(), PageStep::Last);
    if (last.failed() || last.value() < 1) {
        walk_.lose();
        return false;
    }
    walk_.confirm(last.value());
    if (last.value() != shown) {
        // Not the end: the refused step is said as before, and the walk goes back to the page
        // shown, where the refused step left it.
        if (makePageCurrent(window_.reportVersion(), shown).answered())
            walk_.confirm(shown);
        else
            walk_.lose();
        return false;
    }
    lastSeen_ = shown;
    showPagePanel(shown);
    return true;
}

void ReportNavigation::learnLastPage()
{
    // Page level security may withhold the pages after some page, and the version's count
    // still includes them: "Page 5 of 25" with Next offered promises pages the user cannot
    // reach. So before report pages are counted or stepped, the server is asked for the last
    // page it gives this user (one request, as the window shows its first report page), and
    // the count and steps end there. Should that request fail, the count stays the version's
    // until a step finds the end, as it did before; a lost connection takes the steps anyway.
    // Pages withheld between pages the user may see are not counted out: only a walk of
    // every page would find them, and the server's steps pass over them.
    Viewer& viewer = window_.QvLens1();
    const std::int32_t shown = viewer.pageNumber();
    if (lastAsked_ || window_.state().InIndexMode || window_.definedProfile() || shown < 1) return;
    lastAsked_ = true;
    const std::int32_t count = viewer.pageCount();
    if (count < 2) return;
    const auto last = stepVersionPage(window_.reportVersion(), PageStep::Last);
    if (last.failed() || last.value() < 1) {
        walk_.lose();
        return;
    }
    walk_.confirm(last.value());
    if (last.value() < count) lastSeen_ = last.value();
    if (last.value() == shown) return;
    // The steps go from the page shown: the walk goes back there now, or before the next.
    if (makePageCurrent(window_.reportVersion(), shown).answered())
        walk_.confirm(shown);
    else
        walk_.lose();
}

void ReportNavigation::showPagePanel(std::int32_t page)
{
    learnLastPage();
    window_.sbStatusBar()
        .panel(QStringLiteral("Page"))
        .setText(QStringLiteral("Page %1 of %2 ").arg(page).arg(lastPage()));
}

bool ReportNavigation::showEnd(bool last)
{
    Viewer& viewer = window_.QvLens1();
    const bool index = window_.state().InIndexMode;
    const std::int32_t page = last && !index ? lastPage() : 1;
    const auto status = pageStep(last ? &Viewer::lastPage : &Viewer::firstPage, page);
    if (!status || pageNotSent(*status, page)) return false;
    // The server refuses the ends of an index that holds no value as it refuses a page it
    // does not send: the index's value list tells which.
    if (index && *status != 0 && !window_.filters().indexInForceHoldsNothing()) {
        window_.reportFailure(
            indexPageRefusedText(last ? QStringLiteral("last") : QStringLiteral("first")),
            ui::vbOKOnly | ui::vbExclamation);
        return false;
    }
    // The last page the server gives this user is the end, wherever the count says it is.
    if (last && !index && viewer.pageNumber() > 0) lastSeen_ = viewer.pageNumber();
    SetNavigationButtons(last, last, !last, !last);
    return true;
}

bool ReportNavigation::showFirstPage()
{
    if (!showEnd(false)) return false;
    window_.state().LastPageMark = 0;
    return true;
}

bool ReportNavigation::showPage(std::int32_t page)
{
    // A page asked by its number is a page of the report in either mode: the server not
    // sending it is reported in an index too, as Go To Page reports it.
    if (window_.QvLens1().goToPage(page) == 0) return true;
    sayPageNotShown(page, ErrorKind::Refused);
    return false;
}

void ReportNavigation::setStepsForPage(std::int32_t page)
{
    learnLastPage();
    const bool notFirst = page != 1;
    const bool notLast = !notFirst || page != lastPage();
    SetNavigationButtons(notFirst, notFirst, notLast, notLast);
}

void ReportNavigation::mnuEditGotoFirst_Click()
{
    window_.reported([&] {
        (void)showEnd(false);
        window_.QvLens1().setFocus();
    });
}

void ReportNavigation::mnuEditGotoLast_Click()
{
    window_.reported([&] {
        (void)showEnd(true);
        window_.QvLens1().setFocus();
    });
}

void ReportNavigation::mnuEditGotoNext_Click()
{
    window_.reported([&] {
        Viewer& viewer = window_.QvLens1();
        const std::int32_t before = viewer.indexIdNumber();
        const std::int32_t shown = viewer.pageNumber();
        if (atReportEnd(true)) {
            viewer.setFocus();
            SetNavigationButtons(true, true, false, false);
            return;
        }
        if (!walkOnShown(shown, shown + 1)) {
            viewer.setFocus();
            return;
        }
        const auto status = pageStep(&Viewer::nextPage, shown + 1);
        viewer.setFocus();
        if (status && *status != 0 && !window_.state().InIndexMode && confirmedReportEnd(shown)) {
            SetNavigationButtons(true, true, false, false);
            return;
        }
        if (!status || pageNotSent(*status, shown + 1)) return;
        const std::int32_t after = viewer.indexIdNumber();
        if (window_.state().InIndexMode && *status != 0 && after == before) {
            if (confirmedIndexEnd(true, before)) SetNavigationButtons(true, true, false, false);
            return;
        }
        // A step that leaves the position where it was marks the end.
        const std::int32_t lastMark = window_.state().LastPageMark;
        const bool more = lastMark != 0 ? after != lastMark : after != before;
        SetNavigationButtons(true, true, more, more);
    });
}

void ReportNavigation::mnuEditGotoPrev_Click()
{
    window_.reported([&] {
        Viewer& viewer = window_.QvLens1();
        const std::int32_t shown = viewer.pageNumber();
        const std::int32_t before = viewer.indexIdNumber();
        if (atReportEnd(false)) {
            viewer.setFocus();
            SetNavigationButtons(false, false, true, true);
            return;
        }
        if (!walkOnShown(shown, shown - 1)) {
            viewer.setFocus();
            return;
        }
        const auto status = pageStep(&Viewer::prevPage, shown - 1);
        viewer.setFocus();
        if (!status || pageNotSent(*status, shown - 1)) return;
        if (window_.state().InIndexMode && *status != 0 && viewer.indexIdNumber() == before) {
            if (confirmedIndexEnd(false, before)) SetNavigationButtons(false, false, true, true);
            return;
        }
        const bool more = viewer.indexIdNumber() != window_.state().FirstPageMark;
        SetNavigationButtons(more, more, true, true);
    });
}

void ReportNavigation::mnuEditGotoPage_Click()
{
    window_.reported([&] {
        Viewer& viewer = window_.QvLens1();
        auto* dialog = new frmGotoPage(&window_);
        const std::unique_ptr<frmGotoPage> owned(dialog);
        dialog->setPageCount(viewer.pageCount());
        // The page the viewer shows, whatever page the version's walk stands on.
        dialog->setCurrentPage(viewer.pageNumber());
        bool confirmed = false;
        if (dialog->Load()) {
            const NestedWait wait(window_);
            (void)ui::runModal(*dialog);
            // The window may have closed meanwhile; nothing more is done for it.
            if (wait.windowClosed()) return;
            confirmed = dialog->Confirmed();
        }
        if (confirmed) {
            const std::int32_t page = dialog->CurrentPage();
            // A page past the last one the user may see is not asked for: the server would
            // refuse it, and the box says why.
            if (page > lastPage() && page <= viewer.pageCount())
                (void)window_.ask(QStringLiteral("Unable to go to page ") + QString::number(page) +
                                      QStringLiteral(": ") + pagesWithheldAfter(lastPage()),
                                  ui::vbOKOnly | ui::vbExclamation);
            // A page the server did not send (the version may have shrunk since the count
            // was read) leaves the page shown and the buttons as they were.
            else if (showPage(page))
                setStepsForPage(page);
        }
        viewer.setFocus();
    });
}

void ReportNavigation::tbStandardToolbar_ButtonClick(const QString& key)
{
    // An error an action lets out is the command's, shown as the same command shows it from
    // the menu: one command, one behaviour, whichever way it is run.
    frmReportView& w = window_;
    if (key == QLatin1String("Find"))
        w.finding().Find();
    else if (key == QLatin1String("Font"))
        w.viewOptions().mnuViewFont_Click();
    else if (key == QLatin1String("FitToPage"))
        w.viewOptions().mnuViewFitToPage_Click();
    else if (key == QLatin1String("Help"))
        w.viewOptions().mnuHelpContents_Click();
    else if (key == QLatin1String("First"))
        mnuEditGotoFirst_Click();
    else if (key == QLatin1String("Previous"))
        mnuEditGotoPrev_Click();
    else if (key == QLatin1String("Next"))
        mnuEditGotoNext_Click();
    else if (key == QLatin1String("Last"))
        mnuEditGotoLast_Click();
    else if (key == QLatin1String("Index Filters"))
        w.mnuEditIndexFilter_Click();
    else if (key == QLatin1String("Print"))
        w.printing().mnuFilePrint_Click();
    else if (key == QLatin1String("Annotation"))
        w.notes().ShowNoteWindow(w.notes().annotationButtonPressed());
    else if (key == QLatin1String("RunExport"))
        w.reportExport().ExportData();
    else if (key == QLatin1String("PDF Document"))
        w.pdf().ShowPdfVersion();
    else if (key == QLatin1String("Email"))
        w.email().SendAsEmail();
}

void ReportNavigation::KeyDown(ui::KeyCode key, ui::ShiftState shift)
{
    const bool ctrl = (shift & ui::vbCtrlMask) != 0;
    // A key runs its step only while the step is offered: not before the first page, nor over
    // a connection that is lost.
    const auto offered = [this](const char* command) {
        return window_.commandEnabled(QString::fromLatin1(command));
    };
    if (key == ui::vbKeyPageUp) {
        if (ctrl && offered("mnuEditGotoFirst"))
            mnuEditGotoFirst_Click();
        else if (!ctrl && offered("mnuEditGotoPrev"))
            mnuEditGotoPrev_Click();
    } else if (key == ui::vbKeyPageDown) {
        if (ctrl && offered("mnuEditGotoLast"))
            mnuEditGotoLast_Click();
        else if (!ctrl && offered("mnuEditGotoNext"))
            mnuEditGotoNext_Click();
    }
}

void ReportNavigation::PageChanged(std::int32_t pageNumber)
{
    // The viewer shows the page the version gave it, where the walk now stands.
    walk_.confirm(pageNumber);
    frmReportView& w = window_;
    w.reported([&] {
        showPagePanel(pageNumber);
        // A page reached by a search hit, a note or the end of index mode shows its buttons
        // too (among report pages their state follows from the page).
        if (!w.state().InIndexMode) SetNavigationButtons(true, true, true, true);
        if (noteChecksHeld_ > 0)
            noteCheckOwed_ = true;
        else
            w.notes().showPageNote();
        w.QvLens1().setFocus();
    });
}

ReportNavigation::NoteCheckAfter::NoteCheckAfter(frmReportView& window) : window_(window)
{
    ++window_.navigation().noteChecksHeld_;
}

ReportNavigation::NoteCheckAfter::~NoteCheckAfter()
{
    ReportNavigation& navigation = window_.navigation();
    if (--navigation.noteChecksHeld_ > 0 || !std::exchange(navigation.noteCheckOwed_, false))
        return;
    if (window_.unloaded()) return;
    window_.reported([&] { window_.notes().showPageNote(); });
}

void ReportNavigation::CursorMoved(std::int32_t row, std::int32_t column)
{
    window_.sbStatusBar()
        .panel(QStringLiteral("RowColumn"))
        .setText(QStringLiteral("Row %1 Column %2").arg(row).arg(column));
}

} // namespace desk
