/*
 * Registers one function per export dialog, so that callers open a dialog through its opener and
 * need not know the dialog's class. Each function follows the same path: build the dialog on the
 * stack, hand the request to its logic, call Load, run it modally if Load agrees, and copy the
 * outcome out before the dialog is destroyed.
 */
#include "desk/export/ExportOpenersInstall.h"

#include "desk/export/frmExport.h"
#include "desk/export/frmExportFieldEdit.h"
#include "desk/export/frmExportTemplateDef.h"
#include "desk/export/frmExportTemplateList.h"
#include "desk/export/frmExportTemplateUserList.h"
#include "desk/export/frmExportTestFieldEdit.h"
#include "desk/server/ExportOpeners.h"
#include "platform/ui/ModalDialog.h"

namespace desk {

// The installed functions capture nothing; all they work on comes in as arguments, so each opening
// starts with a fresh dialog and no state is carried from one to the next.
void installExportOpeners()
{
    exportFieldDialog().install([](const ExportFieldEditRequest& request) {
        frmExportFieldEdit dialog(request.owner);
        // The logic gets all its inputs before Load is called, since Load decides from there
        // whether the dialog is shown at all.
        dialog.logic().setExportFld(request.field);
        dialog.logic().setExportFldList(request.names);
        dialog.logic().setExportTemplateName(request.templateName);
        dialog.logic().setRptVersion(request.version);
        dialog.logic().setLogon(request.logon);
        // The result of runModal is dropped on purpose: what the caller needs is asked of the
        // logic below, which also answers when Load returned false and nothing was shown.
        if (dialog.Load()) (void)ui::runModal(dialog);
        return dialog.logic().leftChanged();
    });
    exportTestFieldDialog().install([](const ExportTestFieldEditRequest& request) {
        frmExportTestFieldEdit dialog(request.owner);
        dialog.logic().setExportTestFld(request.field);
        dialog.logic().setTestFldList(request.names);
        dialog.logic().setExportTemplateName(request.templateName);
        // A test field belongs to an export field, so its editor is told that field's name as well
        // as the template's.
        dialog.logic().setExportFieldName(request.fieldName);
        dialog.logic().setRptVersion(request.version);
        dialog.logic().setLogon(request.logon);
        if (dialog.Load()) (void)ui::runModal(dialog);
        return dialog.logic().leftChanged();
    });
    exportTemplateDefDialog().install([](QWidget* owner, const ReportVersionHandle& version,
                                         const ExportTemplateHandle& exportTemplate,
                                         const ExportTemplateDefBase& base) {
        frmExportTemplateDef dialog(owner);
        dialog.logic().setRptVersion(version);
        dialog.logic().setExpTemplate(exportTemplate);
        dialog.logic().setBase(base);
        if (dialog.Load()) (void)ui::runModal(dialog);
        // The result is built while the dialog still exists. How it was left and what was stored
        // or recreated are passed on separately, so the caller can tell them apart.
        return ExportTemplateDefResult{dialog.Ok(), dialog.Cancel(), dialog.Save(),
                                       dialog.logic().stored(), dialog.logic().recreated()};
    });
    exportTemplateListDialog().install([](QWidget* owner, const std::shared_ptr<clsServer>& server,
                                          const ReportVersionHandle& version) {
        frmExportTemplateList dialog(owner);
        dialog.logic().setServer(server);
        dialog.logic().setRptVersion(version);
        if (dialog.Load()) (void)ui::runModal(dialog);
        return ExportTemplateListResult{dialog.ListChanged(), dialog.TemplateSelected(),
                                        dialog.StoredTemplates()};
    });
    // Unlike the template list above, this one reports nothing back to its caller.
    exportTemplateUserListDialog().install([](QWidget* owner,
                                              const std::shared_ptr<clsServer>& server,
                                              const ReportVersionHandle& version) {
        frmExportTemplateUserList dialog(owner);
        dialog.logic().setServer(server);
        dialog.logic().setRptVersion(version);
        if (dialog.Load()) (void)ui::runModal(dialog);
    });
    exportDialog().install([](const ExportRequest& request) {
        frmExport dialog(request.owner);
        // The request goes in whole; only its owner is also used here, as the dialog's parent.
        dialog.logic().setRequest(request);
        if (dialog.Load()) (void)ui::runModal(dialog);
    });
}

} // namespace desk
