/*
 * Gives each profile opener a handler that builds its dialog, hands the inputs to the dialog's
 * logic, loads it, runs it modally and reads any answer back from the logic. Inputs go in before
 * or with Load, and in most handlers a Load that answers false means the dialog is not run.
 * Handlers that go through changedBy answer whether the profile's definition values differ
 * afterwards, not whether OK was pressed. The others return the user's choice, an empty optional
 * for a cancelled one, or nothing at all.
 */
#include "desk/profiles/ProfileOpenersInstall.h"

#include "desk/common/ProfileOpeners.h"
#include "desk/profiles/PropertiesDialogs.h"
#include "desk/profiles/frmFormOverlay.h"
#include "desk/profiles/frmHeaderFooter.h"
#include "desk/profiles/frmImportProfile.h"
#include "desk/profiles/frmImportProfileProp.h"
#include "desk/profiles/frmReportArchive.h"
#include "desk/profiles/frmReportDateTime.h"
#include "desk/profiles/frmReportID.h"
#include "desk/profiles/frmReportIDEdit.h"
#include "desk/profiles/frmReportProfileCopy.h"
#include "desk/profiles/frmReportProfileSaveAs.h"
#include "desk/profiles/frmReportSetRetrievalLimit.h"
#include "desk/profiles/frmServerImport.h"
#include "desk/profiles/frmVersionReArchive.h"
#include "desk/profiles/frmVersionSelectReportProfile.h"
#include "desk/server/DefinitionOpeners.h"
#include "desk/server/ProfileDefinitionValues.h"
#include "desk/server/clsServer.h"
#include "platform/ui/ModalDialog.h"

