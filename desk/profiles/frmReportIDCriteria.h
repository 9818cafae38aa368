#pragma once
// Report Identification Criteria: the shared criteria grid over a profile's identification
// fields. Its layout is frmReportIDCriteria.ui, the grid's editors are made here, and what it
// holds and builds is frmReportIDCriteriaLogic. The caller sets the list, the profile and the
// criteria on the logic, runs Load (false: closed while loading), shows it, and on Ok takes
// the logic's CriteriaCollection.
#include "desk/profiles/frmReportIDCriteriaLogic.h"

#include <QDialog>

#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace Ui {
class frmReportIDCriteria;
}

namespace desk {

class CriteriaGridView;

class frmReportIDCriteria : public QDialog {
public:
    explicit frmReportIDCriteria(QWidget* owner = nullptr);
    ~frmReportIDCriteria() override;

    frmReportIDCriteriaLogic& logic() { return logic_; }
    [[nodiscard]] bool Load();

    QTableWidget& grdCriteria() const;
    QComboBox& cbFields() const { return *cbFields_; }
    QComboBox& cbCompOp() const { return *cbCompOp_; }
    QComboBox& cbBoolOp() const { return *cbBoolOp_; }
    QLineEdit& edtValue() const { return *edtValue_; }
    QPushButton& btnOK() const;
    QPushButton& btnRemoveRow() const;
    QPushButton& btnDelete() const;
    QPushButton& btnCancel() const;

private:
    void refresh();
    void btnOK_Click();

    std::unique_ptr<Ui::frmReportIDCriteria> ui_;
    frmReportIDCriteriaLogic logic_;
    QComboBox* cbFields_ = nullptr;
    QComboBox* cbCompOp_ = nullptr;
    QComboBox* cbBoolOp_ = nullptr;
    QLineEdit* edtValue_ = nullptr;
    CriteriaGridView* view_ = nullptr;
};

} // namespace desk
