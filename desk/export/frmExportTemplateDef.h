#pragma once
// The export template definition dialog: a new template, an existing one or a copy, with
// its default directory and extension, headings, collapse, separator and quotation rules
// and its ordered export fields, made and changed in the export field editor. Its layout is
// frmExportTemplateDef.ui; what it decides is frmExportTemplateDefLogic. The caller sets
// RptVersion and ExpTemplate, runs Load, shows it when Load answers true and reads Ok, Save
// and Cancel after it closes; OK, Save and Cancel hide it.
#include "desk/export/frmExportTemplateDefLogic.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace Ui {
class frmExportTemplateDef;
}
namespace ui {
class ListView;
}

namespace desk {

class frmExportTemplateDef : public QDialog {
public:
    explicit frmExportTemplateDef(QWidget* owner = nullptr);
    ~frmExportTemplateDef() override;

    frmExportTemplateDefLogic& logic() { return logic_; }
    [[nodiscard]] bool Ok() const { return logic_.Ok(); }
    [[nodiscard]] bool Save() const { return logic_.Save(); }
    [[nodiscard]] bool Cancel() const { return logic_.Cancel(); }

    // False when what the dialog shows could not be read: the failure was shown, and the dialog
    // is not to be shown.
    [[nodiscard]] bool Load();
    void btnNewField_Click();
    void btnEditField_Click();
    void btnDeleteField_Click();
    void btnMoveFieldUp_Click();
    void btnMoveFieldDown_Click();
    void btnSave_Click();
    void btnOk_Click();
    void btnCancel_Click();
    void btnHelp_Click();

    QLineEdit& edtExportTemplate() const;
    QLabel& lblExportTemplate() const;
    QLineEdit& edtTargetDataDir() const;
    QLineEdit& edtTargetDataFile() const;
    QCheckBox& chkNoSeparator() const;
    QLineEdit& edtSepChar() const;
    QRadioButton& optDontQuote() const;
    QRadioButton& optQuoteAll() const;
    QLineEdit& edtQuoteChar() const;
    ui::ListView& lvExportFields() const;
    QPushButton& btnMoveFieldUp() const;
    QPushButton& btnMoveFieldDown() const;
    QPushButton& btnEditField() const;
    QPushButton& btnDeleteField() const;
    QPushButton& btnSave() const;
    QPushButton& btnOk() const;

    // The close box acts as Cancel.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    [[nodiscard]] ExportTemplateSettings settings() const;
    void showRows(int selected = -1);
    void applyRules();
    void rowClicked();
    void focus(std::optional<ExportTemplateBox> box);
    [[nodiscard]] int selectedIndex() const;
    [[nodiscard]] bool editField(const ExportFieldStep& step);

    std::unique_ptr<Ui::frmExportTemplateDef> ui_;
    frmExportTemplateDefLogic logic_;
    std::int32_t helpContext_ = 0;
    bool loading_ = false;
};

} // namespace desk
