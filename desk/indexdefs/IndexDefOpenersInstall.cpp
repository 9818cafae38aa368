/*
 * Connects the dialog openers to the concrete index dialogs, so that callers need only the
 * openers. Each installed function builds its dialog on the stack, hands the inputs to the
 * dialog's logic, calls Load and then runs it modally. The functions capture nothing, so no state
 * passes from one opening to the next. Outcomes are read from the logic while the dialog still
 * exists, not from the modal result.
 */
#include "desk/indexdefs/IndexDefOpenersInstall.h"
#include "desk/indexdefs/frmIndexDef.h"
#include "desk/indexdefs/frmIndexFieldEdit.h"
#include "desk/indexdefs/frmIndexTestFieldEdit.h"
#include "desk/indexdefs/frmMasterIndexDef.h"
#include "desk/indexdefs/frmMasterIndexProperties.h"
#include "desk/server/IndexDefOpeners.h"
#include "platform/ui/ModalDialog.h"

namespace desk {

namespace {

// The presets a selection gives a new field: its place, its level and a name of the
// prefix and the place ("IF:3-10-8").
template <class Logic>
void presetFromSelection(Logic& logic, const PageSelection& selection, const char* prefix)
{
    logic.setRow(selection.row);
    logic.setColumn(selection.column);
    logic.setLength(selection.length);
    // The name below leaves the level out, so a detail and a page selection at the same place get
    // the same preset name.
    logic.setLevel(selection.detailLine ? QStringLiteral("D") : QStringLiteral("P"));
    logic.setFieldName(QString::fromLatin1(prefix) + QString::number(selection.row) +
                       QLatin1Char('-') + QString::number(selection.column) + QLatin1Char('-') +
                       QString::number(selection.length));
}

} // namespace

void installIndexDefOpeners()
{
    indexDefinitionsDialog().install([](QWidget* owner, const ReportProfileHandle& profile) {
        frmIndexDef dialog(owner);
        dialog.logic().setReportProfile(profile);
        // When Load answers false the dialog is never run, and the return below still reads its
        // logic.
        if (dialog.Load()) ui::runModal(dialog);
        // An OK that wrote nothing leaves the definition as it was.
        return dialog.logic().Ok() && dialog.logic().Changed();
    });
    indexFieldDialog().install([](const IndexFieldEntryRequest& request) {
        frmIndexFieldEdit dialog(request.owner);
        // Without a selection the logic keeps its own defaults for place, level and name. The
        // presets have to be set before Load, which prepares what the dialog shows.
        if (request.selection) presetFromSelection(dialog.logic(), *request.selection, "IF:");
        // No field list is set here, which makes this the stand-alone entry: the new record is
        // filed into a definition of this profile.
        dialog.logic().setReportProfile(request.profile);
        if (dialog.Load()) ui::runModal(dialog);
        return dialog.logic().Ok();
    });
    indexTestFieldDialog().install([](const IndexFieldEntryRequest& request) {
        frmIndexTestFieldEdit dialog(request.owner);
        if (request.selection) {
            presetFromSelection(dialog.logic(), *request.selection, "IT:");
            // Only the test field takes the selected text itself, besides the place and level both
            // kinds share.
            dialog.logic().setLiteral(request.selection->text);
        }
        dialog.logic().setReportProfile(request.profile);
        if (dialog.Load()) ui::runModal(dialog);
        return dialog.logic().Ok();
    });
    masterIndexDefinitionDialog().install([](QWidget* owner,
                                             const std::shared_ptr<clsServer>& server,
                                             const MasterIndexDefHandle& definition) {
        frmMasterIndexDef dialog(owner);
        dialog.logic().setServer(server);
        dialog.logic().setMasterIndex(definition);
        // This opener returns nothing, so the modal result is dropped explicitly.
        if (dialog.Load()) (void)ui::runModal(dialog);
    });
    masterIndexPropertiesDialog().install(
        [](QWidget* owner, const std::shared_ptr<clsServer>& server, const QString& name) {
            frmMasterIndexProperties dialog(owner);
            dialog.logic().setServer(server);
            dialog.logic().setMasterIndex(name);
            // Unlike in the other openers, running the dialog does not depend on Load here.
            dialog.Load();
            (void)ui::runModal(dialog);
        });
}

} // namespace desk
