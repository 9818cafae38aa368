#pragma once
// Notes on the report window's pages: the status bar panel that offers the list of notes
// once the version has any, the panel that says the page shown has one, the View menu's
// Annotations check, and the page-note window with its commands. The version's rights are
// read on each call, so a command follows the rights the version has now.
#include "desk/reportwin/RightCommands.h"
#include "desk/reportwin/VersionRights.h"
#include "desk/server/Handles.h"

#include <QPointer>
#include <QString>

namespace desk {

class frmAnnotation;
class frmAnnotationLst;
class frmReportView;

class ReportNotes {
public:
    explicit ReportNotes(frmReportView& window) : window_(window) {}
    // The note window unloads with its report window, before the parts it calls go.
    ~ReportNotes();
    ReportNotes(const ReportNotes&) = delete;
    ReportNotes& operator=(const ReportNotes&) = delete;

    // At each activation: the panel of the notes list shows when a page of the version has
    // a note. A failed check is shown once until one succeeds again; once the version's
    // connection is gone, it is not made.
    void showNoteListPanel();
    // After a page change: whether the page shown has a note.
    void showPageNote();
    // Before a page change: the pending text goes to the page being left, or is discarded
    // with a box that says so.
    void PageChanging();
    void setViewAnnotations(bool on);

    void ShowNoteWindow(bool show);
    // Hands a changed text to the viewer as the note of the page it was typed on, while the
    // viewer shows that page. A save the server refuses is reported and the text stays
    // changed, so that the next trigger on that page tries again; one that lost the
    // connection discards the text and says so.
    void SaveAnnotation();
    // After a delete nothing typed before it is saved onto the page; entries not saved yet
    // go with the note, and the question says so.
    void DeleteAnnotation();
    // The report window closes: entries not saved yet, in the note window or typed in an
    // open new-note dialog, go to their page as leaving the page saves them; where the save
    // is refused a box says which page's entries are lost.
    void saveBeforeClosing();
    // At each activation of the report window: a shown note window stays in front of it.
    void keepNoteWindowInFront();
    void CloseAnnotationView();
    void SaveAnnotationsSetting();
    void mnuViewAnnotations_Click();
    void mnuEditAnnotation_Click() { ShowNoteWindow(true); }
    // The notes of every noted page under banners; the shown page is fetched again after,
    // so that later saves and deletes act on it and the steps go from it. Where that fails
    // the navigation marks the walk's page as not known.
    void ShowNoteList();
    // Go To Annotation: the chosen noted page with its note window.
    void mnuEditGotoAnnotation_Click();
    void mnuEditDeleteAnnotation_Click() { DeleteAnnotation(); }

    // Whether the standard toolbar's two-state "Annotation" button is pressed.
    [[nodiscard]] bool annotationButtonPressed() const;
    // The note window, or null before the first show.
    [[nodiscard]] frmAnnotation* NoteWindow() const;
    [[nodiscard]] frmAnnotationLst* NoteListWindow() const;

private:
    [[nodiscard]] bool allowed(VersionRight right) const;
    // Whether the window may make a read of its own: the right it needs is granted.
    [[nodiscard]] bool readAllowed(OwnRead read) const;
    void setAnnotationButton(bool pressed);
    // The status bar panel that says the page shown has a note.
    void showPageNotePanel(bool noted);
    // Saves the changed text to its page; throws ViewerError when the server did not keep it.
    void sendPendingText();
    // Before the box leaves its page's note: the changed text is saved to that page, or it is
    // discarded with a box that says so; it is never written to another page.
    void saveOrDiscardPendingText();
    // The changed text goes back to the note as it was given, and a box says why.
    void discardPendingText(const QString& reason);

    frmReportView& window_;
    QPointer<frmAnnotation> NoteWindow_;
    QPointer<frmAnnotationLst> NoteListWindow_;
    // The page whose note the note window was given: what is added there belongs to it. Its
    // page object, through which the note is saved.
    std::int32_t notePage_ = 0;
    ReportPageHandle notePageObject_;
    // A refused save's box takes the focus from the note window, whose deactivation saves:
    // no second save while one is under way.
    bool saving_ = false;
    // A note check failed and was shown, and none has succeeded since.
    bool noteCheckFailed_ = false;
};

} // namespace desk
