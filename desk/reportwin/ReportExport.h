#pragma once
// Exporting from the report window (view mode): the export toolbar and menu, the mode list
// ("Entire Page" or one of the templates offered to the user) whose template the viewer
// has, the list of that template's fields, fields and test fields defined on the selection,
// the template commands (New, Edit, Save, Reset, Maintain) and Export Data, which opens the
// export dialog over the viewer and the window's index state.
//
// The viewer has the template; the window keeps its name, the field chosen, and whether the
// template is new or changed and not saved. Each entry of the field list carries the field's
// number, so that a list that leaves out a repeated name still opens the field it shows.
#include "desk/server/Handles.h"
#include "desk/server/ServerFailure.h"
#include "desk/server/ServerResult.h"
#include "platform/ui/MessageBox.h"

#include <QString>
#include <QStringList>

namespace desk {

class frmReportView;

class ReportExport {
public:
    explicit ReportExport(frmReportView& window) : window_(window) {}

    // At load: the export toolbar in view mode, set to no template; hidden in definition
    // mode.
    void setUp();

    // Events.
    void cbExportMode_Click();
    void cbExportMode_DropDown();
    void cbExportFields_Click();
    void cbExportFields_DropDown();
    void tbExportToolbar_ButtonClick(const QString& key);
    // The viewer's header or footer boundary moved.
    void QvLens1_HeaderOrFooterChanged();
    // The export popup over a selection, in view mode.
    void QvLens1_RightClick();

    // The mode list and the field list.
    void RefillExportModeList();
    void SelectExportTemplateName(const QString& name);
    void EnterEntirePageMode();
    void LoadSelectedExportTemplate();
    void RefillExportFieldList();
    void ClearExportFieldList();
    // The field of the entry at `position` of the field list becomes the selected one.
    void SelectExportField(int position);
    void SelectExportFieldName(const QString& name);

    // Fields defined on the selection.
    void EditSelectedExportField();
    void AddExportFieldFromSelection();
    void AddExportTestFieldFromSelection();

    // Template commands.
    void NewTemplate();
    void EditTemplate();
    // False when the template could not be stored (the flags stay as they were).
    bool SaveTemplate();
    void SaveTemplateCommand() { (void)SaveTemplate(); }
    void ResetTemplate();
    void ExportData();
    void MaintainUserList();
    void MaintainTemplates();

    // A new or changed template is not saved yet.
    [[nodiscard]] bool templatePending() const;
    // The name of the template the window has; empty before it has one.
    [[nodiscard]] QString pendingTemplateName() const;
    // Saves the template; false keeps the window open.
    [[nodiscard]] bool saveTemplate() { return SaveTemplate(); }

    // The names of the template's fields and of the selected field's own test fields.
    [[nodiscard]] const QStringList& ExportFieldNames() const { return ExportFieldNames_; }
    [[nodiscard]] const QStringList& ExportTestFieldNames() const { return ExportTestFieldNames_; }

private:
    // "Save Changes?" when the template is new or changed: false when the command ends
    // (Cancel, or Yes and the save failed).
    [[nodiscard]] bool saveChangesQuestion();
    [[nodiscard]] ExportTemplateHandle attached() const;
    // The number of the field the field list shows selected; -1 without one.
    [[nodiscard]] int selectedFieldNumber() const;
    [[nodiscard]] ExportFieldHandle selectedField();
    // New Test Field offered while the field has room; the count's read, which the caller
    // reports when it failed (nothing is offered then).
    [[nodiscard]] ServerResult setNewTestEnabled(const ExportFieldHandle& field);
    void setModeComboEnabled(bool enabled);
    // After a template could not be read: the list shows the one the viewer has, or
    // Entire Page when it has none.
    void ShowTemplateInUse();
    void markChanged();
    // Save Template's menu item and button, once the template has a field; the count's
    // read, which the caller reports when it failed.
    [[nodiscard]] ServerResult enableSaveWhenFields(const ExportTemplateHandle& exportTemplate);
    // The template was stored whole by the definition dialog: nothing of it is pending; one
    // new or created again joins its owner's assigned templates.
    void templateStored(const ExportTemplateHandle& stored, bool recreated);
    void assignNewTemplateToUser(const ExportTemplateHandle& exportTemplate);
    // A failure's box, critical and titled "Error"; `tell` shows one as it was asked for.
    // Either says, after it, when the version's or the logon's connection to the server has
    // gone.
    void error(const QString& text);
    // The same for a failed call, whose words follow unless the lost connection explains it.
    void error(const QString& first, const ServerResult& result);
    // The same for reads that left the failure of the first that failed.
    void error(const QString& first, const std::optional<ServerFailure>& failure);
    // The template's values as loaded (taken or stored), which Save compares another user's
    // changes against; none when they could not be read, kept with what the read said.
    void takeLoadedValues(const ExportTemplateHandle& exportTemplate);
    // Whether the values as loaded are known, read now when the template is unchanged since;
    // the box says why when not, and nothing compared by them may go on.
    [[nodiscard]] bool loadedValuesKnown();
    void tell(const ui::MessageBoxRequest& box);

    frmReportView& window_;
    QStringList ExportFieldNames_;
    QStringList ExportTestFieldNames_;
    // The failure of the read of the values as loaded, when it failed.
    std::optional<ServerFailure> loadedUnread_;
};

} // namespace desk
