#pragma once
// Notes on the report window's pages as far as the window shows them: the status bar panel
// that offers the list of notes once the version has any, the panel that says the page
// shown has one, and the View menu's Annotations check.
#include <QString>

namespace desk {

class frmReportView;

class ReportNotes {
public:
    explicit ReportNotes(frmReportView& window) : window_(window) {}

    // At each activation: the panel of the notes list shows when a page of the version has
    // a note.
    void showNoteListPanel();
    // After a page change: whether the page shown has a note.
    void showPageNote();
    // Before a page change.
    void PageChanging();
    void setViewAnnotations(bool on);

private:
    frmReportView& window_;
};

} // namespace desk