namespace desk {

namespace {

// A definition-mode dialog over the profile: shown unless it closed while loading.
template <class Dialog> bool runOver(QWidget* owner, const ReportProfileHandle& profile)
{
    // The dialog lives on the stack, so its logic can still be asked after runModal returns. If
    // Load answers false, the result is whatever Ok() says without the dialog having been run.
    Dialog dialog(owner);
    dialog.logic().setReportProfile(profile);
    if (dialog.Load()) ui::runModal(dialog);
    return dialog.logic().Ok();
}

// Whether a dialog that edits the profile's values changed them: an OK that changed nothing
// leaves the definition as it was, so closing the window asks nothing for it. A dialog that
// ended without OK but could not give the profile back all it had (an OK the profile took
// in part) changed it too: the window shows the profile as it is and asks about it at close.
template <class Run> bool changedBy(const ReportProfileHandle& profile, Run run)
{
    // With no profile there are no values to compare, so the dialog's own answer is passed on.
    if (!profile) return run();
    const QStringList before = definitionValues(profile);
    // Run first: the dialog decides what the profile holds afterwards.
    run();
    // The result of `run` is dropped on purpose: only the two lists count. A listed value changed
    // from 5 to 7 and back to 5 leaves them equal and gives false.
    return definitionValues(profile) != before;
}

template <class Dialog> bool changesOver(QWidget* owner, const ReportProfileHandle& profile)
{
    // runOver's Ok() is therefore the answer only when the profile is null.
    return changedBy(profile, [&] { return runOver<Dialog>(owner, profile); });
}

// The editor's presets are the 16-bit numbers it was designed with; a place beyond them
// presets nothing.
std::int16_t preset(std::int32_t value)
{
    // The range is tested before the cast, which would otherwise wrap: 40000 would become -25536.
    // So 32767 passes unchanged, while 32768 and -1 both give 0.
    return value >= 0 && value <= 32767 ? static_cast<std::int16_t>(value) : std::int16_t{0};
}

} // namespace

void installProfileOpeners()
{
    // These three dialogs need nothing but the profile, so plain instances of changesOver serve as
    // handlers. The archive dialog also needs the server and spells out the same steps below.
    reportIdentificationDialog().install(&changesOver<frmReportID>);
    headerFooterDialog().install(&changesOver<frmHeaderFooter>);
    reportInformationDialog().install(&changesOver<frmReportDateTime>);
    reportIdentifierDialog().install(
        [](QWidget* owner,
           const ReportIdentifierEntry& entry) -> std::optional<ReportIdentifierEntry> {
            // The handlers capture nothing and build a new dialog on each call, so no state is
            // carried from one opening to the next.
            frmReportIDEdit dialog(owner);
            dialog.logic().setRow(preset(entry.row));
            dialog.logic().setColumn(preset(entry.column));
            dialog.logic().setLength(preset(entry.length));
            // No result of Load is tested here; the dialog is run every time.
            dialog.Load();
            // Both the dialog's result and the logic's Ok() must agree before an entry is
            // returned; otherwise the caller gets an empty optional.
            if (ui::runModal(dialog) != QDialog::Accepted || !dialog.logic().Ok())
                return std::nullopt;
            const clsReportID& record = dialog.logic().ReportID();
            // The fields are copied into the entry while the dialog, and with it its logic, still
            // exists.
            return ReportIdentifierEntry{record.IDName, record.Row, record.Column, record.Length};
        });
    reportArchiveDialog().install([](QWidget* owner, const ReportProfileHandle& profile,
                                     const std::shared_ptr<clsServer>& server) {
        // The server is passed to the logic only; the comparison before and after looks at the
        // profile alone.
        return changedBy(profile, [&] {
            frmReportArchive dialog(owner);
            dialog.logic().setReportProfile(profile);
            dialog.logic().setServer(server);
            if (dialog.Load()) ui::runModal(dialog);
            return dialog.logic().Ok();
        });
    });
    formOverlayDialog().install(
        [](QWidget* owner, const ReportProfileHandle& profile,
           const std::shared_ptr<clsServer>& server) -> std::optional<OverlayBox> {
            frmFormOverlay dialog(owner);
            dialog.logic().setReportProfile(profile);
            dialog.logic().setServer(server);
            if (dialog.Load()) ui::runModal(dialog);
            // An OK that changed nothing is answered as a Cancel: the window then neither
            // lays the box over again nor takes the profile for changed.
            if (!dialog.logic().changed()) return std::nullopt;
            return dialog.logic().box();
        });
    reportProfileSaveAsDialog().install([](QWidget* owner, const std::shared_ptr<clsServer>& server,
                                           const QString& proposed) -> std::optional<SaveAsChoice> {
        frmReportProfileSaveAs dialog(owner);
        dialog.logic().setServer(server);
        dialog.logic().setProfileName(proposed);
        if (dialog.Load()) ui::runModal(dialog);
        // Also reached when Load kept the dialog from running, so this one test covers both a
        // refused load and a cancelled dialog.
        if (!dialog.logic().Ok()) return std::nullopt;
        return SaveAsChoice{dialog.logic().ProfileName(), dialog.logic().Overwrite()};
    });
    reportProfilePropertiesDialog().install(
        [](QWidget* owner, const std::shared_ptr<clsServer>& server, const QString& profile) {
            frmReportProfileProp dialog(owner);
            dialog.logic().setServer(server);
            dialog.logic().setRptProfile(profile);
            if (dialog.Load()) ui::runModal(dialog);
        });
    versionPropertiesDialog().install([](const VersionPropertiesRequest& request) {
        frmVersionProp dialog(request.owner);
        dialog.logic().setServer(request.server);
        dialog.logic().setRptProfile(request.profile);
        dialog.logic().setRptProfileDesc(request.description);
        dialog.logic().setVersion(request.version);
        if (dialog.Load()) ui::runModal(dialog);
    });
    reArchiveDialog().install([](QWidget* owner, const std::shared_ptr<clsServer>& server,
                                 const QString& source,
                                 std::int32_t count) -> std::optional<QString> {
        frmVersionReArchive dialog(owner);
        dialog.logic().setServer(server);
        dialog.logic().setSrcReportProfile(source);
        dialog.logic().setVersionCnt(count);
        // A failed load returns at once, so OKay() is asked only after the dialog has really been
        // run.
        if (!dialog.Load()) return std::nullopt;
        ui::runModal(dialog);
        if (!dialog.logic().OKay()) return std::nullopt;
        return dialog.logic().TgtReportProfile();
    });
    selectReportProfileDialog().install(
        [](QWidget* owner, const std::shared_ptr<clsServer>& server, const QString& profile) {
            frmVersionSelectReportProfile dialog(owner);
            dialog.logic().setServer(server);
            dialog.logic().setReportProfile(profile);
            if (dialog.Load()) ui::runModal(dialog);
            // No OK is tested: the answer is the target the logic holds at the end, also when Load
            // kept the dialog closed.
            return dialog.logic().TargetReportProfile();
        });
    importProfileDialog().install(
        [](QWidget* owner, const std::shared_ptr<clsServer>& server, const QString& name) {
            frmImportProfile dialog(owner);
            dialog.logic().setServer(server);
            dialog.logic().setImportProfile(name);
            if (dialog.Load()) ui::runModal(dialog);
        });
    importProfilePropertiesDialog().install(
        [](QWidget* owner, const std::shared_ptr<clsServer>& server, const QString& name) {
            frmImportProfileProp dialog(owner);
            dialog.logic().setServer(server);
            dialog.logic().setImportProfile(name);
            if (dialog.Load()) ui::runModal(dialog);
        });
    serverImportDialog().install([](QWidget* owner, const std::shared_ptr<clsServer>& server) {
        frmServerImport dialog(owner);
        dialog.logic().setServer(server);
        if (dialog.Load()) ui::runModal(dialog);
    });
    reportProfileCopyDialog().install([](QWidget* owner, const std::shared_ptr<clsServer>& server,
                                         const ServerList& targets, const QString& profile) {
        // The logic gets the source server and the list of targets separately, both before Load.
        frmReportProfileCopy dialog(owner);
        dialog.logic().setServer(server);
        dialog.logic().setServersList(targets);
        dialog.logic().setReportProfile(profile);
        if (dialog.Load()) ui::runModal(dialog);
    });
    retrievalLimitDialog().install(
        [](QWidget* owner, const std::shared_ptr<clsServer>& server, const QString& report) {
            // The server's name is needed for Load below, so without a server no dialog is opened.
            if (!server) return;
            frmReportSetRetrievalLimit dialog(owner);
            // The inputs go in as arguments of Load instead of through setters, and the dialog is
            // then run in any case.
            dialog.Load(server->Name(), report);
            ui::runModal(dialog);
        });
}

} // namespace desk
