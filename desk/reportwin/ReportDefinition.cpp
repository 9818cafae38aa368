#include "desk/reportwin/ReportDefinition.h"

#include "desk/common/ProfileOverwrite.h"
#include "desk/common/ProfilePictureChanged.h"
#include "desk/reportwin/RaiseIfFailed.h"
#include "desk/reportwin/ReportClosing.h"
#include "desk/reportwin/VersionRights.h"
#include "desk/reportwin/Viewer.h"
#include "desk/reportwin/ViewerSettings.h"
#include "desk/reportwin/frmReportView.h"
#include "desk/server/DeletedElsewhere.h"
#include "desk/server/FailureBox.h"
#include "desk/server/IdentificationCriteria.h"
#include "desk/server/IndexDefOpeners.h"
#include "desk/server/ProfileDefinitionCalls.h"
#include "desk/server/ReportDefinitionCalls.h"
#include "desk/server/ReportDefinitionIdentifiers.h"
#include "desk/server/ReportDefinitionStore.h"
#include "desk/server/ReportVersionCalls.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/ToolBar.h"
#include "platform/ui/Twips.h"

#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>

namespace desk {

namespace {

const QString kProfileUnread = QStringLiteral("The report profile could not be read.");
const QString kProfileUnwritten = QStringLiteral("The report profile could not be changed.");

// Raises when the write failed. One that left part of itself in the profile marks the profile
// changed, so that it is not closed unasked, and says how to be rid of it.
void raiseIfUnwritten(Viewer& viewer, const ProfileWrite& written)
{
    if (written.result.answered()) return;
    if (!written.leftInProfile) throw ViewerError(kProfileUnwritten, written.result);
    viewer.setHasChanged(true);
    throw ViewerError(kProfileUnwritten +
                          QStringLiteral("\r\n\r\nPart of the change could not be taken back: "
                                         "close the profile without saving it to leave it as it "
                                         "was loaded."),
                      written.result);
}

// A text of the profile object; raises when it cannot be read.
QString profileText(const ReportProfileHandle& profile, DefinedText which)
{
    return valueOrRaise(definedProfileText(profile, which), kProfileUnread);
}

} // namespace

void ReportDefinition::setUpMode()
{
    frmReportView& w = window_;
    const auto hide = [&w](std::initializer_list<const char*> names) {
        for (const char* name : names)
            w.menu(QString::fromLatin1(name)).setVisible(false);
    };
    if (!w.definedProfile()) {
        for (const char* name : {"mnuViewReportFields", "mnuViewIndexFields"}) {
            w.menu(QString::fromLatin1(name)).setChecked(false);
            w.menu(QString::fromLatin1(name)).setVisible(false);
        }
        hide({"mnuFileSave", "mnuFileSaveAs", "mnuFileBar2", "mnuDefinition",
              "mnuViewDefinitionToolbar"});
        w.tbDefinitionToolbar().setVisible(false);
        w.menu(QStringLiteral("mnuExport")).setVisible(true);
        return;
    }
    const QString name = profileText(w.definedProfile(), DefinedText::Name);
    // Compared exactly, case included.
    if (name == QLatin1String("UNDEF")) {
        for (const char* item : {"mnuViewOverlay", "mnuViewReportFields", "mnuViewIndexFields",
                                 "mnuViewExportFields"}) {
            w.setCommandEnabled(QString::fromLatin1(item), false);
            w.menu(QString::fromLatin1(item)).setChecked(false);
        }
        hide({"mnuDefReportID", "mnuDefInfoFields", "mnuDefHeaderFooter", "mnuDefIndexes",
              "mnuDefBar1", "mnuDefAddReportID", "mnuDefAddInfo1", "mnuDefAddInfo2",
              "mnuDefAddIndexField", "mnuDefAddIndexTest", "mnuDefResizeForm",
              "mnuPopupRptDefInfoFields", "mnuPopupRptDefHeaderFooter", "mnuPopupRptDefIndexes",
              "mnuPopupRptDefReportID"});
        for (const char* button :
             {"btnIdentifiers", "btnInfoFields", "btnHeaderFooter", "btnIndexes", "btnFormOverlay",
              "btnAddReportID", "btnAddInfo1", "btnAddInfo2", "btnAddIndexField", "btnAddIndexTest",
              "btnResizeForm"})
            w.definitionButton(QString::fromLatin1(button)).setVisible(false);
    }
    for (const char* item : {"mnuDefinition", "mnuFileSave", "mnuFileSaveAs", "mnuFileBar2"})
        w.menu(QString::fromLatin1(item)).setVisible(true);
    hide({"mnuEditAnnotationBar", "mnuEditAnnotation", "mnuEditDeleteAnnotation",
          "mnuEditGotoAnnotation", "mnuEditBrowse", "mnuEditIndexFilter", "mnuExport"});
    for (const char* item : {"mnuViewAnnotations", "mnuViewBrowseToolbar"}) {
        w.menu(QString::fromLatin1(item)).setVisible(false);
        w.menu(QString::fromLatin1(item)).setChecked(false);
    }
    for (const char* key :
         {"RunExport", "Annotation", "Annotation Sep", "Index Filters", "Index Filter Sep"})
        w.tbStandardToolbar().button(QString::fromLatin1(key)).setVisible(false);
    w.tbDefinitionToolbar().setVisible(
        w.menu(QStringLiteral("mnuViewDefinitionToolbar")).checked());
    w.QvLens1().setReportProfile(w.definedProfile());
    w.state().ProfileName = name;
    if (const std::optional<ViewerError> unread = rememberStored()) {
        w.reportFailure(unread->first, unread->said);
    }
}

void ReportDefinition::UpdateOverlayCommands()
{
    frmReportView& w = window_;
    bool overlay = false;
    const char* resize[] = {"mnuDefResizeForm", "mnuPopupRptDefResizeForm", "btnResizeForm"};
    if (w.definedProfile()) {
        overlay = !profileText(w.definedProfile(), DefinedText::FormOverlay).isEmpty();
        const bool shown = overlay && w.QvLens1().viewOverlay();
        for (const char* name : resize)
            w.setCommandEnabled(QString::fromLatin1(name), shown);
    } else if (w.reportVersion()) {
        const QString path =
            valueOrRaise(versionFormOverlay(w.reportVersion()),
                         QStringLiteral("The form overlay of this report version could not be "
                                        "read."));
        overlay = !path.isEmpty() && versionAllows(w.reportVersion(), VersionRight::Overlay);
        for (const char* name : resize)
            w.setCommandEnabled(QString::fromLatin1(name), false);
    }
    w.setCommandEnabled(QStringLiteral("mnuViewOverlay"), overlay);
    if (!overlay) w.menu(QStringLiteral("mnuViewOverlay")).setChecked(false);
}

bool ReportDefinition::hasUnsavedChanges() const
{
    // Only a profile being defined holds changes to lose; whether it does is the viewer's to
    // say. A viewer that cannot say (a read that failed, or no control, while the profile
    // dialogs change the profile all the same) gives no answer: taken for "unchanged", the
    // work would go with the window without a word. Taken as changed, the user is asked, and
    // Cancel keeps the window.
    if (!window_.definedProfile()) return false;
    try {
        return window_.QvLens1().hasChanged();
    } catch (const ViewerError&) {
        return true;
    }
}

// The commands.

namespace {

// A Form Overlay value, kept in 1/96 inch, in the screen's pixels, which the viewer's overlay
// size is given in. Rounded away from zero, so that the viewer's truncating conversion back
// gives the value the user typed on any screen of 96 DPI or more; below that the profile is
// given the typed values itself.
std::int32_t overlayPixels(std::int32_t units)
{
    const double pixelsPerUnit = 15.0 / ui::twipsPerPixel(); // 15 twips to 1/96 inch
    const double pixels = std::ceil(std::abs(static_cast<double>(units)) * pixelsPerUnit - 1e-9);
    const double clamped = std::min(pixels, 1073741824.0);
    return static_cast<std::int32_t>(units < 0 ? -clamped : clamped);
}

// "ID:12-5-8": the prefix, then the selection's row, column and length.
QString fieldName(const char* prefix, const SelectedText& selection)
{
    return QString::fromLatin1(prefix) + QString::number(selection.row) + QLatin1Char('-') +
           QString::number(selection.column) + QLatin1Char('-') + QString::number(selection.length);
}

} // namespace

void ReportDefinition::profileDialog(const std::function<bool()>& open, After after)
{
    frmReportView& w = window_;
    // An error of the dialog or of the viewer calls after it is shown as the other
    // definition commands show theirs, whichever way the command was run; the window goes
    // on. The viewer calls still run one after the other: the first error is shown once
    // both are done.
    std::exception_ptr error;
    const auto noting = [&error](const std::function<void()>& step) {
        try {
            step();
        } catch (...) {
            if (!error) error = std::current_exception();
        }
    };
    bool ok = false;
    {
        const NestedWait wait(w);
        noting([&] { ok = open(); });
        if (wait.windowClosed()) return;
    }
    if (ok) {
        const auto refresh = [&] { noting([&] { w.QvLens1().refresh(); }); };
        const auto changed = [&] { noting([&] { w.QvLens1().setHasChanged(true); }); };
        switch (after) {
        case After::RefreshThenChanged:
            refresh();
            changed();
            break;
        case After::ChangedThenRefresh:
            changed();
            refresh();
            break;
        case After::ChangedOnly: changed(); break;
        }
    }
    if (error) std::rethrow_exception(error);
}

void ReportDefinition::Archive()
{
    frmReportView& w = window_;
    profileDialog([&] { return reportArchiveDialog()(&w, w.definedProfile(), w.Server()); },
                  After::ChangedOnly);
}

void ReportDefinition::ReportIdentifiers()
{
    frmReportView& w = window_;
    profileDialog([&] { return reportIdentificationDialog()(&w, w.definedProfile()); },
                  After::RefreshThenChanged);
}

void ReportDefinition::ReportInformation()
{
    frmReportView& w = window_;
    profileDialog([&] { return reportInformationDialog()(&w, w.definedProfile()); },
                  After::RefreshThenChanged);
}

void ReportDefinition::HeaderFooter()
{
    frmReportView& w = window_;
    profileDialog([&] { return headerFooterDialog()(&w, w.definedProfile()); },
                  After::ChangedThenRefresh);
}

void ReportDefinition::Indexes()
{
    frmReportView& w = window_;
    profileDialog([&] { return indexDefinitionsDialog()(&w, w.definedProfile()); },
                  After::RefreshThenChanged);
}

void ReportDefinition::FormOverlay()
{
    frmReportView& w = window_;
    std::optional<OverlayBox> box;
    {
        const NestedWait wait(w);
        w.reported([&] { box = formOverlayDialog()(&w, w.definedProfile(), w.Server()); });
        if (wait.windowClosed()) return;
    }
    if (!box) return;
    w.reported([&] {
        Viewer& viewer = w.QvLens1();
        viewer.refresh();
        viewer.setHasChanged(true);
        ui::MenuItem& view = w.menu(QStringLiteral("mnuViewOverlay"));
        if (!profileText(w.definedProfile(), DefinedText::FormOverlay).isEmpty()) {
            viewer.setOverlaySize(overlayPixels(box->x), overlayPixels(box->y),
                                  overlayPixels(box->width), overlayPixels(box->height));
            // The viewer places the box in whole pixels, which below 96 DPI cannot tell
            // every value of 1/96 inch from its neighbour: the profile keeps what the user
            // typed, so that any number of OKs at any DPI stores the same box.
            raiseIfUnwritten(viewer, setDefinedOverlayBox(w.definedProfile(), box->x, box->y,
                                                          box->width, box->height));
            view.setChecked(true);
            if (!viewer.viewOverlay()) viewer.setViewOverlay(true);
        } else {
            view.setChecked(false);
            if (viewer.viewOverlay()) viewer.setViewOverlay(false);
        }
        saveOnOffSetting(QStringLiteral("ViewOverlay"), view.checked());
        UpdateOverlayCommands();
    });
}

void ReportDefinition::fieldAdded()
{
    window_.reported([&] {
        window_.QvLens1().refresh();
        window_.QvLens1().setHasChanged(true);
    });
}

// The selection as an identifier takes: no more than its first 50 characters, said once.
static void capIdentifier(frmReportView& w, SelectedText& selection)
{
    if (selection.length <= ReportDefinition::kMaxIdentifierLength) return;
    selection.length = ReportDefinition::kMaxIdentifierLength;
    selection.text = selection.text.left(ReportDefinition::kMaxIdentifierLength);
    w.ask(QStringLiteral("Report id field length reset to maximum length of ") +
              QString::number(ReportDefinition::kMaxIdentifierLength),
          ui::vbOKOnly | ui::vbExclamation, QStringLiteral("Field length error"));
}

void ReportDefinition::AddReportID()
{
    frmReportView& w = window_;
    w.reported([&] {
        SelectedText selection;
        ReportIdentifierEntry preset;
        if (w.QvLens1().selectedText(selection)) {
            capIdentifier(w, selection);
            preset = {QString(), selection.row, selection.column, selection.length};
        }
        std::optional<ReportIdentifierEntry> entry;
        {
            const NestedWait wait(w);
            entry = reportIdentifierDialog()(&w, preset);
            if (wait.windowClosed()) return;
        }
        if (!entry) return;
        QString text = selection.text.left(std::max(0, entry->length));
        w.QvLens1().clearSelect();
        AddReportIdentifier(*entry, text);
        w.QvLens1().refresh();
        w.QvLens1().setHasChanged(true);
    });
}

void ReportDefinition::AddReportIDFromSelection()
{
    frmReportView& w = window_;
    SelectedText selection;
    bool selected = false;
    w.reported([&] { selected = w.QvLens1().selectedText(selection); });
    if (!selected) {
        AddReportID();
        return;
    }
    w.reported([&] {
        capIdentifier(w, selection);
        AddReportIdentifier(
            {fieldName("ID:", selection), selection.row, selection.column, selection.length},
            selection.text);
        w.QvLens1().clearSelect();
        w.QvLens1().refresh();
        w.QvLens1().setHasChanged(true);
    });
}

void ReportDefinition::AddReportIdentifier(const ReportIdentifierEntry& identifier, QString& text)
{
    frmReportView& w = window_;
    const ReportProfileHandle profile = w.definedProfile();
    // Every identifier the profile holds, whatever its sequence number.
    const auto identifiers = definedIdentifiers(profile);
    if (!identifiers) throw ViewerError(kProfileUnread);
    std::int32_t highest = 0;
    QStringList names;
    for (const ReportIdHandle& existing : *identifiers) {
        highest = std::max(highest, valueOrRaise(identifierSequence(existing), kProfileUnread));
        names << valueOrRaise(identifierName(existing), kProfileUnread);
        if (names.back() == identifier.name) {
            w.ask(QStringLiteral("Report ID must be unique"), ui::vbOKOnly | ui::vbExclamation);
            return;
        }
    }
    if (std::ssize(*identifiers) >= kMaxIdentifiers) {
        w.ask(QStringLiteral("A report profile can have at most 10 report identifiers."),
              ui::vbOKOnly | ui::vbExclamation);
        return;
    }
    // The selected text becomes a criterion of the profile's one criteria text: one that
    // text cannot carry whole (a "^", too long a value, no room left) adds nothing. Criteria
    // that cannot be read add no identifier either, rather than one without its criterion.
    text = text.trimmed();
    std::vector<IdentificationCriterion> list;
    if (!text.isEmpty()) {
        const ServerValue<SearchCriteriaCollectionHandle> got =
            definedIdentificationCriteria(profile);
        if (got.failed() || !got.value()) throw ViewerError(kProfileUnread, got);
        auto loaded = identificationCriteriaOf(got.value());
        if (!loaded) throw ViewerError(kProfileUnread);
        list = std::move(*loaded);
        QStringList values;
        for (const IdentificationCriterion& c : list)
            values << c.value;
        // The profile numbers the new identifier after the highest it holds.
        list.push_back({highest + 1, 1, 0, text});
        if (const auto refused = identificationCriteriaRefusal(list, values)) {
            w.ask(refused->box.text, refused->box.style);
            return;
        }
    }
    // Whole or not at all: a step that fails leaves the profile as it was, and the caller,
    // left by the error, neither refreshes the viewer nor marks the profile changed.
    const IdentifierAddition added = addDefinedIdentifier(
        profile, {identifier.name, identifier.row, identifier.column, identifier.length},
        text.isEmpty() ? std::nullopt : std::optional(std::move(list)), names);
    if (added.result.answered()) return;
    const QString unadded = QStringLiteral("The report identifier could not be added.");
    if (!added.leftInProfile) throw ViewerError(unadded, added.result);
    // The identifier made could not be taken out again: the profile holds it in part, and is
    // changed; the box says where to remove it.
    w.QvLens1().setHasChanged(true);
    throw ViewerError(unadded + QStringLiteral(" The identifier made for it stays in the profile "
                                               "incomplete: delete it in Definition, Report "
                                               "Identifiers, before the profile is saved."),
                      added.result);
}

void ReportDefinition::AddInfoField(int field)
{
    frmReportView& w = window_;
    SelectedText selection;
    bool selected = false;
    w.reported([&] { selected = w.QvLens1().selectedText(selection); });
    if (!selected) {
        ReportInformation();
        return;
    }
    // A place the profile refused is not in it: nothing changed, and that one box is all,
    // unless part of it could not be taken out again.
    bool written = false;
    w.reported([&] {
        const std::int32_t length = std::min(selection.length, kMaxInfoFieldLength);
        raiseIfUnwritten(w.QvLens1(),
                         setDefinedInfoField(w.definedProfile(),
                                             field == 1 ? InfoField::Date : InfoField::Time,
                                             selection.row, selection.column, length));
        written = true;
        w.QvLens1().clearSelect();
    });
    if (written) fieldAdded();
}

void ReportDefinition::AddIndexField()
{
    addIndexEntry(false);
}

void ReportDefinition::AddIndexTest()
{
    addIndexEntry(true);
}

void ReportDefinition::addIndexEntry(bool test)
{
    frmReportView& w = window_;
    w.reported([&] {
        IndexFieldEntryRequest request{&w, w.definedProfile(), std::nullopt};
        SelectedText selection;
        if (w.QvLens1().selectedText(selection))
            request.selection = PageSelection{selection.text, selection.row, selection.column,
                                              selection.length, selection.inDetailArea};
        bool ok = false;
        {
            const NestedWait wait(w);
            ok = (test ? indexTestFieldDialog() : indexFieldDialog())(request);
            if (wait.windowClosed()) return;
        }
        if (!ok) return;
        w.QvLens1().clearSelect();
        w.QvLens1().refresh();
        w.QvLens1().setHasChanged(true);
    });
}

void ReportDefinition::ResizeForm()
{
    frmReportView& w = window_;
    w.reported([&] {
        Viewer& viewer = w.QvLens1();
        if (!viewer.viewOverlay() || !viewer.definitionMode()) return;
        ui::MenuItem& item = w.menu(QStringLiteral("mnuDefResizeForm"));
        item.setChecked(!item.checked());
        w.menu(QStringLiteral("mnuPopupRptDefResizeForm")).setChecked(item.checked());
        viewer.setResizeOverlay(item.checked());
    });
}

void ReportDefinition::RightClick()
{
    frmReportView& w = window_;
    w.reported([&] {
        SelectedText selection;
        if (!w.QvLens1().selectedText(selection)) return;
        // The name the profile has at the moment of the click.
        const bool undefined =
            profileText(w.definedProfile(), DefinedText::Name) == QLatin1String("UNDEF");
        const NestedWait wait(w);
        ui::PopupMenu(
            w.menu(undefined ? QStringLiteral("mnuPopupRptDef") : QStringLiteral("mnuPopupDef")));
    });
}

// Saving.

namespace {

// What Add answers when the server has a profile of that name, and Update when it has
// none.
constexpr std::int32_t kAddNameTaken = -2;
constexpr std::int32_t kUpdateNoProfile = -2;
const QString kSaveFailed = QStringLiteral("Error Saving Report Profile");

} // namespace

bool ReportDefinition::ValidateReportProfile()
{
    frmReportView& w = window_;
    const ReportProfileHandle profile = w.definedProfile();
    const QString archiveGroup = profileText(profile, DefinedText::ArchiveGroup);
    const QString separationOnly = profileText(profile, DefinedText::SeparationOnly);
    if (const std::optional<QString> broken =
            definedArchiveRuleBroken(separationOnly, archiveGroup)) {
        w.ask(*broken, ui::vbOKOnly | ui::vbExclamation);
        return false;
    }
    const std::int32_t identifiers = valueOrRaise(definedIdentifierCount(profile), kProfileUnread);
    if (profileText(profile, DefinedText::Name) != QLatin1String("UNDEF") && identifiers < 1)
        w.ask(QStringLiteral("Warning: Report Identifiers have not been defined."),
              ui::vbOKOnly | ui::vbExclamation);
    return true;
}

bool ReportDefinition::SaveReportProfile(bool update)
{
    frmReportView& w = window_;
    try {
        // The object written is the one the viewer works on.
        if (auto viewerProfile = w.QvLens1().reportProfile()) w.setReportProfile(viewerProfile);
        const ReportProfileHandle profile = w.definedProfile();
        QString& current = w.state().ProfileName;
        if (current.isEmpty() && profileText(profile, DefinedText::Name).isEmpty())
            return SaveReportProfileAs();
        raiseIfFailed(nameDefinedProfile(profile, current), kProfileUnwritten);
        if (!ValidateReportProfile()) return false;
        bool overwriteAgreed = false;
        if (update && overwriteUnasked_) {
            const ui::MessageBoxRequest question = profileOverwriteQuestion();
            if (w.ask(question.text, question.style, question.title) != ui::vbOK) return false;
            overwriteUnasked_ = false;
            overwriteAgreed = true;
        }
        const bool adding = !update || notOnServer_;
        return storeProfile(adding, !adding && !overwriteAgreed && !storedName_.isEmpty() &&
                                        current == storedName_);
    } catch (const ViewerError& error) {
        reportSaveFailed(error);
        return false;
    }
}

void ReportDefinition::reportSaveFailed(const ViewerError& error)
{
    // A profile or viewer that fails as a call: the save did not happen.
    frmReportView& w = window_;
    w.reportFailure(kSaveFailed + QStringLiteral("\r\n\r\n") + error.text,
                    ui::vbOKOnly | ui::vbCritical);
}

bool ReportDefinition::storeProfile(bool adding, bool asLoaded)
{
    frmReportView& w = window_;
    const QString name = w.state().ProfileName;
    DefinitionStore store(w.Server().get(), w.definedProfile());
    const std::optional<StoredValues> edited = definedProfileValues(w.definedProfile());
    if (!edited) throw ViewerError(kProfileUnread);
    // The store's questions are asked as they are; its failures are shown over the route.
    const auto ask = [&w](const ui::MessageBoxRequest& question) {
        return w.ask(question.text, question.style, question.title);
    };
    const auto show = [&w](const FailureParts& failure) { w.reportFailure(failure); };
    // A box the window's save fails with: its critical icon, its words before the rest.
    const auto critical = [](FailureParts failure) {
        failure.style = ui::vbOKOnly | ui::vbCritical;
        failure.title = QString();
        return failure;
    };
    // What the window's changes are compared against: the profile as it was loaded or last
    // saved here; nothing for a profile the server did not have; and for an overwrite the
    // user agreed to, the server's profile as it is now, which the window's replaces.
    std::optional<StoredValues> loaded;
    if (asLoaded) {
        loaded = stored_;
    } else if (store.overLogon()) {
        DefinitionNow now = store.storedNow(name);
        if (now.listing == Listing::Unknown) {
            show(rereadFailureOf(DefinitionStore::what(name), CallRoute(), now.failure));
            return false;
        }
        // A new profile under a name the server has now (another client added it since the
        // name was checked) is not merged into that one: a box says so, and the next save
        // asks before it overwrites it.
        if (adding && now.listing == Listing::Listed) {
            refusedName(true, name);
            return false;
        }
        if (!adding) loaded = std::move(now.record);
    }
    const DefinitionStoreAnswer answer = [&]() -> DefinitionStoreAnswer {
        const ui::BusyCursor busy;
        if (store.overLogon())
            return store.store(name, std::move(loaded), *edited, ask, kSaveFailed);
        // Logging off closes every window of the logon, so only a window opened without one
        // gets here: there is no server to read again, and the profile object stores itself.
        return store.overwrite(name, std::move(loaded), adding, *edited, kSaveFailed);
    }();
    switch (answer.outcome) {
    case DefinitionStoreOutcome::Stored:
    case DefinitionStoreOutcome::NothingToStore: break;
    case DefinitionStoreOutcome::Cancelled: return false;
    case DefinitionStoreOutcome::DeletedElsewhere:
        // No update can ever succeed: a box says so, and the next save adds it again.
        refusedName(false, name);
        return false;
    case DefinitionStoreOutcome::RereadFailed:
    case DefinitionStoreOutcome::RulesBroken:
        if (answer.box) show(*answer.box);
        return false;
    case DefinitionStoreOutcome::LogonEnded:
    case DefinitionStoreOutcome::Unanswered:
        if (answer.box) show(critical(*answer.box));
        return false;
    case DefinitionStoreOutcome::Refused:
        if (store.serverHasOne() ? answer.status == kUpdateNoProfile
                                 : answer.status == kAddNameTaken) {
            refusedName(!store.serverHasOne(), name);
            return false;
        }
        if (answer.status == kProfilePictureChangedStatus) {
            show(critical({.first = kSaveFailed + QStringLiteral("\r\n\r\n") +
                                    profilePictureChangedText(QStringLiteral("Save"))}));
            return false;
        }
        if (answer.box) show(critical(*answer.box));
        return false;
    }
    caughtUpAfterStore(name, store.storedThrough(), store.serverHasOne());
    return true;
}

void ReportDefinition::caughtUpAfterStore(const QString& name, const ReportProfileHandle& through,
                                          bool serverHasOne)
{
    frmReportView& w = window_;
    notOnServer_ = false;
    // The profile is stored: what follows only brings the window up to what the server stored.
    // Each step runs whatever the one before met, so that the profile is no longer marked
    // changed, and what failed is shown once, in one box that says the profile was stored.
    std::optional<ViewerError> failed;
    const auto step = [&failed](const std::function<void()>& run) {
        try {
            run();
        } catch (const ViewerError& error) {
            if (!failed) failed = error;
        }
    };
    if (through && through != w.definedProfile()) {
        w.setReportProfile(through);
        step([&] { w.QvLens1().setReportProfile(w.definedProfile()); });
    }
    // The other's changes kept show on the sample page.
    if (serverHasOne) step([&] { w.QvLens1().refresh(); });
    step([&] { w.QvLens1().setHasChanged(false); });
    if (std::optional<ViewerError> unread = rememberStored(); unread && !failed)
        failed = std::move(unread);
    if (!failed || w.unloaded()) return;
    w.reportFailure(QStringLiteral("The report profile ") + name +
                        QStringLiteral(" was stored.\r\n\r\n") + failed->first,
                    failed->said, ui::vbOKOnly | ui::vbExclamation);
}

void ReportDefinition::refusedName(bool adding, const QString& name)
{
    frmReportView& w = window_;
    if (adding) {
        // Another client added a profile of this name after the name was checked: a box
        // says so, and the next save asks before it overwrites that profile.
        notOnServer_ = false;
        overwriteUnasked_ = true;
        w.ask(QStringLiteral("A report profile named ") + name +
                  QStringLiteral(" now exists on the server.\r\n\r\nSave again to "
                                 "overwrite it, or use Save As to choose another name."),
              ui::vbOKOnly | ui::vbExclamation);
        return;
    }
    // Deleted on the server since the window opened it.
    notOnServer_ = true;
    w.ask(QStringLiteral("The report profile ") + name +
              QStringLiteral(" no longer exists on the server.\r\n\r\nSave again to "
                             "add it to the server."),
          ui::vbOKOnly | ui::vbExclamation);
}

std::optional<ViewerError> ReportDefinition::rememberStored()
{
    frmReportView& w = window_;
    storedName_ = w.state().ProfileName;
    // A profile that cannot be read leaves no loaded values: a later save asks about each
    // value that differs between the server and this window, rather than taking either unasked.
    // The caller shows the failure now, not first at that save.
    std::optional<ServerFailure> failed;
    const auto values =
        w.definedProfile() ? definedProfileValues(w.definedProfile(), &failed) : std::nullopt;
    stored_ = values.value_or(StoredValues());
    // The library's words are the error's own part: the box drops them where the lost
    // connection is the reason shown.
    if (w.definedProfile() && !values) return ViewerError(kProfileUnread, failed);
    return std::nullopt;
}

bool ReportDefinition::SaveReportProfileAs()
{
    frmReportView& w = window_;
    try {
        if (!ValidateReportProfile()) return false;
        if (auto viewerProfile = w.QvLens1().reportProfile()) w.setReportProfile(viewerProfile);
    } catch (const ViewerError& error) {
        // Shown as Save shows it: the user asked for a save, and none was made.
        reportSaveFailed(error);
        return false;
    }
    std::optional<SaveAsChoice> choice;
    {
        const NestedWait wait(w);
        choice = reportProfileSaveAsDialog()(&w, w.Server(), w.state().ProfileName);
        if (wait.windowClosed()) return false;
    }
    if (!choice) return false;
    w.state().ProfileName = choice->name;
    // A new name stays off the server until a write adds it; an agreed overwrite updates
    // the server's profile of that name, whatever an earlier name's add left behind.
    notOnServer_ = !choice->overwrite;
    overwriteUnasked_ = false;
    return SaveReportProfile(choice->overwrite);
}

} // namespace desk
