#pragma once
// The export test field editor: one test field of an export field, its name (typed in New
// mode), level, row, column, length, test type, literal and whether the test is for a true
// condition. Its layout is frmExportTestFieldEdit.ui; what it decides is
// frmExportTestFieldEditLogic. The caller sets the properties, runs Load, shows it when Load
// answers true and reads Ok after it closes; OK and Cancel hide it.
#include "desk/export/frmExportTestFieldEditLogic.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace Ui {
class frmExportTestFieldEdit;
}

namespace desk {

class frmExportTestFieldEdit : public QDialog {
public:
    explicit frmExportTestFieldEdit(QWidget* owner = nullptr);
    ~frmExportTestFieldEdit() override;

    frmExportTestFieldEditLogic& logic() { return logic_; }
    [[nodiscard]] bool Ok() const { return logic_.Ok(); }

    // False when what the dialog shows could not be read: the failure was shown, and the dialog
    // is not to be shown.
    [[nodiscard]] bool Load();
    void optLevel_Click();
    void cbTestType_Click();
    void btnOK_Click();
    void btnCancel_Click();
    void btnHelp_Click();

    QLineEdit& edtTestFieldName() const;
    QLabel& lblTestFieldName() const;
    QLabel& lblExportTemplateName() const;
    QLabel& lblExportFieldName() const;
    QLineEdit& edtRow() const;
    QLabel& lblRow() const;
    QLineEdit& edtColumn() const;
    QLineEdit& edtLength() const;
    QRadioButton& optPageLevel() const;
    QRadioButton& optDetailLevel() const;
    QComboBox& cbTestType() const;
    QLineEdit& edtLiteral() const;
    QLabel& lblLiteral() const;
    QCheckBox& chkTrueTest() const;
    QPushButton& btnOK() const;

    void reject() override;

private:
    [[nodiscard]] ExportEditTexts texts() const;

    std::unique_ptr<Ui::frmExportTestFieldEdit> ui_;
    frmExportTestFieldEditLogic logic_;
    std::int32_t helpContext_ = 0;
};

} // namespace desk
