#pragma once
// The identifier editor: one identification field's name, row, column and length. Its layout
// is frmReportIDEdit.ui, what it checks and keeps frmReportIDEditLogic. The caller sets the
// list, the record or the presets on the logic, runs Load, shows it and reads Ok and
// ReportID.
#include "desk/profiles/frmReportIDEditLogic.h"

#include <QDialog>

#include <memory>

class QLineEdit;
class QPushButton;

namespace Ui {
class frmReportIDEdit;
}

namespace desk {

class frmReportIDEdit : public QDialog {
public:
    explicit frmReportIDEdit(QWidget* owner = nullptr);
    ~frmReportIDEdit() override;

    frmReportIDEditLogic& logic() { return logic_; }
    void Load();

    QLineEdit& edtFieldName() const;
    QLineEdit& edtRow() const;
    QLineEdit& edtColumn() const;
    QLineEdit& edtLength() const;
    QPushButton& btnOK() const;
    QPushButton& btnCancel() const;

private:
    void btnOK_Click();

    std::unique_ptr<Ui::frmReportIDEdit> ui_;
    frmReportIDEditLogic logic_;
};

} // namespace desk
