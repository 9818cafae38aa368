#pragma once
// The export field editor: one export field of a template, its name (typed in New mode),
// level, row, column, length, column type, literal and repeat-data flag, and its list of up
// to five test fields, made and changed in the export test field editor. Its layout is
// frmExportFieldEdit.ui; what it decides is frmExportFieldEditLogic. The caller sets the
// properties, runs Load, shows it when Load answers true and reads Ok after it closes.
#include "desk/export/frmExportFieldEditLogic.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace Ui {
class frmExportFieldEdit;
}
namespace ui {
class ListView;
}

namespace desk {

class frmExportFieldEdit : public QDialog {
public:
    explicit frmExportFieldEdit(QWidget* owner = nullptr);
    ~frmExportFieldEdit() override;

    frmExportFieldEditLogic& logic() { return logic_; }
    [[nodiscard]] bool Ok() const { return logic_.Ok(); }

    // False when what the dialog shows could not be read: the failure was shown, and the dialog
    // is not to be shown.
    [[nodiscard]] bool Load();
    void btnNewTest_Click();
    void btnEditTest_Click();
    void btnDeleteTest_Click();
    void btnOK_Click();
    void btnCancel_Click();
    void btnHelp_Click();

    QLabel& lblExportTemplate() const;
    QLineEdit& edtFieldName() const;
    QLabel& lblFieldName() const;
    QLineEdit& edtRow() const;
    QLineEdit& edtColumn() const;
    QLineEdit& edtLength() const;
    QRadioButton& optPageLevel() const;
    QRadioButton& optDetailLevel() const;
    QComboBox& cbFieldType() const;
    QLineEdit& edtLiteral() const;
    QCheckBox& chkRepeatData() const;
    ui::ListView& lvTestFields() const;
    QPushButton& btnNewTest() const;
    QPushButton& btnEditTest() const;
    QPushButton& btnDeleteTest() const;

    // The close box: no question; the field's test fields go back as they were.
    void reject() override;

protected:
    void changeEvent(QEvent* event) override;

private:
    void showRows();
    // Opens the test field editor on the step's test field; its Ok.
    [[nodiscard]] bool editTest(const ExportTestFieldStep& step);

    std::unique_ptr<Ui::frmExportFieldEdit> ui_;
    frmExportFieldEditLogic logic_;
    std::int32_t helpContext_ = 0;
};

} // namespace desk
