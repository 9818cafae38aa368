#include "desk/reportwin/ReportDefinition.h"

#include "desk/common/AutomationText.h"
#include "desk/common/DeletedElsewhere.h"
#include "desk/common/IdentificationCriteria.h"
#include "desk/common/IndexDefOpeners.h"
#include "desk/common/ObjectOf.h"
#include "desk/common/ProfileOverwrite.h"
#include "desk/common/clsServer.h"
#include "desk/reportwin/ReportClosing.h"
#include "desk/reportwin/ReportProfileValues.h"
#include "desk/reportwin/Viewer.h"
#include "desk/reportwin/ViewerSettings.h"
#include "desk/reportwin/frmReportView.h"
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

void ReportDefinition::setUpMode()
{
    frmReportView& w = window_;
    const auto hide = [&w](std::initializer_list<const char*> names) {
        for (const char* name : names)
            w.menu(QString::fromLatin1(name)).setVisible(false);
    };
    if (!w.ReportProfile()) {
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
    com::Bstr name;
    if (win::FAILED(w.ReportProfile()->get_PcRptName(name.out())))
        throw ViewerError(lastErrorDescription());
    // Compared exactly, case included.
    if (fromBstr(name) == QLatin1String("UNDEF")) {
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
    w.QvLens1().setReportProfile(w.ReportProfile());
    w.state().ProfileName = fromBstr(name);
    rememberStored();
}

void ReportDefinition::UpdateOverlayCommands()
{
    frmReportView& w = window_;
    bool overlay = false;
    const char* resize[] = {"mnuDefResizeForm", "mnuPopupRptDefResizeForm", "btnResizeForm"};
    if (w.ReportProfile()) {
        com::Bstr path;
        if (win::FAILED(w.ReportProfile()->get_FormOverlay(path.out())))
            throw ViewerError(lastErrorDescription());
        overlay = path.length() > 0;
        const bool shown = overlay && w.QvLens1().viewOverlay();
        for (const char* name : resize)
            w.setCommandEnabled(QString::fromLatin1(name), shown);
    } else if (w.Report()) {
        com::Bstr path;
        std::int32_t allowed = 0;
        if (win::FAILED(w.Report()->get_FormOverlay(path.out())) ||
            win::FAILED(w.Report()->IsOverlayAllowed(&allowed)))
            throw ViewerError(lastErrorDescription());
        overlay = path.length() > 0 && allowed != 0;
        for (const char* name : resize)
            w.setCommandEnabled(QString::fromLatin1(name), false);
    }
    w.setCommandEnabled(QStringLiteral("mnuViewOverlay"), overlay);
    if (!overlay) w.menu(QStringLiteral("mnuViewOverlay")).setChecked(false);
}

bool ReportDefinition::hasUnsavedChanges() const
{
    Viewer& viewer = window_.QvLens1();
    try {
        return viewer.exists() && viewer.definitionMode() && viewer.hasChanged();
    } catch (const ViewerError&) {
        return false;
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

QString profileText(qvlink::IReportProfile& profile,
                    com::HRESULT (qvlink::IReportProfile::*get)(com::BSTR*))
{
    com::Bstr text;
    if (win::FAILED((profile.*get)(text.out()))) throw ViewerError(lastErrorDescription());
    return fromBstr(text);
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
    profileDialog(
        [&] { return reportArchiveDialog()(&w, com::ComPtr(w.ReportProfile()), w.Server()); },
        After::ChangedOnly);
}

void ReportDefinition::ReportIdentifiers()
{
    frmReportView& w = window_;
    profileDialog([&] { return reportIdentificationDialog()(&w, com::ComPtr(w.ReportProfile())); },
                  After::RefreshThenChanged);
}

void ReportDefinition::ReportInformation()
{
    frmReportView& w = window_;
    profileDialog([&] { return reportInformationDialog()(&w, com::ComPtr(w.ReportProfile())); },
                  After::RefreshThenChanged);
}

void ReportDefinition::HeaderFooter()
{
    frmReportView& w = window_;
    profileDialog([&] { return headerFooterDialog()(&w, com::ComPtr(w.ReportProfile())); },
                  After::ChangedThenRefresh);
}

void ReportDefinition::Indexes()
{
    frmReportView& w = window_;
    profileDialog([&] { return indexDefinitionsDialog()(&w, com::ComPtr(w.ReportProfile())); },
                  After::RefreshThenChanged);
}

void ReportDefinition::FormOverlay()
{
    frmReportView& w = window_;
    std::optional<OverlayBox> box;
    {
        const NestedWait wait(w);
        w.reported([&] { box = formOverlayDialog()(&w, com::ComPtr(w.ReportProfile())); });
        if (wait.windowClosed()) return;
    }
    if (!box) return;
    w.reported([&] {
        Viewer& viewer = w.QvLens1();
        viewer.refresh();
        viewer.setHasChanged(true);
        ui::MenuItem& view = w.menu(QStringLiteral("mnuViewOverlay"));
        if (!profileText(*w.ReportProfile(), &qvlink::IReportProfile::get_FormOverlay).isEmpty()) {
            viewer.setOverlaySize(overlayPixels(box->x), overlayPixels(box->y),
                                  overlayPixels(box->width), overlayPixels(box->height));
            // The viewer places the box in whole pixels, which below 96 DPI cannot tell
            // every value of 1/96 inch from its neighbour: the profile keeps what the user
            // typed, so that any number of OKs at any DPI stores the same box.
            qvlink::IReportProfile& profile = *w.ReportProfile();
            if (win::FAILED(profile.put_OverlayX(box->x)) ||
                win::FAILED(profile.put_OverlayY(box->y)) ||
                win::FAILED(profile.put_OverlayWidth(box->width)) ||
                win::FAILED(profile.put_OverlayHeight(box->height)))
                throw ViewerError(lastErrorDescription());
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
    qvlink::IReportProfile& profile = *w.ReportProfile();
    // Every identifier the profile holds, whatever its sequence number.
    std::int32_t held = 0;
    std::int32_t highest = 0;
    com::Variant item;
    std::int32_t status = -1;
    (void)profile.GetFirstReportIdentifier(&item, &status);
    while (status == 0) {
        if (const auto existing = objectOf<qvlink::IReportId>(item)) {
            ++held;
            std::int32_t number = 0;
            (void)existing->get_SequenceNum(&number);
            highest = std::max(highest, number);
            com::Bstr name;
            (void)existing->get_IDName(name.out());
            if (fromBstr(name) == identifier.name) {
                w.ask(QStringLiteral("Report ID must be unique"), ui::vbOKOnly | ui::vbExclamation);
                return;
            }
        }
        item = com::Variant();
        status = -1;
        (void)profile.GetNextReportIdentifier(&item, &status);
    }
    if (held >= kMaxIdentifiers) {
        w.ask(QStringLiteral("A report profile can have at most 10 report identifiers."),
              ui::vbOKOnly | ui::vbExclamation);
        return;
    }
    // The selected text becomes a criterion of the profile's one criteria text: one that
    // text cannot carry whole (a "^", too long a value, no room left) adds nothing.
    text = text.trimmed();
    com::ComPtr<qvlink::ISearchCriteriaCollection> criteria;
    if (!text.isEmpty()) {
        com::Variant read;
        status = -1;
        (void)profile.GetReportIDCriteria(&read, &status);
        if (status == 0) criteria = objectOf<qvlink::ISearchCriteriaCollection>(read);
        if (criteria) {
            auto list = identificationCriteriaOf(criteria.get());
            // The profile numbers the new identifier after the highest it holds.
            list.push_back({highest + 1, 1, 0, text});
            if (const auto refused = identificationCriteriaRefusal(list)) {
                w.ask(refused->box.text, refused->box.style);
                return;
            }
        }
    }
    com::Variant created;
    status = -1;
    if (win::FAILED(profile.CreateReportIdentifier(&created, &status)))
        throw ViewerError(lastErrorDescription());
    const auto made = objectOf<qvlink::IReportId>(created);
    if (status != 0 || !made) return;
    std::int32_t sequence = 0;
    if (win::FAILED(made->get_SequenceNum(&sequence)) ||
        win::FAILED(made->put_IDName(toBstr(identifier.name).get())) ||
        win::FAILED(made->put_Row(identifier.row)) ||
        win::FAILED(made->put_Column(identifier.column)) ||
        win::FAILED(made->put_Length(identifier.length)) ||
        win::FAILED(made->put_SequenceNum(sequence)))
        throw ViewerError(lastErrorDescription());
    if (text.isEmpty() || !criteria) return;
    (void)criteria->AddCriteria(sequence, 1, 0, toBstr(text).get());
    const com::Variant stored(criteria.get());
    std::int32_t ignored = 0;
    (void)profile.SetReportIDCriteria(stored, &ignored);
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
    w.reported([&] {
        qvlink::IReportProfile& profile = *w.ReportProfile();
        const std::int32_t length = std::min(selection.length, kMaxInfoFieldLength);
        if (field == 1) {
            (void)profile.put_DateRow(selection.row);
            (void)profile.put_DateColumn(selection.column);
            (void)profile.put_DateLength(length);
        } else {
            (void)profile.put_TimeRow(selection.row);
            (void)profile.put_TimeColumn(selection.column);
            (void)profile.put_TimeLength(length);
        }
        w.QvLens1().clearSelect();
    });
    fieldAdded();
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
        IndexFieldEntryRequest request{&w, com::ComPtr(w.ReportProfile()), std::nullopt};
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
            profileText(*w.ReportProfile(), &qvlink::IReportProfile::get_PcRptName) ==
            QLatin1String("UNDEF");
        const NestedWait wait(w);
        ui::PopupMenu(
            w.menu(undefined ? QStringLiteral("mnuPopupRptDef") : QStringLiteral("mnuPopupDef")));
    });
}

// Saving.

namespace {

// What Add answers when the server holds a profile of that name, and Update when it holds
// none.
constexpr std::int32_t kAddNameTaken = -2;
constexpr std::int32_t kUpdateNoProfile = -2;

} // namespace

bool ReportDefinition::ValidateReportProfile()
{
    frmReportView& w = window_;
    qvlink::IReportProfile& profile = *w.ReportProfile();
    using P = qvlink::IReportProfile;
    if (profileText(profile, &P::get_RepSepOnly) != QLatin1String("Y") &&
        profileText(profile, &P::get_ArchGroup).isEmpty()) {
        w.ask(QStringLiteral("Report Archive information is not correct."),
              ui::vbOKOnly | ui::vbExclamation);
        return false;
    }
    std::int32_t identifiers = 0;
    if (win::FAILED(profile.get_RptIDCnt(&identifiers))) throw ViewerError(lastErrorDescription());
    if (profileText(profile, &P::get_PcRptName) != QLatin1String("UNDEF") && identifiers < 1)
        w.ask(QStringLiteral("Warning: Report Identifiers have not been defined."),
              ui::vbOKOnly | ui::vbExclamation);
    return true;
}

bool ReportDefinition::SaveReportProfile(bool update)
{
    frmReportView& w = window_;
    bool saved = false;
    bool failed = false;
    try {
        // The object written is the one the viewer works on.
        if (auto held = w.QvLens1().reportProfile()) w.setReportProfile(std::move(held));
        qvlink::IReportProfile& profile = *w.ReportProfile();
        QString& current = w.state().ProfileName;
        if (current.isEmpty() &&
            profileText(profile, &qvlink::IReportProfile::get_PcRptName).isEmpty())
            return SaveReportProfileAs();
        if (win::FAILED(profile.put_PcRptName(toBstr(current).get())))
            throw ViewerError(lastErrorDescription());
        if (!ValidateReportProfile()) return false;
        bool overwriteAgreed = false;
        if (update && overwriteUnasked_) {
            const ui::MessageBoxRequest question = profileOverwriteQuestion();
            if (w.ask(question.text, question.style, question.title) != ui::vbOK) return false;
            overwriteUnasked_ = false;
            overwriteAgreed = true;
        }
        const bool adding = !update || notOnServer_;
        // An update of the profile this window loaded goes over what the server holds now;
        // an overwrite the user agreed to replaces the server's profile as it is.
        if (!adding && !overwriteAgreed && !storedName_.isEmpty() && current == storedName_ &&
            !takeChangesElsewhere())
            return false;
        const std::optional<std::int32_t> istat = saveWrite(update);
        saved = istat == 0;
        if (saved) rememberStored();
        if (!adding && istat == kUpdateNoProfile) {
            // Deleted on the server since the window opened it: no update can ever succeed,
            // so the user is told, and the next save adds it again.
            w.ask(QStringLiteral("The report profile ") + current +
                      QStringLiteral(" no longer exists on the server.\r\n\r\nSave again to "
                                     "add it to the server."),
                  ui::vbOKOnly | ui::vbExclamation);
            return false;
        }
        if (adding && istat == kAddNameTaken) {
            // Another client added a profile of this name after the name was checked: the
            // user is told so, and the next save asks before it overwrites that profile.
            w.ask(QStringLiteral("A report profile named ") + current +
                      QStringLiteral(" now exists on the server.\r\n\r\nSave again to "
                                     "overwrite it, or use Save As to choose another name."),
                  ui::vbOKOnly | ui::vbExclamation);
            return false;
        }
        failed = !saved;
    } catch (const ViewerError&) {
        // A profile or viewer that fails as a call: the save did not happen.
        failed = true;
    }
    if (failed) w.ask(QStringLiteral("Error Saving Report Profile"), ui::vbOKOnly | ui::vbCritical);
    return saved;
}

std::optional<std::int32_t> ReportDefinition::saveWrite(bool update)
{
    frmReportView& w = window_;
    qvlink::IReportProfile& profile = *w.ReportProfile();
    std::int32_t istat = -1;
    const bool add = !update || notOnServer_;
    {
        const ui::BusyCursor busy;
        if (win::FAILED(add ? profile.Add(&istat) : profile.Update(&istat))) return std::nullopt;
    }
    if (add && istat == kAddNameTaken) {
        // The server holds a profile of this name (one the Save As list did not show):
        // adding again can never succeed, and updating it needs the user's leave.
        notOnServer_ = false;
        overwriteUnasked_ = true;
    }
    if (!add && istat == kUpdateNoProfile) notOnServer_ = true;
    if (istat != 0) return istat;
    notOnServer_ = false;
    w.QvLens1().setHasChanged(false);
    return istat;
}

void ReportDefinition::rememberStored()
{
    frmReportView& w = window_;
    storedName_ = w.state().ProfileName;
    // A profile that cannot be read leaves no loaded values: a later save asks about each
    // value the server and this window hold differently, rather than taking either unasked.
    const auto values = w.ReportProfile() ? reportProfileValues(*w.ReportProfile()) : std::nullopt;
    stored_ = values.value_or(StoredValues());
}

bool ReportDefinition::takeChangesElsewhere()
{
    frmReportView& w = window_;
    qvlink::IClient* client = w.Server() ? w.Server()->ServerConnection() : nullptr;
    if (!client) return true;
    const QString what = QStringLiteral("The report profile ") + storedName_;
    const auto show = [&w](const ui::MessageBoxRequest& box) {
        return w.ask(box.text, box.style, box.title);
    };
    com::Variant fetched;
    std::int32_t istat = -1;
    com::ComPtr<qvlink::IReportProfile> held;
    if (!win::FAILED(client->GetReportDefinition(toBstr(storedName_).get(), &fetched, &istat)) &&
        istat == 0)
        held = objectOf<qvlink::IReportProfile>(fetched);
    if (!held) {
        // A profile deleted elsewhere is refused by the update, which says so.
        if (reportProfileListing(*client, storedName_) == Listing::Missing) return true;
        show(rereadFailure(what));
        return false;
    }
    com::ComPtr<qvlink::IReportProfile> mine(w.ReportProfile());
    const std::optional<StoredValues> edited = reportProfileValues(*mine);
    const std::optional<StoredValues> now = reportProfileValues(*held);
    if (!edited || !now) {
        show(rereadFailure(what));
        return false;
    }
    if (*now == stored_) return true;
    const auto values = valuesToStore(stored_, *edited, *now, what, show);
    if (!values) return false;
    // The index definitions are the one part not copied between profile objects: the store
    // goes through the object that holds the ones kept, with the rest written into it.
    const QString* indexes = valueOf(*values, kProfileIndexes);
    const bool theirIndexes = indexes && *indexes != *valueOf(*edited, kProfileIndexes);
    qvlink::IReportProfile& into = theirIndexes ? *held : *mine;
    if (!writeReportProfileValues(into, *values, theirIndexes ? *mine : *held))
        throw ViewerError(lastErrorDescription());
    if (theirIndexes) {
        w.setReportProfile(held);
        w.QvLens1().setReportProfile(held.get());
    }
    w.QvLens1().refresh();
    return true;
}

bool ReportDefinition::SaveReportProfileAs()
{
    frmReportView& w = window_;
    try {
        if (!ValidateReportProfile()) return false;
        if (auto held = w.QvLens1().reportProfile()) w.setReportProfile(std::move(held));
    } catch (const ViewerError&) {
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
