#pragma once
// The index test field editor: one test field's name, index, place, level, test type,
// literal and whether the test must hold. Its layout is frmIndexTestFieldEdit.ui; what it
// holds and decides is frmIndexTestFieldEditLogic. The caller sets the logic's inputs, runs
// Load (false: the dialog closed during loading), shows it and reads Ok and the test field.
#include "desk/indexdefs/frmIndexTestFieldEditLogic.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace Ui {
class frmIndexTestFieldEdit;
}

namespace desk {

class FieldEditorBoxes;

class frmIndexTestFieldEdit : public QDialog {
public:
    explicit frmIndexTestFieldEdit(QWidget* owner = nullptr);
    ~frmIndexTestFieldEdit() override;

    frmIndexTestFieldEditLogic& logic() { return logic_; }

    [[nodiscard]] bool Load();
    void cbTestType_Click();
    void btnOK_Click();
    void reject() override;

    QLineEdit& edtFieldName() const;
    QComboBox& cbIndexName() const;
    QLineEdit& edtRow() const;
    QLineEdit& edtColumn() const;
    QLineEdit& edtLength() const;
    QComboBox& cbTestType() const;
    QLineEdit& edtLiteral() const;
    QRadioButton& optDetailLevel() const;
    QCheckBox& chkTrueTest() const;
    QPushButton& btnOK() const;

private:
    std::unique_ptr<Ui::frmIndexTestFieldEdit> ui_;
    FieldEditorBoxes* boxes_ = nullptr;
    frmIndexTestFieldEditLogic logic_;
};

} // namespace desk
