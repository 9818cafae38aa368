#pragma once
// The index field editor: one index field's name, index, place, level, type, century window
// and sort order. Its layout is frmIndexFieldEdit.ui; what it holds and decides is
// frmIndexFieldEditLogic. The caller sets the logic's inputs, runs Load (false: the dialog
// closed during loading), shows it and reads Ok and the field.
#include "desk/indexdefs/frmIndexFieldEditLogic.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace Ui {
class frmIndexFieldEdit;
}

namespace desk {

class FieldEditorBoxes;

class frmIndexFieldEdit : public QDialog {
public:
    explicit frmIndexFieldEdit(QWidget* owner = nullptr);
    ~frmIndexFieldEdit() override;

    frmIndexFieldEditLogic& logic() { return logic_; }

    [[nodiscard]] bool Load();
    void cbIndexFieldType_Click();
    void btnOK_Click();
    void reject() override;

    QLineEdit& edtFieldName() const;
    QComboBox& cbIndexName() const;
    QLineEdit& edtRow() const;
    QLineEdit& edtColumn() const;
    QLineEdit& edtLength() const;
    QComboBox& cbIndexFieldType() const;
    QRadioButton& optDetailLevel() const;
    QRadioButton& opt20thCentury() const;
    QCheckBox& chkSortAscending() const;
    QPushButton& btnOK() const;

private:
    std::unique_ptr<Ui::frmIndexFieldEdit> ui_;
    FieldEditorBoxes* boxes_ = nullptr;
    frmIndexFieldEditLogic logic_;
};

} // namespace desk
