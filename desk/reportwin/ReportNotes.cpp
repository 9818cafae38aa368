#include "desk/reportwin/ReportNotes.h"

#include "desk/server/FailureBox.h"

#include "desk/reportwin/DialogBoxes.h"
#include "desk/reportwin/NoteList.h"
#include "desk/reportwin/RaiseIfFailed.h"
#include "desk/reportwin/ReportClosing.h"
#include "desk/reportwin/ReportNavigation.h"
#include "desk/reportwin/VersionRights.h"
#include "desk/reportwin/Viewer.h"
#include "desk/reportwin/ViewerSettings.h"
#include "desk/reportwin/frmAnnotation.h"
#include "desk/reportwin/frmAnnotationLst.h"
#include "desk/reportwin/frmGotoAnnotation.h"
#include "desk/reportwin/frmReportView.h"
#include "desk/server/RecordStorePageNote.h"
#include "desk/server/ReportNoteCalls.h"
#include "desk/server/ReportNotedPages.h"
#include "desk/server/ReportVersionCalls.h"
#include "desk/server/clsServer.h"
#include "platform/com/Bstr.h"
#include "platform/com/Variant.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalDialog.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/ToolBar.h"

#include <QScopedValueRollback>

#include <optional>

namespace desk {

namespace {

const QString kNotSaved = QStringLiteral("The annotation could not be saved");

} // namespace

ReportNotes::~ReportNotes()
{
    if (!NoteWindow_) return;
    NoteWindow_->onSave = nullptr;
    NoteWindow_->onDelete = nullptr;
    NoteWindow_->onClose = nullptr;
    NoteWindow_->onViewAnnotations = nullptr;
    NoteWindow_->onNoteChanged = nullptr;
    delete NoteWindow_.data();
}

void ReportNotes::showNoteListPanel()
{
    frmReportView& w = window_;
    const ReportVersionHandle report = w.reportVersion();
    // Every activation asks, and the box of a failure hands the activation back to the
    // window (or to its note window, which activates it too): a failed check is shown once
    // until one succeeds again, and a connection that is gone is not asked again, so that
    // the user can go on to close the window. A server that refused once is asked at the
    // next activation, and the panel shows once it answers.
    if (!report || routeLost(w.route()) || !readAllowed(OwnRead::NotedPages)) return;
    const auto check = [&] {
        const auto first = firstNotedPage(report);
        // The end of the list at once: no page has a note.
        const bool none = first.outcome() == ServerOutcome::NotFoundOrRefused;
        if (first.failed() && !none)
            throw ViewerError(QStringLiteral("The pages that hold notes could not be read from "
                                             "the server."),
                              first);
        noteCheckFailed_ = false;
        if (!none && first.value() > 0)
            w.sbStatusBar().panel(QStringLiteral("AnnotList")).setVisible(true);
    };
    if (!noteCheckFailed_) {
        noteCheckFailed_ = true;
        w.reported(check);
        return;
    }
    try {
        check();
    } catch (const ViewerError&) {
        // Shown at the first failure since the last check that succeeded.
    }
}

void ReportNotes::showPageNote()
{
    // Without the right to view notes no note is read: the server would refuse it at every
    // page.
    if (!readAllowed(OwnRead::PageNote)) {
        showPageNotePanel(false);
        ShowNoteWindow(false);
        return;
    }
    bool noted = false;
    try {
        noted = !window_.QvLens1().annotation().isEmpty();
    } catch (const ViewerError&) {
        // The page's note did not come: neither the status bar nor the note window goes on
        // showing the note of the page before as this page's.
        showPageNotePanel(false);
        ShowNoteWindow(false);
        throw;
    }
    showPageNotePanel(noted);
    ShowNoteWindow(noted && window_.menu(QStringLiteral("mnuViewAnnotations")).checked());
}

void ReportNotes::PageChanging()
{
    saveOrDiscardPendingText();
}

bool ReportNotes::allowed(VersionRight right) const
{
    const ReportVersionHandle version = window_.reportVersion();
    return version && versionAllows(version, right);
}

bool ReportNotes::readAllowed(OwnRead read) const
{
    // A right the version cannot tell is no right; the window said so as it loaded, and says
    // so at every command that needs it, not at every page shown.
    try {
        return allowed(rightFor(read));
    } catch (const ViewerError&) {
        return false;
    }
}

namespace {

// "INVOICE: 24", the version as the note windows' captions name it; throws when the version
// cannot say.
QString versionCaption(const ReportVersionHandle& report)
{
    const auto profile = versionProfileName(report);
    const auto version = versionNumber(report);
    if (!allAnswered({&profile, &version}))
        throw ViewerError(QStringLiteral("The report version could not say which version it is."),
                          profile.failed() ? static_cast<const ServerResult&>(profile) : version);
    return profile.value() + QStringLiteral(": ") + QString::number(version.value());
}

ui::ToolButton* annotationButton(ui::ToolBar& bar)
{
    for (int i = 1; i <= bar.count(); ++i)
        if (bar.button(i).key() == QLatin1String("Annotation")) return &bar.button(i);
    return nullptr;
}

} // namespace

void ReportNotes::setAnnotationButton(bool pressed)
{
    if (ui::ToolButton* button = annotationButton(window_.tbStandardToolbar()))
        button->setValue(pressed);
}

bool ReportNotes::annotationButtonPressed() const
{
    const ui::ToolButton* button = annotationButton(window_.tbStandardToolbar());
    return button && button->value();
}

void ReportNotes::ShowNoteWindow(bool show)
{
    frmReportView& w = window_;
    w.reported([&] {
        if (!show || !allowed(VersionRight::ViewAnnotations)) {
            if (NoteWindow_) NoteWindow_->hide();
            setAnnotationButton(false);
            return;
        }
        // A text not saved yet goes to its page before the box shows the page's note again.
        saveOrDiscardPendingText();
        if (!NoteWindow_) {
            NoteWindow_ = new frmAnnotation(&w);
            NoteWindow_->onSave = [this] { SaveAnnotation(); };
            NoteWindow_->onDelete = [this] { DeleteAnnotation(); };
            NoteWindow_->onClose = [this] { CloseAnnotationView(); };
            NoteWindow_->onViewAnnotations = [this](bool on) { window_.setViewAnnotations(on); };
            // An entry added shows in the status bar at once, before any save sends it;
            // a save refused later takes it back with the entry. Undo gives the box back the
            // text it was given, older than a note saved since, which the page still has.
            NoteWindow_->onNoteChanged = [this](bool noted) {
                window_.reported([&] {
                    Viewer& viewer = window_.QvLens1();
                    if (viewer.pageNumber() != notePage_) return;
                    bool onServer = false;
                    try {
                        onServer = !noted && !viewer.annotation().isEmpty();
                    } catch (const ViewerError&) {
                        // A note that did not come is reported by the page and the save, not at
                        // every key typed into the box: the panel follows the box alone.
                    }
                    showPageNotePanel(noted || onServer);
                });
            };
            NoteWindow_->runModal = [this](QDialog& dialog) {
                const NestedWait wait(window_);
                return ui::runModal(dialog);
            };
        }
        Viewer& viewer = w.QvLens1();
        const std::int32_t shown = viewer.pageNumber();
        // Fetching the page shown leaves the walk where the viewer stands, or puts it back
        // there.
        auto object = pageObject(w.reportVersion(), shown);
        if (object.failed()) {
            // The window would go on showing another page's note, to which nothing typed
            // here belongs.
            NoteWindow_->hide();
            setAnnotationButton(false);
            raiseIfFailed(object, QStringLiteral("Page ") + QString::number(shown) +
                                      QStringLiteral(" could not be read from the server."));
        }
        w.navigation().walkConfirmed(shown);
        NoteWindow_->setText(viewer.annotation());
        notePage_ = shown;
        notePageObject_ = object.take();
        NoteWindow_->setWindowTitle(QStringLiteral("Annotations - ") +
                                    versionCaption(w.reportVersion()) + QStringLiteral(" Page ") +
                                    QString::number(viewer.pageNumber()));
        NoteWindow_->setUserID(w.Server() ? w.Server()->userID() : QString());
        NoteWindow_->setAddAllowed(allowed(VersionRight::UpdateAnnotations));
        NoteWindow_->Activate();
        NoteWindow_->show();
        // Shown already, or shown while the report window was still coming up: it comes in
        // front of its report window either way.
        NoteWindow_->raise();
        setAnnotationButton(true);
    });
}

void ReportNotes::sendPendingText()
{
    Viewer& viewer = window_.QvLens1();
    // The viewer may have moved on without the page change saving (an export's pages): the
    // text then waits for its own page.
    if (viewer.pageNumber() != notePage_) return;
    const QString given = NoteWindow_->givenText();
    const QString text = NoteWindow_->Text();
    PageNoteContext context =
        pageNoteContext(window_.Server().get(), notePageObject_, window_.reportVersion());
    const StoreAnswer answer =
        storePageNote(context, notePage_, given, text, [this](const ui::MessageBoxRequest& box) {
            return window_.ask(box.text, box.style, box.title);
        });
    if (!answer.stored()) {
        // Kept for another try; a question the user cancelled stored nothing either.
        NoteWindow_->setChanged(true);
        if (answer.outcome == StoreOutcome::Cancelled) return;
        // A note that could not be read again over a lost connection was not saved for that
        // one reason, which the box gives: the store's own account of the read adds nothing.
        const bool lost =
            answer.outcome == StoreOutcome::RereadFailed && routeLost(window_.route());
        // The window adds the connections' state after the store's own words.
        const std::optional<FailureParts> failure = answer.boxParts();
        throw ViewerError(failure && !lost ? failureCause(*failure) : kNotSaved);
    }
    // The box shows what the page has now: the entries added here in front of what another
    // client stored meanwhile. That is the note the next save's entries go in front of, also
    // where it reads as the box did: a base left at the note as first loaded would take this
    // save's own entries for another client's and store them again.
    const QString stored = context.onServer.value_or(text);
    NoteWindow_->setText(stored);
    // The status bar says at once that the page has a note, and that the version has one.
    showPageNotePanel(!stored.isEmpty());
    if (!stored.isEmpty())
        window_.sbStatusBar().panel(QStringLiteral("AnnotList")).setVisible(true);
}

void ReportNotes::showPageNotePanel(bool noted)
{
    window_.sbStatusBar()
        .panel(QStringLiteral("Annotation"))
        .setText(noted ? QStringLiteral("Annotation") : QString());
}

void ReportNotes::SaveAnnotation()
{
    if (saving_ || !NoteWindow_ || !NoteWindow_->Changed()) return;
    const QScopedValueRollback busy(saving_, true);
    try {
        sendPendingText();
    } catch (const ViewerError& error) {
        // Once the connection is gone no later save can keep the text: it is discarded and
        // reported once, as leaving its page does, not again at every later trigger.
        if (routeLost(window_.route()))
            discardPendingText(error.text);
        else if (!window_.unloaded())
            window_.tell(error);
    }
}

void ReportNotes::saveOrDiscardPendingText()
{
    if (saving_ || !NoteWindow_ || !NoteWindow_->Changed()) return;
    const QScopedValueRollback busy(saving_, true);
    QString reason = kNotSaved;
    try {
        sendPendingText();
    } catch (const ViewerError& error) {
        reason = error.text;
    }
    discardPendingText(reason);
}

void ReportNotes::discardPendingText(const QString& reason)
{
    if (!NoteWindow_ || !NoteWindow_->Changed()) return;
    // Kept for another try, the text would be saved as the note of whichever page is left
    // next. The note box goes back to the note as it was given before the failure shows.
    NoteWindow_->mnuEditUndo_Click();
    if (window_.unloaded()) return;
    window_.reportFailure(reason + QStringLiteral("\r\n\r\nThe entries added to page ") +
                              QString::number(notePage_) + QStringLiteral(" are discarded."),
                          ui::vbOKOnly | ui::vbExclamation);
}

void ReportNotes::DeleteAnnotation()
{
    frmReportView& w = window_;
    w.reported([&] {
        if (!allowed(VersionRight::DeleteAnnotations)) return;
        const QString refused = QStringLiteral("The annotation notes of this page could not be "
                                               "deleted.");
        // Over a connection already lost nothing can be deleted: that is said without asking
        // first whether to.
        if (routeLost(w.route())) {
            w.reportFailure(refused, ui::vbOKOnly | ui::vbExclamation);
            return;
        }
        const std::int32_t page = w.QvLens1().pageNumber();
        // Entries added on this page and not saved yet stand in front of the note being
        // deleted: they go with it, and the question says so.
        const bool pending = NoteWindow_ && NoteWindow_->Changed() && notePage_ == page;
        const int answer = w.ask(
            QStringLiteral("This will permanently delete all annotation notes for this page.") +
                (pending ? QStringLiteral("\r\n\r\nThe entries added to this page and not "
                                          "saved yet are deleted with them.")
                         : QString()) +
                QStringLiteral("\r\n\r\nContinue?"),
            ui::vbOKCancel | ui::vbQuestion);
        if (answer != ui::vbOK || w.unloaded()) return;
        // The note window's page object where it is the page shown: a page fetched anew
        // moves the version's walk there.
        const bool kept = notePageObject_ && notePage_ == page;
        auto object = kept ? ServerValue<ReportPageHandle>(ServerResult(win::S_OK), notePageObject_)
                           : pageObject(w.reportVersion(), page);
        std::optional<ServerResult> deleted;
        if (object.answered()) {
            if (!kept) w.navigation().walkConfirmed(page);
            deleted.emplace(deletePageNote(w.Server().get(), object.value()));
        }
        if (!deleted || deleted->failed()) {
            // What the server still has stays in sight.
            const ServerResult& failure =
                deleted ? *deleted : static_cast<const ServerResult&>(object);
            w.reportFailure(refused, failure, ui::vbOKOnly | ui::vbExclamation);
            return;
        }
        // Nothing the box had before the delete is saved onto the page afterwards: the box
        // now shows what the page has, no note.
        if (NoteWindow_ && notePage_ == page) NoteWindow_->setText(QString());
        showPageNotePanel(false);
        ShowNoteWindow(false);
    });
}

void ReportNotes::saveBeforeClosing()
{
    if (!NoteWindow_) return;
    const QString refusal = NoteWindow_->takeOpenNewNote();
    if (!refusal.isEmpty())
        (void)window_.ask(refusal + QStringLiteral("\r\n\r\nThe entry typed for page ") +
                              QString::number(notePage_) + QStringLiteral(" is lost."),
                          ui::vbOKOnly | ui::vbExclamation);
    saveOrDiscardPendingText();
}

void ReportNotes::keepNoteWindowInFront()
{
    if (NoteWindow_ && NoteWindow_->isVisible()) NoteWindow_->raise();
}

namespace {

// The note of a page, read from the page object the version gives for it: the viewer's own
// note is that of the page it shows, whatever page was fetched since. A page without a note
// has an empty one; a note that could not be read throws, since an empty one would stand for
// it in the list.
QString noteOfPage(const ReportVersionHandle& report, std::int32_t number)
{
    const auto unread = [number] {
        return ViewerError(QStringLiteral("The note of page ") + QString::number(number) +
                           QStringLiteral(" could not be read from the server."));
    };
    const auto page = pageObject(report, number);
    if (page.failed()) throw unread();
    const auto read = pageNote(page.value());
    if (read.outcome() == ServerOutcome::NotFoundOrRefused) return {};
    if (!read.answered()) throw unread();
    return read.value();
}

} // namespace

void ReportNotes::ShowNoteList()
{
    frmReportView& w = window_;
    w.reported([&] {
        if (!allowed(VersionRight::ViewAnnotations)) return;
        const ReportVersionHandle report = w.reportVersion();
        Viewer& viewer = w.QvLens1();
        const std::int32_t shown = viewer.pageNumber();
        if (!NoteListWindow_) NoteListWindow_ = new frmAnnotationLst(&w);
        const auto pages = notedPages(report);
        if (!pages)
            throw ViewerError(QStringLiteral("The pages that hold notes could not be "
                                             "read from the server."));
        if (pages->empty()) return;
        // Each note is read through its page's object, which makes that page the version's
        // current one. The viewer's Next and Prev step from the version's current page, so
        // the page shown is made current again however the reading ends; where that fails
        // the walk's page is not known, and the next step puts it back first. One box says
        // what failed.
        QString text;
        std::optional<ViewerError> unread;
        try {
            for (const std::int32_t page : *pages)
                text += noteListBlock(page, noteOfPage(report, page));
        } catch (const ViewerError& error) {
            unread = error;
        }
        const ServerResult back = makePageCurrent(report, shown);
        if (back.failed()) {
            w.navigation().walkLost();
            const QString notBack = QStringLiteral("The report could not be set back to page ") +
                                    QString::number(shown) +
                                    QStringLiteral(", the page shown, after the notes were read.");
            throw ViewerError(unread ? unread->first + QStringLiteral(" ") + notBack : notBack,
                              back);
        }
        w.navigation().walkConfirmed(shown);
        if (unread) throw *unread;
        NoteListWindow_->setText(text);
        NoteListWindow_->setWindowTitle(QStringLiteral("Annotation List - ") +
                                        versionCaption(report));
        NoteListWindow_->show();
        NoteListWindow_->raise();
    });
}

void ReportNotes::mnuEditGotoAnnotation_Click()
{
    frmReportView& w = window_;
    w.reported([&] {
        frmGotoAnnotation dialog(&w);
        dialog.setVersion(w.reportVersion());
        dialog.setLogon(w.Server().get());
        dialog.setBoxes(windowBoxes(w));
        if (dialog.Load()) {
            const NestedWait wait(w);
            (void)ui::runModal(dialog);
            if (wait.windowClosed()) return;
        }
        // A page the server did not send is reported, and the note window is not shown over
        // the page left showing, whose note it is not.
        if (dialog.Ok() && w.navigation().showPage(dialog.PageNum())) ShowNoteWindow(true);
        w.QvLens1().setFocus();
    });
}

frmAnnotationLst* ReportNotes::NoteListWindow() const
{
    return NoteListWindow_.data();
}

frmAnnotation* ReportNotes::NoteWindow() const
{
    return NoteWindow_.data();
}

void ReportNotes::CloseAnnotationView()
{
    setAnnotationButton(false);
}

void ReportNotes::SaveAnnotationsSetting()
{
    saveOnOffSetting(QStringLiteral("ViewAnnotations"),
                     window_.menu(QStringLiteral("mnuViewAnnotations")).checked());
}

void ReportNotes::mnuViewAnnotations_Click()
{
    ui::MenuItem& item = window_.menu(QStringLiteral("mnuViewAnnotations"));
    item.setChecked(!item.checked());
    SaveAnnotationsSetting();
    bool noted = false;
    if (readAllowed(OwnRead::PageNote))
        window_.reported([&] { noted = !window_.QvLens1().annotation().isEmpty(); });
    ShowNoteWindow(item.checked() && noted);
}

void ReportNotes::setViewAnnotations(bool on)
{
    window_.menu(QStringLiteral("mnuViewAnnotations")).setChecked(on);
    saveOnOffSetting(QStringLiteral("ViewAnnotations"), on);
}

} // namespace desk
