#pragma once
// The report window's page navigation: the four steps, Go To Page, the marks that say where
// the sequence starts and ends, the standard toolbar's step buttons, the page keys (Page Up
// and Page Down, with Ctrl the first and last page) and the viewer's page and caret panels.
#include "desk/reportwin/ReportNavigationWalk.h"
#include "desk/server/ServerResult.h"
#include "platform/ui/KeyCodes.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace desk {

class frmReportView;
class Viewer;

// "Unable to go to page N: " and the words that say how the page failed to come: "the server
// refused it." where it answered no (a step's status), else "the server did not send it.".
[[nodiscard]] QString pageNotShownText(std::int32_t page, std::optional<ErrorKind> kind);

class ReportNavigation {
public:
    // While one lives, a page the window's long work shows (a print or an export showing the
    // page of before again, a search's hit) has its note checked only when the last one goes,
    // after the work's own boxes: a note that did not come would otherwise be said before the
    // box saying what the work did. Made by each command that runs long work in the window.
    class NoteCheckAfter {
    public:
        explicit NoteCheckAfter(frmReportView& window);
        ~NoteCheckAfter();
        NoteCheckAfter(const NoteCheckAfter&) = delete;
        NoteCheckAfter& operator=(const NoteCheckAfter&) = delete;

    private:
        frmReportView& window_;
    };

    explicit ReportNavigation(frmReportView& window) : window_(window) {}

    // Enables the four steps; a position with no step back or on marks the start or end.
    // Among report pages (not in index mode) the page shown decides: First and Previous
    // after page 1, Next and Last before the last page.
    void SetNavigationButtons(bool first, bool previous, bool next, bool last);
    void mnuEditGotoFirst_Click();
    void mnuEditGotoPrev_Click();
    void mnuEditGotoNext_Click();
    void mnuEditGotoLast_Click();
    void mnuEditGotoPage_Click();
    void tbStandardToolbar_ButtonClick(const QString& key);
    void KeyDown(ui::KeyCode key, ui::ShiftState shift);
    void PageChanged(std::int32_t pageNumber);
    void CursorMoved(std::int32_t row, std::int32_t column);
    // The first page of the mode in force shown, as the window's opening or a change of
    // mode shows it, the steps set for it and the end mark cleared; false when the server did
    // not send it: the box has said so, and the page and the steps stay as they were.
    bool showFirstPage();
    // Page `page` shown; false, reported, when the server did not send it.
    [[nodiscard]] bool showPage(std::int32_t page);
    // The steps for report page `page` just shown by its number: none back from page 1, none
    // on from the last page (page 1 of one page keeps the steps on).
    void setStepsForPage(std::int32_t page);

    // The page the version's walk stands on, as the window knows it: nothing once a move
    // that failed may have left it elsewhere. Next and Previous then put the walk back on
    // the page shown before they step, and say so when that fails.
    [[nodiscard]] std::optional<std::int32_t> walkPage() const { return walk_.page(); }
    // A page fetched behind the viewer moved the walk: the version made `page` its current
    // page again.
    void walkConfirmed(std::int32_t page) { walk_.confirm(page); }
    // A move failed after the walk may have left the page it stood on: a page fetched behind
    // the viewer, or any move of the viewer's (a step, a text search, printing, export).
    void walkLost() { walk_.lose(); }

    // The last page the user may see: the count, or the last page the server gives this user
    // when page level security withholds the pages after it. Pages keep their numbers in the
    // report (Go To Page and ranges name them so), so this is a page number, not a count.
    [[nodiscard]] std::int32_t lastPage() const;

private:
    // Among report pages the count says where the version ends, so a step to a page inside it
    // that the server did not send (`status` not 0) failed: the box says so and true comes
    // back; the page and the buttons stay. Index pages have no such count: their walk ends
    // where the server says it does.
    [[nodiscard]] bool pageNotSent(std::int32_t status, std::int32_t page);
    // The first or the last page of the mode in force shown and the steps set for it, as
    // First and Last do; false, reported, when the server did not send it.
    // Whether a report page is shown at the end a step `forward` or back would pass.
    [[nodiscard]] bool atReportEnd(bool forward);
    [[nodiscard]] bool showEnd(bool last);
    // pageNotShownText's box, with the connection's state.
    void sayPageNotShown(std::int32_t page, std::optional<ErrorKind> kind);
    // A step among report pages: its status, or nothing when the call failed (the connection
    // gone), which is said as a page not sent rather than in the library's words.
    [[nodiscard]] std::optional<std::int32_t> pageStep(std::int32_t (Viewer::*step)(),
                                                       std::int32_t page);
    // In index mode the server ends the walk with the refusal it gives a step it does not
    // answer: a step that did not move is confirmed as the end (`forward`: the last page,
    // else the first) by going there, which must be the page shown (`shownId`). Otherwise
    // a box says that the step failed (and that the end is shown, when the
    // confirmation went there), and false comes back.
    [[nodiscard]] bool confirmedIndexEnd(bool forward, std::int32_t shownId);
    // Among report pages a step goes from the page `shown` only: a walk not known to stand
    // there is put back on it first. False, reported as `target` not sent, when that fails.
    [[nodiscard]] bool walkOnShown(std::int32_t shown, std::int32_t target);
    // Among report pages a step on that the server refused may be the end of the pages the
    // user may see (page level security withholds pages the count includes): the end is
    // confirmed as an index's is, by the server's last page for the user being the page
    // `shown`. That page is kept as the last one from then on.
    [[nodiscard]] bool confirmedReportEnd(std::int32_t shown);
    // "Page N of M", M the last page the user may see.
    void showPagePanel(std::int32_t page);
    // Asks the server, once for the window, for the last page it gives this user, and puts
    // the version's walk back on the page shown.
    void learnLastPage();

    frmReportView& window_;
    int noteChecksHeld_ = 0;
    bool noteCheckOwed_ = false;
    WalkPlace walk_;
    // The last page the server gives this user, once asked or once a step or Last found it;
    // none while every page of the count is the user's.
    std::optional<std::int32_t> lastSeen_;
    // Whether the server was asked for that last page since report pages were shown.
    bool lastAsked_ = false;
};

} // namespace desk
